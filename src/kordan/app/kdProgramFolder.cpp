#include "kdProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

QString kdProgramModule()
{
    return QStringLiteral(":/bitmaps");
}

QString kdModuleFileName()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void *>(&kdModuleFileName), &info) != 0 && info.dli_fname && *info.dli_fname) {
        const QString name = QFile::decodeName(info.dli_fname);
        // The main program reports the name it was started with; resolve it.
        const QFileInfo fi(name);
        if (fi.isAbsolute())
            return fi.absoluteFilePath();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString kdModuleFolder()
{
    QString folder = QFileInfo(kdModuleFileName()).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString kdFileBesideProgram(const QString &name, const QString &folder)
{
    const QString dir = folder.isEmpty() ? kdModuleFolder() : folder;
    const QString beside = QDir(dir).filePath(name);
    if (QFileInfo::exists(beside) || QFileInfo(dir).isWritable())
        return beside;

    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    const QString own = QDir(state).filePath(QFileInfo(kdModuleFileName()).completeBaseName());
    QDir().mkpath(own);
    return QDir(own).filePath(name);
}
