// The in-memory store's own parts: rows across chunk boundaries, the order
// of an index when key summaries tie or stop short, and the ranked order
// through splits and removals.
#include "platform/data/MemRecordStore.h"
#include "platform/data/RecordOrder.h"
#include "platform/data/TField.h"
#include "platform/data/TFloatField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/data/TStringField.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <tuple>

namespace {

TFieldDefs threeColumns()
{
    TFieldDefs defs;
    defs.Add(QStringLiteral("Code"), ftString, 20);
    defs.Add(QStringLiteral("Ligne"), ftInteger);
    defs.Add(QStringLiteral("Prix"), ftFloat);
    return defs;
}

TEST(MemStore, RowsKeepTheirValuesAcrossChunkBoundaries)
{
    MemRecordStore store(threeColumns());
    // Chunks hold 1024, 2048, ... 32768, then 65536 rows: cross several.
    const std::uint32_t count = 70000;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t id = store.allocate();
        ASSERT_EQ(id, i);
        if (i % 3 != 0)
            store.setValue(id, 0, Variant(QStringLiteral("C%1").arg(i)));
        store.setValue(id, 1, Variant(int(i)));
        store.setValue(id, 2, Variant(i * 0.5));
    }
    for (std::uint32_t i : {0u, 1023u, 1024u, 3071u, 3072u, 64511u, 64512u, 69999u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store.isNull(i, 0), i % 3 == 0);
        if (i % 3 != 0) {
            EXPECT_EQ(store.value(i, 0).toString(), QStringLiteral("C%1").arg(i));
        }
        EXPECT_EQ(store.value(i, 1).toInt(), int(i));
        EXPECT_EQ(store.value(i, 2).toDouble(), i * 0.5);
    }
    // A freed row keeps its values for cursors; reused, it starts all Null.
    store.release(1024);
    EXPECT_FALSE(store.isLive(1024));
    EXPECT_EQ(store.value(1024, 1).toInt(), 1024);
    EXPECT_EQ(store.allocate(), 1024u);
    EXPECT_TRUE(store.isNull(1024, 0) && store.isNull(1024, 1) && store.isNull(1024, 2));
}

// A record buffer is reused from row to row: each value must come back with
// its own type whatever the slot held before (a text, a Null, another type).
TEST(MemStore, RowsReadIntoAReusedBufferKeepEachValueAndType)
{
    struct Case
    {
        TFieldType type;
        int size;
        Variant value;
        VarType readType;
    };
    const std::vector<Case> cases = {
        {ftString, 10, Variant(QStringLiteral("Abc")), VarType::String},
        {ftString, 40, Variant(QStringLiteral("Un texte long au-delà de trente-deux unités")), VarType::String},
        {ftMemo, 0, Variant(QStringLiteral("Mémo")), VarType::String},
        {ftSmallint, 0, Variant(-12), VarType::Integer},
        {ftInteger, 0, Variant(123456), VarType::Integer},
        {ftAutoInc, 0, Variant(7), VarType::Integer},
        {ftBoolean, 0, Variant(true), VarType::Boolean},
        {ftBCD, 0, Variant(Currency::fromRaw(123456)), VarType::Currency},
        {ftFloat, 0, Variant(2.5), VarType::Extended},
        {ftCurrency, 0, Variant(19.6), VarType::Extended},
        {ftDate, 0, Variant::fromDateTime(46000), VarType::Date},
        {ftDateTime, 0, Variant::fromDateTime(46000.75), VarType::Date},
    };
    TFieldDefs defs;
    for (std::size_t c = 0; c < cases.size(); ++c)
        defs.Add(QStringLiteral("F%1").arg(c), cases[c].type, cases[c].size);
    MemRecordStore store(defs);
    const std::uint32_t full = store.allocate();
    const std::uint32_t empty = store.allocate();
    const std::uint32_t texts = store.allocate();
    for (std::size_t c = 0; c < cases.size(); ++c) {
        store.setValue(full, int(c), cases[c].value);
        store.setValue(texts, int(c), Variant(QStringLiteral("9")));
    }
    // Buffer slots in another order than the columns.
    struct Target
    {
        int buffer;
        int column;
    };
    std::vector<Target> targets;
    for (std::size_t c = 0; c < cases.size(); ++c)
        targets.push_back({int(cases.size() - 1 - c), int(c)});
    std::vector<Variant> values(cases.size(), Variant(QStringLiteral("avant")));
    for (std::uint32_t id : {full, empty, full, texts, full, full, empty, empty}) {
        store.readRow(id, targets, values);
        for (const Target &t : targets) {
            SCOPED_TRACE(testing::Message() << "row " << id << " column " << t.column);
            const Variant &read = values[t.buffer];
            EXPECT_EQ(read, store.value(id, t.column));
            if (id == empty) {
                EXPECT_TRUE(read.isNull());
            } else if (id == full) {
                EXPECT_EQ(read.type(), cases[t.column].readType);
                EXPECT_EQ(read, cases[t.column].value);
            }
        }
    }
}

