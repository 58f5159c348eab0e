// Framework datasets broadcasting their events to the listeners of every
// attached data source.
#include "kordan/app/EKDAppli.h"
#include "kordan/data/kdDB.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

template <class DataSet>
struct BroadcastFixture
{
    Log log;
    DataSet ds;
    TKDDataSource s1, s2;
    TKDDataInfo s1l1, s1l2, s2l1, s2l2;

    BroadcastFixture()
    {
        ds.SetName(QStringLiteral("cds"));
        ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
        ds.CreateDataSet();
        s1.SetDataSet(&ds);
        s2.SetDataSet(&ds);
        s1l1.SetDataSource(&s1);
        s1l2.SetDataSource(&s1);
        s2l1.SetDataSource(&s2);
        s2l2.SetDataSource(&s2);
    }

    // Every listener and the dataset's own handler log the event `code`.
    void watch(int code, TDataSet::TDataSetNotifyEvent TDataSet::*own)
    {
        const std::pair<TKDDataInfo *, const char *> listeners[] = {
            {&s1l1, "S1.L1"}, {&s1l2, "S1.L2"}, {&s2l1, "S2.L1"}, {&s2l2, "S2.L2"}};
        for (auto [info, name] : listeners) {
            auto &handler = const_cast<TKDDataInfo::TDataSetNotifyEvent &>(info->DataSetEvent(code));
            handler = [this, name = std::string(name)](TDataSet *) { log.push_back(name); };
        }
        ds.*own = [this](TDataSet *) { log.push_back("own"); };
    }
};

struct OrderCase
{
    const char *name;
    int code;
    TDataSet::TDataSetNotifyEvent TDataSet::*own;
    bool ownFirst;
};

const OrderCase orderCases[] = {
    {"AfterPost", kdAfterPost, &TDataSet::AfterPost, false},
    {"BeforePost", kdBeforePost, &TDataSet::BeforePost, true},
    {"OnNewRecord", kdOnNewRecord, &TDataSet::OnNewRecord, false},
    {"AfterInsert", kdAfterInsert, &TDataSet::AfterInsert, false},
    {"BeforeInsert", kdBeforeInsert, &TDataSet::BeforeInsert, true},
    {"BeforeScroll", kdBeforeScroll, &TDataSet::BeforeScroll, true},
    {"AfterScroll", kdAfterScroll, &TDataSet::AfterScroll, false},
};

class KDBroadcastOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(KDBroadcastOrder, SourcesAndListenersLastToFirst)
{
    BroadcastFixture<TKDClientDataSet> f;
    f.watch(GetParam().code, GetParam().own);
    f.ds.Append();
    f.ds.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("A"));
    f.ds.Post();
    const Log listeners = {"S2.L2", "S2.L1", "S1.L2", "S1.L1"};
    Log expected = listeners;
    if (GetParam().ownFirst)
        expected.insert(expected.begin(), "own");
    else
        expected.push_back("own");
    EXPECT_EQ(f.log, expected);
}

