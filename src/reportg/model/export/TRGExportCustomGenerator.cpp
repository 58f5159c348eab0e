/*
 * Keeps the running state of an export and the steps its generators share, while descendants do
 * the actual writing. Between exportStarted and exportEnded the generator counts as exporting and
 * knows its file name. ChangeFile switches files in mid-export by running the descendant's own
 * EndExport and BeginExport, so both must keep that state up to date.
 */
#include "TRGExportCustomGenerator.h"

#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "RGExportFileName.h"
#include "reportg/model/base/RGFileTools.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>

namespace {

[[noreturn]] void cannotWrite(const QString &fileName)
{
    throw ERGException(QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(fileName));
}

// Gives -1 when there is no separator, so callers add 1 to reach the file part: "out.txt" is cut
// at 0, "C:\tmp/out.txt" at 7.
qsizetype folderEnd(const QString &fileName)
{
    // Windows names separate folders with "\" as well.
    return std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
}

} // namespace

void TRGExportCustomGenerator::OpenForExport(QString &fileName, const std::function<void(QString &)> &open)
{
    try {
        open(fileName);
    } catch (const ERGExportError &) {
        // This handler has to stay ahead of the general one, or a cancelled dialog would be
        // reported as a write failure.
        throw;
    } catch (const Exception &e) {
        // open receives fileName by reference, so a name chosen in the dialog before the failure
        // is the one shown here.
        const QString message = fileName.isEmpty()
                                    ? QStringLiteral("Annulation de l'exportation de la forme courante")
                                    : QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(fileName);
        // The exception is a silent abort: the user learns why here.
        rgUserInterface().ShowMessage(message + QLatin1Char('\n') + e.Message(), QString(), TRGMessageKind::Error);
        throw ERGExportInvalidFilenameError(message);
    }
}

void TRGExportCustomGenerator::CreateFolders(const QString &fileName)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (!rgForceFileDirectories(path))
        throw EFCreateError(QStringLiteral("Impossible de créer le dossier %1").arg(QFileInfo(path).path()));
}

QString TRGExportCustomGenerator::FilePart(const QString &fileName)
{
    return fileName.mid(folderEnd(fileName) + 1);
}

void TRGExportCustomGenerator::ChooseFileName(QString &fileName, const QString &extension)
{
    const qsizetype cut = folderEnd(fileName);
    // "exports/a" has a file part and is kept; "exports/" (cut 7, size 8) and an empty name both
    // lead to the dialog.
    if (cut + 1 < fileName.size())
        return;
    TRGSaveFileDialog dialog;
    dialog.Title = QStringLiteral("Choix du fichier d'export");
    if (!extension.isEmpty()) {
        dialog.Filter = QStringLiteral("%1 (*.%2)|*.%2").arg(QStringLiteral("Fichiers d'export"), extension);
        dialog.DefaultExtension = extension;
    }
    dialog.InitialFolder = fileName.left(cut + 1);
    // A separate variable leaves the caller's fileName untouched when the dialog is cancelled.
    QString chosen;
    if (!rgUserInterface().ChooseSaveFileName(dialog, chosen))
        throw ERGExportError(QStringLiteral("Erreur lors de l'exportation."));
    fileName = chosen;
}

TRGExportCustomGenerator::TRGExportCustomGenerator(TRGExport *export_) : m_export(export_) {}

TRGExportCustomGenerator::~TRGExportCustomGenerator() = default;

void TRGExportCustomGenerator::BeginExport(QString &)
{
    if (m_exporting)
        throw Exception(QStringLiteral("TRGExportCustomGenerator.BeginExport error"));
}

void TRGExportCustomGenerator::AppendData(const QString &)
{
    throw Exception(QStringLiteral("méthode TRGExportCustomGenerator.AppendData(string) non impléméntée"));
}

// With moveCurrent the data written so far ends up under fileName and the
// export goes on in a fresh file under the current name; otherwise the
// export goes on under fileName. An existing file of that name is replaced.
void TRGExportCustomGenerator::ChangeFile(const QString &fileName, bool moveCurrent)
{
    if (!m_exporting)
        return;
    if (fileName.isEmpty())
        cannotWrite(fileName);
    // Runs outside the try, so a refused name reaches the caller with its own exception while the
    // current export is still open.
    const QString target = rgCheckExportFileName(fileName, m_fileName);
    // Copied before EndExport, because exportEnded clears m_fileName.
    const QString current = m_fileName;
    try {
        EndExport();
        if (QFileInfo::exists(target) && !QFile::remove(target))
            cannotWrite(fileName);
        // With "a.txt" open and target "b.txt", moving renames a.txt to b.txt and reopens a.txt;
        // otherwise b.txt is opened.
        QString next = target;
        if (moveCurrent) {
            const QString folder = QFileInfo(target).absolutePath();
            if (!QDir().mkpath(folder) || rgMoveFile(current, target) == 0)
                cannotWrite(fileName);
            next = current;
        }
        BeginExport(next);
    } catch (const Exception &) {
        cannotWrite(fileName);
    }
}

void TRGExportCustomGenerator::exportStarted(const QString &fileName)
{
    m_fileName = fileName;
    m_exporting = true;
}

void TRGExportCustomGenerator::exportEnded()
{
    m_exporting = false;
    m_fileName.clear();
}
