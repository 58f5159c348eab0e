// The in-memory dataset: indexes, key searches, ranges, clones, navigation,
// bookmarks, filters, calculated and lookup fields.
#include "platform/data/TField.h"
#include "platform/data/TIntegerField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/data/TStringField.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>

namespace {

// Rows: (TypeTVA, Code, Taux) in load order.
struct Row
{
    const char *type;
    const char *code;
    double taux;
};
const Row rows[] = {
    {"ve", "T2", 5.5}, {"ac", "N1", 20.0}, {"ve", "n1", 20.0}, {"ve", "R", 10.0}, {"ac", "T2", 5.5}, {"ve", "Z", 0.0},
};

std::unique_ptr<TMemDataSet> makeTable()
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->SetName(QStringLiteral("cdsCorresp"));
    ds->FieldDefs().Add(QStringLiteral("TypeTVA"), ftString, 2);
    ds->FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
    ds->FieldDefs().Add(QStringLiteral("Taux"), ftFloat);
    ds->IndexDefs().Add(QStringLiteral("I_Main"), QStringLiteral("TypeTVA;Code"));
    ds->IndexDefs().Add(QStringLiteral("I_CodeCI"), QStringLiteral("Code"), ixCaseInsensitive);
    ds->IndexDefs().Add(QStringLiteral("I_TauxDesc"), QStringLiteral("Taux;Code")).SetDescFields(QStringLiteral("Taux"));
    ds->CreateDataSet();
    for (const Row &r : rows)
        ds->AppendRecord({QString::fromLatin1(r.type), QString::fromLatin1(r.code), r.taux});
    ds->First();
    return ds;
}

QStringList column(TDataSet &ds, const char *field)
{
    QStringList values;
    const TBookmark mark = ds.GetBookmark();
    ds.First();
    while (!ds.Eof()) {
        values << ds.FieldByName(QString::fromLatin1(field))->AsString();
        ds.Next();
    }
    ds.GotoBookmark(mark);
    return values;
}

QStringList keys(TDataSet &ds)
{
    QStringList values;
    ds.First();
    while (!ds.Eof()) {
        values << ds.FieldByName(QStringLiteral("TypeTVA"))->AsString() + QLatin1Char('/')
                      + ds.FieldByName(QStringLiteral("Code"))->AsString();
        ds.Next();
    }
    return values;
}

struct IndexCase
{
    const char *index;
    QStringList expected;
};

class MemIndexes : public ::testing::TestWithParam<IndexCase> {};

TEST_P(MemIndexes, OrderTheRows)
{
    auto ds = makeTable();
    ds->SetIndexName(QString::fromLatin1(GetParam().index));
    EXPECT_EQ(keys(*ds), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, MemIndexes,
    ::testing::Values(
        IndexCase{"", {"ve/T2", "ac/N1", "ve/n1", "ve/R", "ac/T2", "ve/Z"}},
        // Case-sensitive: upper case sorts before lower case.
        IndexCase{"I_Main", {"ac/N1", "ac/T2", "ve/R", "ve/T2", "ve/Z", "ve/n1"}},
        // Equal keys keep their load order.
        IndexCase{"I_CodeCI", {"ac/N1", "ve/n1", "ve/R", "ve/T2", "ac/T2", "ve/Z"}},
        // Same rate and code: the row loaded first comes first.
        IndexCase{"I_TauxDesc", {"ac/N1", "ve/n1", "ve/R", "ve/T2", "ac/T2", "ve/Z"}}),
    [](const auto &info) { return info.param.index[0] ? std::string(info.param.index) : std::string("Natural"); });

TEST(MemDataSet, IndexStaysSortedThroughInsertEditAndDelete)
{
    auto ds = makeTable();
    ds->SetIndexFieldNames(QStringLiteral("Code"));
    ds->AppendRecord({QStringLiteral("ve"), QStringLiteral("A"), 1.0});
    ASSERT_TRUE(ds->Locate(QStringLiteral("Code"), QStringLiteral("Z")));
    ds->Edit();
    ds->FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("B"));
    ds->Post();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("B"));
    EXPECT_EQ(ds->RecNo(), 2);
    ASSERT_TRUE(ds->Locate(QStringLiteral("Code"), QStringLiteral("R")));
    ds->Delete();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("T2"));
    EXPECT_EQ(column(*ds, "Code"), (QStringList{"A", "B", "N1", "T2", "T2", "n1"}));
}

TEST(MemDataSet, FindKeyAndFindNearest)
{
    auto ds = makeTable();
    ds->SetIndexName(QStringLiteral("I_Main"));
    EXPECT_TRUE(ds->FindKey({QStringLiteral("ve"), QStringLiteral("R")}));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Taux"))->AsFloat(), 10.0);
    // A partial key matches on its fields only: first "ve" row.
    EXPECT_TRUE(ds->FindKey({QStringLiteral("ve")}));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("R"));
    const TBookmark before = ds->GetBookmark();
    EXPECT_FALSE(ds->FindKey({QStringLiteral("ve"), QStringLiteral("Q")}));
    EXPECT_EQ(ds->GetBookmark(), before) << "a failed search does not move";
    ds->FindNearest({QStringLiteral("ve"), QStringLiteral("S")});
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("T2"));
    ds->FindNearest({QStringLiteral("zz")});
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("n1")) << "past the end: last row";
    // SetKey / GotoKey, as code fills the key fields itself.
    ds->SetKey();
    ds->FieldByName(QStringLiteral("TypeTVA"))->SetAsString(QStringLiteral("ac"));
    ds->FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("T2"));
    EXPECT_TRUE(ds->GotoKey());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Taux"))->AsFloat(), 5.5);
}