INSTANTIATE_TEST_SUITE_P(Events, KDBroadcastOrder, ::testing::ValuesIn(orderCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(KDDataSource, MemTableBroadcastsAndCalcFieldsToo)
{
    BroadcastFixture<TKDMemTable> f;
    f.watch(kdAfterDelete, &TDataSet::AfterDelete);
    f.ds.AppendRecord({QStringLiteral("A")});
    f.ds.Delete();
    EXPECT_EQ(f.log, (Log{"S2.L2", "S2.L1", "S1.L2", "S1.L1", "own"}));
}

TEST(KDDataSource, ListenerThatRaisesInBeforePostCancelsThePost)
{
    BroadcastFixture<TKDClientDataSet> f;
    f.s1l1.BeforePost = [](TDataSet *) { throw EDatabaseError(QStringLiteral("refusé")); };
    f.s2l2.BeforePost = [&f](TDataSet *) { f.log.push_back("S2.L2"); };
    f.ds.Append();
    EXPECT_THROW(f.ds.Post(), EDatabaseError);
    EXPECT_EQ(f.ds.State(), dsInsert);
    EXPECT_EQ(f.log, Log{"S2.L2"});
    f.ds.Cancel();
    EXPECT_EQ(f.ds.RecordCount(), 0);
}

TEST(KDDataSource, PlatformDataSetRefusedOnceListenersJoin)
{
    TMemDataSet plain;
    plain.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    plain.CreateDataSet();
    TKDDataSource source;
    source.SetDataSet(&plain); // accepted: no listener yet
    EXPECT_EQ(source.DataSet(), &plain);
    TKDDataInfo info;
    try {
        info.SetDataSource(&source);
        FAIL() << "accepted";
    } catch (const EKDDB &e) {
        EXPECT_EQ(e.Where(), QStringLiteral("TKDDataSource.VerifyDataSetClass"));
        EXPECT_EQ(e.Number(), 10);
        // A fault-report hook installed by another test may end the message with a full stop.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Le type du DataSet doit être TKDClientDataSet ou TKDTable "
                                                          "ou TKDQuery ou TKDStoredProc ou TKDMemTable")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(info.DataSource(), nullptr);
    EXPECT_TRUE(source.Listeners().empty());
    // The custom memory table is not in the list either; setting it back on a source with listeners fails and clears.
    TKDClientDataSet framework;
    framework.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    framework.CreateDataSet();
    source.SetDataSet(&framework);
    info.SetDataSource(&source);
    TKDCustomMemTable custom;
    custom.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    custom.CreateDataSet();
    EXPECT_THROW(source.SetDataSet(&custom), EKDDB);
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_TRUE(framework.DataObject().DataSources().empty());
}

TEST(KDDataSource, UserActionRefusedKeepsTheRow)
{
    BroadcastFixture<TKDClientDataSet> f;
    f.ds.AppendRecord({QStringLiteral("A")});
    f.s1l2.OnUserAction = [](TKDDataSource *s) {
        if (s->LastUserAction() == 2)
            s->SetContinue(false);
    };
    f.s1.UserDelete();
    EXPECT_EQ(f.ds.RecordCount(), 1);
    EXPECT_EQ(f.s1.LastUserAction(), 2);
    f.s1.UserInsert();
    EXPECT_EQ(f.ds.State(), dsInsert);
    f.s1.UserCancel();
    EXPECT_EQ(f.s1.LastUserAction(), 1);
    EXPECT_EQ(f.ds.State(), dsBrowse);
}

TEST(KDDataSource, InNewRecordOnlyWhileTheNewRecordEventRuns)
{
    BroadcastFixture<TKDClientDataSet> f;
    bool seen = false;
    f.s2l1.OnNewRecord = [&](TDataSet *) { seen = f.s1.IsInNewRecord(); };
    f.ds.Append();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(f.s1.IsInNewRecord());
    // Also cleared when the new-record step raises.
    f.ds.Cancel();
    f.ds.OnNewRecord = [](TDataSet *) { throw EDatabaseError(QStringLiteral("non")); };
    EXPECT_THROW(f.ds.Append(), EDatabaseError);
    EXPECT_FALSE(f.s1.IsInNewRecord());
    EXPECT_EQ(f.ds.State(), dsBrowse);
}

TEST(KDDataSource, RelaysReachListenersBeforeTheSourcesOwnEvent)
{
    BroadcastFixture<TKDClientDataSet> f;
    f.s1l1.OnStateChange = [&](TKDDataSource *) { f.log.push_back("L1"); };
    f.s1l2.OnStateChange = [&](TKDDataSource *) { f.log.push_back("L2"); };
    f.s1.OnStateChange = [&](TDataSource *) { f.log.push_back("own"); };
    f.ds.Append();
    EXPECT_EQ(f.log, (Log{"L2", "L1", "own"}));
    EXPECT_EQ(f.s1l1.GetDataSet(), &f.ds);
}

TEST(KDDataSource, DestroyedInEitherOrder)
{
    auto ds = std::make_unique<TKDClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("N"), ftInteger);
    ds->CreateDataSet();
    auto source = std::make_unique<TKDDataSource>();
    auto info = std::make_unique<TKDDataInfo>();
    source->SetDataSet(ds.get());
    info->SetDataSource(source.get());
    ds.reset();
    EXPECT_EQ(source->DataSet(), nullptr);
    EXPECT_EQ(info->GetDataSet(), nullptr);
    source.reset();
    EXPECT_EQ(info->DataSource(), nullptr);
}

} // namespace
