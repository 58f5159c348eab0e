/*
 * Keeps whether the engine is started and its few settings in one process-wide struct, guarded by
 * one mutex. Each function that reads or changes that struct takes the lock itself, and the mutex
 * is not recursive, so code called under it must not call back into ParadoxEngine. Settings can be
 * changed before the start and survive it; shutdown puts the defaults back.
 */
#include "ParadoxEngine.h"

#include "ParadoxLanguageDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>

namespace {

const QLatin1String SystemInit("\\SYSTEM\\INIT\\");
const QLatin1String ParadoxInit("\\DRIVERS\\PARADOX\\INIT\\");
const QLatin1String LangDriver("LANGDRIVER");
const QLatin1String NetDir("NET DIR");
const QLatin1String LocalShare("LOCAL SHARE");

struct EngineState
{
    bool started = false;
    QString systemDriver = QStringLiteral("intl850");
    QString paradoxDriver = QStringLiteral("intl850");
    QString netDir;
};

// Callers hold stateMutex, since the reference leads straight to the shared struct.
EngineState &state()
{
    static EngineState engine;
    return engine;
}

// Tables are read from the program's one thread; the mutex keeps a
// setting read elsewhere whole.
QMutex &stateMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

bool ParadoxEngine::start()
{
    QMutexLocker lock(&stateMutex());
    if (state().started)
        return false;
    state().started = true;
    return true;
}

void ParadoxEngine::shutdown()
{
    QMutexLocker lock(&stateMutex());
    // Assigning a fresh struct resets the flag and the settings in one step, so a field added to
    // EngineState is covered here too.
    state() = EngineState();
}

bool ParadoxEngine::isStarted()
{
    QMutexLocker lock(&stateMutex());
    return state().started;
}

QString ParadoxEngine::libraryFolder()
{
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return folder.isEmpty() ? QString() : QDir(folder).absolutePath() + QLatin1Char('/');
}

QMap<QString, QString> ParadoxEngine::configuration(const QString &path)
{
    QMutexLocker lock(&stateMutex());
    const EngineState &engine = state();
    QMap<QString, QString> entries;
    if (!engine.started)
        return entries;
    if (path == SystemInit) {
        entries.insert(LocalShare, QStringLiteral("TRUE"));
        entries.insert(LangDriver, engine.systemDriver);
    } else if (path == ParadoxInit) {
        entries.insert(LangDriver, engine.paradoxDriver);
        entries.insert(NetDir, engine.netDir);
    }
    return entries;
}

bool ParadoxEngine::setConfiguration(const QString &path, const QString &name, const QString &value)
{
    QMutexLocker lock(&stateMutex());
    EngineState &engine = state();
    const bool isDriver = name == LangDriver;
    // The driver name is checked before the path is looked at, so an unknown one is refused with
    // the stored value untouched.
    if (isDriver && !ParadoxLanguageDriver::find(value))
        return false;
    if (path == SystemInit && isDriver)
        engine.systemDriver = value;
    else if (path == SystemInit && name == LocalShare)
        return value == QLatin1String("TRUE");
    else if (path == ParadoxInit && isDriver)
        engine.paradoxDriver = value;
    else if (path == ParadoxInit && name == NetDir)
        engine.netDir = value;
    else
        return false;
    return true;
}

int ParadoxEngine::defaultParadoxCodePage()
{
    QMutexLocker lock(&stateMutex());
    const ParadoxLanguageDriver *driver = ParadoxLanguageDriver::find(state().paradoxDriver);
    if (!driver)
        return 850;
    // A driver found by name but without a positive code page number gives -1; the default one,
    // intl850, gives 850.
    return driver->codePage > 0 ? driver->codePage : -1;
}

QString ParadoxEngine::netDir()
{
    QMutexLocker lock(&stateMutex());
    return state().netDir;
}