// FindKey writes the same key whether it takes the values as given (nothing
// listens) or goes through SetKey and the fields (an OnChange handler),
// also once the index changed and the former key fields are no longer keys.
TEST(MemDataSet, FindKeyWritesTheSameKeyAsGivenOrThroughTheFields)
{
    auto quiet = makeTable();
    auto told = makeTable();
    int changes = 0;
    for (const char *name : {"TypeTVA", "Code", "Taux"})
        told->FieldByName(QString::fromLatin1(name))->OnChange = [&changes](TField *) { ++changes; };
    const auto rowOf = [](TMemDataSet &ds) {
        return (ds.FieldByName(QStringLiteral("TypeTVA"))->AsString() + QLatin1Char('/')
                + ds.FieldByName(QStringLiteral("Code"))->AsString() + QLatin1Char('@') + QString::number(ds.RecNo()))
            .toStdString();
    };
    const auto keyHeld = [](TMemDataSet &ds) {
        ds.EditKey();
        QString held;
        for (const char *name : {"TypeTVA", "Code", "Taux"}) {
            const Variant value = ds.FieldByName(QString::fromLatin1(name))->AsVariant();
            held += QLatin1Char('/') + value.typeName() + QLatin1Char(':') + VarToStr(value);
        }
        ds.Cancel();
        return held.toStdString();
    };
    struct Case
    {
        const char *index;
        std::vector<Variant> key;
        bool found;
    };
    const Case cases[] = {
        {"I_Main", {Variant("ve"), Variant("R")}, true},
        {"I_Main", {Variant("ve")}, true},
        {"I_Main", {Variant("ve"), Variant("T2 et plus")}, false}, // cut to the field's size
        {"I_Main", {Variant("ac"), Variant("R")}, false},
        {"I_TauxDesc", {Variant(20.0)}, true},                     // TypeTVA and Code left blank
        {"I_TauxDesc", {Variant(5.5), Variant("T2")}, true},
        {"I_CodeCI", {Variant("N1")}, true},
        {"I_Main", {Variant("ac"), Variant("N1")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.index) + " " + VarToStr(c.key.front()).toStdString());
        for (TMemDataSet *ds : {quiet.get(), told.get()})
            if (ds->IndexName() != QLatin1String(c.index))
                ds->SetIndexName(QString::fromLatin1(c.index));
        EXPECT_EQ(told->FindKey(c.key), c.found);
        EXPECT_EQ(quiet->FindKey(c.key), c.found);
        EXPECT_EQ(rowOf(*quiet), rowOf(*told));
        EXPECT_EQ(keyHeld(*quiet), keyHeld(*told));
        EXPECT_EQ(quiet->State(), dsBrowse);
    }
    EXPECT_GT(changes, 0);
    // Two searches in a row across a change of index: the first one's key
    // fields are blank in the second one's key, as SetKey leaves them.
    for (TMemDataSet *ds : {quiet.get(), told.get()}) {
        ds->SetIndexName(QStringLiteral("I_Main"));
        ASSERT_TRUE(ds->FindKey({Variant("ac"), Variant("N1")}));
        ds->SetIndexName(QStringLiteral("I_TauxDesc"));
        ASSERT_TRUE(ds->FindKey({Variant(20.0)}));
    }
    EXPECT_EQ(keyHeld(*quiet), keyHeld(*told));
}

// Integer keys: within the field's ranges a search writes the key as
// given; beyond them, or in another type, through the field, which checks
// and converts it as a key typed in would be.
TEST(MemDataSet, FindKeyOnIntegerFieldsMatchesTheKeyTypedThroughTheFields)
{
    const auto make = [](bool told) {
        auto ds = std::make_unique<TMemDataSet>();
        ds->FieldDefs().Add(QStringLiteral("Ligne"), ftInteger);
        ds->FieldDefs().Add(QStringLiteral("Qte"), ftSmallint);
        ds->IndexDefs().Add(QStringLiteral("I_Key"), QStringLiteral("Ligne;Qte"));
        ds->CreateDataSet();
        for (const int i : {-5, 0, 7, 100000})
            ds->AppendRecord({i, i % 1000});
        ds->SetIndexName(QStringLiteral("I_Key"));
        if (told)
            ds->FieldByName(QStringLiteral("Ligne"))->OnChange = [](TField *) {};
        return ds;
    };
    auto quiet = make(false);
    auto told = make(true);
    const auto outcome = [](TMemDataSet &ds, const std::vector<Variant> &key) {
        try {
            if (!ds.FindKey(key))
                return std::string("absent");
            return ("found " + ds.FieldByName(QStringLiteral("Ligne"))->AsString()).toStdString();
        } catch (const Exception &e) {
            if (ds.State() == dsSetKey)
                ds.Cancel();
            return std::string("raised ") + e.ClassName() + " " + e.Message().toStdString();
        }
    };
    const std::vector<Variant> keys[] = {
        {Variant(7), Variant(7)},
        {Variant(100000)},
        {Variant(-5), Variant(-5)},
        {Variant(8)},
        {Variant(7.0), Variant(7)},                   // a float key is converted
        {Variant(std::int64_t(1) << 40)},             // beyond a 32-bit integer
        {Variant(0), Variant(40000)},                 // beyond a smallint
        {Variant(QStringLiteral("7")), Variant(7)},   // text converted
    };
    for (const std::vector<Variant> &key : keys) {
        SCOPED_TRACE(VarToStr(key.front()).toStdString());
        EXPECT_EQ(outcome(*quiet, key), outcome(*told, key));
        EXPECT_EQ(quiet->State(), told->State());
    }
    EXPECT_EQ(outcome(*quiet, {Variant(100000)}), "found 100000");

    // Bounds set on the field hold for a key as they do for a value.
    for (TMemDataSet *ds : {quiet.get(), told.get()})
        static_cast<TIntegerField *>(ds->FieldByName(QStringLiteral("Ligne")))->SetMaxValue(50);
    EXPECT_EQ(outcome(*quiet, {Variant(100000)}), outcome(*told, {Variant(100000)}));
    EXPECT_NE(outcome(*quiet, {Variant(100000)}), "found 100000");
}

