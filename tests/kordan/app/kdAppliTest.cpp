#include "kordan/ScriptedAppliUi.h"
#include "kordan/QStringPrint.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/app/ExRsHook.h"
#include "kordan/app/kdAppli.h"
#include "kordan/controls/kdBitmap.h"
#include "kordan/controls/kdColor.h"
#include "kordan/data/kdBDE.h"
#include "kordan/app/kdCommandLine.h"
#include "kordan/app/kdDiskSpace.h"
#include "kordan/app/kdHostedMode.h"
#include "platform/rtl/EDBEngineError.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MemIniFile.h"
#include "platform/ui/HintController.h"
#include "support/TestFiles.h"
#include "kordan/TestAppli.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace {

class AppliTest : public ::testing::Test, protected kdtest::TestAppli<>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // These tests look at the handler; fault reports (from a hook that
        // another test may have installed) would add full stops to messages.
        appli->DisableExceptionTrace();
    }
    QString log() const { return QString::fromLatin1(testsupport::readAll(appli->ErrLogFileName())); }
    int logEntries() const { return int(log().count(QStringLiteral("\r\n\r\n"))) + (log().startsWith("\r\n") ? 1 : 0); }
};

struct HandleCase
{
    const char *name;
    std::function<void()> raise;
    bool warning;     // shown in a warning box
    bool errorForm;   // shown in the error form
    bool logged;      // an entry in the error log after handling
    bool terminating; // the program ends
};

TEST_F(AppliTest, HandleExceptionDecisions)
{
    const std::vector<HandleCase> cases{
        {"silent abort", [] { throw EAbort(QStringLiteral("x")); }, false, false, false, false},
        {"warning", [] { throw EKDWarning::CreateRes(1008); }, true, false, false, false},
        {"conversion error", [] { throw EConvertError(QStringLiteral("'a' n'est pas")); }, true, false, false, false},
        {"warning with the abort flag",
         [] {
             EKDWarning w(QStringLiteral("x"));
             w.SetAbort(true);
             throw w;
         },
         false, false, false, false},
        {"abort process", [] { throw EKDAbortProcess::Create(); }, false, false, false, true},
        {"logged framework error",
         [] { throw EKDGrid::CreateResFmt(1005, {QStringLiteral("Taux")}, QStringLiteral("TKDCustomGrid.GetKDColumnByName()"), 10); },
         false, true, true, true},
        {"plain error", [] { throw EDatabaseError(QStringLiteral("Table occupée")); }, false, true, true, true},
        {"library error", [] { throw std::runtime_error("bad"); }, false, true, true, true},
        // A warning made through the logging factory is logged at creation
        // and still only shown as a warning.
        {"logged warning", [] { throw EKDWarning::CreateRes(1008, QStringLiteral("kdDateParse"), 10); }, true, false, true,
         false},
    };
    for (const HandleCase &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(appli->ErrLogFileName());
        renewAppli();
        appli->DisableExceptionTrace();
        ui = ScriptedAppliUi();
        try {
            c.raise();
        } catch (const std::exception &e) {
            appli->HandleException(e);
        }
        EXPECT_EQ(ui.warnings.size(), c.warning ? 1 : 0);
        EXPECT_EQ(ui.errorForms.size(), c.errorForm ? 1u : 0u);
        EXPECT_EQ(QFile::exists(appli->ErrLogFileName()), c.logged);
        EXPECT_EQ(logEntries(), c.logged ? 1 : 0);
        EXPECT_EQ(appli->Terminating(), c.terminating);
        EXPECT_EQ(ui.quits, c.terminating ? 1 : 0);
    }
}

TEST_F(AppliTest, WarningShowsItsMessage)
{
    try {
        throw EKDWarning::CreateRes(1008);
    } catch (const std::exception &e) {
        appli->HandleException(e);
    }
    EXPECT_EQ(ui.warnings, QStringList{QStringLiteral("Date incorrecte")});
}

