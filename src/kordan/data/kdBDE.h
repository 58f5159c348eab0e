#pragma once
// The framework's start of the database engine. In stand-alone mode, the
// mode of this program, it waits for the engine's configuration file, starts
// the engine and reads its version and settings; nothing of the machine's
// configuration is changed. In the full environment the wanted language
// drivers go to the engine's configuration (see ParadoxEngine) first, and,
// where the registry's engine settings can be written, the modify manager
// (kdBDEParamsModify.h) starts it on a modified configuration, then puts
// every initial value back. Stand-alone, the configuration file is a
// setting: empty means the engine needs none, and there is nothing to wait for.
#include "kdBDEModifiedValue.h"
#include "kordan/app/kdDll.h"
#include "platform/rtl/Variant.h"

#include <QString>
#include <functional>

class TKDBDE
{
public:
    // Sleeps for the given milliseconds; replaced in tests.
    using PauseFunction = std::function<void(int milliseconds)>;

    // Starts the engine (see Start). memSize, maxBufSize, minBufSize: -1
    // leaves the engine's value; empty drivers leave the engine's. Raises
    // Exception "Erreur d'initialisation du BDE : impossible de déterminer le
    // fichier de configuration Idapi32.cfg" when configFileName is set and
    // the file still does not exist after 21 pauses of 100 to 499 ms.
    TKDBDE(const Variant &localShare, int memSize, int maxBufSize, int minBufSize, const QString &dbaseLangDriver,
           const QString &paradoxLangDriver, const QString &systemLangDriver, bool debugBDE, bool canModifyBDEMode,
           const QString &configFileName = QString(), PauseFunction pause = {});
    // Closes every session, first to last, then stops the engine when this
    // object started it.
    ~TKDBDE();
    TKDBDE(const TKDBDE &) = delete;
    TKDBDE &operator=(const TKDBDE &) = delete;

    bool Initialized = false;
    bool DebugBDE = false;
    bool CanModifyBDEMode = true;
    // Null or Boolean; after the start, the engine's "LOCAL SHARE".
    Variant LocalShare;
    int MemSize = -1;
    int MaxBufSize = -1;
    int MinBufSize = -1;
    QString DbaseLangDriver;
    QString ParadoxLangDriver;
    QString SystemLangDriver;
    // The folder of the engine's code, with a trailing "/".
    QString BDEPath;
    TKDFileVersion BDEVersion;
    // The configuration file waited for; empty: none.
    QString ConfigFileName;

    // Number of pauses the last wait made.
    int ConfigFileWaits() const { return m_configFileWaits; }

    // The settings wanted of the engine, as given at creation.
    const TKDBDEWantedParams &WantedParams() const { return m_wanted; }
    // The pause between two looks at the registry or the disk.
    void Pause(int milliseconds) const { m_pause(milliseconds); }

private:
    friend class TBDEParamsModifyManager;
    // The wanted settings the engine has (full environment only).
    void modifyEngineSettings();
    // Waits until the file currentName() names exists; an empty name is no
    // file to wait for when noneWhenEmpty, else a file that never appears.
    void waitForConfigFile(const std::function<QString()> &currentName, bool noneWhenEmpty);
    void startEngine();

    PauseFunction m_pause;
    TKDBDEWantedParams m_wanted;
    int m_configFileWaits = 0;
};

// Raises EKDFileVersionError (message 1904, under the name "BDE") when the
// engine is older than TKDAppli::MinBDEVersion.
void kdCheckBDEVersion(const TKDBDE &bde);