TEST(MemDataSet, CaseInsensitiveIndexFindsEitherCase)
{
    auto ds = makeTable();
    ds->SetIndexName(QStringLiteral("I_CodeCI"));
    EXPECT_TRUE(ds->FindKey({QStringLiteral("n1")}));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("TypeTVA"))->AsString(), QStringLiteral("ac"));
}

TEST(MemDataSet, UniqueIndexRefusesADuplicateAndKeepsTheRow)
{
    auto ds = makeTable();
    ds->IndexDefs().Add(QStringLiteral("I_Unique"), QStringLiteral("TypeTVA;Code"), ixUnique);
    ds->SetIndexName(QStringLiteral("I_Unique"));
    ds->Append();
    ds->FieldByName(QStringLiteral("TypeTVA"))->SetAsString(QStringLiteral("ve"));
    ds->FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("R"));
    EXPECT_THROW(ds->Post(), EDatabaseError);
    EXPECT_EQ(ds->State(), dsInsert);
    ds->Cancel();
    EXPECT_EQ(ds->RecordCount(), 6);
    // An edit that collides leaves the stored row as it was.
    ASSERT_TRUE(ds->FindKey({QStringLiteral("ve"), QStringLiteral("Z")}));
    ds->Edit();
    ds->FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("R"));
    EXPECT_THROW(ds->Post(), EDatabaseError);
    ds->Cancel();
    EXPECT_TRUE(ds->FindKey({QStringLiteral("ve"), QStringLiteral("Z")}));
    EXPECT_TRUE(ds->FindKey({QStringLiteral("ve"), QStringLiteral("R")}));
}

TEST(MemDataSet, RangeNarrowsWidensAndFollowsPosts)
{
    auto ds = makeTable();
    ds->SetIndexName(QStringLiteral("I_Main"));
    ds->SetRange({QStringLiteral("ve")}, {QStringLiteral("ve")});
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(column(*ds, "Code"), (QStringList{"R", "T2", "Z", "n1"}));
    ds->SetRange({QStringLiteral("ve"), QStringLiteral("S")}, {QStringLiteral("ve"), QStringLiteral("Z")});
    EXPECT_EQ(column(*ds, "Code"), (QStringList{"T2", "Z"}));
    EXPECT_EQ(ds->RecNo(), 1);
    ds->SetRange({QStringLiteral("ac")}, {QStringLiteral("ve")});
    EXPECT_EQ(ds->RecordCount(), 6);
    ds->SetRange({QStringLiteral("ac")}, {QStringLiteral("ac")});
    EXPECT_EQ(ds->RecordCount(), 2);
    // A row posted outside the range is stored but not seen.
    ds->AppendRecord({QStringLiteral("ve"), QStringLiteral("X"), 2.1});
    EXPECT_EQ(ds->RecordCount(), 2);
    ds->AppendRecord({QStringLiteral("ac"), QStringLiteral("X"), 2.1});
    EXPECT_EQ(ds->RecordCount(), 3);
    ds->CancelRange();
    EXPECT_EQ(ds->RecordCount(), 8);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("X")) << "stays on its row";
    // An empty range.
    ds->SetRange({QStringLiteral("b")}, {QStringLiteral("c")});
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_TRUE(ds->Bof() && ds->Eof());
}

// A range is the same whether its keys are written as given or through
// the key states: a listener on a key field, a value the field converts
// (a number for a text) or one longer than the field each take the
// general path, which tells the listener of every assignment.
TEST(MemDataSet, ARangeGivesTheSameRowsByEitherPath)
{
    struct Cas
    {
        const char *nom;
        std::vector<Variant> debut, fin;
        QStringList codes;
    };
    const std::vector<Cas> cas = {
        {"two fields", {QStringLiteral("ve"), QStringLiteral("S")}, {QStringLiteral("ve"), QStringLiteral("Z")}, {"T2", "Z"}},
        {"one field", {QStringLiteral("ac")}, {QStringLiteral("ac")}, {"N1", "T2"}},
        {"a null start", {QStringLiteral("ve"), Variant::Null()}, {QStringLiteral("ve"), QStringLiteral("S")}, {"R"}},
        {"a number for a text", {QStringLiteral("ve"), 1}, {QStringLiteral("ve"), QStringLiteral("S")}, {"R"}},
        {"longer than the field", {QStringLiteral("ve"), QStringLiteral("T2")}, {QStringLiteral("ve"), QStringLiteral("T2xxxx")}, {"T2"}},
    };
    for (const Cas &c : cas) {
        for (const bool ecoute : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (ecoute ? ", listened to" : ""));
            auto ds = makeTable();
            ds->SetIndexName(QStringLiteral("I_Main"));
            int changements = 0;
            if (ecoute)
                ds->FieldByName(QStringLiteral("Code"))->OnChange = [&changements](TField *) { ++changements; };
            ds->SetRange(c.debut, c.fin);
            EXPECT_EQ(column(*ds, "Code"), c.codes);
            EXPECT_EQ(ds->State(), dsBrowse);
            const int assignations = int(c.debut.size() > 1) + int(c.fin.size() > 1);
            EXPECT_EQ(changements, ecoute ? assignations : 0);
        }
    }
}

