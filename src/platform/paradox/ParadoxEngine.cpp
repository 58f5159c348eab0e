#include "ParadoxEngine.h"

#include <QCoreApplication>
#include <QDir>

namespace {

bool &startedFlag()
{
    static bool started = false;
    return started;
}

} // namespace

bool ParadoxEngine::start()
{
    if (startedFlag())
        return false;
    startedFlag() = true;
    return true;
}

void ParadoxEngine::shutdown()
{
    startedFlag() = false;
}

bool ParadoxEngine::isStarted()
{
    return startedFlag();
}

QString ParadoxEngine::libraryFolder()
{
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return folder.isEmpty() ? QString() : QDir(folder).absolutePath() + QLatin1Char('/');
}

QMap<QString, QString> ParadoxEngine::configuration(const QString &path)
{
    QMap<QString, QString> entries;
    if (startedFlag() && path == QLatin1String("\\SYSTEM\\INIT\\"))
        entries.insert(QStringLiteral("LOCAL SHARE"), QStringLiteral("TRUE"));
    return entries;
}
