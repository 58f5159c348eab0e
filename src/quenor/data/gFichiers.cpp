#include "gFichiers.h"

#include "kordan/app/kdDll.h"
#include "kordan/utils/kdFileUtils.h"
#include "platform/rtl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString GetRepertoireTemp()
{
    return kdGetTempPath();
}

QString GetVersionFichier(const QString &Fichier)
{
    TKDFileVersion version;
    kdGetFileVersion(Fichier, version);
    if (version.Major == 0 && version.Minor == 0 && version.Release == 0 && version.Build == 0)
        return QString();
    return QStringLiteral("%1.%2.%3.%4").arg(version.Major).arg(version.Minor).arg(version.Release).arg(version.Build);
}

bool RepertoireNonVide(const QString &Repertoire)
{
    const QDir dir(Repertoire);
    return dir.exists()
        && !dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

void ViderRepertoire(const QString &Repertoire)
{
    const QFileInfo folder(Repertoire);
    if (folder.isDir() && !folder.isReadable())
        throw Exception(QStringLiteral("Erreur lors de la lecture de ") + kdIncludeBackslash(Repertoire)
                        + QStringLiteral("*.*"));
    if (!RepertoireNonVide(Repertoire))
        return;
    const QDir dir(Repertoire);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // A link to a folder is removed like a file: its target stays untouched.
        if (entry.isDir() && !entry.isSymLink())
            continue;
        SupprimerFichier(entry.filePath());
    }
}

void SupprimerFichier(const QString &Fichier)
{
    const QFileInfo info(Fichier);
    if (!info.exists() && !info.isSymLink())
        throw Exception(Fichier + QStringLiteral(" Apparement introuvable"));
    // The Windows read-only attribute is the owner's write permission here;
    // a link is never changed through, only removed.
    if (!info.isSymLink() && !info.isWritable())
        QFile::setPermissions(Fichier, QFile::permissions(Fichier) | QFileDevice::WriteOwner);
    if (!QFile::remove(Fichier))
        throw Exception(Fichier + QStringLiteral(" ne peut pas être supprimé"));
}
