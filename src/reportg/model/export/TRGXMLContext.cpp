/*
 * Keeps an XML path as a list of levels and converts it to and from its "/" text. Pop, Truncate
 * and SetText change the list, while DivergenceIndex tells how far two paths run together.
 */
#include "TRGXMLContext.h"

#include "platform/rtl/StringList.h"
#include "reportg/model/base/RGExceptions.h"

namespace {

[[noreturn]] void raiseEmptyContext()
{
    throw ERGException(QStringLiteral("La chaine de contexte est vide"));
}

} // namespace

QString TRGXMLContext::Pop()
{
    if (m_levels.isEmpty())
        raiseEmptyContext();
    return m_levels.takeLast();
}

void TRGXMLContext::Truncate(int count)
{
    if (count <= 0)
        m_levels.clear();
    else if (count < m_levels.size())
        m_levels.resize(count);
}

int TRGXMLContext::DivergenceIndex(const TRGXMLContext &other) const
{
    const qsizetype common = qMin(m_levels.size(), other.m_levels.size());
    for (qsizetype i = 0; i < common; ++i)
        if (m_levels.at(i) != other.m_levels.at(i))
            return int(i);
    // Reached when all common levels agree: "a/b" against "a/b/c" gives -1, "a/b/c" against "a/b"
    // gives 2. A real difference, as in "a/b" against "a/x", has already returned 1.
    return other.m_levels.size() >= m_levels.size() ? -1 : int(other.m_levels.size());
}

void TRGXMLContext::SetText(const QString &path)
{
    QString text = path;
    if (text.startsWith(LevelSeparator))
        text.remove(0, 1);
    if (text.endsWith(LevelSeparator))
        text.chop(1);
    text.replace(QStringLiteral("//"), QStringLiteral("/"));
    TStringList levels;
    levels.SetDelimiter(LevelSeparator);
    levels.SetDelimitedText(text);
    m_levels.clear();
    for (int i = 0; i < levels.Count(); ++i)
        m_levels.append(levels[i]);
}

QString TRGXMLContext::GetLevel(int index) const
{
    if (index < 0 || index >= m_levels.size())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    return m_levels.at(index);
}

QString rgXMLParentContext(const QString &path)
{
    if (path.isEmpty())
        raiseEmptyContext();
    TRGXMLContext context;
    context.SetText(path);
    // "a/b/c" gives "a/b" and "a" gives an empty string. A path without levels passes -1, which
    // Truncate takes as a clear.
    context.Truncate(context.GetCount() - 1);
    return context.GetText();
}