TEST(MemStore, ManyColumnsUseMoreThanOneFlagWord)
{
    TFieldDefs defs;
    for (int c = 0; c < 70; ++c)
        defs.Add(QStringLiteral("F%1").arg(c), ftInteger);
    MemRecordStore store(defs);
    const std::uint32_t id = store.allocate();
    store.setValue(id, 69, Variant(7));
    store.setValue(id, 62, Variant(5));
    EXPECT_TRUE(store.isLive(id));
    EXPECT_FALSE(store.isNull(id, 69));
    EXPECT_FALSE(store.isNull(id, 62));
    EXPECT_TRUE(store.isNull(id, 63));
    EXPECT_EQ(store.value(id, 69).toInt(), 7);
}

// Texts whose 64-bit summaries tie, stop at a wide character or end exactly
// at the summary's length: the index must still order them as the full
// comparison does, and find each one.
TEST(MemStore, IndexOrderMatchesTheFullComparison)
{
    const QStringList texts = {
        QStringLiteral("ART012345"),  QStringLiteral("ART01234"),   QStringLiteral("ART0123450"),
        QStringLiteral("ART012344Z"), QStringLiteral("ART012345"),  QStringLiteral("art012345"),
        QStringLiteral("ART01234~"),  QStringLiteral("ART01234\u007f"), QStringLiteral("ART01234\u00e9"),
        QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u00e9t\u00e9s"), QStringLiteral("~"),
        QStringLiteral("}"),          QString(),                    QStringLiteral(" "),
        QStringLiteral("ABCDEFGHIJK"), QStringLiteral("ABCDEFGHIJ"), QStringLiteral("ABCDEFGHI"),
    };
    for (const bool caseInsensitive : {false, true}) {
        SCOPED_TRACE(caseInsensitive);
        TMemDataSet ds;
        ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 20);
        ds.FieldDefs().Add(QStringLiteral("Ligne"), ftInteger);
        ds.IndexDefs().Add(QStringLiteral("I_Key"), QStringLiteral("Code;Ligne"),
                           caseInsensitive ? TIndexOptions(ixCaseInsensitive) : TIndexOptions());
        ds.SetIndexName(QStringLiteral("I_Key"));
        ds.CreateDataSet();
        for (int i = 0; i < texts.size(); ++i)
            ds.AppendRecord({texts[i].isEmpty() ? Variant::Null() : Variant(texts[i]), i});

        const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        ds.First();
        QString previous;
        int previousLine = -1;
        while (!ds.Eof()) {
            const QString code = ds.Fields(0)->AsString();
            const int line = ds.Fields(1)->AsInteger();
            if (previousLine >= 0) {
                const int c = previous.compare(code, cs);
                EXPECT_TRUE(c < 0 || (c == 0 && previousLine < line)) << qPrintable(previous) << " / " << qPrintable(code);
            }
            previous = code;
            previousLine = line;
            ds.Next();
        }
        for (int i = 0; i < texts.size(); ++i) {
            if (texts[i].isEmpty())
                continue;
            ASSERT_TRUE(ds.FindKey({texts[i], i})) << qPrintable(texts[i]);
            EXPECT_EQ(ds.Fields(1)->AsInteger(), i);
        }
        EXPECT_FALSE(ds.FindKey({QStringLiteral("ART012345"), 99}));
        EXPECT_FALSE(ds.FindKey({QStringLiteral("ART01234"), 0}));
    }
}

// The second key's 32-bit summary holds an integer whole except at the two
// ends, where values are clamped together: those must still be told apart.
TEST(MemStore, SecondKeyOrderHoldsAtTheIntegerEnds)
{
    const int lines[] = {0, -1, 1, INT_MIN, INT_MIN + 1, INT_MIN + 2, INT_MAX, INT_MAX - 1, INT_MAX - 2};
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending);
        TMemDataSet ds;
        ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
        ds.FieldDefs().Add(QStringLiteral("Ligne"), ftInteger);
        TIndexDef &def = ds.IndexDefs().Add(QStringLiteral("I_Key"), QStringLiteral("Code;Ligne"));
        if (descending)
            def.SetDescFields(QStringLiteral("Ligne"));
        ds.SetIndexName(QStringLiteral("I_Key"));
        ds.CreateDataSet();
        for (const QString &code : {QStringLiteral("B"), QStringLiteral("A")})
            for (int line : lines)
                ds.AppendRecord({code, line});
        ds.AppendRecord({QStringLiteral("A"), Variant::Null()});

        std::vector<int> expected(std::begin(lines), std::end(lines));
        std::sort(expected.begin(), expected.end());
        if (descending)
            std::reverse(expected.begin(), expected.end());
        ds.SetRange({QStringLiteral("A")}, {QStringLiteral("A")});
        // Null comes before every value, and a descending field turns that round too.
        ds.First();
        EXPECT_EQ(ds.Fields(1)->IsNull(), !descending);
        ds.Last();
        EXPECT_EQ(ds.Fields(1)->IsNull(), descending);
        std::vector<int> seen;
        for (ds.First(); !ds.Eof(); ds.Next())
            if (!ds.Fields(1)->IsNull())
                seen.push_back(ds.Fields(1)->AsInteger());
        EXPECT_EQ(seen, expected);
        ds.CancelRange();
        for (int line : lines) {
            ASSERT_TRUE(ds.FindKey({QStringLiteral("B"), line})) << line;
            EXPECT_EQ(ds.Fields(1)->AsInteger(), line);
        }
    }
}