// A post writes the fields the edit assigned and no other: what another
// cursor wrote meanwhile to the rest of the row stays. A row stays in place
// in a range while its keys stay, and leaves it when one changes.
TEST(MemDataSet, AnEditWritesTheFieldsItAssignedAndMovesTheRowOnlyForAKey)
{
    auto ds = makeTable();
    ds->SetIndexName(QStringLiteral("I_Main"));
    ds->SetRange({QStringLiteral("ve")}, {QStringLiteral("ve")});
    int seen = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ds->Edit();
        ds->FieldByName(QStringLiteral("Taux"))->SetAsFloat(30.0 + seen++);
        ds->Post();
    }
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(ds->RecordCount(), 4);
    EXPECT_EQ(column(*ds, "Taux"), (QStringList{"30", "31", "32", "33"}));

    ASSERT_TRUE(ds->FindKey({QStringLiteral("ve"), QStringLiteral("T2")}));
    TMemDataSet other;
    other.CloneCursor(ds.get(), true);
    ASSERT_TRUE(other.Locate(QStringLiteral("TypeTVA;Code"), {QStringLiteral("ve"), QStringLiteral("T2")}));
    other.Edit();
    other.FieldByName(QStringLiteral("Taux"))->SetAsFloat(7.0);
    other.Post();
    // ds still holds Taux 31 for the row; its edit changes a key only.
    ds->Edit();
    ds->FieldByName(QStringLiteral("TypeTVA"))->SetAsString(QStringLiteral("ac"));
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(column(*ds, "Code"), (QStringList{"R", "Z", "n1"}));
    ds->CancelRange();
    ASSERT_TRUE(ds->FindKey({QStringLiteral("ac"), QStringLiteral("T2")}));
    EXPECT_EQ(keys(*ds), (QStringList{"ac/N1", "ac/T2", "ac/T2", "ve/R", "ve/Z", "ve/n1"}));
    ASSERT_TRUE(other.Locate(QStringLiteral("Taux"), 7.0));
    EXPECT_EQ(other.FieldByName(QStringLiteral("TypeTVA"))->AsString(), QStringLiteral("ac"));
}

TEST(MemDataSet, CloneSeesPostsThroughTheOtherCursor)
{
    auto ds = makeTable();
    ds->SetIndexName(QStringLiteral("I_Main"));
    ds->SetRange({QStringLiteral("ve")}, {QStringLiteral("ve")});
    TMemDataSet clone;
    clone.CloneCursor(ds.get(), false);
    EXPECT_EQ(clone.IndexName(), QStringLiteral("I_Main"));
    EXPECT_EQ(clone.RecordCount(), 4) << "takes the source's range";

    TMemDataSet reset;
    reset.CloneCursor(ds.get(), true);
    EXPECT_EQ(reset.RecordCount(), 6);
    EXPECT_EQ(reset.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("T2")) << "natural order";

    reset.AppendRecord({QStringLiteral("ve"), QStringLiteral("A"), 3.0});
    ds->First();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("A"));
    EXPECT_EQ(ds->RecordCount(), 5);
    ds->Edit();
    ds->FieldByName(QStringLiteral("Taux"))->SetAsFloat(4.0);
    ds->Post();
    ASSERT_TRUE(reset.Locate(QStringLiteral("Code"), QStringLiteral("A")));
    EXPECT_EQ(reset.FieldByName(QStringLiteral("Taux"))->AsFloat(), 4.0);
    // A row deleted under another cursor: that cursor moves on at its next read.
    reset.Delete();
    clone.Refresh();
    EXPECT_FALSE(clone.Locate(QStringLiteral("Code"), QStringLiteral("A")));
    // The rows live while a clone is open.
    ds->Close();
    EXPECT_EQ(clone.RecordCount(), 4);
}

TEST(MemDataSet, InsertGoesBeforeTheCurrentRowAndAppendAtTheEnd)
{
    auto ds = makeTable();
    ds->MoveBy(2);
    EXPECT_EQ(ds->RecNo(), 3);
    ds->InsertRecord({QStringLiteral("ve"), QStringLiteral("I"), 1.0});
    EXPECT_EQ(ds->RecNo(), 3);
    ds->First();
    ds->InsertRecord({QStringLiteral("ve"), QStringLiteral("F"), 1.0});
    EXPECT_EQ(column(*ds, "Code"), (QStringList{"F", "T2", "N1", "I", "n1", "R", "T2", "Z"}));
}

TEST(MemDataSet, NavigationEdges)
{
    auto ds = makeTable();
    EXPECT_TRUE(ds->Bof());
    EXPECT_EQ(ds->MoveBy(-1), 0);
    EXPECT_TRUE(ds->Bof());
    EXPECT_EQ(ds->MoveBy(100), 5);
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 6);
    EXPECT_EQ(ds->MoveBy(-3), -3);
    EXPECT_EQ(ds->RecNo(), 3);
    ds->SetRecNo(5);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("T2"));
    ds->Last();
    EXPECT_TRUE(ds->Eof());
    ds->Delete();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("T2")) << "deleting the last row moves back";
    ds->EmptyDataSet();
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_EQ(ds->RecordCount(), 0);
    EXPECT_THROW(ds->Delete(), EDatabaseError);
}

