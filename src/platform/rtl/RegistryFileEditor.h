#pragma once
// Changes to a registry file in Wine's own format (system.reg, user.reg),
// each written at once: the new text goes to a file beside it, which is
// renamed into place. Keys and values it does not touch keep their bytes.
// A Wine session running on the prefix keeps the registry in memory and
// writes its files when it ends, so a change made meanwhile is lost then.
#include "RegistryFile.h"

#include <QString>

#include <memory>

class RegistryFileEditor
{
public:
    // Raise ERegistryException when the file is not in Wine's format, or
    // when its text would not be written back as it was read (a byte-order
    // mark, bytes of no single encoding); EFOpenError when unreadable.
    explicit RegistryFileEditor(const QString &fileName);

    // keyPath with its root ("HKEY_LOCAL_MACHINE\Software\..."), which must
    // be the file's hive. Raise ERegistryException otherwise.
    bool keyExists(const QString &keyPath) const;
    // Adds the key (its parents are implied) when missing.
    void createKey(const QString &keyPath);
    // Sets a string value (REG_SZ) of an existing key: the value's line is
    // replaced where it stands, or added at the end of the key.
    void setString(const QString &keyPath, const QString &name, const QString &value);
    // False when the key or the value does not exist.
    bool deleteValue(const QString &keyPath, const QString &name);

    // Whether this process may replace the file (it and its folder writable).
    static bool isWritable(const QString &fileName);

private:
    // The key's path relative to the file's hive, checked.
    QString relativePath(const QString &keyPath) const;
    // Replaces text[begin, end) and writes the file.
    void replaceText(qsizetype begin, qsizetype end, const QString &with);
    QString lineEnd() const;

    QString m_fileName;
    QString m_text;
    bool m_utf8 = true;
    std::unique_ptr<RegistryFile> m_parsed; // of the file as it is now
};