TEST(MemStore, RecordOrderFollowsAListThroughSplitsAndRemovals)
{
    RecordOrder order;
    std::vector<std::uint32_t> model;
    std::mt19937 random(7);
    const auto check = [&] {
        ASSERT_EQ(order.size(), int(model.size()));
        for (int r = 0; r < order.size(); ++r)
            ASSERT_EQ(order.at(r), model[r]) << r;
        if (!model.empty()) {
            ASSERT_EQ(order.back().id, model.back());
        }
    };
    // Appends at the end fill whole blocks; inserts anywhere split them.
    for (std::uint32_t id = 0; id < 3000; ++id) {
        order.insert(order.size(), {0, id});
        model.push_back(id);
    }
    check();
    // A rank read just before a change, and the next one, read again after
    // it: what was read last must not lead the next read astray.
    const auto readAgain = [&](int rank) {
        for (int r = rank; r <= rank + 1 && r < int(model.size()); ++r)
            ASSERT_EQ(order.at(r), model[size_t(r)]) << r;
    };
    for (std::uint32_t id = 3000; id < 6000; ++id) {
        const int rank = int(random() % (model.size() + 1));
        const int read = std::clamp(rank + int(id % 7) - 3, 0, int(model.size()) - 1);
        ASSERT_EQ(order.at(read), model[size_t(read)]);
        order.insert(rank, {0, id});
        model.insert(model.begin() + rank, id);
        readAgain(read);
    }
    check();
    // Inserts always at the front and always at one place inside: blocks
    // run out of room on one side while the other still has some.
    for (std::uint32_t id = 6000; id < 7000; ++id) {
        const int rank = id % 2 ? 0 : 1500;
        order.insert(rank, {0, id});
        model.insert(model.begin() + rank, id);
    }
    check();
    while (model.size() > 100) {
        const int rank = int(random() % model.size());
        const int read = std::clamp(rank + int(model.size() % 7) - 3, 0, int(model.size()) - 1);
        ASSERT_EQ(order.at(read), model[size_t(read)]);
        order.erase(rank);
        model.erase(model.begin() + rank);
        readAgain(std::min(read, int(model.size()) - 1));
    }
    check();
    // The search among blocks reads each block's last entry: keep it current.
    const auto firstNotBelow = [&](std::uint32_t id) {
        const auto at = std::find(model.begin(), model.end(), id);
        return order.partitionPoint(0, [&](const RecordOrder::Entry &e) {
            return std::find(model.begin(), model.end(), e.id) < at;
        });
    };
    for (std::size_t i = 0; i < model.size(); i += 7)
        EXPECT_EQ(firstNotBelow(model[i]), int(i));
    order.clear();
    model.clear();
    check();
}

// Appends that open a block each give the rank tree a node of its own:
// ranks stay right past many blocks, after an assign (partly filled blocks)
// and after splits in the middle.
TEST(MemStore, RecordOrderRanksAppendsPastManyBlocks)
{
    RecordOrder order;
    std::vector<RecordOrder::Entry> first;
    for (std::uint32_t id = 0; id < 1000; ++id)
        first.push_back({0, id});
    order.assign(first);
    std::vector<std::uint32_t> model(1000);
    for (std::uint32_t id = 0; id < 1000; ++id)
        model[id] = id;
    const auto append = [&](std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t id = from; id < to; ++id) {
            order.insert(order.endPlace(), {0, id});
            model.push_back(id);
        }
    };
    const auto check = [&] {
        ASSERT_EQ(order.size(), int(model.size()));
        for (int r = 0; r < order.size(); ++r)
            ASSERT_EQ(order.at(r), model[size_t(r)]) << r;
    };
    append(1000, 40000);
    check();
    for (std::uint32_t id = 40000; id < 40600; ++id) {
        const int rank = int((id * 7919u) % model.size());
        order.insert(rank, {0, id});
        model.insert(model.begin() + rank, id);
    }
    append(40600, 70000);
    check();
}