TEST(MemDataSet, Bookmarks)
{
    auto ds = makeTable();
    ds->MoveBy(3);
    const TBookmark r = ds->GetBookmark();
    ds->First();
    const TBookmark first = ds->GetBookmark();
    EXPECT_TRUE(ds->BookmarkValid(r));
    EXPECT_LT(ds->CompareBookmarks(first, r), 0);
    EXPECT_GT(ds->CompareBookmarks(r, first), 0);
    EXPECT_EQ(ds->CompareBookmarks(r, r), 0);
    ds->GotoBookmark(r);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("R"));
    ds->Delete();
    EXPECT_FALSE(ds->BookmarkValid(r));
    EXPECT_THROW(ds->GotoBookmark(r), EDatabaseError);
    ds->Append();
    EXPECT_TRUE(ds->GetBookmark().isEmpty()) << "no bookmark for a row not yet posted";
    ds->Cancel();
}

struct LocateCase
{
    const char *fields;
    std::vector<Variant> values;
    TLocateOptions options;
    bool found;
    const char *code;
};

class MemLocate : public ::testing::TestWithParam<LocateCase> {};

TEST_P(MemLocate, FindsTheFirstMatchingRow)
{
    auto ds = makeTable();
    const LocateCase &c = GetParam();
    ds->Last();
    EXPECT_EQ(ds->Locate(QString::fromLatin1(c.fields), c.values, c.options), c.found);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QString::fromLatin1(c.code));
}

INSTANTIATE_TEST_SUITE_P(
    Options, MemLocate,
    ::testing::Values(LocateCase{"Code", {QStringLiteral("n1")}, {}, true, "n1"},
                      LocateCase{"Code", {QStringLiteral("N1")}, {}, true, "N1"},
                      LocateCase{"code", {QStringLiteral("n1")}, loCaseInsensitive, true, "N1"},
                      LocateCase{"Code", {QStringLiteral("t")}, loPartialKey, false, "Z"},
                      LocateCase{"Code", {QStringLiteral("t")}, loPartialKey | loCaseInsensitive, true, "T2"},
                      LocateCase{"TypeTVA;Taux", {QStringLiteral("ac"), 5.5}, {}, true, "T2"},
                      LocateCase{"Taux", {20}, {}, true, "N1"},
                      LocateCase{"Taux", {Variant::Null()}, {}, false, "Z"}));

TEST(MemDataSet, LookupDoesNotMove)
{
    auto ds = makeTable();
    ds->MoveBy(1);
    EXPECT_EQ(ds->Lookup(QStringLiteral("TypeTVA;Code"), {QStringLiteral("ve"), QStringLiteral("R")}, QStringLiteral("Taux")).toDouble(), 10.0);
    EXPECT_TRUE(ds->Lookup(QStringLiteral("Code"), QStringLiteral("none"), QStringLiteral("Taux")).isNull());
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("N1"));
    ds->Next();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("n1"));
}

struct FilterCase
{
    const char *filter;
    TFilterOptions options;
    QStringList codes;
};

class MemFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(MemFilter, ShowsOnlyAcceptedRows)
{
    auto ds = makeTable();
    ds->SetFilterOptions(GetParam().options);
    ds->SetFilter(QString::fromLatin1(GetParam().filter));
    ds->SetFiltered(true);
    EXPECT_EQ(column(*ds, "Code"), GetParam().codes);
    EXPECT_EQ(ds->RecordCount(), GetParam().codes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MemFilter,
    ::testing::Values(FilterCase{"TypeTVA = 'ac'", {}, {"N1", "T2"}},
                      FilterCase{"Taux >= 10 and not (TypeTVA = 'ac')", {}, {"n1", "R"}},
                      FilterCase{"Code = 'n*'", {}, {"n1"}},
                      FilterCase{"Code = 'n*'", foCaseInsensitive, {"N1", "n1"}},
                      FilterCase{"Code = 'n*'", foNoPartialCompare, {}},
                      FilterCase{"[Taux] < 1 or Code = 'R'", {}, {"R", "Z"}}));

TEST(MemDataSet, FilterEventAndBadFilterText)
{
    auto ds = makeTable();
    ds->SetOnFilterRecord([](TDataSet *d, bool &accept) { accept = d->FieldByName(QStringLiteral("Taux"))->AsFloat() == 5.5; });
    ds->SetFiltered(true);
    EXPECT_EQ(ds->RecordCount(), 2);
    ds->MoveBy(1);
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_THROW(ds->SetFilter(QStringLiteral("Code = ")), EDatabaseError);
}

TEST(MemDataSet, CalculatedAndLookupFields)
{
    auto codes = makeTable();
    TMemDataSet ds;
    ds.CreateField<TStringField>(QStringLiteral("Code"), fkData, 5);
    TField *libelle = ds.CreateField<TStringField>(QStringLiteral("Double"), fkCalculated, 10);
    TField *taux = ds.CreateField<TStringField>(QStringLiteral("TauxCode"), fkLookup, 10);
    taux->SetLookupDataSet(codes.get());
    taux->SetKeyFields(QStringLiteral("Code"));
    taux->SetLookupKeyFields(QStringLiteral("Code"));
    taux->SetLookupResultField(QStringLiteral("Taux"));
    ds.OnCalcFields = [libelle](TDataSet *d) {
        libelle->SetAsString(d->FieldByName(QStringLiteral("Code"))->AsString().repeated(2));
    };
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("R")});
    EXPECT_EQ(libelle->AsString(), QStringLiteral("RR"));
    EXPECT_EQ(taux->AsString(), QStringLiteral("10"));
    ds.Edit();
    ds.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("Z"));
    EXPECT_EQ(libelle->AsString(), QStringLiteral("ZZ")) << "recomputed as the record changes";
    EXPECT_EQ(taux->AsString(), QStringLiteral("0"));
    ds.Post();
}

