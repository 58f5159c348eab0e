#include "XmlContentRules.h"

#include "LibxmlSupport.h"
#include "XmlError.h"

#include <libxml/tree.h>

namespace XmlContentRules {

namespace {

// XML 1.0's Char production.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

void requireName(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    if (name.isEmpty() || xmlValidateName(libxmlsupport::xml(utf8), 0) != 0)
        throw EXMLDocError(QStringLiteral("Le nom \"%1\" n'est pas un nom XML valide").arg(name));
}

void requireCharacters(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (!isXmlChar(c))
            throw EXMLDocError(QStringLiteral("Le caractère U+%1 n'est pas permis dans un document XML")
                                   .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
    }
}

void requireCommentText(const QString &text)
{
    requireCharacters(text);
    if (text.contains(QStringLiteral("--")) || text.endsWith(QLatin1Char('-')))
        throw EXMLDocError(QStringLiteral("Un commentaire XML ne peut contenir \"--\" ni finir par \"-\""));
}

void requireInstruction(const QString &target, const QString &data)
{
    requireName(target);
    if (target.compare(QStringLiteral("xml"), Qt::CaseInsensitive) == 0)
        throw EXMLDocError(QStringLiteral("La cible \"%1\" est réservée à la déclaration XML").arg(target));
    requireCharacters(data);
    if (data.contains(QStringLiteral("?>")))
        throw EXMLDocError(QStringLiteral("Les données de l'instruction \"%1\" ne peuvent contenir \"?>\"").arg(target));
}

} // namespace XmlContentRules