// Rows only appended keep no natural-order entries: the order must stay
// right as it goes over to entries (a row inserted before another, a row
// deleted inside) and while it does not (a post refused by a unique index,
// the last row deleted and its id taken again).
TEST(MemStore, TheNaturalOrderFollowsAppendsRefusedPostsDeletesAndInserts)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    ds.IndexDefs().Add(QStringLiteral("I_N"), QStringLiteral("N"), ixUnique);
    ds.CreateDataSet();
    // Once made, the unique index is kept up to date under the natural order.
    ds.SetIndexName(QStringLiteral("I_N"));
    ds.SetIndexName(QString());
    std::vector<int> model;
    const auto check = [&] {
        ASSERT_EQ(ds.RecordCount(), int(model.size()));
        std::size_t i = 0;
        for (ds.First(); !ds.Eof(); ds.Next(), ++i) {
            ASSERT_LT(i, model.size());
            ASSERT_EQ(ds.Fields(0)->AsInteger(), model[i]) << i;
            ASSERT_EQ(ds.RecNo(), int(i) + 1);
        }
        EXPECT_EQ(i, model.size());
    };
    const auto append = [&](int from, int to) {
        for (int n = from; n < to; ++n) {
            ds.AppendRecord({n});
            model.push_back(n);
        }
    };
    append(0, 3000);
    check();
    ds.Append();
    ds.Fields(0)->SetAsInteger(5);
    EXPECT_THROW(ds.Post(), EDatabaseError);
    ds.Cancel();
    append(3000, 3010);
    check();
    ds.Last();
    ds.Delete();
    model.pop_back();
    append(5000, 5002);
    check();
    ds.SetRecNo(1200);
    const TBookmark inside = ds.GetBookmark();
    ds.Last();
    EXPECT_LT(ds.CompareBookmarks(inside, ds.GetBookmark()), 0);
    ds.GotoBookmark(inside);
    EXPECT_EQ(ds.RecNo(), 1200);
    // Inserted before row 1500, then row 10 deleted: the order keeps entries from then on.
    ds.SetRecNo(1500);
    ds.InsertRecord({6000});
    model.insert(model.begin() + 1499, 6000);
    check();
    ds.SetRecNo(10);
    ds.Delete();
    model.erase(model.begin() + 9);
    append(7000, 7100);
    check();
    // Emptied, it starts again without entries.
    ds.EmptyDataSet();
    model.clear();
    append(0, 50);
    ds.SetRecNo(20);
    ds.Delete();
    model.erase(model.begin() + 19);
    check();
}

// Strings up to 32 characters sit in the row, longer ones apart: both keep
// the text as given (up to the field's size) and sort the same way in a
// case-insensitive index.
TEST(MemStore, ShortAndLongTextsKeepTheirValueAndOrder)
{
    for (const int size : {1, 5, 32, 33, 80}) {
        TMemDataSet ds;
        ds.FieldDefs().Add(QStringLiteral("Code"), ftString, size);
        ds.FieldDefs().Add(QStringLiteral("Ligne"), ftInteger);
        ds.IndexDefs().Add(QStringLiteral("I_Code"), QStringLiteral("Code;Ligne"), ixCaseInsensitive);
        ds.CreateDataSet();
        const QString full = QString(size, QLatin1Char('z'));
        const std::vector<QString> texts = {QString(), QStringLiteral(""), QStringLiteral("é"), QStringLiteral("E"),
                                            QStringLiteral("e€").left(size), full};
        for (int i = 0; i < int(texts.size()); ++i) {
            ds.Append();
            if (!texts[i].isNull())
                ds.Fields(0)->SetAsString(texts[i]);
            ds.Fields(1)->SetAsInteger(i);
            ds.Post();
        }
        ds.SetIndexName(QStringLiteral("I_Code"));
        QStringList seen;
        for (ds.First(); !ds.Eof(); ds.Next())
            seen << (ds.Fields(0)->IsNull() ? QStringLiteral("<null>") : ds.Fields(0)->AsString());
        QStringList expected;
        // A string field given an empty text is Null.
        for (const QString &t : texts)
            expected << (t.isEmpty() ? QStringLiteral("<null>") : t);
        std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
            if ((a == QStringLiteral("<null>")) != (b == QStringLiteral("<null>")))
                return a == QStringLiteral("<null>");
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        // Equal texts apart from case keep their line order, which the sort above does not know.
        QStringList seenFolded = seen;
        QStringList expectedFolded = expected;
        for (QString &t : seenFolded)
            t = t.toCaseFolded();
        for (QString &t : expectedFolded)
            t = t.toCaseFolded();
        EXPECT_EQ(seenFolded, expectedFolded) << size;
        EXPECT_TRUE(ds.FindKey({full, int(texts.size()) - 1})) << size;
        EXPECT_EQ(ds.Fields(0)->AsString(), full) << size;
        EXPECT_TRUE(ds.FindKey({QStringLiteral("É"), 2})) << size;
        EXPECT_EQ(ds.Fields(0)->AsString(), QStringLiteral("é").left(size)) << size;
    }
}

