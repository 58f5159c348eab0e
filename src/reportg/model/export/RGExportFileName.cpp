/*
 * Turns a computed export name into the path to write, or refuses it. The raw name is tested for
 * control characters first, then mapped, and the later tests look at the mapped path; each refusal
 * goes through refuse, which never returns.
 */
#include "RGExportFileName.h"

#include "platform/rtl/WinePrefix.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

[[noreturn]] void refuse(const QString &fileName, const QString &reason)
{
    const QString message = QStringLiteral("Nom de fichier d'export refusé (%1) : '%2'").arg(reason, fileName);
    // The exception is a silent abort: the user learns why here.
    rgUserInterface().ShowMessage(message, QString(), TRGMessageKind::Error);
    throw ERGExportInvalidFilenameError(message);
}

bool holdsControlCharacter(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

bool holdsParentComponent(const QString &path)
{
    // Both slashes separate, so "a\..\b" is caught, while "a..b" passes because only a whole
    // component counts.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList components = path.split(separators);
    return components.contains(QStringLiteral(".."));
}

} // namespace

QString rgCheckExportFileName(const QString &fileName, const QString &fileBeingWritten)
{
    if (holdsControlCharacter(fileName))
        refuse(fileName, QStringLiteral("caractère de contrôle"));
    QString path = WinePrefix::fromEnvironment().toLinuxPath(fileName);
    // An empty mapping means the name stands as given.
    if (path.isEmpty())
        path = fileName;
    if (holdsParentComponent(fileName) || holdsParentComponent(path))
        refuse(fileName, QStringLiteral("composant \"..\""));
    // Both sides are made absolute so that a relative and a full spelling of the same path compare
    // equal.
    if (!fileBeingWritten.isEmpty()
        && QFileInfo(path).absoluteFilePath() == QFileInfo(fileBeingWritten).absoluteFilePath())
        refuse(fileName, QStringLiteral("fichier en cours d'écriture"));
    return path;
}
