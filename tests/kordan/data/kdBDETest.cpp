// Starting the database engine in stand-alone mode: the wait for the
// configuration file, the engine's version and settings, and the check of
// the version at the application's start.
#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdAppli.h"
#include "kordan/data/kdBDE.h"
#include "platform/paradox/ParadoxEngine.h"
#include "platform/paradox/TSession.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/MemIniFile.h"
#include "support/RaisedMessage.h"
#include "support/TestFiles.h"
#include "kordan/TestAppli.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

const QString NoConfigFile =
    QStringLiteral("Erreur d'initialisation du BDE : impossible de déterminer le fichier de configuration Idapi32.cfg");

// The pauses asked for, in ms; a file can be made to appear at a given pause.
struct RecordedPauses
{
    std::vector<int> pauses;
    QString createAt;
    size_t createAfter = 0;

    TKDBDE::PauseFunction function()
    {
        return [this](int ms) {
            pauses.push_back(ms);
            if (!createAt.isEmpty() && pauses.size() == createAfter) {
                QFile file(createAt);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        };
    }
};

std::unique_ptr<TKDBDE> startEngine(const QString &configFile, RecordedPauses &pauses, bool canModify = true)
{
    return std::make_unique<TKDBDE>(Variant::Null(), -1, -1, -1, QStringLiteral("DB850FR0"),
                                    QStringLiteral("intl850"), QStringLiteral("intl850"), false, canModify, configFile,
                                    pauses.function());
}

} // namespace

TEST(kdBDE, StartsTheEngineAndReadsItsVersionAndSettings)
{
    RecordedPauses pauses;
    {
        auto bde = startEngine(QString(), pauses);
        EXPECT_TRUE(pauses.pauses.empty()) << "no configuration file set: nothing to wait for";
        EXPECT_TRUE(bde->Initialized);
        EXPECT_TRUE(ParadoxEngine::isStarted());
        EXPECT_EQ(bde->BDEVersion.Major, 5);
        EXPECT_GE(bde->BDEVersion.Minor, 0);
        EXPECT_EQ(bde->LocalShare, Variant(true)) << "the engine's value replaces the wanted Null";
        EXPECT_EQ(bde->MemSize, -1) << "an entry the engine does not have keeps the wanted value";
        EXPECT_EQ(bde->ParadoxLangDriver, QStringLiteral("intl850"));
        EXPECT_NO_THROW(kdCheckBDEVersion(*bde));

        // A second object finds the engine running: it did not start it and leaves it running.
        RecordedPauses again;
        { auto second = startEngine(QString(), again); EXPECT_FALSE(second->Initialized); }
        EXPECT_TRUE(ParadoxEngine::isStarted());
    }
    EXPECT_FALSE(ParadoxEngine::isStarted()) << "stopped by the object that started it";
}

TEST(kdBDE, ClosesEverySessionWhenFreed)
{
    TSession first;
    TSession second;
    first.Open();
    second.Open();
    RecordedPauses pauses;
    startEngine(QString(), pauses).reset();
    EXPECT_FALSE(first.Active());
    EXPECT_FALSE(second.Active());
}

TEST(kdBDE, MissingConfigurationFileFailsAfterTwentyOnePauses)
{
    QTemporaryDir dir;
    RecordedPauses pauses;
    const QString message = testsupport::raisedMessage<Exception>(
        [&] { startEngine(dir.filePath(QStringLiteral("IDAPI32.CFG")), pauses); });
    EXPECT_EQ(message, NoConfigFile);
    ASSERT_EQ(pauses.pauses.size(), 21u);
    for (const int ms : pauses.pauses) {
        EXPECT_GE(ms, 100);
        EXPECT_LE(ms, 499);
    }
    EXPECT_FALSE(ParadoxEngine::isStarted());
}

TEST(kdBDE, WaitEndsWhenTheConfigurationFileAppears)
{
    QTemporaryDir dir;
    RecordedPauses pauses;
    pauses.createAt = dir.filePath(QStringLiteral("IDAPI32.CFG"));
    pauses.createAfter = 3;
    const auto bde = startEngine(pauses.createAt, pauses);
    EXPECT_EQ(bde->ConfigFileWaits(), 3);
    EXPECT_TRUE(bde->Initialized);
}

TEST(kdBDE, WithoutModifyModeThereIsNoWait)
{
    QTemporaryDir dir;
    RecordedPauses pauses;
    const auto bde = startEngine(dir.filePath(QStringLiteral("IDAPI32.CFG")), pauses, false);
    EXPECT_TRUE(pauses.pauses.empty());
    EXPECT_TRUE(bde->Initialized);
}

