// The framework's query: its events reach the listeners, and a fault raised
// inside one of its cursor calls names the query and its SQL.
#include "kordan/ScriptedAppliUi.h"
#include "kordan/app/ExRsHook.h"
#include "kordan/app/TKDExceptionHookScope.h"
#include "kordan/data/TKDQuery.h"
#include "kordan/app/kdAppli.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"
#include "kordan/FaultReportsFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

QString corpusTables()
{
    return testsupport::corpusDir() + QStringLiteral("/paradox/db");
}

TEST(TKDQuery, ListenersFollowItsEventsAroundItsOwnHandlers)
{
    TKDQuery query;
    QStringList calls;
    query.BeforeOpen = [&](TDataSet *) { calls << QStringLiteral("own BeforeOpen"); };
    query.AfterOpen = [&](TDataSet *) { calls << QStringLiteral("own AfterOpen"); };
    TKDDataSource source;
    source.SetDataSet(&query);
    TKDDataInfo listener;
    listener.BeforeOpen = [&](TDataSet *dataSet) {
        EXPECT_EQ(dataSet, &query);
        calls << QStringLiteral("listener BeforeOpen");
    };
    listener.AfterOpen = [&](TDataSet *) { calls << QStringLiteral("listener AfterOpen"); };
    listener.SetDataSource(&source);

    query.SetDatabaseName(corpusTables());
    query.SQL().SetText(QStringLiteral("SELECT AC, Cities FROM AREACODES WHERE State = :S ORDER BY AC"));
    query.ParamByName(QStringLiteral("S"))->SetAsString(QStringLiteral("NY"));
    query.Open();
    EXPECT_EQ(calls, (QStringList{"own BeforeOpen", "listener BeforeOpen", "listener AfterOpen", "own AfterOpen"}));
    EXPECT_GT(query.RecordCount(), 2);
}

using TKDQueryFaults = kdtest::FaultReportsFixture;

TEST_F(TKDQueryFaults, FaultInsideOpenNamesTheQueryAndItsSql)
{
    TKDQuery query;
    query.SetName(QStringLiteral("kdqListeTVA"));
    query.SetOwnerName(QStringLiteral("ListeCodeTauxTVA"));
    query.SetDatabaseName(corpusTables());
    query.SQL().Add(QStringLiteral("SELECT Code"));
    query.SQL().Add(QStringLiteral("FROM Absente"));
    EXPECT_EQ(query.GetContextDescription(),
              QStringLiteral("ListeCodeTauxTVA.kdqListeTVA : %1 > SELECT Code\r\nFROM Absente").arg(corpusTables()));
    try {
        query.Open();
        FAIL() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Absente")));
        // One line, once: the SQL's own line breaks become blanks; the trace ends the text with a full stop.
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral(".\r\nListeCodeTauxTVA.kdqListeTVA : %1 > SELECT Code FROM Absente.")
                                              .arg(corpusTables())))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(query.Active());
    // The stack is back to empty: popping once more raises.
    EXPECT_THROW(PopContext(), Exception);
}

} // namespace
