#include "RegistryFile.h"

#include "CodePage.h"
#include "Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QMutex>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>

namespace {

const QString kWineHeader = QStringLiteral("WINE REGISTRY Version 2");
const QString kRegedit4Header = QStringLiteral("REGEDIT4");
const QString kRegedit5Header = QStringLiteral("Windows Registry Editor Version 5.00");

QByteArray utf16Data(const QString &text)
{
    QByteArray data;
    data.resize((text.size() + 1) * 2);
    char *out = data.data();
    for (qsizetype i = 0; i <= text.size(); ++i)
        qToLittleEndian<quint16>(i < text.size() ? text.at(i).unicode() : 0, out + 2 * i);
    return data;
}

// Case-folded path with its canonical root and single "\" between names;
// empty when the root is unknown.
QString lookupKey(const QString &path)
{
    QStringList names = path.split(u'\\', Qt::SkipEmptyParts);
    if (names.isEmpty())
        return {};
    names[0] = RegistryFile::canonicalRootName(names.first());
    if (names.first().isEmpty())
        return {};
    return names.join(u'\\').toCaseFolded();
}

QString decodeFile(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        QString text(QStringView(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                         .toString());
        for (QChar &c : text) // the file is little-endian whatever the machine is
            c = QChar(qFromLittleEndian(c.unicode()));
        return text;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Files of the first export format are in the Windows code page.
    if (bytes.startsWith("REGEDIT4"))
        return CodePage::cp1252().decode(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? CodePage::cp1252().decode(bytes) : text;
}

// Reads text[pos...] up to the unescaped terminator; pos ends past it.
// Wine escapes C-style (\n, \x00e9, \033 ...); the export format only
// escapes "\" and the quote, and keeps any other "\c" as written.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool readEscaped(const QString &text, qsizetype &pos, QChar terminator, bool wine, QString &out)
{
    const qsizetype n = text.size();
    while (pos < n) {
        const QChar c = text.at(pos++);
        if (c == terminator)
            return true;
        if (c != u'\\' || pos >= n) {
            out += c;
            continue;
        }
        const QChar e = text.at(pos++);
        if (!wine) {
            if (e == u'\\' || e == u'"')
                out += e;
            else if (e == u'n')
                out += u'\n';
            else if (e == u'0')
                out += QChar(0);
            else {
                out += u'\\';
                out += e;
            }
            continue;
        }
        switch (e.unicode()) {
        case u'a': out += QChar(0x07); break;
        case u'b': out += QChar(0x08); break;
        case u'e': out += QChar(0x1B); break;
        case u'f': out += QChar(0x0C); break;
        case u'n': out += QChar(0x0A); break;
        case u'r': out += QChar(0x0D); break;
        case u't': out += QChar(0x09); break;
        case u'v': out += QChar(0x0B); break;
        case u'x': {
            uint value = 0;
            int digits = 0;
            while (digits < 4 && pos < n && hexDigit(text.at(pos)) >= 0) {
                value = value * 16 + uint(hexDigit(text.at(pos++)));
                ++digits;
            }
            out += digits ? QChar(char16_t(value)) : e;
            break;
        }
        default:
            if (e >= u'0' && e <= u'7') {
                uint value = e.unicode() - u'0';
                for (int digits = 1; digits < 3 && pos < n && text.at(pos) >= u'0' && text.at(pos) <= u'7'; ++digits)
                    value = value * 8 + (text.at(pos++).unicode() - u'0');
                out += QChar(char16_t(value));
            } else {
                out += e;
            }
        }
    }
    return false;
}

bool onlyBlanksFrom(const QString &text, qsizetype pos)
{
    return QStringView(text).mid(pos).trimmed().isEmpty();
}

} // namespace

QString RegistryValue::text() const
{
    QString result;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char16_t c = qFromLittleEndian<quint16>(data.constData() + i);
        if (c == 0)
            break;
        result += QChar(c);
    }
    return result;
}

const RegistryValue *RegistryKey::value(const QString &name) const
{
    for (const RegistryValue &v : values) {
        if (QString::compare(v.name, name, Qt::CaseInsensitive) == 0)
            return &v;
    }
    return nullptr;
}

QString RegistryFile::canonicalRootName(const QString &name)
{
    static const struct { const char *shortName; const char *longName; } roots[] = {
        {"HKLM", "HKEY_LOCAL_MACHINE"}, {"HKCU", "HKEY_CURRENT_USER"}, {"HKCR", "HKEY_CLASSES_ROOT"},
        {"HKU", "HKEY_USERS"}, {"HKCC", "HKEY_CURRENT_CONFIG"},
    };
    for (const auto &root : roots) {
        if (name.compare(QLatin1String(root.shortName), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String(root.longName), Qt::CaseInsensitive) == 0)
            return QLatin1String(root.longName);
    }
    return {};
}

RegistryFile::RegistryFile(const QString &fileName)
    : m_fileName(fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier %1. %2").arg(fileName, file.errorString()));
    parse(decodeFile(file.readAll()));
}

void RegistryFile::fail(int line, const QString &reason) const
{
    throw ERegistryException(QStringLiteral("Fichier \"%1\", ligne %2 : %3").arg(m_fileName).arg(line).arg(reason));
}

void RegistryFile::parse(const QString &text)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        lines.first().remove(0, 1);