// A string field made by hand keeps what it allows, even past its definition's size.
TEST(MemStore, AStringFieldLongerThanItsDefinitionKeepsItsText)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Tva"), ftString, 2);
    TField *tva = ds.CreateField<TStringField>(QStringLiteral("Tva"));
    tva->SetSize(8);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("NORMAL")});
    ds.First();
    EXPECT_EQ(tva->AsString(), QStringLiteral("NORMAL"));
}

// Reading the next row reuses the record buffer's text memory: a text handed
// out before must keep its value.
TEST(MemStore, TextsHandedOutKeepTheirValueWhenTheCursorMoves)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
    ds.CreateDataSet();
    for (const char *code : {"LONGUE1", "B", "LONGUE3"})
        ds.AppendRecord({QString::fromLatin1(code)});
    ds.First();
    const QString first = ds.Fields(0)->AsString();
    const Variant firstValue = ds.Fields(0)->AsVariant();
    ds.Next();
    EXPECT_EQ(ds.Fields(0)->AsString(), QStringLiteral("B"));
    ds.Next();
    EXPECT_EQ(ds.Fields(0)->AsString(), QStringLiteral("LONGUE3"));
    EXPECT_EQ(first, QStringLiteral("LONGUE1"));
    EXPECT_EQ(firstValue.toString(), QStringLiteral("LONGUE1"));
}

// Searches narrow each block to the entries between two fences of prefixes:
// the fences must follow appends, inserts that split blocks, and removals.
TEST(MemStore, RecordOrderSearchByPrefixAgreesWithASortedList)
{
    RecordOrder order;
    std::vector<std::uint64_t> model;
    std::mt19937 random(11);
    std::uint32_t nextId = 0;
    const auto add = [&](std::uint64_t prefix) {
        const int rank = int(std::upper_bound(model.begin(), model.end(), prefix) - model.begin());
        order.insert(rank, {prefix, nextId++});
        model.insert(model.begin() + rank, prefix);
    };
    const auto checkOne = [&](std::uint64_t p) {
        const auto below = [&](const RecordOrder::Entry &e) { return e.prefix < p; };
        ASSERT_EQ(order.partitionPoint(p, below),
                  int(std::lower_bound(model.begin(), model.end(), p) - model.begin())) << p;
    };
    const auto check = [&] {
        for (std::uint64_t p = 0; p <= 2100; p += 3)
            checkOne(p);
        checkOne(~std::uint64_t(0) - 1);
        checkOne(~std::uint64_t(0));
    };
    for (std::uint64_t p = 0; p < 2000; p += 2)
        add(p);
    // The lowest and highest prefixes are also the fence's marks for free room.
    for (int i = 0; i < 40; ++i) {
        add(0);
        add(~std::uint64_t(0));
    }
    check();
    // Runs of equal prefixes longer than a fence step, landing everywhere.
    for (int i = 0; i < 3000; ++i)
        add(random() % 2000);
    check();
    while (model.size() > 300) {
        const int rank = int(random() % model.size());
        order.erase(rank);
        model.erase(model.begin() + rank);
    }
    check();
}

