// Order of dataset, field, data-source and data-link notifications.
#include "platform/data/TDataLink.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Notifications are written as short texts into one log, so that a test can compare a whole
// sequence at once. EventsFixture opens a two-record dataset, attaches two data sources with one
// logging link each, and hooks the dataset, source and field events to the same log. Each table
// case runs its action on a new fixture, and a database error that escapes the action is added as
// the last entry. The separate tests reuse the fixture but replace single handlers to check
// refusals, retries, cancelled new records and disabled controls.
class LoggingLink : public TDataLink
{
public:
    LoggingLink(std::string name, Log &log) : m_name(std::move(name)), m_log(log) {}

protected:
    void EditingChanged() override { m_log.push_back(m_name + (Editing() ? ":editing" : ":browsing")); }
    void UpdateData() override { m_log.push_back(m_name + ":UpdateData"); }

private:
    std::string m_name;
    Log &m_log;
};

const char *stateName(TDataSetState s)
{
    switch (s) {
    case dsBrowse: return "browse";
    case dsEdit: return "edit";
    case dsInsert: return "insert";
    case dsInactive: return "inactive";
    default: return "other";
    }
}

// The log is declared first because the links hold a reference to it and members are destroyed in
// reverse order, so it outlives the objects that write to it. The handlers capture this, so a
// fixture must not be copied or moved.
struct EventsFixture
{
    Log log;
    TMemDataSet ds;
    TDataSource s1, s2;
    LoggingLink l1{"L1", log}, l2{"L2", log};

    EventsFixture()
    {
        ds.SetName(QStringLiteral("cds"));
        // The last argument makes Code mandatory, which is what FailingPost and the retry test
        // rely on to make a post fail.
        ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 10, true);
        ds.FieldDefs().Add(QStringLiteral("Qte"), ftInteger);
        ds.CreateDataSet();
        ds.AppendRecord({QStringLiteral("A"), 1});
        ds.AppendRecord({QStringLiteral("B"), 2});
        // Puts every test on record A in browse state; the expected scroll events and the value A
        // kept after a refusal depend on it.
        ds.First();

        // The attach order decides the order in the log: swapping these two lines would put S2
        // before S1 in the expected state changes.
        s1.SetDataSet(&ds);
        s2.SetDataSet(&ds);
        l1.SetDataSource(&s1);
        l2.SetDataSource(&s2);
        s1.OnStateChange = [this](TDataSource *s) { log.push_back(std::string("S1:") + stateName(s->State())); };
        s2.OnStateChange = [this](TDataSource *s) { log.push_back(std::string("S2:") + stateName(s->State())); };

        // The event is taken by reference only to assign to it. The stored handler keeps this and
        // the name pointer, so the name must be a string literal or live as long as the fixture.
        const auto on = [this](TDataSet::TDataSetNotifyEvent &event, const char *name) {
            event = [this, name](TDataSet *) { log.push_back(name); };
        };
        on(ds.BeforeInsert, "BeforeInsert");
        on(ds.AfterInsert, "AfterInsert");
        on(ds.BeforeEdit, "BeforeEdit");
        on(ds.AfterEdit, "AfterEdit");
        on(ds.BeforePost, "BeforePost");
        on(ds.AfterPost, "AfterPost");
        on(ds.BeforeCancel, "BeforeCancel");
        on(ds.AfterCancel, "AfterCancel");
        on(ds.BeforeDelete, "BeforeDelete");
        on(ds.AfterDelete, "AfterDelete");
        on(ds.BeforeScroll, "BeforeScroll");
        on(ds.AfterScroll, "AfterScroll");
        on(ds.OnNewRecord, "OnNewRecord");
        // Leaves the action as it was given, so the error goes on to the caller of Post after
        // being logged.
        ds.OnPostError = [this](TDataSet *, EDatabaseError &, TDataAction &) { log.push_back("OnPostError"); };
        TField *code = ds.FieldByName(QStringLiteral("Code"));
        code->OnValidate = [this](TField *f) { log.push_back("Code.OnValidate=" + f->AsString().toStdString()); };
        code->OnChange = [this](TField *f) { log.push_back("Code.OnChange=" + f->AsString().toStdString()); };
    }
};

struct EventCase
{
    const char *name;
    std::function<void(TDataSet &)> action;
    Log expected;
};

// State changes reach S1 then S2 (attach order); each source tells its
// link before firing its own OnStateChange.
const Log toInsert = {"L1:editing", "S1:insert", "L2:editing", "S2:insert"};
const Log toEdit = {"L1:editing", "S1:edit", "L2:editing", "S2:edit"};
const Log toBrowse = {"L1:browsing", "S1:browse", "L2:browsing", "S2:browse"};

