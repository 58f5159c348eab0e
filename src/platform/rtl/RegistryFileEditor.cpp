/*
 * Edits a Wine registry file as text, so that whatever an edit doesn't touch is written back as it
 * was read. The constructor loads the file twice: as plain text in m_text, and parsed in m_parsed,
 * which tells where keys and values stand. Edits take offsets from m_parsed and apply them to
 * m_text, so both must describe the same content. Saving goes through replaceText, which writes
 * the whole file and parses it again; blocks and spans obtained before that call are stale after
 * it.
 */
#include "RegistryFileEditor.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "PrivateSaveFile.h"
#include "RegistryFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Seconds from 1601-01-01 to 1970-01-01, for Wine's key times.
constexpr qint64 kFileTimeEpochSeconds = 11644473600LL;

// As Wine writes text: "\" and the characters of escape behind "\",
// control characters as C escapes or octal, characters past ASCII as "\x"
// and their hexadecimal code (four digits when a hexadecimal digit follows).
QString wineEscaped(const QString &text, const char *escape)
{
    // Indexed by the control code; a dot means there is no letter for it and octal is used. Code
    // 10 gives "\n".
    static const char controls[] = ".......abtnvfr.............e....";
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool hasNext = i + 1 < text.size();
        const char16_t next = hasNext ? text.at(i + 1).unicode() : 0;
        if (c > 127) {
            // A reader would take a following hexadecimal digit as part of the code: U+00E9 before
            // "a" becomes "\x00e9a", but before "z" just "\xe9z".
            const bool hexFollows = hasNext
                                    && ((next >= u'0' && next <= u'9') || (next >= u'a' && next <= u'f')
                                        || (next >= u'A' && next <= u'F'));
            out += hexFollows ? QStringLiteral("\\x%1").arg(uint(c), 4, 16, QLatin1Char('0'))
                              : QStringLiteral("\\x%1").arg(uint(c), 0, 16);
        } else if (c < u' ') {
            // Octal has the same ambiguity, but only before 0 to 7: code 1 is "\0012" before "2"
            // and "\18" before "8".
            if (controls[c] != '.')
                out += QStringLiteral("\\") + QLatin1Char(controls[c]);
            else if (hasNext && next >= u'0' && next <= u'7')
                out += QStringLiteral("\\%1").arg(uint(c), 3, 8, QLatin1Char('0'));
            else
                out += QStringLiteral("\\%1").arg(uint(c), 0, 8);
        } else {
            // Two characters of escape are read each time, hence callers with a single one pass it
            // twice.
            if (c == u'\\' || c == char16_t(escape[0]) || c == char16_t(escape[1]))
                out += u'\\';
            out += QChar(c);
        }
    }
    return out;
}

// The line comes without its line end, which callers add. Name "Dir" with value C:\x gives
// "Dir"="C:\\x".
QString stringValueLine(const QString &name, const QString &value)
{
    const QString head = name.isEmpty() ? QStringLiteral("@") : u'"' + wineEscaped(name, "\"\"") + u'"';
    return head + QStringLiteral("=\"") + wineEscaped(value, "\"\"") + u'"';
}

[[noreturn]] void refuseRegistryEdit(const QString &fileName, const QString &reason)
{
    throw ERegistryException(QStringLiteral("Fichier \"%1\" : %2").arg(fileName, reason));
}

} // namespace

RegistryFileEditor::RegistryFileEditor(const QString &fileName) : m_fileName(fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier %1. %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    m_text = utf8(bytes);
    m_utf8 = !utf8.hasError();
    if (!m_utf8)
        m_text = CodePage::cp1252().decode(bytes);
    // Saving encodes the whole text anew, so a file that doesn't come back byte for byte is
    // refused before any edit. A byte order mark is refused whether the decoder drops it (the
    // bytes differ) or keeps it (the text starts with it).
    const QByteArray again = m_utf8 ? m_text.toUtf8() : CodePage::cp1252().encode(m_text);
    if (again != bytes || m_text.startsWith(QChar(0xFEFF)))
        refuseRegistryEdit(fileName, QStringLiteral("encodage que l'écriture ne saurait garder"));
    m_parsed = std::make_unique<RegistryFile>(fileName);
    if (m_parsed->format() != RegistryFile::Format::Wine)
        refuseRegistryEdit(fileName, QStringLiteral("seuls les fichiers de Wine s'écrivent"));
}