TEST(MemDataSet, ClosingLetsGoOfTheRows)
{
    auto ds = makeTable();
    ds->Close();
    try {
        ds->Open();
        FAIL() << "opened without rows";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("cdsCorresp: Fournisseur de données ou paquet de données manquant"));
    }
    ds->CreateDataSet();
    EXPECT_TRUE(ds->IsEmpty());
}

} // namespace

namespace {

// Many inserts at one place use up the room between natural-order numbers;
// the store renumbers and the order holds.
TEST(MemDataSet, RepeatedInsertsBeforeOneRowKeepTheNaturalOrder)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    ds.CreateDataSet();
    ds.AppendRecord({1000});
    ds.AppendRecord({2000});
    ds.Last();
    for (int i = 1; i <= 60; ++i) {
        ds.InsertRecord({1000 + i});
        ds.Next(); // back on 2000: the next insert goes just before it
    }
    ds.First();
    int previous = 0;
    int count = 0;
    while (!ds.Eof()) {
        const int n = ds.FieldByName(QStringLiteral("N"))->AsInteger();
        EXPECT_GT(n, previous);
        previous = n;
        ++count;
        ds.Next();
    }
    EXPECT_EQ(count, 62);
}

} // namespace

namespace {

// Characters past Latin-1 end the index's short key summary; the full
// comparison must still order them by code unit.
TEST(MemDataSet, IndexOrdersCharactersBeyondLatin1)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("S"), ftString, 10);
    ds.CreateDataSet();
    for (const QString &s : {QStringLiteral("€b"), QStringLiteral("ÿ"), QStringLiteral("€a"), QStringLiteral("Āx"),
                             QStringLiteral("zz"), QStringLiteral("ABCDEFGHJ"), QStringLiteral("ABCDEFGHI")})
        ds.AppendRecord({s});
    ds.SetIndexFieldNames(QStringLiteral("S"));
    EXPECT_EQ(column(ds, "S"), (QStringList{QStringLiteral("ABCDEFGHI"), QStringLiteral("ABCDEFGHJ"), QStringLiteral("zz"),
                                            QStringLiteral("ÿ"), QStringLiteral("Āx"), QStringLiteral("€a"),
                                            QStringLiteral("€b")}));
    EXPECT_TRUE(ds.FindKey({QStringLiteral("€a")}));
    EXPECT_EQ(ds.RecNo(), 6);
}

} // namespace

// A field read is what the row held when the cursor reached it, whatever
// another cursor did to the row before the field was first read: short
// texts, numbers, dates and long texts alike, and also once the row is
// deleted and its place taken by a new one.
TEST(MemDataSet, AFieldReadLaterShowsTheRowAsTheCursorReachedIt)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
    ds.FieldDefs().Add(QStringLiteral("Libelle"), ftString, 60);
    ds.FieldDefs().Add(QStringLiteral("Taux"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("Jour"), ftDate);
    ds.FieldDefs().Add(QStringLiteral("Actif"), ftBoolean);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("A"), QStringLiteral("Premier libellé"), 1.5, Variant::fromDateTime(46000), true});
    ds.First();

    TMemDataSet other;
    other.CloneCursor(&ds, true);
    other.First();
    other.Edit();
    other.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("B"));
    other.FieldByName(QStringLiteral("Libelle"))->SetAsString(QStringLiteral("Autre"));
    other.FieldByName(QStringLiteral("Taux"))->SetAsFloat(2.5);
    other.FieldByName(QStringLiteral("Jour"))->Clear();
    other.FieldByName(QStringLiteral("Actif"))->SetAsBoolean(false);
    other.Post();

    const auto expectFirstRow = [&ds](const char *when) {
        EXPECT_EQ(ds.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("A")) << when;
        EXPECT_EQ(ds.FieldByName(QStringLiteral("Libelle"))->AsString(), QStringLiteral("Premier libellé")) << when;
        EXPECT_EQ(ds.FieldByName(QStringLiteral("Taux"))->AsFloat(), 1.5) << when;
        EXPECT_EQ(ds.FieldByName(QStringLiteral("Jour"))->AsVariant().type(), VarType::Date) << when;
        EXPECT_EQ(ds.FieldByName(QStringLiteral("Jour"))->AsDateTime(), 46000) << when;
        EXPECT_TRUE(ds.FieldByName(QStringLiteral("Actif"))->AsBoolean()) << when;
    };
    expectFirstRow("after an edit through another cursor");

    other.Delete();
    other.AppendRecord({QStringLiteral("C"), QStringLiteral("Nouveau"), 3.5, Variant::fromDateTime(1), false});
    expectFirstRow("after the row was deleted and its place reused");

    ds.Refresh();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("C"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Libelle"))->AsString(), QStringLiteral("Nouveau"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Taux"))->AsFloat(), 3.5);
}

