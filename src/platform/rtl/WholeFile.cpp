/*
 * Loads a file into memory in one call, turning each failure along the way into an EFOpenError.
 */
#include "WholeFile.h"

#include "Exceptions.h"

#include <QFile>
#include <QFileInfo>

namespace WholeFile {

QByteArray read(const QString &fileName)
{
    const QFileInfo info(fileName);
    // A missing file passes this test, so that open() fails below and supplies the system's
    // reason.
    if (info.exists() && !info.isFile())
        throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier %1. Ce n'est pas un fichier.").arg(fileName));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier %1. %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll() cannot report a failure itself, so error() has to tell a cut-off read from a
    // complete one.
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("Impossible de lire le fichier %1. %2").arg(fileName, file.errorString()));
    return bytes;
}

} // namespace WholeFile