// Rows appended out of key order wait to be placed until the order is read:
// merged in one pass when many wait, placed one by one when few do. Every
// read must see them in their places, with equal keys in the order of their
// row ids (a freed id is taken again first), also after an edit of a key or
// a delete while others were waiting.
TEST(MemStore, RowsAppendedOutOfOrderAreInTheirPlacesWhenRead)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 12);
    ds.FieldDefs().Add(QStringLiteral("Ligne"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("Seq"), ftInteger);
    ds.IndexDefs().Add(QStringLiteral("I_Key"), QStringLiteral("Code;Ligne"));
    ds.SetIndexName(QStringLiteral("I_Key"));
    ds.CreateDataSet();
    // The model: (code, line, seq, row id) in index order.
    std::vector<std::tuple<QString, int, int, int>> model;
    std::mt19937 random(5);
    int seq = 0;
    int nextId = 0;
    std::vector<int> freeIds;
    const auto append = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const QString code = QStringLiteral("K%1").arg(random() % 500);
            const int line = int(random() % 3);
            ds.AppendRecord({code, line, seq});
            int id = nextId;
            if (freeIds.empty()) {
                ++nextId;
            } else {
                id = freeIds.back();
                freeIds.pop_back();
            }
            model.emplace_back(code, line, seq++, id);
        }
    };
    const auto check = [&] {
        std::sort(model.begin(), model.end(), [](const auto &a, const auto &b) {
            const int c = std::get<0>(a).compare(std::get<0>(b));
            return c < 0 || (c == 0 && std::get<1>(a) < std::get<1>(b))
                   || (c == 0 && std::get<1>(a) == std::get<1>(b) && std::get<3>(a) < std::get<3>(b));
        });
        ASSERT_EQ(ds.RecordCount(), int(model.size()));
        std::size_t i = 0;
        for (ds.First(); !ds.Eof(); ds.Next(), ++i) {
            ASSERT_LT(i, model.size());
            ASSERT_EQ(ds.Fields(2)->AsInteger(), std::get<2>(model[i])) << i;
        }
        EXPECT_EQ(i, model.size());
    };
    append(3000); // many waiting: merged
    check();
    append(20); // a few: placed one by one
    check();
    // A key found among waiting rows; then, through a second cursor, a key
    // edited and a row deleted while others wait.
    append(200);
    const QString code = std::get<0>(model.back());
    const int line = std::get<1>(model.back());
    const int last = std::get<2>(model.back());
    ASSERT_TRUE(ds.FindKey({code, line}));
    TMemDataSet other;
    other.CloneCursor(&ds, false);
    ASSERT_TRUE(other.Locate(QStringLiteral("Seq"), Variant(last)));
    append(200);
    other.Edit();
    other.Fields(0)->SetAsString(QStringLiteral("A"));
    other.Post();
    for (auto &row : model)
        if (std::get<2>(row) == last)
            std::get<0>(row) = QStringLiteral("A");
    ASSERT_TRUE(other.Locate(QStringLiteral("Seq"), Variant(last - 1)));
    append(200);
    other.Delete();
    const auto deleted =
        std::find_if(model.begin(), model.end(), [&](const auto &row) { return std::get<2>(row) == last - 1; });
    freeIds.push_back(std::get<3>(*deleted));
    model.erase(deleted);
    append(200);
    check();
    ASSERT_TRUE(ds.FindKey({QStringLiteral("A"), line}));
    EXPECT_EQ(ds.Fields(2)->AsInteger(), last);
}

// Thousands of rows waiting are sorted by their key summaries a byte at a
// time, then rows of one summary by their values: each kind of key must come
// out in the order its values compare in, equal keys by row id, whatever
// bytes the summaries share or differ in (signs, Nulls, the lowest byte
// alone, descending fields, texts longer than their summary or beyond what
// it holds).
struct WaitingCase
{
    const char *name;
    TFieldType type;
    TIndexOptions options;
    // The key of row i, drawn with random.
    Variant (*key)(int i, std::mt19937 &random);
};

Variant waitingInteger(int i, std::mt19937 &random)
{
    static const int ends[] = {INT_MIN, INT_MIN + 1, -65536, -256, -1, 0, 1, 255, 256, 65536, INT_MAX - 1, INT_MAX};
    if (i % 97 == 0)
        return Variant::Null();
    return i % 3 == 0 ? Variant(ends[random() % std::size(ends)]) : Variant(int(random() % 2000000000u) - 1000000000);
}

// Keys that differ in their lowest byte alone.
Variant waitingSmallInteger(int, std::mt19937 &random)
{
    return Variant(int(random() % 200));
}

Variant waitingFloat(int i, std::mt19937 &random)
{
    static const double ends[] = {-1e300, -2.5, -0.0, 0.0, 1e-300, 0.1, 2.5, 1e300};
    if (i % 89 == 0)
        return Variant::Null();
    return i % 3 == 0 ? Variant(ends[random() % std::size(ends)]) : Variant((double(random()) - 2e9) / 7);
}

Variant waitingText(int i, std::mt19937 &random)
{
    // Short codes, long texts sharing their first nine units, accented ones.
    static const char *const stems[] = {"ART%1", "art%1", "Libell\u00e9 commun %1", "LIBELL\u00c9 COMMUN %1",
                                        "\u00e9t\u00e9 %1", "%1"};
    if (i % 101 == 0)
        return Variant::Null();
    return Variant(QString::fromUtf8(stems[random() % std::size(stems)]).arg(random() % 300));
}

class MemWaitingRows : public ::testing::TestWithParam<WaitingCase>
{
};