// Joins the parts in order, so a case can mix its own events with the shared state-change
// sequences.
Log concat(std::initializer_list<Log> parts)
{
    Log all;
    for (const Log &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Must stay below toInsert, toEdit and toBrowse: globals of one source file are initialised in
// order of definition, and concat copies those logs while this table is built.
const EventCase eventCases[] = {
    {"InsertPost",
     [](TDataSet &ds) {
         // Appending leaves record A, hence the scroll events around the insert. The later Post
         // stays on the new record and logs no scroll.
         ds.Append();
         ds.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("C"));
         ds.Post();
     },
     concat({{"BeforeInsert", "BeforeScroll"}, toInsert, {"OnNewRecord", "AfterInsert", "AfterScroll"},
             {"Code.OnValidate=C", "Code.OnChange=C"},
             {"L1:UpdateData", "L2:UpdateData", "BeforePost"}, toBrowse, {"AfterPost"}})},
    {"EditCancel",
     [](TDataSet &ds) {
         ds.Edit();
         ds.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("Z"));
         // Cancelling an edit stays on the same record, so no scroll is logged, unlike the
         // cancelled insert in FailingPost.
         ds.Cancel();
     },
     concat({{"BeforeEdit"}, toEdit, {"AfterEdit"}, {"Code.OnValidate=Z", "Code.OnChange=Z"},
             {"BeforeCancel"}, toBrowse, {"AfterCancel"}})},
    {"Delete",
     [](TDataSet &ds) { ds.Delete(); },
     {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}},
    {"FailingPost",
     [](TDataSet &ds) {
         ds.Insert();
         try {
             ds.Post();
         } catch (const EDatabaseError &e) {
             // Cancelling before the rethrow puts the cancel events ahead of the error entry, and
             // returns the dataset to the browse state the test checks for every case.
             ds.Cancel();
             throw;
         }
     },
     concat({{"BeforeInsert", "BeforeScroll"}, toInsert, {"OnNewRecord", "AfterInsert", "AfterScroll"},
             {"L1:UpdateData", "L2:UpdateData", "BeforePost", "OnPostError"},
             {"BeforeCancel", "BeforeScroll"}, toBrowse, {"AfterCancel", "AfterScroll"},
             {"error:Le champ 'Code' doit avoir une valeur"}})},
};

class DataSetEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(DataSetEvents, FireInThePlatformsOrder)
{
    EventsFixture f;
    // Drops anything logged while the fixture was being set up, so the comparison covers the
    // action alone.
    f.log.clear();
    try {
        GetParam().action(f.ds);
    } catch (const EDatabaseError &e) {
        f.log.push_back("error:" + e.Message().toStdString());
    }
    EXPECT_EQ(f.log, GetParam().expected);
    EXPECT_EQ(f.ds.State(), dsBrowse);
}

INSTANTIATE_TEST_SUITE_P(Sequences, DataSetEvents, ::testing::ValuesIn(eventCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DataSetEvents, ValidateSeesTheNewValueAndARefusalKeepsTheOld)
{
    EventsFixture f;
    TField *code = f.ds.FieldByName(QStringLiteral("Code"));
    // Replaces the fixture's logging handler. It reads the proposed value through the field
    // itself, and throwing from here makes the field return to its old value.
    code->OnValidate = [](TField *field) {
        if (field->AsString() == QStringLiteral("BAD"))
            throw EDatabaseError(QStringLiteral("refusé"));
    };
    f.ds.Edit();
    EXPECT_THROW(code->SetAsString(QStringLiteral("BAD")), EDatabaseError);
    EXPECT_EQ(code->AsString(), QStringLiteral("A"));
    // No new Edit is needed: a refused value leaves the dataset in edit state.
    code->SetAsString(QStringLiteral("OK"));
    EXPECT_EQ(code->AsString(), QStringLiteral("OK"));
    f.ds.Post();
    EXPECT_EQ(code->AsString(), QStringLiteral("OK"));
}

TEST(DataSetEvents, ErrorHandlerRetriesOrAborts)
{
    EventsFixture f;
    TField *code = f.ds.FieldByName(QStringLiteral("Code"));
    // Retry: the handler fills the missing value, the second attempt passes.
    f.ds.OnPostError = [code](TDataSet *, EDatabaseError &, TDataAction &action) {
        // The dataset is still inserting while the handler runs, so the field can be written here
        // before the action asks for another attempt.
        code->SetAsString(QStringLiteral("R"));
        action = daRetry;
    };
    f.ds.Append();
    f.ds.Post();
    // The two records of the fixture plus the one saved by the retry.
    EXPECT_EQ(f.ds.RecordCount(), 3);
    // Abort: the silent abort replaces the error, the record stays in insert.
    f.ds.OnPostError = [](TDataSet *, EDatabaseError &, TDataAction &action) { action = daAbort; };
    f.ds.Append();
    // The handler's choice changes the exception type: the caller gets EAbort in place of the
    // EDatabaseError for the missing Code.
    EXPECT_THROW(f.ds.Post(), EAbort);
    EXPECT_EQ(f.ds.State(), dsInsert);
    f.ds.Cancel();
}

TEST(DataSetEvents, NewRecordValuesAloneAreNotPostedByBrowseMode)
{
    EventsFixture f;
    f.ds.OnNewRecord = [](TDataSet *ds) { ds->FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("N")); };
    f.ds.Append();
    // A value written inside OnNewRecord counts as a default, so Modified stays false and the row
    // is dropped below, leaving the two original records.
    EXPECT_FALSE(f.ds.Modified());
    f.ds.CheckBrowseMode(); // nothing typed: the platform cancels
    EXPECT_EQ(f.ds.RecordCount(), 2);
}

TEST(DataSetEvents, DisabledControlsHearOneChangeWhenEnabled)
{
    EventsFixture f;
    int changes = 0;
    f.s1.OnDataChange = [&changes](TDataSource *, TField *) { ++changes; };
    f.ds.DisableControls();
    // Goes to B, back to A and to B again. These three moves stay silent and are reported as one
    // change on enabling.
    f.ds.Next();
    f.ds.Prior();
    f.ds.Last();
    EXPECT_TRUE(f.ds.ControlsDisabled());
    EXPECT_EQ(changes, 0);
    f.ds.EnableControls();
    EXPECT_EQ(changes, 1);
}

} // namespace
