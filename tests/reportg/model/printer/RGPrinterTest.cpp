// The report generator's command-line switches, the printer object's view
// of them, and the printer check.
#include "reportg/model/base/RGCmdLineSwitch.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/base/RGFileTools.h"
#include "reportg/model/support/FakeRGPrinter.h"
#include "support/RaisedMessage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::raisedMessage;

namespace {

// A switch is found when exactly one leading '/' or '-' is followed by the whole name, in either
// case, and then by nothing or by '='. So "/R:WriteEventLog:x" and "/R:WriteEventLog2" are not
// "R:WriteEventLog". The value is what follows the first '=', which is why "a=b" comes back whole,
// and when a switch is repeated the first one wins.
TEST(RGCmdLineSwitch, TableOfArguments)
{
    struct Case {
        QStringList arguments;
        const char *name;
        bool found;
        const char *value;
    } cases[] = {
        {{"/r:writeeventlog"}, "R:WriteEventLog", true, ""},
        {{"-R:WriteEventLog=/srv/logs"}, "R:WriteEventLog", true, "/srv/logs"},
        {{"-R:WriteEventLog=a=b"}, "R:WriteEventLog", true, "a=b"},
        {{"R:WriteEventLog"}, "R:WriteEventLog", false, ""},
        {{"/R:WriteEventLog2"}, "R:WriteEventLog", false, ""},
        {{"/R:WriteEventLog:x"}, "R:WriteEventLog", false, ""},
        {{"//R:WriteEventLog"}, "R:WriteEventLog", false, ""},
        // Passed over, the search goes on.
        {{"/R:WriteEventLog2", "-r:WRITEEVENTLOG=dir"}, "R:WriteEventLog", true, "dir"},
        {{"/R:WriteImage=first", "/R:WriteImage=second"}, "R:WriteImage", true, "first"},
        {{"", "/", "-"}, "R:WriteImage", false, ""},
        {{}, "R:WriteImage", false, ""},
    };
    for (const Case &c : cases) {
        // The output starts non-empty so that a miss, or a switch without a value, has to clear
        // it: a call that left it alone would return "stale" where the row expects "".
        QString value = QStringLiteral("stale");
        EXPECT_EQ(rgGetCmdLineSwitch(c.arguments, QString::fromLatin1(c.name), value), c.found)
            << c.arguments.join(' ').toStdString();
        EXPECT_EQ(value, QString::fromLatin1(c.value)) << c.arguments.join(' ').toStdString();
    }
}

// The rows with two switches fix the precedence: ForceExport beats WriteImage for both mode and
// folder, WriteEventLog beats ReadEventLog, and WriteEventLog2 beats WriteEventLog. The losing
// switch's folder is dropped along with its mode.
TEST(TRGPrinterSwitches, ModesAndFoldersFromTheCommandLine)
{
    // The program folder has to exist and be writable here, because the WriteEventLog2 row expects
    // the trace folder beneath it and not the fallback.
    QTemporaryDir program;
    // QTemporaryDir returns its path without a final slash, and the expected trace folder is made
    // by appending "Test/lg2/" directly.
    const QString programFolder = program.path() + QLatin1Char('/');
    struct Case {
        QStringList arguments;
        int outputMode;
        QString imageFolder;
        int eventLogMode;
        QString eventLogFolder;
    } cases[] = {
        {{}, 0, "", 0, ""},
        {{"/R:WriteImage=/img"}, 1, "/img", 0, ""},
        {{"/R:WriteImage=/img", "-R:ForceExport=/exp"}, 2, "/exp", 0, ""},
        {{"-R:ForceExport"}, 2, "", 0, ""},
        {{"/R:ReadEventLog=/in"}, 0, "", 1, "/in"},
        {{"/R:ReadEventLog=/in", "/R:WriteEventLog=/out"}, 0, "", 2, "/out"},
        // The trace's folder is fixed beside the program; its value is ignored.
        {{"/R:WriteEventLog=/out", "/R:WriteEventLog2=/ignored"}, 0, "", 3, programFolder + "Test/lg2/"},
    };
    for (const Case &c : cases) {
        const TRGPrinterSwitches s = TRGPrinterSwitches::fromArguments(c.arguments, programFolder);
        const std::string label = c.arguments.join(' ').toStdString();
        EXPECT_EQ(s.OutputMode, c.outputMode) << label;
        // The folder is stored as typed, so "/img" gets no final slash here; the printer object's
        // getters add it.
        EXPECT_EQ(s.ImageFolder, c.imageFolder) << label;
        EXPECT_EQ(s.EventLogMode, c.eventLogMode) << label;
        EXPECT_EQ(s.EventLogFolder, c.eventLogFolder) << label;
    }
}

TEST(TRGPrinterSwitches, FoldersDefaultToThePrivateTemporaryFolder)
{
    const QString temp = rgGetTempPath();
    EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QFileInfo(temp).isDir());
    // The mask keeps the three permission bits of other users, and all of them must be off. The
    // group's bits are not looked at.
    EXPECT_EQ(QFileInfo(temp).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), 0);

    FakeRGPrinter none;
    EXPECT_EQ(none.GetImageFolder(), temp);
    EXPECT_EQ(none.GetEventLogFolder(), temp);
    // One folder is given without and one with a final slash: "/img" gains one, while "/in/" must
    // not end up with two.
    FakeRGPrinter given({QStringLiteral("/R:WriteImage=/img"), QStringLiteral("/R:ReadEventLog=/in/")});
    EXPECT_EQ(given.GetImageFolder(), QStringLiteral("/img/"));
    EXPECT_EQ(given.GetEventLogFolder(), QStringLiteral("/in/"));
}