TEST_P(MemWaitingRows, ComeOutInTheOrderOfTheirKeys)
{
    const WaitingCase &c = GetParam();
    const bool descending = c.options.testFlag(ixDescending);
    const Qt::CaseSensitivity cs = c.options.testFlag(ixCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Cle"), c.type, c.type == ftString ? 30 : 0);
    ds.FieldDefs().Add(QStringLiteral("Seq"), ftInteger);
    ds.IndexDefs().Add(QStringLiteral("I_Cle"), QStringLiteral("Cle"), c.options);
    ds.SetIndexName(QStringLiteral("I_Cle"));
    ds.CreateDataSet();
    std::mt19937 random(23);
    std::vector<std::pair<Variant, int>> model;
    // Keys in no order: most rows wait, a few go at the end of the order.
    const int rows = 5000;
    for (int i = 0; i < rows; ++i) {
        const Variant key = c.key(i, random);
        ds.AppendRecord({key, i});
        model.emplace_back(key, i);
    }
    const auto compareKeys = [&](const Variant &a, const Variant &b) {
        if (a.isNull() || b.isNull())
            return int(b.isNull()) - int(a.isNull());
        if (c.type == ftString)
            return a.toString().compare(b.toString(), cs);
        if (c.type == ftFloat) {
            const double x = a.toDouble();
            const double y = b.toDouble();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        const qint64 x = a.toInt64();
        const qint64 y = b.toInt64();
        return x < y ? -1 : (y < x ? 1 : 0);
    };
    std::sort(model.begin(), model.end(), [&](const auto &a, const auto &b) {
        const int k = compareKeys(a.first, b.first);
        return (descending ? -k : k) < 0 || (k == 0 && a.second < b.second);
    });
    std::vector<int> seen;
    for (ds.First(); !ds.Eof(); ds.Next())
        seen.push_back(ds.Fields(1)->AsInteger());
    std::vector<int> expected;
    for (const auto &row : model)
        expected.push_back(row.second);
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], expected[i]) << "rank " << i;
}

INSTANTIATE_TEST_SUITE_P(
    KeyKinds, MemWaitingRows,
    ::testing::Values(WaitingCase{"Integer", ftInteger, {}, waitingInteger},
                      WaitingCase{"IntegerDescending", ftInteger, ixDescending, waitingInteger},
                      WaitingCase{"SmallInteger", ftInteger, {}, waitingSmallInteger},
                      WaitingCase{"Float", ftFloat, {}, waitingFloat},
                      WaitingCase{"FloatDescending", ftFloat, ixDescending, waitingFloat},
                      WaitingCase{"Text", ftString, {}, waitingText},
                      WaitingCase{"TextCaseInsensitive", ftString, ixCaseInsensitive, waitingText},
                      WaitingCase{"TextDescending", ftString, ixDescending, waitingText}),
    [](const ::testing::TestParamInfo<WaitingCase> &info) { return std::string(info.param.name); });

// A search on a whole key is answered by the index's look-ups once made:
// they must give the first row of the key in the index's order, as the
// search of the order does, through appends (ids taken again included),
// deletes and key edits made through either of two cursors, and a Null key;
// the cursor then moves on from that row.
TEST(MemStore, WholeKeySearchesFindTheFirstRowOfTheKeyThroughChanges)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 6);
    ds.FieldDefs().Add(QStringLiteral("Ligne"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("Seq"), ftInteger);
    ds.IndexDefs().Add(QStringLiteral("I_Key"), QStringLiteral("Code;Ligne"));
    ds.SetIndexName(QStringLiteral("I_Key"));
    ds.CreateDataSet();
    TMemDataSet other;
    std::mt19937 random(9);
    int seq = 0;
    const auto code = [&] { return random() % 9 == 0 ? Variant::Null() : Variant(QStringLiteral("C%1").arg(random() % 7)); };
    const auto append = [&](int count) {
        for (int i = 0; i < count; ++i)
            ds.AppendRecord({code(), int(random() % 3), seq++});
    };
    // Every row as (code, line, seq), in the index's order.
    const auto rows = [&] {
        std::vector<std::tuple<QString, int, int, bool>> all;
        for (ds.First(); !ds.Eof(); ds.Next())
            all.emplace_back(ds.Fields(0)->AsString(), ds.Fields(1)->AsInteger(), ds.Fields(2)->AsInteger(),
                             ds.Fields(0)->IsNull());
        return all;
    };
    const auto check = [&] {
        const auto all = rows();
        for (int c = -1; c < 8; ++c) {
            for (int line = 0; line < 3; ++line) {
                const Variant key = c < 0 ? Variant::Null() : Variant(QStringLiteral("C%1").arg(c));
                SCOPED_TRACE(QStringLiteral("%1/%2").arg(key.isNull() ? QStringLiteral("null") : key.toString()).arg(line).toStdString());
                const auto first = std::find_if(all.begin(), all.end(), [&](const auto &r) {
                    return std::get<3>(r) == key.isNull() && (key.isNull() || std::get<0>(r) == key.toString())
                           && std::get<1>(r) == line;
                });
                ASSERT_EQ(ds.FindKey({key, line}), first != all.end());
                if (first == all.end())
                    continue;
                ASSERT_EQ(ds.Fields(2)->AsInteger(), std::get<2>(*first));
                ds.Next();
                if (first + 1 == all.end())
                    EXPECT_TRUE(ds.Eof());
                else
                    EXPECT_EQ(ds.Fields(2)->AsInteger(), std::get<2>(*(first + 1)));
            }
        }
    };
    append(300);
    check(); // the look-ups are made here
    other.CloneCursor(&ds, false);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        append(40);
        // Deletes and key edits through the second cursor, at rows found in its order.
        for (int i = 0; i < 15; ++i) {
            other.First();
            other.MoveBy(int(random() % std::max(1, other.RecordCount())));
            if (random() % 2) {
                other.Delete();
            } else {
                other.Edit();
                other.Fields(0)->SetAsVariant(code());
                other.Fields(1)->SetAsInteger(int(random() % 3));
                other.Post();
            }
        }
        check();
    }
    // A range is searched in the order, as before.
    ds.SetRange({QStringLiteral("C3")}, {QStringLiteral("C3")});
    EXPECT_FALSE(ds.FindKey({QStringLiteral("C2"), 0}));
    ds.CancelRange();
    ds.EmptyDataSet();
    EXPECT_FALSE(ds.FindKey({QStringLiteral("C2"), 0}));
    append(50);
    check();
}

