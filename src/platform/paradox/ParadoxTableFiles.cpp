/*
 * Keeps writes to a table from passing through symbolic links, first by checking the table and its
 * companion files by name, then by opening each file in a way that fails on a link.
 */
#include "ParadoxTableFiles.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>

namespace {

// The message says nothing was written, so callers must get here before their first write to the
// table.
[[noreturn]] void refuseLinkedFile(const QString &file)
{
    throw EDatabaseError(QStringLiteral("Le fichier « %1 » est un lien symbolique : sa table n'est pas modifiée à "
                                        "travers lui, rien n'a été écrit dans cette table.")
                             .arg(QDir::toNativeSeparators(file)));
}

QStringList paradoxTableFiles(const QString &tablePath)
{
    const QFileInfo info(tablePath);
    // Escaped and anchored: for CLIENT.DB, client.px and CLIENT.X0A match, CLIENT2.PX does not.
    const QRegularExpression companion(
        QStringLiteral("^%1\\.(PX|MB|[XY][0-9A-F]{2}|[XY]G[0-9A-Z])$").arg(QRegularExpression::escape(info.completeBaseName())),
        QRegularExpression::CaseInsensitiveOption);
    QStringList files = {tablePath};
    const QDir folder = info.absoluteDir();
    // Links too, those leading nowhere included.
    for (const QString &entry : folder.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name))
        if (companion.match(entry).hasMatch())
            files << folder.filePath(entry);
    return files;
}

} // namespace

void refuseLinkedTableFiles(const QString &tablePath)
{
    for (const QString &file : paradoxTableFiles(tablePath))
        if (PrivateFile::isSymbolicLink(file))
            refuseLinkedFile(file);
}

int openTableFileInPlace(const QString &file)
{
    // O_NOFOLLOW covers only the last path component, so linked folders are still followed.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    // ELOOP can also come from looping folder links; that and other failures return -1.
    if (fd < 0 && errno == ELOOP && PrivateFile::isSymbolicLink(file))
        refuseLinkedFile(file);
    return fd;
}
