// The framework's Paradox table: its events reach the listeners in the
// framework's order, and a fault inside an engine call names the table.
#include "kordan/ScriptedAppliUi.h"
#include "kordan/app/ExRsHook.h"
#include "kordan/app/TKDExceptionHookScope.h"
#include "kordan/app/kdAppli.h"
#include "kordan/data/kdTable.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"
#include "kordan/TestAppli.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// SERVER.DB of the corpus: key (REQTYPE, URI), then LIBRARY and HANDLER.
struct ServerTable : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *ext : {".DB", ".PX"})
            testsupport::copyCorpusFile(QStringLiteral("paradox/db/SERVER") + QLatin1String(ext), dir.path());
        table.SetName(QStringLiteral("kdtServer"));
        table.SetOwnerName(QStringLiteral("dmAssistant"));
        table.SetDatabaseName(dir.path());
        table.SetTableName(QStringLiteral("server"));
    }

    QTemporaryDir dir;
    TKDTable table;
};

} // namespace

TEST_F(ServerTable, PostReachesListenersInTheFrameworkOrder)
{
    TKDDataSource source;
    TKDDataInfo listener;
    source.SetDataSet(&table);
    listener.SetDataSource(&source);
    QStringList log;
    table.BeforePost = [&](TDataSet *) { log << QStringLiteral("own BeforePost"); };
    table.AfterPost = [&](TDataSet *) { log << QStringLiteral("own AfterPost"); };
    listener.BeforePost = [&](TDataSet *) { log << QStringLiteral("listener BeforePost"); };
    listener.AfterPost = [&](TDataSet *) { log << QStringLiteral("listener AfterPost"); };
    table.Open();
    table.Edit();
    table.FieldByName(QStringLiteral("HANDLER"))->SetAsString(QStringLiteral("nouveau"));
    table.Post();
    EXPECT_EQ(log, QStringList({"own BeforePost", "listener BeforePost", "listener AfterPost", "own AfterPost"}));

    TKDTable reread;
    reread.SetDatabaseName(dir.path());
    reread.SetTableName(QStringLiteral("SERVER.DB"));
    reread.Open();
    EXPECT_EQ(reread.FieldByName(QStringLiteral("HANDLER"))->AsString(), QStringLiteral("nouveau"));
}

TEST_F(ServerTable, AFaultInsideAnEngineCallNamesTheTable)
{
    EXPECT_EQ(table.GetContextDescription(),
              QStringLiteral("dmAssistant.kdtServer : ") + dir.path() + QStringLiteral(" > server"));
    ScriptedAppliUi ui;
    const kdtest::AppliScope application(dir.path(), ui);
    TKDExceptionHookScope hook(true, dir.filePath(QStringLiteral("quenor.RIP")));
    table.Open();
    table.Edit();
    table.FieldByName(QStringLiteral("URI"))->SetAsString(QStringLiteral("/autre")); // a key field: refused
    QString message;
    try {
        table.Post();
    } catch (const EDatabaseError &e) {
        message = e.Message();
    }
    EXPECT_TRUE(message.contains(QStringLiteral("URI"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\r\ndmAssistant.kdtServer : ") + dir.path() + QStringLiteral(" > server")))
        << message.toStdString();
    table.Cancel();
    ClearLastReport();
}