    const QString header = lines.isEmpty() ? QString() : lines.first().trimmed();
    if (header == kWineHeader)
        m_format = Format::Wine;
    else if (header == kRegedit4Header)
        m_format = Format::Regedit4;
    else if (header == kRegedit5Header)
        m_format = Format::Regedit5;
    else
        fail(1, QStringLiteral("en-tête inconnu, \"%1\", \"%2\" ou \"%3\" attendu")
                    .arg(kWineHeader, kRegedit4Header, kRegedit5Header));
    const bool wine = m_format == Format::Wine;

    // Wine's files say which hive their keys are relative to; the file's name tells otherwise.
    QString hive = QFileInfo(m_fileName).fileName().compare(QLatin1String("user.reg"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("HKEY_CURRENT_USER")
                       : QStringLiteral("HKEY_LOCAL_MACHINE");
    RegistryKey *current = nullptr;
    bool inDeletedKey = false;

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int lineNumber = int(i + 1);
        QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u';')) {
            static const QString relativeTo = QStringLiteral(";; All keys relative to ");
            if (wine && line.startsWith(relativeTo)) {
                const QString where = line.mid(relativeTo.size()).toLower();
                hive = where.contains(QLatin1String("machine")) ? QStringLiteral("HKEY_LOCAL_MACHINE")
                       : where.contains(QLatin1String(".default")) ? QStringLiteral("HKEY_USERS\\.Default")
                                                                   : QStringLiteral("HKEY_CURRENT_USER");
            }
            continue;
        }
        if (line.startsWith(u'#')) // Wine's key attributes: #time, #class, #link, #arch
            continue;

        if (line.startsWith(u'[')) {
            QString path;
            inDeletedKey = false;
            if (wine) {
                qsizetype pos = 1;
                if (!readEscaped(line, pos, u']', true, path))
                    fail(lineNumber, QStringLiteral("nom de clé sans \"]\""));
                const QStringView stamp = QStringView(line).mid(pos).trimmed();
                if (!std::all_of(stamp.begin(), stamp.end(), [](QChar c) { return c.isDigit(); }))
                    fail(lineNumber, QStringLiteral("texte inattendu après le nom de clé"));
                path = hive + u'\\' + path;
            } else {
                if (!line.endsWith(u']'))
                    fail(lineNumber, QStringLiteral("nom de clé sans \"]\""));
                path = line.mid(1, line.size() - 2);
                if (path.startsWith(u'-')) {
                    const QString gone = lookupKey(path.mid(1));
                    if (gone.isEmpty())
                        fail(lineNumber, QStringLiteral("racine de clé inconnue"));
                    m_keys.removeIf([&](QHash<QString, RegistryKey>::iterator it) {
                        return it.key() == gone || it.key().startsWith(gone + u'\\');
                    });
                    current = nullptr;
                    inDeletedKey = true;
                    continue;
                }
            }
            const QString lookup = lookupKey(path);
            if (lookup.isEmpty())
                fail(lineNumber, QStringLiteral("racine de clé inconnue"));
            auto it = m_keys.find(lookup);
            if (it == m_keys.end())
                it = m_keys.insert(lookup, RegistryKey{path.split(u'\\', Qt::SkipEmptyParts).join(u'\\'), {}});
            current = &it.value();
            continue;
        }

        if (!line.startsWith(u'"') && !line.startsWith(u'@'))
            fail(lineNumber, QStringLiteral("ligne incomprise"));
        // Long binary values go on over lines that end with "\".
        while (line.endsWith(u'\\') && i + 1 < lines.size()) {
            line.chop(1);
            line += lines.at(++i).trimmed();
        }
        if (!current && !inDeletedKey)
            fail(lineNumber, QStringLiteral("valeur en dehors de toute clé"));