// Look-ups made for the first time over rows of which some were deleted and
// others took their ids again: each key, texts of every length the field
// holds sharing their first letters (short texts kept in the row, and long
// ones), gives the first row of the key in the index's order, or none.
TEST(MemStore, WholeKeyLookUpsMadeAfterDeletesSkipTheFreedRows)
{
    for (const int size : {12, 40}) {
        SCOPED_TRACE(size);
        TMemDataSet ds;
        ds.FieldDefs().Add(QStringLiteral("Code"), ftString, size);
        ds.FieldDefs().Add(QStringLiteral("Ligne"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Seq"), ftInteger);
        ds.IndexDefs().Add(QStringLiteral("I_Key"), QStringLiteral("Code;Ligne"));
        ds.CreateDataSet();
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
        const auto codeOf = [&](int i) { return letters.left(1 + i % size); };
        int seq = 0;
        for (int i = 0; i < 3 * size; ++i)
            ds.AppendRecord({codeOf(i), i % 2, seq++});
        // Every third row goes; as many come back, taking the freed ids.
        ds.First();
        for (int i = 0; !ds.Eof(); ++i) {
            if (i % 3 == 0)
                ds.Delete();
            else
                ds.Next();
        }
        for (int i = 0; i < size; ++i)
            ds.AppendRecord({codeOf(i * 5), i % 2, seq++});
        ds.SetIndexName(QStringLiteral("I_Key"));
        std::vector<std::tuple<QString, int, int>> all;
        for (ds.First(); !ds.Eof(); ds.Next())
            all.emplace_back(ds.Fields(0)->AsString(), ds.Fields(1)->AsInteger(), ds.Fields(2)->AsInteger());
        for (int length = 1; length <= size; ++length) {
            for (int line = 0; line < 2; ++line) {
                const QString code = letters.left(length);
                SCOPED_TRACE(code.toStdString() + "/" + std::to_string(line));
                const auto first = std::find_if(all.begin(), all.end(), [&](const auto &row) {
                    return std::get<0>(row) == code && std::get<1>(row) == line;
                });
                ASSERT_EQ(ds.FindKey({code, line}), first != all.end());
                if (first != all.end()) {
                    EXPECT_EQ(ds.Fields(2)->AsInteger(), std::get<2>(*first));
                }
            }
        }
    }
}

TEST(MemDataSetComponent, OwnerFreesTheDataSetAndALookupFieldForgetsAFreedDataSet)
{
    TComponent owner(nullptr);
    auto *lookup = new TMemDataSet(&owner);
    lookup->SetName(QStringLiteral("cdsTva"));
    lookup->FieldDefs().Add(QStringLiteral("Code"), ftString, 2);
    lookup->FieldDefs().Add(QStringLiteral("Taux"), ftFloat);
    lookup->CreateDataSet();
    lookup->AppendRecord({QStringLiteral("T1"), 20.0});

    TMemDataSet articles;
    articles.FieldDefs().Add(QStringLiteral("Tva"), ftString, 2);
    articles.CreateField<TStringField>(QStringLiteral("Tva"));
    TField *taux = articles.CreateField<TFloatField>(QStringLiteral("Taux"), fkLookup);
    taux->SetLookupDataSet(lookup);
    taux->SetKeyFields(QStringLiteral("Tva"));
    taux->SetLookupKeyFields(QStringLiteral("Code"));
    taux->SetLookupResultField(QStringLiteral("Taux"));
    articles.CreateDataSet();
    articles.AppendRecord({QStringLiteral("T1")});
    EXPECT_EQ(taux->AsFloat(), 20.0);

    EXPECT_EQ(owner.FindComponent(QStringLiteral("CDSTVA")), lookup);
    EXPECT_TRUE(lookup->InheritsFrom(QStringLiteral("TComponent")));
    EXPECT_EQ(lookup->ClassName(), QStringLiteral("TMemDataSet"));
    delete lookup;
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(taux->LookupDataSet(), nullptr);
    articles.Refresh();
    EXPECT_TRUE(taux->IsNull());
}

} // namespace
