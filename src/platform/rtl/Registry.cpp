#include "Registry.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "RegistryFile.h"
#include "RegistryFileEditor.h"
#include "WinePrefix.h"

#include <QtEndian>

namespace {

QString rootName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    case HKEY_CURRENT_CONFIG: return QStringLiteral("HKEY_CURRENT_CONFIG");
    default: return {};
    }
}

QString joined(const QString &path)
{
    return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

} // namespace

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(HKEY rootKey)
{
    CloseKey();
    m_rootKey = rootKey;
}

std::shared_ptr<const RegistryFile> TRegistry::FileForRoot() const
{
    const QString explicitFile = qEnvironmentVariable("QUENOR_REGISTRY_FILE");
    if (!explicitFile.isEmpty())
        return RegistryFile::open(explicitFile);
    const WinePrefix prefix = WinePrefix::fromEnvironment();
    if (m_rootKey == HKEY_LOCAL_MACHINE)
        return RegistryFile::open(prefix.systemRegistryFile());
    if (m_rootKey == HKEY_CURRENT_USER)
        return RegistryFile::open(prefix.userRegistryFile());
    return nullptr;
}

std::optional<QString> TRegistry::FindKey(const QString &key, std::shared_ptr<const RegistryFile> &file) const
{
    const QString root = rootName(m_rootKey);
    file = FileForRoot();
    if (!file || root.isEmpty())
        return std::nullopt;
    QString path = joined(key);
    if (!key.startsWith(u'\\') && !m_currentPath.isEmpty())
        path = path.isEmpty() ? m_currentPath : m_currentPath + u'\\' + path;
    if (path.isEmpty())
        return path; // the root itself

    static const QString software = QStringLiteral("SOFTWARE\\");
    static const QString redirected = QStringLiteral("SOFTWARE\\Wow6432Node\\");
    if (m_rootKey == HKEY_LOCAL_MACHINE && path.startsWith(software, Qt::CaseInsensitive)
        && !path.startsWith(redirected, Qt::CaseInsensitive)) {
        const QString wow = redirected + path.mid(software.size());
        if (file->keyExists(root + u'\\' + wow))
            return wow;
    }
    if (file->keyExists(root + u'\\' + path))
        return path;
    return std::nullopt;
}

bool TRegistry::OpenKeyReadOnly(const QString &key)
{
    std::shared_ptr<const RegistryFile> file;
    const std::optional<QString> path = FindKey(key, file);
    if (!path)
        return false;
    m_key = file->key(rootName(m_rootKey) + u'\\' + *path);
    m_currentPath = *path;
    m_writableFile.clear();
    return true;
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    std::shared_ptr<const RegistryFile> file;
    std::optional<QString> path = FindKey(key, file);
    const QString root = rootName(m_rootKey);
    if (!file || root.isEmpty() || file->format() != RegistryFile::Format::Wine
        || !RegistryFileEditor::isWritable(file->fileName()))
        return false;
    if (!path) {
        if (!canCreate)
            return false;
        QString wanted = joined(key);
        if (!key.startsWith(u'\\') && !m_currentPath.isEmpty())
            wanted = wanted.isEmpty() ? m_currentPath : m_currentPath + u'\\' + wanted;
        RegistryFileEditor(file->fileName()).createKey(root + u'\\' + wanted);
        path = wanted;
    }
    m_currentPath = *path;
    m_writableFile = file->fileName();
    reloadKey();
    return true;
}

void TRegistry::reloadKey()
{
    std::shared_ptr<const RegistryFile> file = RegistryFile::open(m_writableFile);
    m_key = file ? file->key(rootName(m_rootKey) + u'\\' + m_currentPath) : std::nullopt;
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    const auto failed = [&name] {
        return ERegistryException(QStringLiteral("Echec de la définition des données pour '%1'").arg(name));
    };
    if (m_writableFile.isEmpty())
        throw failed();
    try {
        RegistryFileEditor(m_writableFile).setString(rootName(m_rootKey) + u'\\' + m_currentPath, name, value);
    } catch (const Exception &) {
        throw failed();
    }
    reloadKey();
}

bool TRegistry::DeleteValue(const QString &name)
{
    if (m_writableFile.isEmpty())
        return false;
    const bool deleted =
        RegistryFileEditor(m_writableFile).deleteValue(rootName(m_rootKey) + u'\\' + m_currentPath, name);
    reloadKey();
    return deleted;
}

bool TRegistry::KeyExists(const QString &key) const
{
    std::shared_ptr<const RegistryFile> file;
    return FindKey(key, file).has_value();
}

void TRegistry::CloseKey()
{
    m_key.reset();
    m_currentPath.clear();
    m_writableFile.clear();
}

const RegistryValue *TRegistry::Value(const QString &name) const
{
    return m_key ? m_key->value(name) : nullptr;
}

bool TRegistry::ValueExists(const QString &name) const
{
    return Value(name) != nullptr;
}

QString TRegistry::ReadString(const QString &name) const
{
    const RegistryValue *value = Value(name);
    if (!value)
        return {};
    if (value->type != RegistryValue::String && value->type != RegistryValue::ExpandString)
        throw ERegistryException(QStringLiteral("Type de données incorrect pour '%1'").arg(name));
    return value->text();
}

int TRegistry::ReadInteger(const QString &name) const
{
    const RegistryValue *value = Value(name);
    if (!value)
        throw ERegistryException(QStringLiteral("Echec de l'obtention des données pour '%1'").arg(name));
    if (value->type != RegistryValue::DWord || value->data.size() != 4)
        throw ERegistryException(QStringLiteral("Type de données incorrect pour '%1'").arg(name));
    return qFromLittleEndian<qint32>(value->data.constData());
}

QByteArray TRegistry::ReadRawData(const QString &name) const
{
    const RegistryValue *value = Value(name);
    if (!value)
        return {};
    if (!value->isText())
        return value->data;
    QString text;
    for (qsizetype i = 0; i + 1 < value->data.size(); i += 2)
        text += QChar(qFromLittleEndian<quint16>(value->data.constData() + i));
    return CodePage::cp1252().encode(text);
}

int TRegistry::GetDataSize(const QString &name) const
{
    return ValueExists(name) ? int(ReadRawData(name).size()) : -1;
}