TEST(kdBDE, VersionBelowFiveZeroOneIsRefused)
{
    RecordedPauses pauses;
    const auto bde = startEngine(QString(), pauses);
    const struct
    {
        TKDFileVersion version;
        QString message;
    } cases[] = {
        {{5, 0, 0, 99}, QStringLiteral("Version BDE incorrecte : 5.0.0 (requise : 5.0.1)")},
        {{4, 51, 9, 0}, QStringLiteral("Version BDE incorrecte : 4.51.9 (requise : 5.0.1)")},
        {{5, 0, 1, 0}, QString()},
        {{5, 1, 0, 0}, QString()},
    };
    for (const auto &c : cases) {
        bde->BDEVersion = c.version;
        EXPECT_EQ(testsupport::raisedMessage<EKDAppli>([&] { kdCheckBDEVersion(*bde); }), c.message);
    }
}

TEST(kdBDE, ApplicationStartKeepsTheEngine)
{
    {
        kdtest::BareAppli application({QStringLiteral("/UNDEBUG")});
        TKDAppli &appli = application.appli;
        appli.Start();
        ASSERT_NE(appli.BDE(), nullptr);
        EXPECT_TRUE(appli.BDE()->Initialized);
        EXPECT_TRUE(ParadoxEngine::isStarted());
    }
    EXPECT_FALSE(ParadoxEngine::isStarted());
}

TEST(kdBDE, OnlyTheFullEnvironmentGivesTheWantedDriversToTheEngine)
{
    const QString paradoxInit = QStringLiteral("\\DRIVERS\\PARADOX\\INIT\\");
    const auto start = [] {
        RecordedPauses pauses;
        return std::make_unique<TKDBDE>(Variant::Null(), -1, -1, -1, QStringLiteral("DB850FR0"),
                                        QStringLiteral("ANSII850"), QStringLiteral("DBWINUS0"), false, true, QString(),
                                        pauses.function());
    };
    {
        auto bde = start(); // no application object: stand-alone
        EXPECT_EQ(ParadoxEngine::configuration(paradoxInit).value(QStringLiteral("LANGDRIVER")), QStringLiteral("intl850"));
    }
    const kdtest::BareAppli application; // not started stand-alone: the full environment
    ASSERT_TRUE(application.appli.IsFullEnvironment());
    auto bde = start();
    EXPECT_EQ(ParadoxEngine::configuration(paradoxInit).value(QStringLiteral("LANGDRIVER")), QStringLiteral("ANSII850"));
    EXPECT_EQ(ParadoxEngine::configuration(QStringLiteral("\\SYSTEM\\INIT\\")).value(QStringLiteral("LANGDRIVER")),
              QStringLiteral("DBWINUS0"));
}

TEST(kdBDE, MemorySizesComeFromTheUserIniThenTheApplicationIni)
{
    QTemporaryDir dir;
    const QString userIni = dir.filePath(QStringLiteral("user.ini"));
    const QString appliIni = dir.filePath(QStringLiteral("appli.ini"));
    testsupport::writeAll(userIni, "[BDE]\r\nMEMSIZE=32\r\n");
    testsupport::writeAll(appliIni, "[BDE]\r\nMEMSIZE=64\r\nMAXBUFSIZE=4096\r\nMINBUFSIZE=abc\r\n");
    struct Case
    {
        const char *why;
        bool user;
        bool appli;
        std::array<int, 3> given;
        std::array<int, 3> expected;
    };
    const Case cases[] = {
        {"no INI: all stay -1", false, false, {-1, -1, -1}, {-1, -1, -1}},
        {"the user's first, the application's for the rest; not a number stays -1", true, true, {-1, -1, -1},
         {32, 4096, -1}},
        {"the application INI alone", false, true, {-1, -1, -1}, {64, 4096, -1}},
        {"the user INI alone", true, false, {-1, -1, -1}, {32, -1, -1}},
        {"a value already set is kept", true, true, {16, -1, 8}, {16, 4096, 8}},
    };
    for (const Case &c : cases) {
        kdtest::BareAppli application({}, dir.path());
        TKDAppli &appli = application.appli;
        if (c.user)
            appli.SetUserIni(std::make_unique<TMemIniFile>(userIni));
        if (c.appli)
            appli.SetAppliIni(std::make_unique<TMemIniFile>(appliIni));
        std::array<int, 3> values = c.given;
        appli.GetBDEMemParams(values[0], values[1], values[2]);
        EXPECT_EQ(values, c.expected) << c.why;
    }

    // They reach the engine's object as wanted sizes, which the engine leaves as they are.
    kdtest::BareAppli application({QStringLiteral("/UNDEBUG")}, dir.path());
    TKDAppli &appli = application.appli;
    appli.SetUserIni(std::make_unique<TMemIniFile>(userIni));
    appli.SetAppliIni(std::make_unique<TMemIniFile>(appliIni));
    appli.Start();
    ASSERT_NE(appli.BDE(), nullptr);
    EXPECT_EQ(appli.BDE()->MemSize, 32);
    EXPECT_EQ(appli.BDE()->MaxBufSize, 4096);
    EXPECT_EQ(appli.BDE()->MinBufSize, -1);
}
