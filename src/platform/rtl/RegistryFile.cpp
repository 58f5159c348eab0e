#include "RegistryFile.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "HexDigit.h"

#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QMutex>
#include <QStringDecoder>
#include <QtEndian>

namespace {

const QString kWineHeader = QStringLiteral("WINE REGISTRY Version 2");
const QString kRegedit4Header = QStringLiteral("REGEDIT4");
const QString kRegedit5Header = QStringLiteral("Windows Registry Editor Version 5.00");

QByteArray utf16Data(QStringView text)
{
    QByteArray data;
    data.resize((text.size() + 1) * 2);
    char *out = data.data();
    for (qsizetype i = 0; i <= text.size(); ++i)
        qToLittleEndian<quint16>(i < text.size() ? text.at(i).unicode() : 0, out + 2 * i);
    return data;
}

// Case-folded names of path, its root in the canonical form first; empty
// when the root is unknown. Repeated "\\" count as one.
QStringList keyNames(QStringView path)
{
    QStringList names;
    qsizetype pos = 0;
    while (pos < path.size()) {
        qsizetype end = path.indexOf(u'\\', pos);
        if (end < 0)
            end = path.size();
        if (end > pos) {
            const QStringView name = path.mid(pos, end - pos);
            if (names.isEmpty()) {
                const QString root = RegistryFile::canonicalRootName(name.toString());
                if (root.isEmpty())
                    return {};
                names.append(root.toCaseFolded());
            } else {
                names.append(name.toString().toCaseFolded());
            }
        }
        pos = end + 1;
    }
    return names;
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

// Hexadecimal number of 1 to maxDigits digits at text[pos...]; -1 when none.
qint64 readHex(QStringView text, qsizetype &pos, int maxDigits)
{
    qint64 value = 0;
    int digits = 0;
    while (digits < maxDigits && pos < text.size() && HexDigitValue(text.at(pos)) >= 0) {
        value = value * 16 + HexDigitValue(text.at(pos++));
        ++digits;
    }
    return digits ? value : -1;
}

void skipBlanks(QStringView text, qsizetype &pos)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
}

// Reads text[pos...] up to the unescaped terminator; pos ends past it.
// Wine escapes C-style (\n, \x00e9, \033 ...); the export format only
// escapes "\" and the quote, and keeps any other "\c" as written.
bool readEscaped(QStringView text, qsizetype &pos, QChar terminator, bool wine, QString &out)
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
            switch (e.unicode()) {
            case u'\\':
            case u'"': out += e; break;
            case u'n': out += u'\n'; break;
            case u'0': out += QChar(0); break;
            default: out += u'\\'; out += e;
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
            const qint64 value = readHex(text, pos, 4);
            out += value < 0 ? e : QChar(char16_t(value));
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

// The values of one key as its lines give them: a later line for a name
// replaces the earlier one and goes last, "-" removes it.
class KeyValues
{
public:
    void set(RegistryValue value)
    {
        remove(value.name);
        m_index.insert(value.name.toCaseFolded(), m_values.size());
        m_values.append(std::move(value));
    }
    void remove(const QString &name)
    {
        if (const auto it = m_index.constFind(name.toCaseFolded()); it != m_index.cend()) {
            m_values[*it].reset();
            m_index.erase(it);
        }
    }
    QList<RegistryValue> take()
    {
        QList<RegistryValue> values;
        values.reserve(m_index.size());
        for (std::optional<RegistryValue> &v : m_values) {
            if (v)
                values.append(std::move(*v));
        }
        return values;
    }

private:
    QList<std::optional<RegistryValue>> m_values;
    QHash<QString, qsizetype> m_index; // case-folded name -> place in m_values
};

// Reads a file's text in two steps: the key lines of the whole file, to
// know where each key's values are; then, when a key is asked for, its value
// lines. A large Wine registry is read quickly for the few keys wanted, and
// a value line is checked when its key is read.
class Parser
{
public:
    Parser(const QString &fileName, QStringView text, int firstLineNumber = 0)
        : m_fileName(fileName), m_text(text), m_lineNumber(firstLineNumber)
    {
    }

    // Reads the header and every key line.
    void scanKeys(RegistryFile::Format &format, RegistryFile::KeyTree &keys, QString &lastHive)
    {
        if (m_text.startsWith(QChar(0xFEFF)))
            m_pos = 1;
        const QStringView header = nextLine().trimmed();
        if (header == kWineHeader)
            format = RegistryFile::Format::Wine;
        else if (header == kRegedit4Header)
            format = RegistryFile::Format::Regedit4;
        else if (header == kRegedit5Header)
            format = RegistryFile::Format::Regedit5;
        else
            fail(QStringLiteral("en-tête inconnu, \"%1\", \"%2\" ou \"%3\" attendu")
                     .arg(kWineHeader, kRegedit4Header, kRegedit5Header));
        const bool wine = format == RegistryFile::Format::Wine;
        // Wine's files say which hive their keys are relative to; the file's name tells otherwise.
        QString hive = QFileInfo(m_fileName).fileName().compare(QLatin1String("user.reg"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("HKEY_CURRENT_USER")
                           : QStringLiteral("HKEY_LOCAL_MACHINE");
        RegistryFile::KeyNode *current = nullptr;
        bool inDeletedKey = false;

        while (m_pos < m_text.size()) {
            const QStringView line = nextLine().trimmed();
            if (line.isEmpty() || line.startsWith(u'#')) // Wine's #time, #class, #link, #arch
                continue;
            if (line.startsWith(u';')) {
                static const QString relativeTo = QStringLiteral(";; All keys relative to ");
                if (wine && line.startsWith(relativeTo)) {
                    const QString where = line.mid(relativeTo.size()).toString().toLower();
                    hive = where.contains(QLatin1String("machine"))    ? QStringLiteral("HKEY_LOCAL_MACHINE")
                           : where.contains(QLatin1String(".default")) ? QStringLiteral("HKEY_USERS\\.Default")
                                                                       : QStringLiteral("HKEY_CURRENT_USER");
                }
            } else if (line.startsWith(u'[')) {
                QString path = keyPath(line, wine, hive);
                current = nullptr;
                inDeletedKey = path.startsWith(u'-');
                if (inDeletedKey) {
                    deleteKey(QStringView(path).mid(1), keys);
                    continue;
                }
                const QStringList names = keyNames(path);
                if (names.isEmpty())
                    fail(QStringLiteral("racine de clé inconnue"));
                current = &keys.insert(names);
                if (current->path.isEmpty())
                    current->path = path.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
                current->blocks.append({m_pos, m_pos, m_lineNumber});
            } else if (line.startsWith(u'"') || line.startsWith(u'@')) {
                if (!current && !inDeletedKey)
                    fail(QStringLiteral("valeur en dehors de toute clé"));
                skipContinuation(line);
                if (current)
                    current->blocks.last().end = m_pos;
            } else {
                fail(QStringLiteral("ligne incomprise"));
            }
        }
        lastHive = hive;
    }

    // The value lines of one block, with where each is in the block's text.
    void readValueSpans(QList<RegistryFile::ValueSpan> &spans)
    {
        const bool wine = m_format == RegistryFile::Format::Wine;
        while (m_pos < m_text.size()) {
            const qsizetype begin = m_pos;
            const QStringView line = nextLine().trimmed();
            if (!line.startsWith(u'"') && !line.startsWith(u'@'))
                continue;
            RegistryFile::ValueSpan span;
            qsizetype pos = 1;
            if (line.startsWith(u'"'))
                readEscaped(line, pos, u'"', wine, span.name);
            skipContinuation(line);
            span.begin = begin;
            span.end = m_pos;
            spans.append(span);
        }
    }

    void setFormat(RegistryFile::Format format) { m_format = format; }

    // Reads the value lines of one block into key.
    void readValues(RegistryFile::Format format, KeyValues &key)
    {
        m_format = format;
        while (m_pos < m_text.size()) {
            const QStringView line = nextLine().trimmed();
            if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
                continue;
            m_valueLine = m_lineNumber;
            readValueLine(line, key);
        }
    }

private:
    QStringView nextLine()
    {
        const qsizetype start = m_pos;
        const qsizetype n = m_text.size();
        while (m_pos < n && m_text.at(m_pos) != u'\r' && m_text.at(m_pos) != u'\n')
            ++m_pos;
        const QStringView line = m_text.mid(start, m_pos - start);
        if (m_pos < n && m_text.at(m_pos) == u'\r')
            ++m_pos;
        if (m_pos < n && m_text.at(m_pos) == u'\n')
            ++m_pos;
        ++m_lineNumber;
        return line;
    }

    [[noreturn]] void fail(const QString &reason) const
    {
        throw ERegistryException(QStringLiteral("Fichier \"%1\", ligne %2 : %3")
                                     .arg(m_fileName)
                                     .arg(m_valueLine ? m_valueLine : m_lineNumber)
                                     .arg(reason));
    }

    // Long binary values go on over lines that end with "\".
    void skipContinuation(QStringView line)
    {
        while (line.endsWith(u'\\') && m_pos < m_text.size())
            line = nextLine().trimmed();
    }

    // The key's path with its root; a leading "-" for a deleted key.
    QString keyPath(QStringView line, bool wine, const QString &hive)
    {
        if (wine) {
            QString path;
            qsizetype pos = 1;
            if (!readEscaped(line, pos, u']', true, path))
                fail(QStringLiteral("nom de clé sans \"]\""));
            const QStringView stamp = line.mid(pos).trimmed();
            if (!std::all_of(stamp.begin(), stamp.end(), [](QChar c) { return c.isDigit(); }))
                fail(QStringLiteral("texte inattendu après le nom de clé"));
            return hive + u'\\' + path;
        }
        if (!line.endsWith(u']'))
            fail(QStringLiteral("nom de clé sans \"]\""));
        return line.mid(1, line.size() - 2).toString();
    }

    // "[-HKEY_...\Key]" in an export file: the key and all below it go.
    void deleteKey(QStringView path, RegistryFile::KeyTree &keys)
    {
        const QStringList gone = keyNames(path);
        if (gone.isEmpty())
            fail(QStringLiteral("racine de clé inconnue"));
        keys.remove(gone);
    }

    void readValueLine(QStringView line, KeyValues &key)
    {
        const bool wine = m_format == RegistryFile::Format::Wine;
        QString joined;
        if (line.endsWith(u'\\')) {
            joined = line.toString();
            while (joined.endsWith(u'\\') && m_pos < m_text.size()) {
                joined.chop(1);
                joined += nextLine().trimmed();
            }
            line = joined;
        }
        RegistryValue value;
        qsizetype pos = 1;
        if (line.startsWith(u'"') && !readEscaped(line, pos, u'"', wine, value.name))
            fail(QStringLiteral("nom de valeur sans guillemet fermant"));
        skipBlanks(line, pos);
        if (pos >= line.size() || line.at(pos) != u'=')
            fail(QStringLiteral("\"=\" manquant après le nom de valeur"));
        ++pos;
        skipBlanks(line, pos);
        const QStringView data = line.mid(pos);
        const bool deleted = data == u'-'; // value deleted by an export file
        if (!deleted)
            readData(data, value);
        if (deleted)
            key.remove(value.name);
        else
            key.set(std::move(value));
    }

    void readData(QStringView data, RegistryValue &value)
    {
        const bool wine = m_format == RegistryFile::Format::Wine;
        qsizetype pos = 0;
        if (data.startsWith(u'"')) {
            value.type = RegistryValue::String;
            readText(data, ++pos, value);
        } else if (wine && data.startsWith(QLatin1String("str("))) {
            pos = 4;
            const qint64 type = readHex(data, pos, 8);
            if (type < 0 || !data.mid(pos).startsWith(QLatin1String("):\"")))
                fail(QStringLiteral("valeur incomprise \"%1\"").arg(data));
            value.type = quint32(type);
            pos += 3;
            readText(data, pos, value);
        } else if (data.startsWith(QLatin1String("dword:"))) {
            pos = 6;
            const qint64 number = readHex(data, pos, 8);
            skipBlanks(data, pos);
            if (number < 0 || pos != data.size())
                fail(QStringLiteral("valeur dword incorrecte \"%1\"").arg(data.mid(6)));
            value.type = RegistryValue::DWord;
            value.data.resize(4);
            qToLittleEndian<quint32>(quint32(number), value.data.data());
        } else if (data.startsWith(QLatin1String("hex"))) {
            pos = 3;
            value.type = RegistryValue::Binary;
            if (data.mid(pos).startsWith(u'(')) {
                ++pos;
                const qint64 type = readHex(data, pos, 8);
                if (type < 0 || pos >= data.size() || data.at(pos) != u')')
                    fail(QStringLiteral("valeur incomprise \"%1\"").arg(data));
                value.type = quint32(type);
                ++pos;
            }
            if (pos >= data.size() || data.at(pos) != u':')
                fail(QStringLiteral("valeur incomprise \"%1\"").arg(data));
            readBytes(data, ++pos, value);
        } else {
            fail(QStringLiteral("valeur incomprise \"%1\"").arg(data));
        }
    }

    void readText(QStringView data, qsizetype &pos, RegistryValue &value)
    {
        QString text;
        if (!readEscaped(data, pos, u'"', m_format == RegistryFile::Format::Wine, text))
            fail(QStringLiteral("texte sans guillemet fermant"));
        if (!data.mid(pos).trimmed().isEmpty())
            fail(QStringLiteral("texte inattendu après la valeur"));
        value.data = utf16Data(text);
    }

    // "01,ff, 2a": bytes of one or two digits; a last "," is allowed.
    void readBytes(QStringView data, qsizetype &pos, RegistryValue &value)
    {
        value.data.reserve((data.size() - pos + 1) / 3);
        skipBlanks(data, pos);
        while (pos < data.size()) {
            const qsizetype start = pos;
            const qint64 byte = readHex(data, pos, 2);
            skipBlanks(data, pos);
            if (byte < 0 || (pos < data.size() && data.at(pos) != u','))
                fail(QStringLiteral("octet hexadécimal incorrect \"%1\"")
                         .arg(data.mid(start, std::min<qsizetype>(4, data.size() - start))));
            value.data.append(char(byte));
            ++pos;
            skipBlanks(data, pos);
        }
        // The first export format holds text as bytes of the Windows code page.
        if (m_format == RegistryFile::Format::Regedit4 && value.isText())
            value.data = utf16Data(CodePage::cp1252().decode(value.data)).chopped(2);
    }

    const QString &m_fileName;
    const QStringView m_text;
    qsizetype m_pos = 0;
    int m_lineNumber;
    int m_valueLine = 0; // first line of the value being read, for errors
    RegistryFile::Format m_format = RegistryFile::Format::Wine;
};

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
    m_text = decodeFile(file.readAll());
    Parser(m_fileName, m_text).scanKeys(m_format, m_keys, m_wineHive);
    m_keys.finish();
}

std::optional<RegistryKey> RegistryFile::key(const QString &path) const
{
    const KeyNode *node = m_keys.find(keyNames(path));
    if (!node || node->blocks.isEmpty())
        return std::nullopt;
    KeyValues values;
    for (const Block &block : node->blocks)
        Parser(m_fileName, QStringView(m_text).mid(block.begin, block.end - block.begin), block.lineNumber)
            .readValues(m_format, values);
    return RegistryKey{node->path, values.take()};
}

QList<RegistryFile::Block> RegistryFile::keyBlocks(const QString &path) const
{
    const KeyNode *node = m_keys.find(keyNames(path));
    return node && node->exists ? node->blocks : QList<Block>();
}

QList<RegistryFile::ValueSpan> RegistryFile::valueSpans(const Block &block) const
{
    QList<ValueSpan> spans;
    Parser parser(m_fileName, QStringView(m_text).mid(block.begin, block.end - block.begin), block.lineNumber);
    parser.setFormat(m_format);
    parser.readValueSpans(spans);
    for (ValueSpan &span : spans) {
        span.begin += block.begin;
        span.end += block.begin;
    }
    return spans;
}

bool RegistryFile::keyExists(const QString &path) const
{
    const KeyNode *node = m_keys.find(keyNames(path));
    return node && node->exists;
}

RegistryFile::KeyTree::KeyTree()
{
    m_nodes.emplace_back();
}

qsizetype RegistryFile::KeyTree::childOf(qsizetype parent, const QString &name) const
{
    return m_children.value({parent, name}, -1);
}

RegistryFile::KeyNode &RegistryFile::KeyTree::insert(const QStringList &names)
{
    qsizetype node = 0;
    for (const QString &name : names) {
        qsizetype child = childOf(node, name);
        if (child < 0) {
            child = qsizetype(m_nodes.size());
            m_nodes.emplace_back().parent = node;
            m_children.insert({node, name}, child);
        }
        node = child;
    }
    return m_nodes[node];
}

const RegistryFile::KeyNode *RegistryFile::KeyTree::find(const QStringList &names) const
{
    if (names.isEmpty())
        return nullptr;
    qsizetype node = 0;
    for (const QString &name : names) {
        node = childOf(node, name);
        if (node < 0)
            return nullptr;
    }
    return &m_nodes[node];
}

void RegistryFile::KeyTree::remove(const QStringList &names)
{
    qsizetype parent = 0;
    for (qsizetype i = 0; i + 1 < names.size() && parent >= 0; ++i)
        parent = childOf(parent, names[i]);
    if (parent < 0 || names.isEmpty())
        return;
    // The nodes below stay in memory but can no longer be reached.
    const qsizetype node = m_children.take({parent, names.last()});
    if (node > 0)
        m_nodes[node].removed = true;
}

void RegistryFile::KeyTree::finish()
{
    // A parent always comes before its children: one pass down says which
    // nodes a removal cut off, one pass up marks the ancestors of named keys.
    for (std::size_t i = 1; i < m_nodes.size(); ++i) {
        KeyNode &node = m_nodes[i];
        node.removed = node.removed || m_nodes[node.parent].removed;
        node.exists = !node.removed && !node.blocks.isEmpty();
    }
    for (std::size_t i = m_nodes.size() - 1; i > 0; --i) {
        if (m_nodes[i].exists)
            m_nodes[m_nodes[i].parent].exists = true;
    }
}

namespace {

struct CachedRegistryFile
{
    QDateTime modified;
    qint64 size = -1;
    std::shared_ptr<const RegistryFile> file;
};

QMutex &registryCacheMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, CachedRegistryFile> &registryCache()
{
    static QHash<QString, CachedRegistryFile> cache;
    return cache;
}

} // namespace

void RegistryFile::forget(const QString &fileName)
{
    const QMutexLocker lock(&registryCacheMutex());
    registryCache().remove(QFileInfo(fileName).absoluteFilePath());
}

std::shared_ptr<const RegistryFile> RegistryFile::open(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return nullptr;
    const QMutexLocker lock(&registryCacheMutex());
    CachedRegistryFile &entry = registryCache()[info.absoluteFilePath()];
    if (!entry.file || entry.modified != info.lastModified() || entry.size != info.size()) {
        entry.file.reset();
        auto file = std::make_shared<const RegistryFile>(fileName);
        entry = CachedRegistryFile{info.lastModified(), info.size(), std::move(file)};
    }
    return entry.file;
}