// Numbers, money and dates are read straight from a row's bytes while the
// field is still to be decoded: each reading gives what it gives once the
// field's variant is made (or raises the same error), Nulls and extremes included.
TEST(MemDataSet, NumbersReadFromTheRowAgreeWithTheirVariants)
{
    TMemDataSet ds;
    const TFieldType types[] = {ftFloat, ftCurrency, ftDate, ftTime, ftDateTime, ftInteger, ftSmallint, ftAutoInc, ftBoolean};
    for (const TFieldType type : types)
        ds.FieldDefs().Add(QStringLiteral("F%1").arg(int(type)), type);
    ds.CreateDataSet();
    const std::vector<std::vector<Variant>> rows = {
        {Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(),
         Variant::Null(), Variant::Null(), Variant::Null()},
        {1.5, 12.3456, Variant::fromDateTime(46000), Variant::fromDateTime(0.75), Variant::fromDateTime(46000.5), 7,
         -3, 42, true},
        {-0.0, -1e300, Variant::fromDateTime(-700000), Variant::fromDateTime(0), Variant::fromDateTime(2958465.99),
         INT32_MAX, 32767, INT32_MIN, false},
    };
    for (const auto &row : rows)
        ds.AppendRecord(row);

    // Each reading of a field, as text: its value or the error it raised.
    const auto readings = [](TField *f) {
        QStringList out;
        const auto read = [&out](const auto &how) {
            try {
                out << how();
            } catch (const Exception &e) {
                out << QStringLiteral("raised: ") + e.Message();
            }
        };
        read([f] { return QString::number(f->AsFloat(), 'g', 17); });
        read([f] { return QString::number(f->AsInteger()); });
        read([f] { return QString::number(f->AsDateTime(), 'g', 17); });
        read([f] { return QString::number(f->AsCurrency().raw()); });
        read([f] { return f->IsNull() ? QStringLiteral("null") : QStringLiteral("set"); });
        read([f] { return f->AsString(); });
        return out;
    };
    int rowIndex = 0;
    for (ds.First(); !ds.Eof(); ds.Next(), ++rowIndex) {
        const TBookmark here = ds.GetBookmark();
        for (int i = 0; i < ds.FieldCount(); ++i) {
            TField *f = ds.Fields(i);
            ds.GotoBookmark(here); // the row read afresh: every field still in its bytes
            const QStringList fromBytes = readings(f);
            ds.GotoBookmark(here);
            f->AsVariant(); // the field's variant made first
            const QStringList fromVariant = readings(f);
            EXPECT_EQ(fromBytes, fromVariant) << "row " << rowIndex << ", " << f->FieldName().toStdString();
        }
    }
    EXPECT_EQ(rowIndex, 3);
}

// A cursor sent back to a bookmarked row steps on from the row's place as
// it is now: rows added before it, moved past it or deleted since do not
// send Next or Prior to where the row was.
TEST(MemDataSet, StepsFromABookmarkFollowTheRowsAddedAndRemovedSince)
{
    auto ds = makeTable();
    ds->SetIndexName(QStringLiteral("I_Main"));
    const auto code = [&ds] { return ds->FieldByName(QStringLiteral("TypeTVA"))->AsString() + QLatin1Char('/')
                                     + ds->FieldByName(QStringLiteral("Code"))->AsString(); };
    ASSERT_TRUE(ds->FindKey({QStringLiteral("ve"), QStringLiteral("R")}));
    const TBookmark r = ds->GetBookmark();
    ds->Next();
    EXPECT_EQ(code(), QStringLiteral("ve/T2"));

    ds->AppendRecord({QStringLiteral("ac"), QStringLiteral("A"), 1.0});
    ds->AppendRecord({QStringLiteral("ve"), QStringLiteral("B"), 2.0});
    ds->GotoBookmark(r);
    ds->Next();
    EXPECT_EQ(code(), QStringLiteral("ve/T2")) << "two rows added before it";
    ds->GotoBookmark(r);
    ds->Prior();
    EXPECT_EQ(code(), QStringLiteral("ve/B"));

    ASSERT_TRUE(ds->FindKey({QStringLiteral("ac"), QStringLiteral("A")}));
    ds->Delete();
    ASSERT_TRUE(ds->FindKey({QStringLiteral("ve"), QStringLiteral("n1")}));
    ds->Edit();
    ds->FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("Q"));
    ds->Post();
    ds->GotoBookmark(r);
    ds->Prior();
    EXPECT_EQ(code(), QStringLiteral("ve/Q")) << "a row deleted before it, one moved up to it";
    ds->GotoBookmark(r);
    ds->Next();
    EXPECT_EQ(code(), QStringLiteral("ve/T2"));
    ASSERT_TRUE(ds->FindKey({QStringLiteral("ve"), QStringLiteral("B")}));
    ds->Delete();
    ds->GotoBookmark(r);
    ds->Prior();
    EXPECT_EQ(code(), QStringLiteral("ve/Q"));
    ds->Prior();
    EXPECT_EQ(code(), QStringLiteral("ac/T2"));
}

