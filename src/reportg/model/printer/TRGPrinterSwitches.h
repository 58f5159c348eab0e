#pragma once
// The printer object's test-switch state, read once from the command line.
#include <QString>
#include <QStringList>

struct TRGPrinterSwitches
{
    // 0 normal; 1 page images ("R:WriteImage"); 2 forced export
    // ("R:ForceExport", which wins over "R:WriteImage").
    int OutputMode = 0;
    // 0 none; 1 replay ("R:ReadEventLog"); 2 record ("R:WriteEventLog");
    // 3 trace ("R:WriteEventLog2"); the highest given wins.
    int EventLogMode = 0;
    // The folder given with the output switch; empty when none.
    QString ImageFolder;
    // The folder given with "R:WriteEventLog" or "R:ReadEventLog"; for the
    // trace, "Test/lg2/" beside the program (in the user's state folder when
    // the program's folder is not writable). Empty when none.
    QString EventLogFolder;

    // arguments: the command line without the program name. programFolder:
    // where the program lives (the module's folder when empty).
    static TRGPrinterSwitches fromArguments(const QStringList &arguments, const QString &programFolder = QString());

    // The folder given, else the user's private temporary folder, each with
    // a trailing "/". Raise EPrivateFolderError when the temporary folder is
    // refused.
    QString imageFolderOrTemp() const;
    QString eventLogFolderOrTemp() const;
};