bool RegistryFileEditor::isWritable(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.isFile() && info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
}

// The file's first line decides for all inserted lines; without any line feed it is "\n".
QString RegistryFileEditor::lineEnd() const
{
    const qsizetype lf = m_text.indexOf(u'\n');
    return lf > 0 && m_text.at(lf - 1) == u'\r' ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

// Also the guard of the public methods, some of which call it only for its exception. With the
// hive HKEY_LOCAL_MACHINE, "HKLM\Software\Velmor" gives "Software\Velmor".
QString RegistryFileEditor::relativePath(const QString &keyPath) const
{
    const RegistryFile &file = *m_parsed;
    const QStringList names = keyPath.split(u'\\', Qt::SkipEmptyParts);
    const QStringList hive = file.wineHive().split(u'\\', Qt::SkipEmptyParts);
    // The size test comes first: it refuses the hive itself and keeps first() off an empty path.
    if (names.size() <= hive.size()
        || RegistryFile::canonicalRootName(names.first()).compare(hive.first(), Qt::CaseInsensitive) != 0)
        refuseRegistryEdit(m_fileName, QStringLiteral("la clé %1 n'est pas sous %2").arg(keyPath, file.wineHive()));
    for (qsizetype i = 1; i < hive.size(); ++i) {
        if (names.at(i).compare(hive.at(i), Qt::CaseInsensitive) != 0)
            refuseRegistryEdit(m_fileName, QStringLiteral("la clé %1 n'est pas sous %2").arg(keyPath, file.wineHive()));
    }
    return names.mid(hive.size()).join(u'\\');
}

bool RegistryFileEditor::keyExists(const QString &keyPath) const
{
    relativePath(keyPath);
    return m_parsed->keyExists(keyPath);
}

void RegistryFileEditor::createKey(const QString &keyPath)
{
    const QString relative = relativePath(keyPath);
    const RegistryFile &file = *m_parsed;
    // A key known only through its subkeys has no block, so it still gets a line of its own.
    if (!file.keyBlocks(keyPath).isEmpty())
        return;
    const QString nl = lineEnd();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Counted in units of 100 ns since 1601: Unix second 0 would be 116444736000000000, written as
    // 19db1ded53e8000.
    const quint64 fileTime = quint64(now.toSecsSinceEpoch() + kFileTimeEpochSeconds) * 10000000ULL;
    // An unfinished last line is ended first, or the new key line would be glued to it.
    QString lines = m_text.isEmpty() || m_text.endsWith(u'\n') ? QString() : nl;
    lines += nl + u'[' + wineEscaped(relative, "[]") + QStringLiteral("] ") + QString::number(now.toSecsSinceEpoch())
             + nl + QStringLiteral("#time=") + QString::number(fileTime, 16) + nl;
    replaceText(m_text.size(), m_text.size(), lines);
}

void RegistryFileEditor::setString(const QString &keyPath, const QString &name, const QString &value)
{
    relativePath(keyPath);
    const RegistryFile &file = *m_parsed;
    const QList<RegistryFile::Block> blocks = file.keyBlocks(keyPath);
    // This also refuses a key that merely holds other keys, though keyExists() is true for it;
    // createKey() gives it a line.
    if (blocks.isEmpty())
        refuseRegistryEdit(m_fileName, QStringLiteral("la clé %1 n'existe pas").arg(keyPath));
    // The last line of the name is the one that counts: it is replaced, and
    // any earlier one goes, last first so that offsets before stay good.
    QList<RegistryFile::ValueSpan> same;
    // Blocks and spans must come in file order, since same.last() is taken as the value that
    // counts.
    for (const RegistryFile::Block &block : blocks) {
        for (const RegistryFile::ValueSpan &span : file.valueSpans(block)) {
            if (QString::compare(span.name, name, Qt::CaseInsensitive) == 0)
                same.append(span);
        }
    }
    if (!same.isEmpty()) {
        // The value keeps the spelling of its name.
        const QString line = stringValueLine(same.last().name, value) + lineEnd();
        QString text = m_text;
        // The span covers continuation lines too, so a value of another type is replaced whole by
        // a string.
        text.replace(same.last().begin, same.last().end - same.last().begin, line);
        for (qsizetype i = same.size() - 2; i >= 0; --i)
            text.remove(same.at(i).begin, same.at(i).end - same.at(i).begin);
        // One write covers the replacement and the removals.
        replaceText(0, m_text.size(), text);
        return;
    }
    // A new value goes after the key's last value, or, in a key without
    // values, after the "#" options that follow its line.
    const RegistryFile::Block &last = blocks.last();
    qsizetype at = last.end;
    // An empty block means no value lines. Inserting right at its start would put the value
    // between the key line and its "#time=".
    if (last.end == last.begin) {
        while (at < m_text.size()) {
            const qsizetype lf = m_text.indexOf(u'\n', at);
            const qsizetype next = lf < 0 ? m_text.size() : lf + 1;
            if (!QStringView(m_text).mid(at, next - at).trimmed().startsWith(u'#'))
                break;
            at = next;
        }
    }
    QString inserted = stringValueLine(name, value) + lineEnd();
    // Happens when the insertion point is the end of a file whose last line has no line feed.
    if (at > 0 && m_text.at(at - 1) != u'\n')
        inserted.prepend(lineEnd());
    replaceText(at, at, inserted);
}

// Removes every line of the name, as an earlier duplicate would otherwise take effect again.
// Returns false, without writing, when the key or the value is missing.
bool RegistryFileEditor::deleteValue(const QString &keyPath, const QString &name)
{
    relativePath(keyPath);
    const RegistryFile &file = *m_parsed;
    QList<RegistryFile::ValueSpan> same;
    for (const RegistryFile::Block &block : file.keyBlocks(keyPath)) {
        for (const RegistryFile::ValueSpan &span : file.valueSpans(block)) {
            if (QString::compare(span.name, name, Qt::CaseInsensitive) == 0)
                same.append(span);
        }
    }
    if (same.isEmpty())
        return false;
    QString text = m_text;
    for (qsizetype i = same.size() - 1; i >= 0; --i)
        text.remove(same.at(i).begin, same.at(i).end - same.at(i).begin);
    replaceText(0, m_text.size(), text);
    return true;
}

void RegistryFileEditor::replaceText(qsizetype begin, qsizetype end, const QString &with)
{
    QString text = m_text;
    text.replace(begin, end - begin, with);
    // Code page 1252 loses nothing here: wineEscaped leaves only ASCII in new text, and the rest
    // passed the constructor's round trip.
    const QByteArray bytes = m_utf8 ? text.toUtf8() : CodePage::cp1252().encode(text);
    PrivateSaveFile file(m_fileName);
    if (!file.open() || file.device().write(bytes) != bytes.size() || !file.commit())
        refuseRegistryEdit(m_fileName, QStringLiteral("écriture impossible : %1").arg(file.errorString()));
    // Set only after the commit, so a failed write leaves m_text and m_parsed as they were.
    m_text = text;
    // Otherwise open() could keep serving the old content after an edit that leaves size and time
    // unchanged.
    RegistryFile::forget(m_fileName);
    m_parsed = std::make_unique<RegistryFile>(m_fileName);
}
