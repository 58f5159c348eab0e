#pragma once
// A registry file: Wine's own files (system.reg, user.reg:
// "WINE REGISTRY Version 2", keys relative to their hive) and files in the
// standard export format ("REGEDIT4", "Windows Registry Editor Version
// 5.00", keys with their root). Keys and value names ignore case.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <deque>

struct RegistryValue
{
    // Windows value types.
    enum Type : quint32 {
        None = 0, String = 1, ExpandString = 2, Binary = 3, DWord = 4,
        DWordBigEndian = 5, Link = 6, MultiString = 7, QWord = 11,
    };

    QString name; // empty for the key's default value ("@")
    quint32 type = None;
    // As Windows keeps it: text types in UTF-16LE with their terminating
    // zero, whatever the file's own encoding was.
    QByteArray data;

    bool isText() const { return type == String || type == ExpandString || type == MultiString; }
    // Text types: the text up to the first zero.
    QString text() const;
};

struct RegistryKey
{
    QString path; // with its root, as first written: "HKEY_LOCAL_MACHINE\Software\Velmor"
    QList<RegistryValue> values;

    const RegistryValue *value(const QString &name) const;
};

class RegistryFile
{
public:
    enum class Format { Wine, Regedit4, Regedit5 };

    // Raise EFOpenError when the file cannot be read, ERegistryException
    // naming the file and the line when its content is malformed.
    explicit RegistryFile(const QString &fileName);

    // The parsed file, shared and kept until the file changes (size or
    // time); nullptr when the file does not exist. Raises as the constructor.
    static std::shared_ptr<const RegistryFile> open(const QString &fileName);

    const QString &fileName() const { return m_fileName; }
    Format format() const { return m_format; }

    // The key and its values, read now. path starts with its root
    // ("HKEY_LOCAL_MACHINE" or "HKLM", ...); names are separated by "\".
    // nullopt when the file has no line for the key itself. Raise
    // ERegistryException naming the file and the line of a malformed value.
    std::optional<RegistryKey> key(const QString &path) const;
    // Also true for a key that only holds other keys.
    bool keyExists(const QString &path) const;

    // Root names in the form used by key paths ("HKLM" -> "HKEY_LOCAL_MACHINE"); empty when unknown.
    static QString canonicalRootName(const QString &name);
    // Drops what open() keeps of the file, so that the next open() reads it
    // again (after a write that might leave its size and time as they were).
    static void forget(const QString &fileName);

    // The decoded text, as the offsets below count in it.
    const QString &text() const { return m_text; }
    // A Wine file: the root its keys are relative to, as its last ";; All
    // keys relative to" line (or its name) says: "HKEY_LOCAL_MACHINE" ...
    const QString &wineHive() const { return m_wineHive; }

    // Where a key's value lines are in the file's text (parser use).
    struct Block
    {
        qsizetype begin = 0; // offset of the line after the key line
        qsizetype end = 0;   // offset after the key's last value line
        int lineNumber = 0;  // number of the key line
    };
    // One name of the key tree. Each node holds its own name only, so that
    // memory follows the file's size however deep its keys go.
    struct KeyNode
    {
        QString path; // with its root, as first written; empty while the file has no line for the key
        QList<Block> blocks; // one for each time the file names the key
        qsizetype parent = -1;
        bool removed = false; // by a "[-...]" line: the node and those below it are gone
        bool exists = false; // the file names it or a key below it (set by finish())
    };
    // Where the key's value lines are: one block for each time the file
    // names the key; none when it does not.
    QList<Block> keyBlocks(const QString &path) const;
    // One value line (with its continuation lines) of a block: its name
    // (empty for the default value) and its text from its first character
    // to the start of the line after it.
    struct ValueSpan
    {
        QString name;
        qsizetype begin = 0;
        qsizetype end = 0;
    };
    QList<ValueSpan> valueSpans(const Block &block) const;

    // The key tree the parser fills (parser use).
    class KeyTree
    {
    public:
        KeyTree();
        // The node of the case-folded names, made with its ancestors when missing.
        KeyNode &insert(const QStringList &names);
        // Nullptr when no key has that path.
        const KeyNode *find(const QStringList &names) const;
        // Forgets the key and every key below it.
        void remove(const QStringList &names);
        // Works out which keys exist, once every line is read.
        void finish();

    private:
        qsizetype childOf(qsizetype parent, const QString &name) const;

        std::deque<KeyNode> m_nodes; // m_nodes[0] stands above the roots; a node never moves
        // (parent node, case-folded name) -> child node
        QHash<std::pair<qsizetype, QString>, qsizetype> m_children;
    };

private:
    QString m_fileName;
    Format m_format = Format::Wine;
    QString m_text;
    QString m_wineHive;
    KeyTree m_keys;
};