TEST(TRGPrinterSwitches, TraceFolderFallsBackToTheStateFolderWhenTheProgramsCannotBeWritten)
{
    QTemporaryDir dir;
    // The null test further down separates a variable that was not set from one set to an empty
    // string, so that the environment is put back as it was.
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    // This has to come before fromArguments, which already settles the trace folder while it reads
    // the switches.
    qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toUtf8());
    // A missing folder cannot be written to (a read-only one would not stop root).
    const TRGPrinterSwitches s = TRGPrinterSwitches::fromArguments({QStringLiteral("/R:WriteEventLog2")},
                                                                   dir.filePath(QStringLiteral("absent")));
    if (saved.isNull())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", saved);
    // The start and the end of the path are checked separately, which leaves the folder levels
    // between them open.
    EXPECT_TRUE(s.EventLogFolder.startsWith(dir.filePath(QStringLiteral("state/")))) << s.EventLogFolder.toStdString();
    EXPECT_TRUE(s.EventLogFolder.endsWith(QStringLiteral("/Test/lg2/")));
}

TEST(RGCheckPrinterInstalled, RefusesAnEmptyListUnlessWritingPageImages)
{
    {
        // The blocks keep the scopes apart: each destructor resets the factory before the next
        // scope installs its own.
        FakeRGPrinterScope scope({}, {});
        EXPECT_EQ(raisedMessage<ERGPrinter>([] { rgCheckPrinterInstalled(); }),
                  QStringLiteral("Aucune imprimante installée"));
    }
    {
        // Without a value the switch still gives output mode 1, and that mode alone accepts an
        // empty printer list; ForceExport, mode 2, is refused below.
        FakeRGPrinterScope scope({QStringLiteral("-R:WriteImage")}, {});
        EXPECT_NO_THROW(rgCheckPrinterInstalled());
    }
    {
        FakeRGPrinterScope scope({QStringLiteral("-R:ForceExport")}, {});
        EXPECT_THROW(rgCheckPrinterInstalled(), ERGPrinter);
    }
    {
        FakeRGPrinterScope scope({}, {QStringLiteral("PDF")});
        EXPECT_NO_THROW(rgCheckPrinterInstalled());
        EXPECT_EQ(&scope.printer(), &rgPrinter()); // one object for the process
    }
    // The last scope has reset the factory by now, so asking for the printer object raises an
    // error instead of returning a leftover one.
    EXPECT_EQ(raisedMessage<ERGException>([] { rgPrinter(); }), QStringLiteral("Objet imprimante non disponible"));
}

TEST(RGPrinterMonochrome, OffWithoutPrinterObjectElseTheObjectsSwitch)
{
    // This must run before the scope below exists, since it covers the case with no printer
    // object.
    EXPECT_FALSE(rgPrinterMonochrome());
    FakeRGPrinterScope scope;
    EXPECT_FALSE(rgPrinterMonochrome());
    // The flag is changed on the installed object after a first query, so the function has to read
    // it anew and may not keep the earlier answer.
    scope.printer().monochrome = true;
    EXPECT_TRUE(rgPrinterMonochrome());
}

TEST(RGCheckPrinterInstalled, ExceptionClassesDescendAsThePrinterChecksExpect)
{
    EXPECT_TRUE(ERGPrinter(QString()).InheritsFrom(QStringLiteral("Exception")));
    // The two printer errors differ here: a handler that tests for EAbort catches the missing
    // default printer but not ERGPrinter.
    EXPECT_FALSE(ERGPrinter(QString()).InheritsFrom(QStringLiteral("EAbort")));
    EXPECT_TRUE(ERGNoDefaultPrinterError(QString()).InheritsFrom(QStringLiteral("EAbort")));
}

} // namespace