// A range of one key holds exactly that key's rows, whether it has none,
// one, or more rows than the first steps of the search from its start
// reach, at the ends of the order and after rows are added and deleted.
TEST(MemDataSet, ARangeOfOneKeyHoldsEveryRowOfTheKey)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("K"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
    ds.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    ds.IndexDefs().Add(QStringLiteral("I_Key"), QStringLiteral("K;Code;N"));
    ds.CreateDataSet();
    ds.SetIndexName(QStringLiteral("I_Key"));
    // Key k has k % 37 rows, added out of order; key 5 none at first.
    std::vector<std::pair<int, int>> rows;
    for (int k = 0; k < 40; ++k)
        for (int n = 0; n < k % 37; ++n)
            if (k != 5)
                rows.emplace_back(k, n);
    std::mt19937 random(7);
    std::shuffle(rows.begin(), rows.end(), random);
    for (const auto &[k, n] : rows)
        ds.AppendRecord({k, QStringLiteral("C"), n});
    std::map<int, int> expected;
    for (const auto &[k, n] : rows)
        ++expected[k];

    const auto check = [&](const char *when) {
        for (int k = -1; k <= 40; ++k) {
            ds.SetRange({k, QStringLiteral("C")}, {k, QStringLiteral("C")});
            int seen = 0;
            for (ds.First(); !ds.Eof(); ds.Next(), ++seen)
                EXPECT_EQ(ds.FieldByName(QStringLiteral("K"))->AsInteger(), k) << when;
            EXPECT_EQ(seen, expected.count(k) ? expected[k] : 0) << when << ", key " << k;
            EXPECT_EQ(ds.RecordCount(), seen) << when << ", key " << k;
        }
        ds.CancelRange();
    };
    check("as loaded");
    for (int n = 0; n < 3; ++n)
        ds.AppendRecord({5, QStringLiteral("C"), n});
    expected[5] = 3;
    ds.SetRange({36, QStringLiteral("C")}, {36, QStringLiteral("C")});
    ds.First();
    ds.Delete();
    --expected[36];
    ds.CancelRange();
    check("after rows added and deleted");
}

// A range's ends are searched from the row the cursor is on: wherever that
// row stands (before, inside or after the range, at either end of the
// order), the range holds the rows a search of the whole order finds.
TEST(MemDataSet, ARangeHoldsTheSameRowsWhereverTheCursorStands)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("K"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
    ds.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("P"), ftFloat);
    ds.IndexDefs().Add(QStringLiteral("I_Key"), QStringLiteral("K;Code;N"));
    ds.CreateDataSet();
    ds.SetIndexName(QStringLiteral("I_Key"));
    // Key k has (k * 7) % 11 rows of each code, key 12 seventy of code C
    // (more than the first doubling steps from a row reach).
    const QString codes[] = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    std::vector<std::tuple<int, QString, int>> rows;
    for (int k = 0; k < 20; ++k)
        for (const QString &code : codes)
            for (int n = 0; n < (k == 12 && code == codes[1] ? 70 : (k * 7) % 11); ++n)
                rows.emplace_back(k, code, n);
    std::mt19937 random(11);
    std::shuffle(rows.begin(), rows.end(), random);
    for (const auto &[k, code, n] : rows)
        ds.AppendRecord({k, code, n});
    std::sort(rows.begin(), rows.end());

    struct Range
    {
        std::vector<Variant> start;
        std::vector<Variant> end;
    };
    const Range ranges[] = {
        {{12, codes[1]}, {12, codes[1]}}, {{3, codes[0]}, {3, codes[2]}}, {{0}, {0}},   {{19}, {19}},
        {{5, codes[2]}, {9, codes[0]}},   {{7, codes[1]}, {7, codes[1]}}, {{-1}, {25}}, {{9}, {4}},
        {{21}, {30}},                     {{11}, {11}},
    };
    const auto inside = [](const std::tuple<int, QString, int> &row, const std::vector<Variant> &key, int sign) {
        const int k = key[0].toInt();
        int c = std::get<0>(row) < k ? -1 : (std::get<0>(row) > k ? 1 : 0);
        if (c == 0 && key.size() > 1)
            c = std::get<1>(row).compare(key[1].toString());
        return c * sign >= 0;
    };
    TField *kField = ds.FieldByName(QStringLiteral("K"));
    TField *codeField = ds.FieldByName(QStringLiteral("Code"));
    TField *nField = ds.FieldByName(QStringLiteral("N"));
    for (const Range &range : ranges) {
        std::vector<std::tuple<int, QString, int>> expected;
        for (const auto &row : rows)
            if (inside(row, range.start, 1) && inside(row, range.end, -1))
                expected.push_back(row);
        for (int at = 1; at <= int(rows.size()); at += 3) {
            ds.CancelRange();
            ds.SetRecNo(at);
            ds.SetRange(range.start, range.end);
            std::vector<std::tuple<int, QString, int>> seen;
            for (ds.First(); !ds.Eof(); ds.Next())
                seen.emplace_back(kField->AsInteger(), codeField->AsString(), nField->AsInteger());
            ASSERT_EQ(seen, expected) << "range from " << range.start[0].toInt() << " to " << range.end[0].toInt()
                                    << ", cursor on row " << at;
            ASSERT_EQ(ds.RecordCount(), int(expected.size()));
        }
    }
    // A post within the range keeps its row there while its keys stay in
    // it, and lets it go when they leave.
    ds.CancelRange();
    ds.SetRange({12, codes[1]}, {12, codes[1]});
    ds.MoveBy(5);
    const int n = nField->AsInteger();
    ds.Edit();
    ds.FieldByName(QStringLiteral("P"))->SetAsFloat(1.5);
    ds.Post();
    EXPECT_EQ(nField->AsInteger(), n);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("P"))->AsFloat(), 1.5);
    ds.Edit();
    nField->SetAsInteger(n + 1000);
    ds.Post();
    EXPECT_EQ(kField->AsInteger(), 12);
    EXPECT_EQ(nField->AsInteger(), n + 1000);
    EXPECT_EQ(ds.RecordCount(), 70);
    ds.Edit();
    kField->SetAsInteger(13);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 69);
    EXPECT_EQ(kField->AsInteger(), 12);
    ds.CancelRange();
}