TEST_F(AppliTest, LoggedAtCreationIsNotLoggedAgainAndFormShowsTheSameLines)
{
    try {
        throw EKDGrid::CreateResFmt(1005, {QStringLiteral("Taux")}, QStringLiteral("TKDCustomGrid.GetKDColumnByName()"), 10);
    } catch (const std::exception &e) {
        EXPECT_EQ(logEntries(), 1);
        appli->HandleException(e);
    }
    EXPECT_EQ(logEntries(), 1);
    ASSERT_EQ(ui.errorForms.size(), 1u);
    const TKDErrorFormData &form = ui.errorForms.front();
    EXPECT_EQ(form.Caption(), QStringLiteral("Problème d'exécution"));
    EXPECT_EQ(form.QuitCaption(), QStringLiteral("&Quitter"));
    EXPECT_FALSE(form.EMailVisible());
    ASSERT_EQ(form.Lines().size(), 4);
    EXPECT_EQ(form.Lines().at(1), QStringLiteral("Nom de colonne inexistant : Taux"));
    // The same text as the log (CP1252 of these lines is Latin-1), but for
    // the address: none when logged at creation, the throw site once thrown
    // when the fault-report hook is installed.
    const QRegularExpression address(QStringLiteral("[0-9A-F]{8} / EKDGrid"));
    QString shown = form.Lines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    EXPECT_EQ(log().replace(address, QStringLiteral("@")), shown.replace(address, QStringLiteral("@")));
}

TEST_F(AppliTest, ErrorLogLinesOfAFrameworkError)
{
    (void)EKDGrid::CreateResFmt(1005, {QStringLiteral("Taux")}, QStringLiteral("TKDCustomGrid.GetKDColumnByName()"), 10);
    const QStringList lines = log().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5); // four lines, each ended by CR LF
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("Nom de colonne inexistant : Taux"));
    // Not thrown yet when logged: the address is all zeros.
    EXPECT_EQ(lines[2], appli->ApplicationName()
                            + QStringLiteral(" - Adresse : TKDCustomGrid.GetKDColumnByName() / 10 / 00000000 / EKDGrid"));
    // The date-time in the default format: no seconds, as the constructor
    // shortened the long time format.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ - \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$")).match(lines[3]).hasMatch())
        << lines[3].toStdString();
    EXPECT_EQ(lines[4], QString());
}

TEST_F(AppliTest, ErrorLogLineOfAnyOtherException)
{
    QStringList lines;
    appli->GetExceptionLines(EConvertError(QStringLiteral("Mauvais")), lines);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral("Mauvais"));
    EXPECT_EQ(lines[2], appli->ApplicationName() + QStringLiteral(" - Adresse : 00000000 / EConvertError"));
}

TEST_F(AppliTest, ErrorLogLinesOfAnEngineErrorListEveryEngineError)
{
    QStringList lines;
    appli->GetExceptionLines(EDBEngineError({{33, 13059, 3, QStringLiteral("Table verrouillée.")},
                                             {51, 10243, 0, QStringLiteral("Index hors limites.")}}),
                             lines);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], QStringLiteral("N° 33 13059 3 Table verrouillée. :"));
    EXPECT_EQ(lines[2], QStringLiteral("N° 51 10243 0 Index hors limites. :"));
    EXPECT_EQ(lines[3], appli->ApplicationName() + QStringLiteral(" - Adresse : 00000000 / EDBEngineError"));

    // An engine error with an empty list gives no message line at all.
    lines.clear();
    appli->GetExceptionLines(EDBEngineError({}, QStringLiteral("Erreur du moteur")), lines);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], appli->ApplicationName() + QStringLiteral(" - Adresse : 00000000 / EDBEngineError"));
}

TEST_F(AppliTest, PlainWarningsAreNeverLogged)
{
    (void)EKDWarning::CreateRes(1008);
    (void)EKDWarning(QStringLiteral("Refus"));
    (void)EKDAbortProcess::Create();
    (void)EKDDB(QStringLiteral("base constructor"));
    EXPECT_FALSE(QFile::exists(appli->ErrLogFileName()));
}

