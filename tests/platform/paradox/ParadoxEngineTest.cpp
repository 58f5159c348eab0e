// The engine's configuration: the entries it has, held in memory, and what
// they change: the code page of tables that name none, the network-control
// folder of sessions that set none.
#include "PxlibTableWriter.h"
#include "platform/paradox/ParadoxEngine.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TSession.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both paths are shared by the fixture's cleanup and by the case table below, which keeps
// references to them rather than copies.
const QString SystemInit = QStringLiteral("\\SYSTEM\\INIT\\");
const QString ParadoxInit = QStringLiteral("\\DRIVERS\\PARADOX\\INIT\\");

// The engine started for a test, its settings back to their defaults after.
struct StartedEngine
{
    // The result of start() decides the cleanup: true makes the destructor shut the engine down,
    // false means it leaves the engine running and puts the settings back by hand.
    StartedEngine() : startedHere(ParadoxEngine::start()) {}
    ~StartedEngine()
    {
        if (startedHere) {
            ParadoxEngine::shutdown();
            return;
        }
        // These are the entries the tests below change. LOCAL SHARE needs no line, as they only
        // ever leave it at TRUE; a test that changes another entry must add its default here, or
        // the value leaks into later tests.
        ParadoxEngine::setConfiguration(SystemInit, QStringLiteral("LANGDRIVER"), QStringLiteral("intl850"));
        ParadoxEngine::setConfiguration(ParadoxInit, QStringLiteral("LANGDRIVER"), QStringLiteral("intl850"));
        ParadoxEngine::setConfiguration(ParadoxInit, QStringLiteral("NET DIR"), QString());
    }
    const bool startedHere;
};

} // namespace

TEST(ParadoxEngine, HoldsTheSettingsItHasAndRefusesTheOthers)
{
    {
        // The inner block destroys this object before isStarted() is asked further down.
        StartedEngine engine;
        EXPECT_EQ(ParadoxEngine::configuration(SystemInit).value(QStringLiteral("LOCAL SHARE")), QStringLiteral("TRUE"));
        EXPECT_EQ(ParadoxEngine::configuration(ParadoxInit).value(QStringLiteral("LANGDRIVER")), QStringLiteral("intl850"));
        EXPECT_EQ(ParadoxEngine::configuration(ParadoxInit).value(QStringLiteral("NET DIR")), QString());

        struct Case
        {
            // The last case binds this reference to a temporary QString; brace initialization of
            // the array keeps that temporary alive as long as the array itself.
            const QString &path;
            const char *name;
            const char *value;
            bool accepted;
        };
        // The cases run in order on one engine, so the order matters: "klingon" comes after
        // ANSII850 to show that a refused value leaves the accepted one in place.
        const Case cases[] = {
            {ParadoxInit, "LANGDRIVER", "ANSII850", true},
            {ParadoxInit, "LANGDRIVER", "klingon", false},
            {SystemInit, "LANGDRIVER", "DBWINUS0", true},
            {ParadoxInit, "NET DIR", "/srv/kpx/net", true},
            {SystemInit, "LOCAL SHARE", "FALSE", false}, // the engine always honours other programs' locks
            {SystemInit, "LOCAL SHARE", "TRUE", true},
            {SystemInit, "MAXFILEHANDLES", "250", false}, // no limit of its own
            {SystemInit, "MEMSIZE", "32", false},
            {QStringLiteral("\\DRIVERS\\DBASE\\INIT\\"), "LANGDRIVER", "ANSII850", false},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(ParadoxEngine::setConfiguration(c.path, QLatin1String(c.name), QLatin1String(c.value)), c.accepted);
        }
        EXPECT_EQ(ParadoxEngine::configuration(ParadoxInit).value(QStringLiteral("LANGDRIVER")), QStringLiteral("ANSII850"));
        // The two LANGDRIVER entries are separate: DBWINUS0 here does not replace the ANSII850 of
        // the driver's path.
        EXPECT_EQ(ParadoxEngine::configuration(SystemInit).value(QStringLiteral("LANGDRIVER")), QStringLiteral("DBWINUS0"));
        EXPECT_EQ(ParadoxEngine::configuration(SystemInit).value(QStringLiteral("LOCAL SHARE")), QStringLiteral("TRUE"));
        EXPECT_FALSE(ParadoxEngine::configuration(SystemInit).contains(QStringLiteral("MEMSIZE")));
        EXPECT_EQ(ParadoxEngine::netDir(), QStringLiteral("/srv/kpx/net"));
    }
    // An engine that was already running before the test is still running here, and the stopped
    // state cannot be looked at.
    if (!ParadoxEngine::isStarted()) {
        EXPECT_TRUE(ParadoxEngine::configuration(ParadoxInit).isEmpty()) << "nothing while stopped";
        StartedEngine again;
        EXPECT_EQ(ParadoxEngine::configuration(ParadoxInit).value(QStringLiteral("LANGDRIVER")), QStringLiteral("intl850"))
            << "a stop brings the defaults back";
    }
}

TEST(ParadoxEngine, TablesThatNameNoCodePageAreReadInTheParadoxDriversOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ANCIEN.DB"));
    {
        PxlibTableWriter writer(path, {{"Code", 'A', 4}, {"Nom", 'A', 10}}, 1);
        writer.setAlpha(0, "1");
        // The escape \x87 ends at the "o", which is no hex digit; a letter from a to f there would
        // be taken into it.
        writer.setAlpha(1, "Fran\x87ois \x80"); // CP850: "ç" "Ç"; CP1252: "‡" "€"
        writer.append();
    }
    // No code page in the header, as older tables have.
    QByteArray bytes = testsupport::readAll(path);
    bytes[0x6A] = 0;
    bytes[0x6B] = 0;
    testsupport::writeAll(path, bytes);

    StartedEngine engine;
    EXPECT_EQ(ParadoxTable(path).value(0, 1).toString(), QStringLiteral("François Ç"));
    ASSERT_TRUE(ParadoxEngine::setConfiguration(ParadoxInit, QStringLiteral("LANGDRIVER"), QStringLiteral("ANSII850")));
    // The table is opened anew after the change, so nothing is shown here of one already open.
    EXPECT_EQ(ParadoxTable(path).value(0, 1).toString(), QStringLiteral("Fran‡ois €"));
}

TEST(ParadoxEngine, ASessionWithoutNetworkFolderHasTheEngines)
{
    StartedEngine engine;
    TSession session;
    EXPECT_EQ(session.NetFileDir(), QString());
    ASSERT_TRUE(ParadoxEngine::setConfiguration(ParadoxInit, QStringLiteral("NET DIR"), QStringLiteral("/srv/kpx/net")));
    // The session was made before the folder was set, so it asks the engine at each call until it
    // has a folder of its own.
    EXPECT_EQ(session.NetFileDir(), QStringLiteral("/srv/kpx/net"));
    session.SetNetFileDir(QStringLiteral("/home/op/travail"));
    EXPECT_EQ(session.NetFileDir(), QStringLiteral("/home/op/travail"));
}
