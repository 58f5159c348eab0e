#pragma once
// The platform's registry object over registry files: with the setting
// QUENOR_REGISTRY_FILE, that one file (export format with full key paths,
// or a Wine file with its hive); otherwise the Wine prefix's system.reg
// (HKEY_LOCAL_MACHINE) and user.reg (HKEY_CURRENT_USER). A missing file
// holds no key. Keys and value names ignore case. Writes go only to files
// in Wine's own format (see RegistryFileEditor), each at once.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "RegistryFile.h"

using HKEY = quint32;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
constexpr HKEY HKEY_USERS = 0x80000003;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005;

class TRegistry
{
public:
    // The root is HKEY_CURRENT_USER until set, as on the platform.
    TRegistry();
    ~TRegistry();

    HKEY RootKey() const { return m_rootKey; }
    // Closes the open key.
    void SetRootKey(HKEY rootKey);

    // False when the key does not exist; nothing is ever created. A key
    // without a leading "\" is taken under the open key, if any. Under
    // HKEY_LOCAL_MACHINE, "SOFTWARE\..." is looked for first under
    // "SOFTWARE\Wow6432Node\...", where a 64-bit prefix keeps what 32-bit
    // Windows programs wrote. Raise ERegistryException (malformed file) or
    // EFOpenError (unreadable file).
    bool OpenKeyReadOnly(const QString &key);
    // Opens the key for reading and writing: false when the registry file
    // cannot be written here (missing, not Wine's format, no permission),
    // as a key opened with full access fails without the rights; false too
    // when the key does not exist, unless canCreate, which adds it.
    bool OpenKey(const QString &key, bool canCreate);
    bool KeyExists(const QString &key) const;
    void CloseKey();
    // Path of the open key under the root, without a leading "\"; empty when none is open.
    const QString &CurrentPath() const { return m_currentPath; }

    bool ValueExists(const QString &name) const;
    // Empty when the value does not exist. Raise ERegistryException
    // "Type de données incorrect pour '%s'" for a value that is not text
    // (string or expandable string, the latter not expanded).
    QString ReadString(const QString &name) const;
    // Raise ERegistryException when the value does not exist or is not a dword.
    int ReadInteger(const QString &name) const;
    // Writes a string value (REG_SZ) into the key opened by OpenKey. Raise
    // ERegistryException "Echec de la définition des données pour '%s'"
    // when no key is open for writing or the file cannot be written.
    void WriteString(const QString &name, const QString &value);
    // False when no key is open for writing or the value does not exist.
    bool DeleteValue(const QString &name);

    // Size in bytes of what ReadRawData answers; -1 when the value does not exist.
    int GetDataSize(const QString &name) const;
    // The value's bytes whatever its type, text types in CP1252 with their
    // terminating zero, as the Windows program's raw reads got them.
    QByteArray ReadRawData(const QString &name) const;

private:
    // Path under the root, resolved as OpenKeyReadOnly does; nullopt when the key does not exist.
    std::optional<QString> FindKey(const QString &key, std::shared_ptr<const RegistryFile> &file) const;
    std::shared_ptr<const RegistryFile> FileForRoot() const;
    const RegistryValue *Value(const QString &name) const;

    // Reads the open key again from its file.
    void reloadKey();

    HKEY m_rootKey = HKEY_CURRENT_USER;
    QString m_currentPath;
    QString m_writableFile; // the file of a key open for writing
    std::optional<RegistryKey> m_key; // empty for an open key that only holds keys
};