TEST_F(AppliTest, LaterExceptionsAreIgnoredOnceTerminating)
{
    // A second failure while the error form is up is still handled.
    bool nested = false;
    ui.onErrorForm = [&] {
        if (nested)
            return;
        nested = true;
        appli->HandleException(EDatabaseError(QStringLiteral("deuxième")));
    };
    appli->HandleException(EDatabaseError(QStringLiteral("première")));
    EXPECT_EQ(ui.errorForms.size(), 2u);
    EXPECT_TRUE(appli->Terminating());
    EXPECT_TRUE(NativeErrorBoxShown());

    appli->HandleException(EDatabaseError(QStringLiteral("troisième")));
    appli->HandleException(EKDWarning(QStringLiteral("avertissement")));
    EXPECT_EQ(ui.errorForms.size(), 2u);
    EXPECT_TRUE(ui.warnings.isEmpty());
    EXPECT_EQ(logEntries(), 2);
}

TEST_F(AppliTest, UnwritableLogFolderIsIgnored)
{
    appli->SetErrLogFileName(dir.filePath(QStringLiteral("absent/dossier/ERRLOG.VEL")));
    (void)EKDDB::CreateRes(1020, QStringLiteral("TKDTable.Restructure"), 10);
    appli->LogMessage(QStringLiteral("texte"));
    appli->HandleException(EDatabaseError(QStringLiteral("x")));
    EXPECT_EQ(ui.errorForms.size(), 1u);
    EXPECT_TRUE(appli->Terminating());
}

TEST_F(AppliTest, LogMessageWritesAnEntry)
{
    appli->LogMessage(QStringLiteral("Impossible de lancer kdRmFold : Chemin non trouvé"));
    const QStringList lines = log().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("Impossible de lancer kdRmFold : Chemin non trouvé"));
    EXPECT_EQ(lines[2], appli->ApplicationName());
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral(" - ")));
}

TEST_F(AppliTest, ConstructionSetsTheProcessSettings)
{
    EXPECT_EQ(g_Appli, appli.get());
    EXPECT_EQ(FormatSettings().LongTimeFormat, FormatSettings().ShortTimeFormat);
    EXPECT_EQ(appli->GetCenturyStart(), EncodeDate(1960, 1, 1));
    EXPECT_EQ(FormatSettings().TwoDigitYearCenturyWindow, TwoDigitYearWindowForPivot(60, QDate::currentDate().year()));
    EXPECT_EQ(appli->GetMessage(2500), QString());
    EXPECT_EQ(appli->GetMessage(1000), QStringLiteral("Adresse"));
    EXPECT_TRUE(appli->ErrLogFileName().endsWith(QStringLiteral("/ERRLOG.VEL")));
    EXPECT_TRUE(appli->ExFilterFileName().endsWith(QStringLiteral("/ExFilter.vel")));
    appli.reset();
    EXPECT_EQ(g_Appli, nullptr);
}

