#include "kdBDEParamsModify.h"

#include "kdBDE.h"
#include "kdIdapi32.h"
#include "kdRegString.h"
#include "kordan/app/kdAppli.h"
#include "platform/paradox/ParadoxEngine.h"
#include "platform/rtl/EDBEngineError.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/MemIniFile.h"
#include "platform/rtl/PrivateTempFolder.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/WinePrefix.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

const QString kConfigFileValue = QStringLiteral("CONFIGFILE01");
const QString kOriginalConfigFileValue = QStringLiteral("VEL_ORIG_CONFIGFILE01");
const QString kCopyMark = QStringLiteral("Idapi32_VEL_");
const QString kSettingsKey = QStringLiteral("SOFTWARE\\Borland\\Database Engine\\Settings");
// Opened with full access to learn whether the settings may be changed.
const QString kSettingsTestKey = QStringLiteral("\\software\\borland\\database engine\\settings\\system\\init");
constexpr int kConfigNameRounds = 21;

// The eight settings the registry modifier works on, in its order.
struct RegistrySetting
{
    const char *path;
    const char *name;
};
constexpr RegistrySetting kRegistrySettings[] = {
    {"\\DRIVERS\\DBASE\\INIT\\", "LANGDRIVER"}, {"\\DRIVERS\\PARADOX\\INIT\\", "LANGDRIVER"},
    {"\\SYSTEM\\INIT\\", "MAXFILEHANDLES"},     {"\\SYSTEM\\INIT\\", "LANGDRIVER"},
    {"\\SYSTEM\\INIT\\", "LOCAL SHARE"},        {"\\SYSTEM\\INIT\\", "MEMSIZE"},
    {"\\SYSTEM\\INIT\\", "MAXBUFSIZE"},         {"\\SYSTEM\\INIT\\", "MINBUFSIZE"},
};

QString applicationCode()
{
    QString code;
    if (g_Appli)
        g_Appli->GetAppliCode(code);
    return code;
}

QString configNameError()
{
    return QStringLiteral(
        "Erreur d'initialisation du BDE : impossible de déterminer le fichier de configuration Idapi32.cfg");
}

// The settings key of a path ("\SYSTEM\INIT\" -> "...\Settings\SYSTEM\INIT").
QString settingsKey(const QString &path)
{
    QString key = kSettingsKey + path;
    while (key.endsWith(u'\\'))
        key.chop(1);
    return key;
}

} // namespace

TBDEParamsModifier::TBDEParamsModifier(TKDBDE &bde)
    : m_bde(bde), m_tempPath(PrivateTempFolder::forCurrentUser().path() + u'/')
{
}

TBDEParamsModifier::~TBDEParamsModifier() = default;

void TBDEParamsIdapi32Modifier::PrepareParams()
{
    for (int round = 0; round < kConfigNameRounds; ++round) {
        m_initialConfigFile = kdReadRegString(HKEY_LOCAL_MACHINE, kdBDERegistryKey, kConfigFileValue);
        if (!m_initialConfigFile.contains(kCopyMark))
            kdWriteRegString(HKEY_CURRENT_USER, kdBDERegistryKey, kOriginalConfigFileValue, true, m_initialConfigFile);
        else // a copy left behind by a start that did not end: the saved name is the initial one
            m_initialConfigFile = kdReadRegString(HKEY_CURRENT_USER, kdBDERegistryKey, kOriginalConfigFileValue);
        if (!m_initialConfigFile.isEmpty())
            break;
        m_bde.Pause(100 + int(QRandomGenerator::global()->bounded(400)));
    }
    if (m_initialConfigFile.isEmpty())
        throw Exception(configNameError());
    m_modifiedLocalFile = m_tempPath + kCopyMark + applicationCode() + QStringLiteral(".cfg");
    QFile::remove(m_modifiedLocalFile);
    // The engine reads the name through the prefix's drives.
    m_modifiedConfigFile = WinePrefix::fromEnvironment().toWindowsPath(m_modifiedLocalFile);
    if (m_modifiedConfigFile.isEmpty())
        m_modifiedConfigFile = m_modifiedLocalFile;
    kdWriteRegString(HKEY_LOCAL_MACHINE, kdBDERegistryKey, kConfigFileValue, false, m_modifiedConfigFile);
}

