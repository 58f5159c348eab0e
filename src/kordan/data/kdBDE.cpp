#include "kdBDE.h"

#include "kdBDEParamsModify.h"
#include "kordan/app/kdAppli.h"
#include "platform/paradox/ParadoxEngine.h"
#include "platform/paradox/TSession.h"
#include "platform/paradox/TSessionList.h"
#include "platform/rtl/Exception.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

namespace {

// Pauses before giving up on the configuration file.
constexpr int ConfigFileRounds = 21;

} // namespace

TKDBDE::TKDBDE(const Variant &localShare, int memSize, int maxBufSize, int minBufSize, const QString &dbaseLangDriver,
               const QString &paradoxLangDriver, const QString &systemLangDriver, bool debugBDE,
               bool canModifyBDEMode, const QString &configFileName, PauseFunction pause)
    : DebugBDE(debugBDE), CanModifyBDEMode(canModifyBDEMode), LocalShare(localShare), MemSize(memSize),
      MaxBufSize(maxBufSize), MinBufSize(minBufSize), DbaseLangDriver(dbaseLangDriver),
      ParadoxLangDriver(paradoxLangDriver), SystemLangDriver(systemLangDriver), ConfigFileName(configFileName),
      m_pause(pause ? std::move(pause) : PauseFunction([](int ms) { QThread::msleep(ulong(ms)); }))
{
    m_wanted = TKDBDEWantedParams{LocalShare, MemSize, MaxBufSize, MinBufSize, DbaseLangDriver, ParadoxLangDriver,
                                  SystemLangDriver};
    // Stand-alone: the modify manager runs without modifiers, so of its
    // steps only the wait and the start remain; nothing is written. In the
    // full environment the wanted settings go to the engine, which holds
    // them in memory for the process, and, where the machine's settings may
    // be changed, to a copy of the configuration file and to the registry.
    if (!CanModifyBDEMode) {
        startEngine();
        return;
    }
    TBDEParamsModifyManager manager(*this);
    if (g_Appli && g_Appli->IsFullEnvironment()) {
        modifyEngineSettings();
        if (TBDEParamsModifyManager::CanModifyMachineSettings()) {
            manager.Add(std::make_unique<TBDEParamsIdapi32Modifier>(*this));
            manager.Add(std::make_unique<TBDEParamsRegistryModifier>(*this));
        }
    }
    manager.Run();
}

TKDBDE::~TKDBDE()
{
    const QList<TSession *> sessions = Sessions().List();
    for (TSession *session : sessions)
        session->Close();
    if (Initialized)
        ParadoxEngine::shutdown();
}

void TKDBDE::waitForConfigFile(const std::function<QString()> &currentName, bool noneWhenEmpty)
{
    m_configFileWaits = 0;
    QString name = currentName();
    if (name.isEmpty() && noneWhenEmpty)
        return;
    while (name.isEmpty() || !QFileInfo::exists(name)) {
        if (m_configFileWaits == ConfigFileRounds)
            throw Exception(QStringLiteral("Erreur d'initialisation du BDE : impossible de déterminer le fichier de "
                                           "configuration Idapi32.cfg"));
        ++m_configFileWaits;
        m_pause(100 + int(QRandomGenerator::global()->bounded(400)));
        name = currentName();
    }
}

void TKDBDE::modifyEngineSettings()
{
    // Of the settings the framework chooses, the engine has the language
    // drivers of its own and of Paradox tables; a driver it does not know
    // leaves its own.
    if (!ParadoxLangDriver.isEmpty())
        ParadoxEngine::setConfiguration(QStringLiteral("\\DRIVERS\\PARADOX\\INIT\\"), QStringLiteral("LANGDRIVER"),
                                        ParadoxLangDriver);
    if (!SystemLangDriver.isEmpty())
        ParadoxEngine::setConfiguration(QStringLiteral("\\SYSTEM\\INIT\\"), QStringLiteral("LANGDRIVER"),
                                        SystemLangDriver);
}

void TKDBDE::startEngine()
{
    if (ParadoxEngine::start())
        Initialized = true;
    BDEPath = ParadoxEngine::libraryFolder();
    const ParadoxEngine::Version &version = ParadoxEngine::version;
    BDEVersion = TKDFileVersion{version.major, version.minor, version.release, version.build};
    // The engine's current settings replace the wanted ones where it has them.
    const QMap<QString, QString> settings = ParadoxEngine::configuration(QStringLiteral("\\SYSTEM\\INIT\\"));
    LocalShare = Variant(settings.value(QStringLiteral("LOCAL SHARE")) == QLatin1String("TRUE"));
    const auto readNumber = [&settings](const char *name, int &value) {
        bool ok = false;
        const int number = settings.value(QLatin1String(name)).toInt(&ok);
        if (ok)
            value = number;
    };
    readNumber("MEMSIZE", MemSize);
    readNumber("MAXBUFSIZE", MaxBufSize);
    readNumber("MINBUFSIZE", MinBufSize);
}

void kdCheckBDEVersion(const TKDBDE &bde)
{
    const TKDMinVersion required{TKDAppli::MinBDEVersion[0], TKDAppli::MinBDEVersion[1], TKDAppli::MinBDEVersion[2]};
    kdCheckFileVersion(QStringLiteral("BDE"), bde.BDEVersion, required);
}