// What the application object reads of the user's and the application's
// INI files, each reading with and without its file.
TEST(AppliIniFiles, EveryReadingTakesItsIniValueAndItsDefaultWithout)
{
    struct Reading
    {
        const char *what;
        QByteArray userIni;  // empty: no user INI
        QByteArray appliIni; // empty: no application INI
        std::function<QString(TKDAppli &)> read;
        QString withIni;
        QString withoutIni;
    };
    const auto afterInitLook = [](std::function<QString(TKDAppli &)> read) {
        return [read](TKDAppli &appli) {
            appli.InitLook();
            return read(appli);
        };
    };
    const auto hidePause = afterInitLook([](TKDAppli &) { return QString::number(HintController::HintHidePause()); });
    const auto hintSize = afterInitLook([](TKDAppli &a) { return QString::number(a.HintFont().pointSize()); });
    const auto look9x = afterInitLook([](TKDAppli &) { return QString::number(kdLook9x()); });
    const auto scaleFactor = afterInitLook([](TKDAppli &a) { return QString::number(a.ScaleFactor); });
    const auto pathTemp = [](TKDAppli &a) {
        QString path = QStringLiteral("not asked");
        a.GetPathTemp(path);
        return path;
    };
    // The engine's object as Start made it.
    const auto afterStart = [](std::function<QString(const TKDBDE &)> read) {
        return [read](TKDAppli &appli) {
            appli.Start();
            return appli.BDE() ? read(*appli.BDE()) : QStringLiteral("no engine");
        };
    };
    const auto canModify = afterStart([](const TKDBDE &b) { return QString::number(b.CanModifyBDEMode); });
    const auto debugBDE = afterStart([](const TKDBDE &b) { return QString::number(b.DebugBDE); });
    const auto folders = [](TKDAppli &a) {
        a.CollectFoldersToDelete();
        a.CollectFoldersToDelete();
        return a.FoldersToRemove().join(QLatin1Char('|'));
    };

    const Reading readings[] = {
        {"hint pause, in seconds", "[Kordan]\r\nHintPause=5\r\n", "", hidePause, "5000", "60000"},
        {"hint pause: the application INI's is not read", "", "[Kordan]\r\nHintPause=5\r\n", hidePause, "60000",
         "60000"},
        {"least hint size", "[Kordan]\r\nHintFontSize=20\r\n", "", hintSize, "20", "12"},
        {"old look, from the user INI", "[Kordan]\r\nLook9x=1\r\n", "", look9x, "1", "0"},
        {"old look, from the application INI", "", "[Kordan]\r\nLook9x=1\r\n", look9x, "1", "0"},
        {"the user's look over the application's", "[Kordan]\r\nLook9x=0\r\n", "[Kordan]\r\nLook9x=1\r\n",
         look9x, "0", "0"},
        {"scale factor, from the application INI", "", "[Kordan]\r\nScaleFactor=120\r\n", scaleFactor, "120",
         "100"},
        {"the user's scale factor over the application's", "[Kordan]\r\nScaleFactor=150\r\n",
         "[Kordan]\r\nScaleFactor=120\r\n", scaleFactor, "150", "100"},
        {"temporary folder", "[Kordan]\r\nPathTemp=/srv/tmp\r\n", "", pathTemp, "/srv/tmp", ""},
        {"temporary folder: the application INI's is not read", "", "[Kordan]\r\nPathTemp=/srv/tmp\r\n", pathTemp,
         "", ""},
        {"engine mode may not be changed", "", "[Kordan]\r\nCanModifyBDEMode=0\r\n", canModify, "0", "1"},
        {"engine debug dumps", "", "[Kordan]\r\nDebugBDE=1\r\n", debugBDE, "1", "0"},
        {"engine debug dumps: the user INI's is not read", "[Kordan]\r\nDebugBDE=1\r\n", "", debugBDE, "0", "0"},
        {"folders to delete, each once, up to the first missing number",
         "[FoldersToDelete]\r\nFolder1=/srv/a\r\nFolder2=/srv/b\r\nFolder3=/srv/a\r\nFolder5=/srv/c\r\n", "",
         folders, "/srv/a|/srv/b", ""},
    };
    for (const Reading &r : readings) {
        for (const bool withIni : {true, false}) {
            SCOPED_TRACE(std::string(r.what) + (withIni ? " (with its INI)" : " (without INI)"));
            kdtest::BareAppli application({QStringLiteral("/UNDEBUG")});
            TKDAppli &appli = application.appli;
            if (withIni && !r.userIni.isEmpty()) {
                const QString name = application.dir.filePath(QStringLiteral("user.ini"));
                testsupport::writeAll(name, r.userIni);
                appli.SetUserIni(std::make_unique<TMemIniFile>(name));
            }
            if (withIni && !r.appliIni.isEmpty()) {
                const QString name = application.dir.filePath(QStringLiteral("appli.ini"));
                testsupport::writeAll(name, r.appliIni);
                appli.SetAppliIni(std::make_unique<TMemIniFile>(name));
            }
            EXPECT_EQ(r.read(appli), withIni ? r.withIni : r.withoutIni);
            // The look is the process's.
            kdSetLook9x(false);
        }
    }
}