        RegistryValue value;
        qsizetype pos = 1;
        if (line.startsWith(u'"') && !readEscaped(line, pos, u'"', wine, value.name))
            fail(lineNumber, QStringLiteral("nom de valeur sans guillemet fermant"));
        while (pos < line.size() && line.at(pos).isSpace())
            ++pos;
        if (pos >= line.size() || line.at(pos) != u'=')
            fail(lineNumber, QStringLiteral("\"=\" manquant après le nom de valeur"));
        ++pos;
        while (pos < line.size() && line.at(pos).isSpace())
            ++pos;
        const QString data = line.mid(pos);

        if (data == u'-') { // value deleted by an export file
            if (current)
                current->values.removeIf([&](const RegistryValue &v) {
                    return QString::compare(v.name, value.name, Qt::CaseInsensitive) == 0;
                });
            continue;
        }
        static const QRegularExpression strType(QStringLiteral("^str\\(([0-9a-fA-F]+)\\):\""));
        static const QRegularExpression hexType(QStringLiteral("^hex(?:\\(([0-9a-fA-F]+)\\))?:"));
        if (data.startsWith(u'"') || (wine && strType.match(data).hasMatch())) {
            value.type = RegistryValue::String;
            qsizetype p = 1;
            if (!data.startsWith(u'"')) {
                const QRegularExpressionMatch m = strType.match(data);
                value.type = m.captured(1).toUInt(nullptr, 16);
                p = m.capturedLength();
            }
            QString s;
            if (!readEscaped(data, p, u'"', wine, s))
                fail(lineNumber, QStringLiteral("texte sans guillemet fermant"));
            if (!onlyBlanksFrom(data, p))
                fail(lineNumber, QStringLiteral("texte inattendu après la valeur"));
            value.data = utf16Data(s);
        } else if (data.startsWith(QLatin1String("dword:"))) {
            const QString digits = data.mid(6).trimmed();
            bool ok = digits.size() <= 8 && !digits.isEmpty();
            const quint32 number = ok ? digits.toUInt(&ok, 16) : 0;
            if (!ok)
                fail(lineNumber, QStringLiteral("valeur dword incorrecte \"%1\"").arg(digits));
            value.type = RegistryValue::DWord;
            value.data.resize(4);
            qToLittleEndian<quint32>(number, value.data.data());
        } else if (const QRegularExpressionMatch m = hexType.match(data); m.hasMatch()) {
            value.type = m.captured(1).isEmpty() ? quint32(RegistryValue::Binary) : m.captured(1).toUInt(nullptr, 16);
            for (const QString &part : data.mid(m.capturedLength()).split(u',')) {
                const QString byte = part.trimmed();
                bool ok = byte.size() <= 2;
                const uint b = ok && !byte.isEmpty() ? byte.toUInt(&ok, 16) : 0;
                if (byte.isEmpty() && part.isEmpty())
                    continue; // nothing, or a last ","
                if (!ok || byte.isEmpty())
                    fail(lineNumber, QStringLiteral("octet hexadécimal incorrect \"%1\"").arg(byte));
                value.data.append(char(b));
            }
            if (m_format == Format::Regedit4 && value.isText())
                value.data = utf16Data(CodePage::cp1252().decode(value.data)).chopped(2);
        } else {
            fail(lineNumber, QStringLiteral("valeur incomprise \"%1\"").arg(data));
        }
        if (!current)
            continue; // inside a deleted key
        current->values.removeIf([&](const RegistryValue &v) {
            return QString::compare(v.name, value.name, Qt::CaseInsensitive) == 0;
        });
        current->values.append(std::move(value));
    }

    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        QString path = it.key();
        while (!path.isEmpty() && !m_existing.contains(path)) {
            m_existing.insert(path);
            path.truncate(std::max<qsizetype>(0, path.lastIndexOf(u'\\')));
        }
    }
}

const RegistryKey *RegistryFile::key(const QString &path) const
{
    const auto it = m_keys.constFind(lookupKey(path));
    return it == m_keys.cend() ? nullptr : &it.value();
}

bool RegistryFile::keyExists(const QString &path) const
{
    return m_existing.contains(lookupKey(path));
}

std::shared_ptr<const RegistryFile> RegistryFile::open(const QString &fileName)
{
    struct Cached
    {
        QDateTime modified;
        qint64 size = -1;
        std::shared_ptr<const RegistryFile> file;
    };
    static QMutex mutex;
    static QHash<QString, Cached> cache;

    const QFileInfo info(fileName);
    if (!info.exists())
        return nullptr;
    const QMutexLocker lock(&mutex);
    Cached &entry = cache[info.absoluteFilePath()];
    if (!entry.file || entry.modified != info.lastModified() || entry.size != info.size()) {
        entry.file.reset();
        auto file = std::make_shared<const RegistryFile>(fileName);
        entry = Cached{info.lastModified(), info.size(), std::move(file)};
    }
    return entry.file;
}
