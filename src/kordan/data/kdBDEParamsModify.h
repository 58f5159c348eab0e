#pragma once
// The start of the database engine with the framework's settings, in the
// full environment with the right to change the machine's settings: the
// engine's configuration-file registry value points at a modified copy of
// the file, its registry settings take modified values, the engine starts
// (it reads them then), and every initial value is put back. A stand-alone
// run (this program's) adds no modifier: the manager then only waits for
// the configuration file and starts the engine.
#include "kdBDEModifiedValue.h"
#include "platform/rtl/MemIniFile.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TKDBDE;

// Where the engine keeps the name of its configuration file (HKEY_LOCAL_MACHINE
// "CONFIGFILE01"; the current user's "VEL_ORIG_CONFIGFILE01" while a copy is in use).
inline const QString kdBDERegistryKey = QStringLiteral("SOFTWARE\\Borland\\Database Engine");

class TBDEParamsModifier
{
public:
    // TempPath: the user's own temporary folder, with a trailing "/".
    explicit TBDEParamsModifier(TKDBDE &bde);
    virtual ~TBDEParamsModifier();
    TBDEParamsModifier(const TBDEParamsModifier &) = delete;
    TBDEParamsModifier &operator=(const TBDEParamsModifier &) = delete;

    virtual void PrepareParams() = 0;
    virtual void ModifyParams() = 0;
    virtual void RestoreParams() = 0;

    const QString &TempPath() const { return m_tempPath; }

protected:
    TKDBDE &m_bde;
    QString m_tempPath;
};

// The configuration file: a modified copy in the temporary folder.
class TBDEParamsIdapi32Modifier : public TBDEParamsModifier
{
public:
    using TBDEParamsModifier::TBDEParamsModifier;

    // Finds the initial file (from the current user's saved name when
    // "CONFIGFILE01" names a copy left behind), then points "CONFIGFILE01"
    // at the copy's name. Raises Exception "Erreur d'initialisation du BDE :
    // impossible de déterminer le fichier de configuration Idapi32.cfg" when
    // no name is found after 21 rounds.
    void PrepareParams() override;
    // Copies the initial file with the framework's values, when the copy
    // does not exist yet and the initial file does.
    void ModifyParams() override;
    // Points "CONFIGFILE01" back at the initial file.
    void RestoreParams() override;

    // Windows paths, as the registry holds them.
    const QString &InitialConfigFile() const { return m_initialConfigFile; }
    const QString &ModifiedConfigFile() const { return m_modifiedConfigFile; }

private:
    QString m_initialConfigFile;
    QString m_modifiedConfigFile;
    QString m_modifiedLocalFile; // the copy's Linux path
};

// The engine's registry settings of the eight parameters the framework sets.
class TBDEParamsRegistryModifier : public TBDEParamsModifier
{
public:
    using TBDEParamsModifier::TBDEParamsModifier;
    ~TBDEParamsRegistryModifier() override;

    // Starts an empty save file: TempPath "BDE_Registry_<code>.ini".
    void PrepareParams() override;
    // Each setting whose value changes: the old value into the save file
    // (section = path, key = name), then the new one into the registry.
    void ModifyParams() override;
    // Writes every saved value back, then deletes the save file. A value
    // the key did not hold before is deleted again rather than left empty.
    void RestoreParams() override;

    const QString &SaveFileName() const { return m_saveFileName; }

private:
    QString m_saveFileName;
    std::unique_ptr<TMemIniFile> m_saved;
    // Settings written that did not exist: (settings key, name).
    std::vector<std::pair<QString, QString>> m_added;
};

class TBDEParamsModifyManager
{
public:
    explicit TBDEParamsModifyManager(TKDBDE &bde);
    ~TBDEParamsModifyManager();

    void Add(std::unique_ptr<TBDEParamsModifier> modifier);
    int ModifierCount() const { return int(m_modifiers.size()); }

    // Stops the engine when the object started it; each modifier's
    // PrepareParams, then ModifyParams; waits for the configuration file;
    // starts the engine; each RestoreParams, also when the steps after
    // PrepareParams raise (the exception then goes on).
    void Run();

    // The registry settings can be changed here: the engine's settings key
    // opens for writing (on Windows, administrator rights).
    static bool CanModifyMachineSettings();

private:
    TKDBDE &m_bde;
    std::vector<std::unique_ptr<TBDEParamsModifier>> m_modifiers;
};
