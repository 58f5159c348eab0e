/*
 * Turns the printer's "R:" switches into output and event-log modes with their folders, in one
 * pass over the argument list. The two groups of switches are read independently, so an output
 * mode and an event-log mode can be set together. The folders are stored as given; a temporary
 * folder stands in for an empty one only when a caller asks through the OrTemp methods.
 */
#include "TRGPrinterSwitches.h"

#include "reportg/model/base/RGCmdLineSwitch.h"
#include "reportg/model/base/RGFileTools.h"

#include "kordan/app/kdProgramFolder.h"

namespace {

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The empty test comes before the slash is added, since an empty folder would otherwise become
// "/", the root.
QString folderOrTemp(const QString &folder)
{
    return folder.isEmpty() ? rgGetTempPath() : withTrailingSlash(folder);
}

} // namespace

TRGPrinterSwitches TRGPrinterSwitches::fromArguments(const QStringList &arguments, const QString &programFolder)
{
    TRGPrinterSwitches switches;
    QString value;
    if (rgGetCmdLineSwitch(arguments, QStringLiteral("R:ForceExport"), value)) {
        switches.OutputMode = 2;
        switches.ImageFolder = value;
    } else if (rgGetCmdLineSwitch(arguments, QStringLiteral("R:WriteImage"), value)) {
        switches.OutputMode = 1;
        switches.ImageFolder = value;
    }
    // The value of this switch is not used: the trace folder is fixed relative to the program.
    if (rgGetCmdLineSwitch(arguments, QStringLiteral("R:WriteEventLog2"), value)) {
        switches.EventLogMode = 3;
        switches.EventLogFolder = kdFileBesideProgram(QStringLiteral("Test/lg2/"), programFolder);
    } else if (rgGetCmdLineSwitch(arguments, QStringLiteral("R:WriteEventLog"), value)) {
        switches.EventLogMode = 2;
        switches.EventLogFolder = value;
    } else if (rgGetCmdLineSwitch(arguments, QStringLiteral("R:ReadEventLog"), value)) {
        switches.EventLogMode = 1;
        switches.EventLogFolder = value;
    }
    return switches;
}

QString TRGPrinterSwitches::imageFolderOrTemp() const
{
    return folderOrTemp(ImageFolder);
}

QString TRGPrinterSwitches::eventLogFolderOrTemp() const
{
    return folderOrTemp(EventLogFolder);
}