TEST_F(AppliTest, ConfirmationsGoThroughTheUi)
{
    ui.answers = {true, false};
    EXPECT_TRUE(appli->Confirm(QStringLiteral("Continuer ?")));
    EXPECT_FALSE(appli->ConfirmDefaultNo(QStringLiteral("Supprimer ?")));
    EXPECT_FALSE(appli->Confirm(QStringLiteral("Sans réponse")));
    EXPECT_EQ(ui.questions.size(), 3);
}

TEST(AppliTrace, BitmapLoadingSuspendsItWhileTheObjectLives)
{
    std::optional<kdtest::BareAppli> application(std::in_place);
    const EConvertError e;
    ASSERT_TRUE(application->appli.IsExceptionTraced(e));
    kdSuspendTrace();
    EXPECT_FALSE(application->appli.IsExceptionTraced(e));
    kdResumeTrace();
    EXPECT_TRUE(application->appli.IsExceptionTraced(e));
    application.reset();
    // The routines went with the object: calling them now touches nothing freed.
    kdSuspendTrace();
    kdResumeTrace();
}

TEST(CommandLine, FindSwitch)
{
    struct Case
    {
        QStringList args;
        const char *aSwitch;
        bool found;
        const char *value;
    };
    const Case cases[] = {
        {{"/debug"}, "/DEBUG", true, ""},
        {{"/DEBUG:abc"}, "/DEBUG", true, "abc"},
        {{"/debug:AbC:d"}, "/DEBUG", true, "AbC:d"},
        {{"-DEBUG"}, "/DEBUG", false, ""},
        {{"/DEBUGX"}, "/DEBUG", false, ""},
        {{"DEBUG"}, "/DEBUG", false, ""},
        {{"x", "/UNDEBUG"}, "/UNDEBUG", true, ""},
        {{"-undebug"}, "UNDEBUG", true, ""},
        {{"/undebug"}, "UNDEBUG", true, ""},
        {{}, "/DEBUG", false, ""},
    };
    for (const Case &c : cases) {
        QString value = QStringLiteral("old");
        EXPECT_EQ(kdFindSwitch(c.args, QString::fromLatin1(c.aSwitch), &value), c.found)
            << c.args.join(' ').toStdString();
        EXPECT_EQ(value, QString::fromLatin1(c.value));
    }
}

TEST(CommandLine, DiskHookSwitch)
{
    for (const char *arg : {"-DONOTUSEMADCODEHOOK", "/donotusemadcodehook"})
        EXPECT_TRUE(kdtest::BareAppli({QString::fromLatin1(arg)}).appli.NoDiskHook()) << arg;
    for (const char *arg : {"DONOTUSEMADCODEHOOK", "/DONOTUSEMADCODEHOOKS", "/debug"})
        EXPECT_FALSE(kdtest::BareAppli({QString::fromLatin1(arg)}).appli.NoDiskHook()) << arg;
}

TEST(DiskSpace, ClampsAtFourGiB)
{
    struct Case
    {
        std::uint32_t spc, bps, free;
        bool noHook;
        std::uint32_t expected;
    };
    // 10 GB free on 4 KB clusters: 2 441 406 clusters.
    const Case cases[] = {
        {8, 512, 2441406, false, 1048575},
        {8, 512, 2441406, true, 2441406},
        {8, 512, 1048575, false, 1048575}, // just under 4 GiB: unchanged
        {8, 512, 1048576, false, 1048575}, // exactly 4 GiB: clamped
        {1, 512, 100, false, 100},
    };
    for (const Case &c : cases) {
        const std::uint32_t got = kdClampFreeClusters(c.spc, c.bps, c.free, c.noHook);
        EXPECT_EQ(got, c.expected) << c.free;
        if (!c.noHook) {
            EXPECT_LT(std::uint64_t(got) * c.spc * c.bps, std::uint64_t(1) << 32);
        }
    }
}

} // namespace