void TBDEParamsIdapi32Modifier::ModifyParams()
{
    const QString initial = WinePrefix::fromEnvironment().toLinuxPath(m_initialConfigFile);
    if (QFile::exists(m_modifiedLocalFile) || initial.isEmpty() || !QFile::exists(initial))
        return;
    const TKDBDEWantedParams wanted = m_bde.WantedParams();
    kdCopyIdapi32(initial, m_modifiedLocalFile, [&wanted](const QString &path, const QString &name, const QString &value) {
        return GetModifiedValue(wanted, path, name, value);
    });
}

void TBDEParamsIdapi32Modifier::RestoreParams()
{
    kdWriteRegString(HKEY_LOCAL_MACHINE, kdBDERegistryKey, kConfigFileValue, false, m_initialConfigFile);
}

TBDEParamsRegistryModifier::~TBDEParamsRegistryModifier() = default;

void TBDEParamsRegistryModifier::PrepareParams()
{
    m_saveFileName = m_tempPath + QStringLiteral("BDE_Registry_") + applicationCode() + QStringLiteral(".ini");
    QFile::remove(m_saveFileName);
    m_saved = std::make_unique<TMemIniFile>(m_saveFileName);
}

void TBDEParamsRegistryModifier::ModifyParams()
{
    const TKDBDEWantedParams wanted = m_bde.WantedParams();
    for (const RegistrySetting &setting : kRegistrySettings) {
        const QString path = QString::fromLatin1(setting.path);
        const QString name = QString::fromLatin1(setting.name);
        TMyRegistry registry;
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        if (!registry.OpenKey(settingsKey(path), false))
            continue;
        const QString oldValue = kdReadRegString(HKEY_LOCAL_MACHINE, settingsKey(path), name);
        const QString newValue = GetModifiedValue(wanted, path, name, oldValue);
        if (newValue == oldValue)
            continue;
        if (registry.ValueExists(name)) {
            // Saved on the disk first, so that the old value is never lost.
            m_saved->WriteString(path, name, oldValue);
            m_saved->UpdateFile();
        } else {
            m_added.emplace_back(settingsKey(path), name);
        }
        registry.WriteString(name, newValue);
    }
}

void TBDEParamsRegistryModifier::RestoreParams()
{
    if (!m_saved)
        return;
    TStringList sections;
    m_saved->ReadSections(sections);
    for (int s = 0; s < sections.Count(); ++s) {
        TStringList names;
        m_saved->ReadSection(sections[s], names);
        for (int n = 0; n < names.Count(); ++n)
            kdWriteRegString(HKEY_LOCAL_MACHINE, settingsKey(sections[s]), names[n], false,
                             m_saved->ReadString(sections[s], names[n], QString()));
    }
    for (const auto &[key, name] : m_added) {
        TMyRegistry registry;
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        if (registry.OpenKey(key, false))
            registry.DeleteValue(name);
    }
    m_added.clear();
    m_saved.reset();
    QFile::remove(m_saveFileName);
}

TBDEParamsModifyManager::TBDEParamsModifyManager(TKDBDE &bde) : m_bde(bde)
{
}

TBDEParamsModifyManager::~TBDEParamsModifyManager() = default;

void TBDEParamsModifyManager::Add(std::unique_ptr<TBDEParamsModifier> modifier)
{
    m_modifiers.push_back(std::move(modifier));
}

bool TBDEParamsModifyManager::CanModifyMachineSettings()
{
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    try {
        return registry.OpenKey(kSettingsTestKey, false);
    } catch (const Exception &) {
        return false; // a registry that cannot be read cannot be changed either
    }
}

void TBDEParamsModifyManager::Run()
{
    {
        const TKDExceptionTraceSuspended untraced;
        if (m_bde.Initialized) {
            try {
                ParadoxEngine::shutdown();
                m_bde.Initialized = false;
            } catch (const EDBEngineError &) {
            }
        }
    }
    for (const auto &modifier : m_modifiers)
        modifier->PrepareParams();
    try {
        for (const auto &modifier : m_modifiers)
            modifier->ModifyParams();
        // With modifiers the engine reads the file "CONFIGFILE01" names now: the copy.
        if (m_modifiers.empty())
            m_bde.waitForConfigFile([this] { return m_bde.ConfigFileName; }, true);
        else
            m_bde.waitForConfigFile(
                [] {
                    return WinePrefix::fromEnvironment().toLinuxPath(
                        kdReadRegString(HKEY_LOCAL_MACHINE, kdBDERegistryKey, kConfigFileValue));
                },
                false);
        m_bde.startEngine();
    } catch (...) {
        for (const auto &modifier : m_modifiers)
            modifier->RestoreParams();
        throw;
    }
    for (const auto &modifier : m_modifiers)
        modifier->RestoreParams();
}
