// The table dataset over Paradox files: order, key searches and ranges,
// field objects, and updates written in place (or refused with nothing written).
#include "DiagnosticLogCapture.h"
#include "PxlibPrimaryIndex.h"
#include "PxlibTableWriter.h"
#include "platform/data/TAutoIncField.h"
#include "platform/data/TDataLink.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TDateField.h"
#include "platform/data/TField.h"
#include "platform/data/TFloatField.h"
#include "platform/data/TIntegerField.h"
#include "platform/data/TMemoField.h"
#include "platform/data/TSmallintField.h"
#include "platform/data/TStringField.h"
#include "platform/paradox/ParadoxRecordWriter.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TTable.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Rows = 60;

// A price table keyed on (Code A8, Line S), written in descending key
// order so that the key order is not the file order (ascending: in key
// order, as tables usually are):
// Code "C00".."C19", Line 1..3, Name A20, Price N, Qty I.
QString writeKeyedTable(const QString &dir, bool ascending = false)
{
    const QString path = dir + QStringLiteral("/TARIF.DB");
    {
        PxlibTableWriter writer(path, {{"Code", 'A', 8}, {"Line", 'S', 2}, {"Name", 'A', 20}, {"Price", 'N', 8},
                                       {"Qty", 'I', 4}},
                                2);
        for (int i = 0; i < Rows; ++i) {
            const int r = ascending ? i : Rows - 1 - i;
            writer.setAlpha(0, QStringLiteral("C%1").arg(r / 3, 2, 10, QLatin1Char('0')).toLatin1());
            writer.setInteger(1, r % 3 + 1);
            writer.setAlpha(2, "Article " + QByteArray::number(r));
            writer.setDouble(3, r * 1.5);
            writer.setInteger(4, r);
            writer.append();
        }
    }
    writePxlibPrimaryIndex(path, dir + QStringLiteral("/TARIF.PX"));
    return path;
}

std::unique_ptr<TTable> openTable(const QString &dir, const QString &name)
{
    auto table = std::make_unique<TTable>();
    table->SetName(QStringLiteral("tTarif"));
    table->SetDatabaseName(dir);
    table->SetTableName(name);
    table->Open();
    return table;
}

QString keyOf(TTable &t)
{
    return t.FieldByName(QStringLiteral("Code"))->AsString() + QLatin1Char('/')
           + QString::number(t.FieldByName(QStringLiteral("Line"))->AsInteger());
}

QString messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EDatabaseError &e) {
        return e.Message();
    }
    return QStringLiteral("<no EDatabaseError>");
}

// Keyed on (Code A8, Day D, Qty N): codes K00..K09, two days, two amounts.
void writeDatedTable(const QString &dir)
{
    const QString path = dir + QStringLiteral("/DATES.DB");
    {
        PxlibTableWriter writer(path, {{"Code", 'A', 8}, {"Day", 'D', 4}, {"Qty", 'N', 8}, {"Name", 'A', 20}}, 3);
        for (int r = 0; r < 40; ++r) {
            writer.setAlpha(0, "K0" + QByteArray::number(r / 4));
            writer.setDate(1, 738000 + r / 2 % 2);
            writer.setDouble(2, r % 2 == 0 ? 1.5 : 0.1);
            writer.setAlpha(3, "Ligne " + QByteArray::number(r));
            writer.append();
        }
    }
    writePxlibPrimaryIndex(path, dir + QStringLiteral("/DATES.PX"));
}

} // namespace

TEST(TTable, OpensInKeyOrderWithFieldsOfTheStoredTypes)
{
    QTemporaryDir dir;
    writeKeyedTable(dir.path());
    auto t = openTable(dir.path(), QStringLiteral("tarif")); // any case, ".db" optional
    EXPECT_EQ(t->RecordCount(), Rows);
    EXPECT_EQ(t->FieldCount(), 5);
    auto *code = dynamic_cast<TStringField *>(t->FieldByName(QStringLiteral("code")));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->Size(), 8);
    EXPECT_NE(dynamic_cast<TSmallintField *>(t->FieldByName(QStringLiteral("Line"))), nullptr);
    EXPECT_NE(dynamic_cast<TFloatField *>(t->FieldByName(QStringLiteral("Price"))), nullptr);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Qty"))->DataType(), ftInteger);

    EXPECT_EQ(keyOf(*t), QStringLiteral("C00/1"));
    EXPECT_EQ(t->RecNo(), 1);
    QString previous;
    int rows = 0;
    for (t->First(); !t->Eof(); t->Next(), ++rows) {
        const QString key = keyOf(*t);
        EXPECT_LT(previous, key);
        previous = key;
    }
    EXPECT_EQ(rows, Rows);
    t->Last();
    EXPECT_EQ(keyOf(*t), QStringLiteral("C19/3"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Price"))->AsFloat(), 59 * 1.5);
    EXPECT_EQ(t->RecNo(), Rows);

    t->SetOnFilterRecord([](TDataSet *ds, bool &accept) { accept = ds->FieldByName(QStringLiteral("Line"))->AsInteger() == 2; });
    t->SetFiltered(true);
    EXPECT_EQ(t->RecordCount(), Rows / 3);
    EXPECT_EQ(keyOf(*t), QStringLiteral("C00/2"));
}

// A table stored in key order keeps no order of its own beside the file's:
// it reads, searches and moves as one stored in any other order.
TEST(TTable, RowsStoredInKeyOrderReadAsRowsStoredOutOfIt)
{
    QTemporaryDir descending;
    QTemporaryDir ascending;
    writeKeyedTable(descending.path());
    writeKeyedTable(ascending.path(), true);
    // What each table shows: its rows forward and backward, searches, bookmarks and a range.
    const auto walk = [](const QString &dir) {
        auto t = openTable(dir, QStringLiteral("TARIF"));
        QStringList seen;
        for (t->First(); !t->Eof(); t->Next())
            seen << keyOf(*t) + QLatin1Char('=') + t->FieldByName(QStringLiteral("Qty"))->AsString();
        for (t->Last(); !t->Bof(); t->Prior())
            seen << keyOf(*t);
        seen << QString::number(t->FindKey({Variant("C07"), Variant(2)})) << keyOf(*t);
        const TBookmark mark = t->GetBookmark();
        seen << QString::number(t->FindKey({Variant("C12")})) << keyOf(*t);
        seen << QString::number(t->CompareBookmarks(mark, t->GetBookmark()));
        t->GotoBookmark(mark);
        seen << keyOf(*t) << QString::number(t->RecNo());
        seen << QString::number(t->FindKey({Variant("C07"), Variant(4)})) << keyOf(*t);
        t->SetRange({Variant("C03")}, {Variant("C05")});
        seen << QString::number(t->RecordCount()) << keyOf(*t);
        t->CancelRange();
        seen << keyOf(*t);
        return seen;
    };
    const QStringList fromDescending = walk(descending.path());
    ASSERT_EQ(fromDescending.size(), 2 * Rows + 12);
    EXPECT_EQ(fromDescending.at(0), QStringLiteral("C00/1=0"));
    EXPECT_EQ(fromDescending.at(Rows), QStringLiteral("C19/3"));
    EXPECT_EQ(walk(ascending.path()), fromDescending);
}

TEST(TTable, FindKeyAndRangesOnLeadingKeyFields)
{
    QTemporaryDir dir;
    writeKeyedTable(dir.path());
    auto t = openTable(dir.path(), QStringLiteral("TARIF.DB"));

    struct Case { std::vector<Variant> key; bool found; const char *at; };
    const Case cases[] = {
        {{Variant("C07"), Variant(2)}, true, "C07/2"},
        {{Variant("C07")}, true, "C07/1"},           // leading field only: the first of its rows
        {{Variant("C19"), Variant(3)}, true, "C19/3"},
        {{Variant("C07"), Variant(4)}, false, "C19/3"}, // not found: the cursor stays
        {{Variant("C0")}, false, "C19/3"},           // a whole field must match
    };
    for (const Case &c : cases) {
        t->Last();
        EXPECT_EQ(t->FindKey(c.key), c.found) << c.at;
        EXPECT_EQ(keyOf(*t), QString::fromLatin1(c.at));
    }
    t->FindNearest({Variant("C07A")});
    EXPECT_EQ(keyOf(*t), QStringLiteral("C08/1"));

    t->SetRange({Variant("C03")}, {Variant("C05")});
    EXPECT_EQ(t->RecordCount(), 9);
    EXPECT_EQ(keyOf(*t), QStringLiteral("C03/1"));
    t->Last();
    EXPECT_EQ(keyOf(*t), QStringLiteral("C05/3"));
    EXPECT_FALSE(t->FindKey({Variant("C10")})); // outside the range
    t->SetRange({Variant("C04"), Variant(2)}, {Variant("C04"), Variant(3)});
    EXPECT_EQ(t->RecordCount(), 2);
    t->CancelRange();
    EXPECT_EQ(t->RecordCount(), Rows);
    EXPECT_EQ(keyOf(*t), QStringLiteral("C04/2")); // the cursor stays on its row
}

TEST(TTable, FollowsASecondaryIndexOfTheCorpus)
{
    QTemporaryDir dir;
    for (const char *ext : {".DB", ".MB", ".PX", ".X06", ".Y06"})
        testsupport::copyCorpusFile(QStringLiteral("paradox/db/CUSTOMER") + QLatin1String(ext), dir.path());
    const ParadoxTable reader(dir.filePath(QStringLiteral("CUSTOMER.DB")));
    std::vector<int> expected;
    for (int record : reader.recordsInIndexOrder(QStringLiteral("City")))
        expected.push_back(reader.value(record, 0).toInt());

    auto t = openTable(dir.path(), QStringLiteral("customer"));
    EXPECT_NE(dynamic_cast<TAutoIncField *>(t->FieldByName(QStringLiteral("CustNo"))), nullptr);
    EXPECT_NE(dynamic_cast<TMemoField *>(t->FieldByName(QStringLiteral("Comments"))), nullptr);
    EXPECT_NE(dynamic_cast<TDateField *>(t->FieldByName(QStringLiteral("DateEntered"))), nullptr);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Comments"))->AsString(), QStringLiteral("Small comment (less 100 symbols)"));

    for (const QString &index : {QStringLiteral("City"), QStringLiteral("customer.x06")}) {
        t->SetIndexName(index);
        std::vector<int> seen;
        for (t->First(); !t->Eof(); t->Next())
            seen.push_back(t->FieldByName(QStringLiteral("CustNo"))->AsInteger());
        EXPECT_EQ(seen, expected) << index.toStdString();
    }
    t->SetRange({Variant("Aptos")}, {Variant("Aptos")});
    EXPECT_EQ(t->RecordCount(), 3);
    t->CancelRange();
    t->SetIndexFieldNames(QStringLiteral("CustNo"));
    EXPECT_TRUE(t->FindKey({Variant(4)}));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Comments"))->AsString().size(), 56864);
    EXPECT_THROW(t->SetIndexName(QStringLiteral("Nothing")), EDatabaseError);
    EXPECT_EQ(t->IndexFieldNames(), QStringLiteral("CustNo")); // a refused index leaves the current one
}

// An index a killed write left marked out of date: a table that may write
// rebuilds it before following it; a read-only one reads the rows in the
// table's own order and says so in the error log, never a part of them.
TEST(TTable, AnIndexThatCannotBeFollowedIsRebuiltOrLeftForTheTablesOwnOrder)
{
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "may write");
        QTemporaryDir dir;
        for (const char *ext : {".DB", ".MB", ".PX", ".X06", ".Y06"})
            testsupport::copyCorpusFile(QStringLiteral("paradox/db/CUSTOMER") + QLatin1String(ext), dir.path());
        const QString index = dir.filePath(QStringLiteral("CUSTOMER.X06"));
        QByteArray bytes = testsupport::readAll(index);
        bytes[0x4F] = 1;
        testsupport::writeAll(index, bytes);

        DiagnosticLogCapture capture;
        auto t = openTable(dir.path(), QStringLiteral("customer"));
        t->SetReadOnly(readOnly);
        t->SetIndexName(QStringLiteral("City"));
        std::vector<int> seen;
        for (t->First(); !t->Eof(); t->Next())
            seen.push_back(t->FieldByName(QStringLiteral("CustNo"))->AsInteger());
        ASSERT_EQ(seen.size(), 20u) << "every row";
        ASSERT_FALSE(capture.notices.isEmpty());
        if (readOnly) {
            std::vector<int> keyOrder = seen;
            std::sort(keyOrder.begin(), keyOrder.end());
            EXPECT_EQ(seen, keyOrder);
            EXPECT_TRUE(capture.notices.last().contains(QStringLiteral("ordre de la table"))) << capture.notices.last().toStdString();
            EXPECT_EQ(testsupport::readAll(index), bytes);
        } else {
            const ParadoxTable reader(dir.filePath(QStringLiteral("CUSTOMER.DB")));
            std::vector<int> expected;
            for (const int record : reader.recordsInIndexOrder(QStringLiteral("City")))
                expected.push_back(reader.value(record, 0).toInt());
            EXPECT_EQ(seen, expected);
            EXPECT_TRUE(capture.notices.last().contains(QStringLiteral("reconstruit"))) << capture.notices.last().toStdString();
        }
    }
}

TEST(TTable, PostWritesOnlyTheChangedFieldsThroughTheEvents)
{
    QTemporaryDir dir;
    const QString path = writeKeyedTable(dir.path());
    auto t = openTable(dir.path(), QStringLiteral("TARIF"));
    QStringList events;
    t->BeforeEdit = [&](TDataSet *) { events << QStringLiteral("BeforeEdit"); };
    t->AfterEdit = [&](TDataSet *) { events << QStringLiteral("AfterEdit"); };
    t->BeforePost = [&](TDataSet *) { events << QStringLiteral("BeforePost"); };
    t->AfterPost = [&](TDataSet *ds) {
        events << QStringLiteral("AfterPost");
        EXPECT_EQ(ds->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Nouveau libellé"));
    };
    ASSERT_TRUE(t->FindKey({Variant("C10"), Variant(2)}));
    const QByteArray before = testsupport::readAll(path);
    t->Edit();
    t->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Nouveau libellé"));
    t->FieldByName(QStringLiteral("Qty"))->SetAsInteger(31); // unchanged value: not written
    t->FieldByName(QStringLiteral("Price"))->SetAsFloat(19.6);
    t->Post();
    EXPECT_EQ(events, QStringList({"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}));
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Price"))->AsFloat(), 19.6);

    const QByteArray after = testsupport::readAll(path);
    ASSERT_EQ(after.size(), before.size());
    const ParadoxTable reader(path);
    const int record = reader.findKey({Variant("C10"), Variant(2)});
    const qint64 start = reader.recordOffset(record);
    const ParadoxField &name = reader.fields().at(2);
    const ParadoxField &price = reader.fields().at(3);
    for (int at : testsupport::differingOffsets(before, after)) {
        const bool inName = at >= start + name.offset && at < start + name.offset + name.size;
        const bool inPrice = at >= start + price.offset && at < start + price.offset + price.size;
        EXPECT_TRUE(inName || inPrice || at == 0x2D) << at; // 0x2D: the header's change counter
    }
    EXPECT_EQ(reader.value(record, 2).toString(), QStringLiteral("Nouveau libellé"));
    EXPECT_EQ(reader.value(record, 3).toDouble(), 19.6);

    // A second post on the same row starts from what the first one wrote.
    t->Edit();
    t->FieldByName(QStringLiteral("Qty"))->SetAsInteger(7);
    t->Post();
    t->Close();
    t->Open();
    ASSERT_TRUE(t->FindKey({Variant("C10"), Variant(2)}));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Nouveau libellé"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Qty"))->AsInteger(), 7);
}

// What a post writes is what was assigned in its own edit: neither a value
// assigned in an edit cancelled before it, nor a field assigned back to the
// value the edit started from, nor the fields a handler leaves alone; a
// field one handler sets from another is written.
TEST(TTable, APostWritesTheFieldsAssignedInItsOwnEdit)
{
    QTemporaryDir dir;
    const QString path = writeKeyedTable(dir.path());
    auto t = openTable(dir.path(), QStringLiteral("TARIF"));
    TField *name = t->FieldByName(QStringLiteral("Name"));
    TField *price = t->FieldByName(QStringLiteral("Price"));
    TField *qty = t->FieldByName(QStringLiteral("Qty"));
    ASSERT_TRUE(t->FindKey({Variant("C04"), Variant(1)}));
    const QString storedName = name->AsString();

    t->Edit();
    name->SetAsString(QStringLiteral("Annulé"));
    t->Cancel();
    const QByteArray before = testsupport::readAll(path);
    t->Edit();
    t->Post(); // nothing assigned: nothing written
    EXPECT_EQ(testsupport::readAll(path), before);
    t->Edit();
    name->SetAsString(QStringLiteral("Provisoire"));
    name->SetAsString(storedName); // back to the value the edit started from
    t->Post();
    EXPECT_EQ(testsupport::readAll(path), before);
    EXPECT_EQ(name->AsString(), storedName);

    price->OnChange = [&](TField *) { qty->SetAsInteger(qty->AsInteger() + 100); };
    const int storedQty = qty->AsInteger();
    t->Edit();
    price->SetAsFloat(3.75);
    t->Post();
    price->OnChange = nullptr;

    const ParadoxTable reader(path);
    const int record = reader.findKey({Variant("C04"), Variant(1)});
    EXPECT_EQ(reader.value(record, 2).toString(), storedName);
    EXPECT_EQ(reader.value(record, 3).toDouble(), 3.75);
    EXPECT_EQ(reader.value(record, 4).toInt(), storedQty + 100);
    EXPECT_EQ(name->AsString(), storedName);
    EXPECT_EQ(qty->AsInteger(), storedQty + 100);
}

TEST(TTable, RefusedChangesWriteNothing)
{
    QTemporaryDir dir;
    const QString path = writeKeyedTable(dir.path());
    auto t = openTable(dir.path(), QStringLiteral("TARIF"));
    bool insertHandler = false;
    t->BeforeInsert = [&](TDataSet *) { insertHandler = true; };
    const QByteArray before = testsupport::readAll(path);
    ASSERT_TRUE(t->FindKey({Variant("C02")}));

    t->Edit();
    t->FieldByName(QStringLiteral("Line"))->SetAsInteger(9);
    EXPECT_TRUE(messageOf([&] { t->Post(); }).contains(QStringLiteral("Line")));
    EXPECT_EQ(t->State(), dsEdit);
    t->Cancel();
    EXPECT_EQ(keyOf(*t), QStringLiteral("C02/1"));

    struct Case { const char *what; std::function<void()> action; const char *word; };
    const Case cases[] = {
        {"insert", [&] { t->Insert(); }, "Ajout"},
        {"append", [&] { t->Append(); }, "Ajout"},
        {"delete", [&] { t->Delete(); }, "Suppression"},
    };
    for (const Case &c : cases) {
        const QString message = messageOf(c.action);
        EXPECT_TRUE(message.startsWith(QStringLiteral("tTarif: ") + QLatin1String(c.word))) << c.what << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("TARIF.DB"))) << c.what;
        EXPECT_EQ(t->State(), dsBrowse) << c.what;
        EXPECT_EQ(t->RecordCount(), Rows) << c.what;
        EXPECT_EQ(keyOf(*t), QStringLiteral("C02/1")) << c.what;
    }
    EXPECT_FALSE(insertHandler);

    t->SetReadOnly(true);
    EXPECT_THROW(t->Edit(), EDatabaseError);
    EXPECT_EQ(testsupport::readAll(path), before);
}

TEST(TTable, RowsChangedOrHeldByAnotherProgram)
{
    QTemporaryDir dir;
    const QString path = writeKeyedTable(dir.path());
    auto t = openTable(dir.path(), QStringLiteral("TARIF"));
    const auto writeElsewhere = [&](double price) {
        ParadoxTable other(path);
        const int record = other.findKey({Variant("C05"), Variant(1)});
        ParadoxRecordWriter(other).updateFields(record, other.recordBytes(record), {{3, Variant(price)}});
    };
    ASSERT_TRUE(t->FindKey({Variant("C05"), Variant(1)}));

    // Changed before the edit: the edit starts from the stored row.
    writeElsewhere(100.0);
    t->Edit();
    EXPECT_EQ(t->FieldByName(QStringLiteral("Price"))->AsFloat(), 100.0);
    t->FieldByName(QStringLiteral("Qty"))->SetAsInteger(1);
    t->Post();
    EXPECT_EQ(ParadoxTable(path).value(ParadoxTable(path).findKey({Variant("C05"), Variant(1)}), 3).toDouble(), 100.0);

    // Changed during the edit: refused, the other program's value stays.
    t->Edit();
    t->FieldByName(QStringLiteral("Qty"))->SetAsInteger(2);
    writeElsewhere(200.0);
    const QByteArray before = testsupport::readAll(path);
    EXPECT_TRUE(messageOf([&] { t->Post(); }).contains(QStringLiteral("modifié par un autre utilisateur")));
    EXPECT_EQ(testsupport::readAll(path), before);
    t->Cancel();

    // Held by another program: its lock file is locked.
    const int fd = ::open(QFile::encodeName(dir.filePath(QStringLiteral("TARIF.LCK"))).constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;
    lock.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
    t->Edit();
    t->FieldByName(QStringLiteral("Qty"))->SetAsInteger(3);
    EXPECT_TRUE(messageOf([&] { t->Post(); }).contains(QStringLiteral("autre programme")));
    ::close(fd);
    EXPECT_EQ(testsupport::readAll(path), before);
}

TEST(TTable, ABatchOfPostsKeepsOneWriteSessionUntilItEnds)
{
    QTemporaryDir dir;
    const QString path = writeKeyedTable(dir.path());
    auto t = openTable(dir.path(), QStringLiteral("TARIF"));
    const auto post = [&](const char *code, int qty) {
        ASSERT_TRUE(t->FindKey({Variant(code), Variant(1)}));
        t->Edit();
        t->FieldByName(QStringLiteral("Qty"))->SetAsInteger(qty);
        t->Post();
    };
    const auto storedQty = [&](const char *code) {
        const ParadoxTable reader(path);
        return reader.value(reader.findKey({Variant(code), Variant(1)}), 4).toInt();
    };

    t->BeginPostBatch();
    EXPECT_TRUE(t->InPostBatch());
    post("C01", 101);
    post("C02", 102);
    // The posts are held until the batch ends; other writers wait for it, then give up.
    EXPECT_EQ(storedQty("C01"), 3);
    EXPECT_TRUE(messageOf([&] {
                    const ParadoxTable other(path);
                    ParadoxRecordWriter writer(other);
                }).contains(QStringLiteral("verrouillée")));
    // A flush writes them and keeps the batch.
    t->FlushPostBatch();
    EXPECT_EQ(storedQty("C01"), 101);
    EXPECT_TRUE(t->InPostBatch());
    EXPECT_TRUE(messageOf([&] {
                    const ParadoxTable other(path);
                    ParadoxRecordWriter writer(other);
                }).contains(QStringLiteral("verrouillée")));
    post("C02", 202);
    EXPECT_EQ(storedQty("C02"), 102);
    t->EndPostBatch();
    EXPECT_FALSE(t->InPostBatch());
    {
        const ParadoxTable other(path);
        ParadoxRecordWriter writer(other);
    }
    EXPECT_EQ(storedQty("C02"), 202);

    // Closing the table ends a batch and keeps its posts.
    t->BeginPostBatch();
    post("C03", 103);
    t->Close();
    EXPECT_FALSE(t->InPostBatch());
    EXPECT_EQ(storedQty("C03"), 103);
    EXPECT_THROW(t->BeginPostBatch(), EDatabaseError);
}

// Searches one after the other, the cursor left where the last one put it:
// a key just after the current row is found without a search of the whole
// order, and must give what a whole search gives.
TEST(TTable, SuccessiveFindKeysFromTheCurrentRow)
{
    QTemporaryDir dir;
    writeKeyedTable(dir.path());
    auto t = openTable(dir.path(), QStringLiteral("TARIF"));

    struct Case { std::vector<Variant> key; bool found; const char *at; };
    const Case cases[] = {
        {{Variant("C05"), Variant(3)}, true, "C05/3"},
        {{Variant("C06"), Variant(1)}, true, "C06/1"}, // the next row
        {{Variant("C06"), Variant(2)}, true, "C06/2"},
        {{Variant("C06"), Variant(4)}, false, "C06/2"}, // between this row's next and the one after
        {{Variant("C06"), Variant(3)}, true, "C06/3"},
        {{Variant("C06")}, true, "C06/1"},              // leading field of the current row: its first row
        {{Variant("C06")}, true, "C06/1"},              // the current row itself
        {{Variant("C07")}, true, "C07/1"},              // leading field of the next rows
        {{Variant("C07"), Variant(1)}, true, "C07/1"},
        {{Variant("C06"), Variant(3)}, true, "C06/3"},  // backwards
        {{Variant("C19"), Variant(3)}, true, "C19/3"},  // the last row: no next row
        {{Variant("C20")}, false, "C19/3"},
        {{Variant("C00"), Variant(1)}, true, "C00/1"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(t->FindKey(c.key), c.found) << c.at;
        EXPECT_EQ(keyOf(*t), QString::fromLatin1(c.at));
    }
    // Every row in key order.
    for (int r = 0; r < Rows; ++r) {
        const QString code = QStringLiteral("C%1").arg(r / 3, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(t->FindKey({Variant(code), Variant(r % 3 + 1)})) << r;
        EXPECT_EQ(t->FieldByName(QStringLiteral("Qty"))->AsInteger(), r);
    }
}

// A search writes the same key whether it takes its values as given
// (nothing listens and each value is already as its field stores it) or
// goes through SetKey and the fields, as it must when a key field has an
// OnChange handler or a data source is told of the key state.
TEST(TTable, FindKeyTakesValuesAsGivenOnlyWhenNothingListens)
{
    QTemporaryDir dir;
    writeDatedTable(dir.path());
    auto quiet = openTable(dir.path(), QStringLiteral("DATES"));
    auto told = openTable(dir.path(), QStringLiteral("DATES"));
    int changes = 0;
    told->FieldByName(QStringLiteral("Code"))->OnChange = [&changes](TField *) { ++changes; };
    const QStringList keyNames = {QStringLiteral("Code"), QStringLiteral("Day"), QStringLiteral("Qty")};
    const auto rowOf = [&keyNames](TTable &t) {
        QString row = t.FieldByName(QStringLiteral("Name"))->AsString();
        for (const QString &name : keyNames)
            row += QLatin1Char('/') + t.FieldByName(name)->AsString();
        return row;
    };
    const auto keyHeld = [&keyNames](TTable &t) {
        t.EditKey();
        QString held;
        for (const QString &name : keyNames) {
            const Variant value = t.FieldByName(name)->AsVariant();
            held += QLatin1Char('/') + value.typeName() + QLatin1Char(':') + VarToStr(value);
        }
        t.Cancel();
        return held;
    };

    quiet->Last();
    const Variant day = quiet->FieldByName(QStringLiteral("Day"))->AsVariant();
    const Variant qty = quiet->FieldByName(QStringLiteral("Qty"))->AsVariant();
    ASSERT_EQ(day.type(), VarType::Date);
    ASSERT_EQ(qty.type(), VarType::Extended);
    const std::vector<Variant> keys[] = {
        {Variant("K03"), day, qty}, // each as its field stores it
        {Variant("K03"), day},
        {Variant("K03")},
        {Variant("K03"), Variant::Null(), qty}, // a blank day: no row
        {Variant("K03"), Variant(), qty},       // unassigned: blank too
        {Variant("K03"), Variant::fromDateTime(day.toDateTime() + 0.5), qty}, // the day is kept
        {Variant("K03"), day, Variant(0.1L)},   // more precise than a double: read as one
        {Variant("K03"), day, Variant(0)},      // an integer: no row
        {Variant("K03 et plus")},               // cut to the field's size: no row
        {Variant(QString())},                   // an empty text is blank
        {Variant("K99"), day},
        {Variant("K09"), day, Variant(0.1)},    // another amount
    };
    for (const std::vector<Variant> &key : keys) {
        SCOPED_TRACE((VarToStr(key.front()) + QLatin1Char('/') + QString::number(key.size())).toStdString());
        const bool found = told->FindKey(key);
        EXPECT_EQ(quiet->FindKey(key), found);
        EXPECT_EQ(rowOf(*quiet), rowOf(*told));
        EXPECT_EQ(keyHeld(*quiet), keyHeld(*told));
        EXPECT_EQ(quiet->State(), dsBrowse);
    }
    EXPECT_GT(changes, 0);

    TDataSource source;
    source.SetDataSet(quiet.get());
    std::vector<TDataSetState> states;
    source.OnStateChange = [&states](TDataSource *s) { states.push_back(s->State()); };
    EXPECT_TRUE(quiet->FindKey({Variant("K05"), day, qty}));
    EXPECT_EQ(states, (std::vector<TDataSetState>{dsSetKey, dsBrowse}));
    states.clear();
    quiet->DisableControls();
    EXPECT_TRUE(quiet->FindKey({Variant("K06"), day, qty}));
    quiet->EnableControls();
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(quiet->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Ligne 26"));
    source.SetDataSet(nullptr);
}

// After a post the row reads as the file now holds it, in a batch or not:
// a character the table's code page lacks is stored as "?" and shown so.
TEST(TTable, APostedRowReadsAsStored)
{
    QTemporaryDir dir;
    const QString path = writeKeyedTable(dir.path());
    auto t = openTable(dir.path(), QStringLiteral("TARIF"));
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "single posts");
        const Variant code(batch ? "C08" : "C09");
        if (batch)
            t->BeginPostBatch();
        ASSERT_TRUE(t->FindKey({code, Variant(2)}));
        const int qty = t->FieldByName(QStringLiteral("Qty"))->AsInteger();
        t->Edit();
        t->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("\u0100 livrer"));
        t->FieldByName(QStringLiteral("Price"))->SetAsFloat(7.25);
        t->Post();
        EXPECT_EQ(t->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("? livrer"));
        EXPECT_EQ(t->FieldByName(QStringLiteral("Price"))->AsFloat(), 7.25);
        EXPECT_EQ(t->FieldByName(QStringLiteral("Qty"))->AsInteger(), qty);

        // A second post on the row starts from the first one.
        t->Edit();
        t->FieldByName(QStringLiteral("Qty"))->SetAsInteger(qty + 1000);
        t->Post();
        ASSERT_TRUE(t->FindKey({Variant("C00"), Variant(1)}));
        ASSERT_TRUE(t->FindKey({code, Variant(2)}));
        EXPECT_EQ(t->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("? livrer"));
        EXPECT_EQ(t->FieldByName(QStringLiteral("Price"))->AsFloat(), 7.25);
        EXPECT_EQ(t->FieldByName(QStringLiteral("Qty"))->AsInteger(), qty + 1000);
        if (batch)
            t->EndPostBatch();

        const ParadoxTable reader(path);
        const int record = reader.findKey({code, Variant(2)});
        EXPECT_EQ(reader.value(record, 2).toString(), QStringLiteral("? livrer"));
        EXPECT_EQ(reader.value(record, 3).toDouble(), 7.25);
        EXPECT_EQ(reader.value(record, 4).toInt(), qty + 1000);
    }
}

// A grid's window of rows stays as stored around a post: the posted row
// shows its new value and its neighbours their own.
TEST(TTable, APostInAGridWindowKeepsEveryRowOfTheWindow)
{
    QTemporaryDir dir;
    writeKeyedTable(dir.path());
    auto t = openTable(dir.path(), QStringLiteral("TARIF"));
    TDataSource source;
    source.SetDataSet(t.get());
    TDataLink grid;
    grid.SetBufferCount(3);
    grid.SetDataSource(&source);
    TField *name = t->FieldByName(QStringLiteral("Name"));
    const auto rowsShown = [&] {
        QStringList shown;
        const int active = grid.ActiveRecord();
        for (int row = 0; row < grid.RecordCount(); ++row) {
            grid.SetActiveRecord(row);
            shown << keyOf(*t) + QLatin1Char('=') + name->AsString();
        }
        grid.SetActiveRecord(active);
        return shown;
    };
    ASSERT_TRUE(t->FindKey({Variant("C05"), Variant(2)}));
    ASSERT_EQ(grid.RecordCount(), 3);
    QStringList expected = rowsShown();
    const int posted = grid.ActiveRecord();
    t->Edit();
    name->SetAsString(QStringLiteral("Modifié"));
    t->Post();
    expected[posted] = QStringLiteral("C05/2=Modifié");
    EXPECT_EQ(rowsShown(), expected);
    EXPECT_EQ(grid.ActiveRecord(), posted);
    grid.SetDataSource(nullptr);
}

// With fields of its own, some of the table's fields left out and one
// calculated: the posted row reads back field by field, as stored, and the
// calculated field follows the stored values.
TEST(TTable, APostedRowWithCalculatedFieldsReadsAsStored)
{
    QTemporaryDir dir;
    const QString path = writeKeyedTable(dir.path());
    TTable t;
    t.SetDatabaseName(dir.path());
    t.SetTableName(QStringLiteral("TARIF"));
    auto *name = t.CreateField<TStringField>(QStringLiteral("Name"), fkData, 20);
    auto *code = t.CreateField<TStringField>(QStringLiteral("Code"), fkData, 8);
    auto *label = t.CreateField<TStringField>(QStringLiteral("Label"), fkCalculated, 40);
    auto *price = t.CreateField<TFloatField>(QStringLiteral("Price"));
    t.OnCalcFields = [&](TDataSet *) { label->SetAsString(code->AsString() + QLatin1Char('/') + name->AsString()); };
    t.Open();
    ASSERT_TRUE(t.FindKey({Variant("C05")}));
    t.Edit();
    name->SetAsString(QStringLiteral("\u0100 revoir"));
    price->SetAsFloat(9.5);
    t.Post();
    EXPECT_EQ(name->AsString(), QStringLiteral("? revoir"));
    EXPECT_EQ(price->AsFloat(), 9.5);
    EXPECT_EQ(code->AsString(), QStringLiteral("C05"));
    EXPECT_EQ(label->AsString(), QStringLiteral("C05/? revoir"));

    // A second post on the row starts from the first one.
    t.Edit();
    price->SetAsFloat(10.25);
    t.Post();
    EXPECT_EQ(name->AsString(), QStringLiteral("? revoir"));
    EXPECT_EQ(label->AsString(), QStringLiteral("C05/? revoir"));
    t.Close();

    const ParadoxTable reader(path);
    const int record = reader.findKey({Variant("C05")});
    EXPECT_EQ(reader.value(record, 2).toString(), QStringLiteral("? revoir"));
    EXPECT_EQ(reader.value(record, 3).toDouble(), 10.25);
}

// Numbers, money and dates read in their own type come straight from the
// row's bytes, while the row's variants are still to be decoded: they must
// read as the variants do, nulls and a date outside the calendar included,
// and give way to a value being assigned or validated.
TEST(TTable, TypedReadsAgreeWithTheFieldsVariants)
{
    QTemporaryDir dir;
    {
        PxlibTableWriter writer(dir.filePath(QStringLiteral("MIX.DB")),
                                {{"Code", 'A', 6}, {"Small", 'S', 2}, {"Whole", 'I', 4}, {"Qty", 'N', 8},
                                 {"Price", '$', 8}, {"Day", 'D', 4}, {"Ok", 'L', 1}},
                                1);
        for (int r = 0; r < 6; ++r) {
            writer.setAlpha(0, "R" + QByteArray::number(r));
            if (r % 3 != 2) { // every third row null but for its key
                writer.setInteger(1, r % 2 ? -r : r * 1000);
                writer.setInteger(2, r % 2 ? -2000000000 + r : r);
                writer.setDouble(3, r % 2 ? -0.1 * r : 0.0);
                writer.setDouble(4, 1999.99 * r);
                writer.setDate(5, r == 4 ? -5 : 738000 + r); // -5: before 0001-01-01
                writer.setLogical(6, r % 2);
            }
            writer.append();
        }
    }
    auto typed = openTable(dir.path(), QStringLiteral("MIX"));
    auto variants = openTable(dir.path(), QStringLiteral("MIX"));
    int rows = 0;
    for (typed->First(), variants->First(); !typed->Eof(); typed->Next(), variants->Next(), ++rows) {
        for (int f = 1; f < typed->FieldCount(); ++f) {
            const TField *field = typed->Fields(f);
            SCOPED_TRACE(field->FieldName().toStdString() + " row " + std::to_string(rows));
            if (field->DataType() == ftDate && rows == 4) {
                const QString refused = messageOf([&] { variants->Fields(f)->AsVariant(); });
                EXPECT_TRUE(refused.contains(QStringLiteral("invalide"))) << refused.toStdString();
                EXPECT_EQ(messageOf([&] { field->AsDateTime(); }), refused);
                continue;
            }
            const Variant v = variants->Fields(f)->AsVariant();
            // Twice: read from the bytes, then from the variant decoded in between.
            for (int pass = 0; pass < 2; ++pass) {
                EXPECT_EQ(field->IsNull(), v.isNull());
                switch (field->DataType()) {
                case ftSmallint:
                case ftInteger:
                    EXPECT_EQ(field->AsInteger(), v.isNull() ? 0 : v.toInt());
                    EXPECT_EQ(field->AsFloat(), v.isNull() ? 0.0 : v.toDouble());
                    break;
                case ftFloat:
                case ftCurrency:
                    EXPECT_EQ(field->AsFloat(), v.isNull() ? 0.0 : v.toDouble());
                    EXPECT_EQ(field->AsCurrency().raw(), v.isNull() ? 0 : Currency::fromDouble(v.toDouble()).raw());
                    break;
                case ftDate: EXPECT_EQ(field->AsDateTime(), v.isNull() ? 0.0 : v.toDateTime()); break;
                default: EXPECT_EQ(field->AsBoolean(), !v.isNull() && v.toBool()); break;
                }
                EXPECT_EQ(field->DisplayText(), variants->Fields(f)->DisplayText());
                field->AsVariant();
            }
        }
    }
    EXPECT_EQ(rows, 6);

    // In an edit, the value assigned; in OnValidate, the value being written.
    typed->First();
    TField *price = typed->FieldByName(QStringLiteral("Price"));
    TField *whole = typed->FieldByName(QStringLiteral("Whole"));
    double validated = -1;
    price->OnValidate = [&validated](TField *sender) { validated = sender->AsFloat(); };
    typed->Edit();
    price->SetAsFloat(12.5);
    whole->SetAsInteger(77);
    EXPECT_EQ(validated, 12.5);
    EXPECT_EQ(price->AsFloat(), 12.5);
    EXPECT_EQ(whole->AsInteger(), 77);
    typed->Cancel();
    EXPECT_EQ(price->AsFloat(), 0.0);
    EXPECT_EQ(whole->AsInteger(), 0);
}

namespace {

// Field classes of an application's own, each changing what its getter gives.
class UpperStringField : public TStringField
{
protected:
    QString GetAsString() const override { return TStringField::GetAsString().toUpper(); }
};

class DoubledFloatField : public TFloatField
{
protected:
    double GetAsFloat() const override { return 2 * TFloatField::GetAsFloat(); }
};

class ShiftedIntegerField : public TIntegerField
{
protected:
    int GetAsInteger() const override { return TIntegerField::GetAsInteger() + 1000; }
};

class NextDayField : public TDateField
{
protected:
    TDateTime GetAsDateTime() const override { return TDateField::GetAsDateTime() + 1; }
};

} // namespace

// The platform's own field classes read a stored value straight from the
// row; a descendant's getter is still the one that answers.
TEST(TTable, AFieldClassOfItsOwnReadsThroughItsGetters)
{
    QTemporaryDir dir;
    writeKeyedTable(dir.path(), true);
    writeDatedTable(dir.path());
    TTable t;
    t.SetDatabaseName(dir.path());
    t.SetTableName(QStringLiteral("TARIF"));
    auto *name = t.CreateField<UpperStringField>(QStringLiteral("Name"), fkData, 20);
    auto *price = t.CreateField<DoubledFloatField>(QStringLiteral("Price"));
    auto *qty = t.CreateField<ShiftedIntegerField>(QStringLiteral("Qty"));
    auto *code = t.CreateField<TStringField>(QStringLiteral("Code"), fkData, 8);
    t.Open();
    t.MoveBy(4);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(name->AsString(), QStringLiteral("ARTICLE 4"));
        EXPECT_EQ(price->AsFloat(), 12.0);
        EXPECT_EQ(qty->AsInteger(), 1004);
        EXPECT_EQ(code->AsString(), QStringLiteral("C01"));
        EXPECT_FALSE(name->IsNull());
    }
    t.Close();

    auto plain = openTable(dir.path(), QStringLiteral("DATES"));
    TTable dates;
    dates.SetDatabaseName(dir.path());
    dates.SetTableName(QStringLiteral("DATES"));
    auto *day = dates.CreateField<NextDayField>(QStringLiteral("Day"));
    dates.Open();
    const TField *plainDay = plain->FieldByName(QStringLiteral("Day"));
    EXPECT_NE(plainDay->AsDateTime(), 0.0);
    EXPECT_EQ(day->AsDateTime(), plainDay->AsDateTime() + 1);
}

// Fields read their values straight from the rows of the table they are
// open on: fields of the dataset's own keep no place from a table opened
// before (here one whose fields lie elsewhere in the row), and a text read
// while filtering or validating reads the row or value of that moment.
TEST(TTable, FieldsReadTheTableTheyAreOpenOn)
{
    QTemporaryDir dir;
    writeKeyedTable(dir.path());
    {
        PxlibTableWriter writer(dir.filePath(QStringLiteral("OTHER.DB")),
                                {{"Price", 'N', 8}, {"Note", 'A', 3}, {"Name", 'A', 12}}, 0);
        for (int r = 0; r < 4; ++r) {
            writer.setDouble(0, 100 + r);
            writer.setAlpha(1, "n" + QByteArray::number(r));
            if (r != 2)
                writer.setAlpha(2, "Autre " + QByteArray::number(r));
            writer.append();
        }
    }
    TTable t;
    t.SetDatabaseName(dir.path());
    auto *name = t.CreateField<TStringField>(QStringLiteral("Name"), fkData, 20);
    auto *price = t.CreateField<TFloatField>(QStringLiteral("Price"));
    const auto rowsRead = [&] {
        QStringList rows;
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            rows << name->AsString() + QLatin1Char('=') + QString::number(price->AsFloat());
        t.Close();
        return rows;
    };
    t.SetTableName(QStringLiteral("TARIF"));
    const QStringList tarif = rowsRead();
    ASSERT_EQ(tarif.size(), Rows);
    EXPECT_EQ(tarif.front(), QStringLiteral("Article 0=0"));
    EXPECT_EQ(tarif.back(), QStringLiteral("Article 59=88.5"));
    t.SetTableName(QStringLiteral("OTHER"));
    EXPECT_EQ(rowsRead(), QStringList({"Autre 0=100", "Autre 1=101", "=102", "Autre 3=103"}));
    t.SetTableName(QStringLiteral("TARIF"));
    EXPECT_EQ(rowsRead(), tarif);

    // Filtering reads the row being filtered, not the one shown.
    t.SetTableName(QStringLiteral("OTHER"));
    t.SetOnFilterRecord([&](TDataSet *, bool &accept) { accept = name->AsString().endsWith(QLatin1Char('3')); });
    t.SetFiltered(true);
    t.Open();
    EXPECT_EQ(name->AsString(), QStringLiteral("Autre 3"));
    t.SetFiltered(false);
    t.First();
    EXPECT_EQ(name->AsString(), QStringLiteral("Autre 0"));

    // While validating, the text being written; after a cancel, the row's.
    QString validated;
    name->OnValidate = [&validated](TField *sender) { validated = sender->AsString(); };
    t.Edit();
    name->SetAsString(QStringLiteral("Nouveau"));
    EXPECT_EQ(validated, QStringLiteral("Nouveau"));
    EXPECT_EQ(name->AsString(), QStringLiteral("Nouveau"));
    t.Cancel();
    EXPECT_EQ(name->AsString(), QStringLiteral("Autre 0"));
}

// Texts read straight from the rows (the last one handed back while the
// bytes repeat) read as the fields' variants do: repeated and changing
// codes, nulls, characters of the table's own code page; a text kept from
// one row keeps its value; the same fields reopened on a table of another
// code page read its characters.
TEST(TTable, TextReadsAgreeWithTheFieldsVariants)
{
    QTemporaryDir dir;
    const QByteArray codes[] = {"A1", "A1", "\x80 \xe9t\xe9", "\x80 \xe9t\xe9", "", "B2", "", "\x82", "B2", "B2"};
    for (const int codePage : {1252, 850}) {
        PxlibTableWriter writer(dir.filePath(QStringLiteral("T%1.DB").arg(codePage)), {{"Code", 'A', 9}, {"Unit", 'A', 3}},
                                0, codePage);
        for (const QByteArray &code : codes) {
            if (!code.isEmpty())
                writer.setAlpha(0, code);
            writer.setAlpha(1, "U");
            writer.append();
        }
    }
    TTable t;
    t.SetDatabaseName(dir.path());
    auto *code = t.CreateField<TStringField>(QStringLiteral("Code"), fkData, 9);
    t.CreateField<TStringField>(QStringLiteral("Unit"), fkData, 3);
    for (const int codePage : {1252, 850}) {
        SCOPED_TRACE(codePage);
        t.SetTableName(QStringLiteral("T%1").arg(codePage));
        auto variants = openTable(dir.path(), QStringLiteral("T%1").arg(codePage));
        t.Open();
        QStringList kept;
        int row = 0;
        for (t.First(), variants->First(); !t.Eof(); t.Next(), variants->Next(), ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(code->IsNull(), codes[row].isEmpty());
            const Variant v = variants->FieldByName(QStringLiteral("Code"))->AsVariant();
            EXPECT_EQ(code->AsString(), v.isNull() ? QString() : v.toString());
            EXPECT_EQ(code->AsString().isNull(), v.isNull());
            EXPECT_EQ(t.FieldByName(QStringLiteral("Unit"))->AsString(), QStringLiteral("U"));
            kept << code->AsString();
        }
        t.Close();
        const QString cafe = codePage == 1252 ? QStringLiteral("€ été") : QStringLiteral("Ç ÚtÚ");
        const QString comma = codePage == 1252 ? QStringLiteral("‚") : QStringLiteral("é");
        EXPECT_EQ(kept, QStringList({"A1", "A1", cafe, cafe, "", "B2", "", comma, "B2", "B2"}));
    }
}

namespace {

// Counts the scrolls a data link hears.
class ScrollCounter : public TDataLink
{
public:
    int scrolls = 0;

protected:
    void DataSetScrolled(int distance) override
    {
        ++scrolls;
        TDataLink::DataSetScrolled(distance);
    }
};

} // namespace

// Next with no data source skips what no one hears, but the scroll events
// still fire on every step, and a source attached by one of them hears the
// scroll it comes in.
TEST(TTable, NextWithNoDataSourceStillFiresTheScrollEvents)
{
    QTemporaryDir dir;
    writeKeyedTable(dir.path(), true);
    auto t = openTable(dir.path(), QStringLiteral("TARIF"));
    int before = 0;
    int after = 0;
    TDataSource source;
    ScrollCounter link;
    link.SetDataSource(&source);
    t->BeforeScroll = [&](TDataSet *dataSet) {
        if (++before == Rows / 2)
            source.SetDataSet(dataSet);
    };
    t->AfterScroll = [&](TDataSet *) { ++after; };
    int rows = 0;
    for (t->First(); !t->Eof(); t->Next())
        EXPECT_EQ(t->FieldByName(QStringLiteral("Qty"))->AsInteger(), rows++);
    EXPECT_EQ(rows, Rows);
    // First, then each Next: Rows - 1 steps and the one that finds the end.
    EXPECT_EQ(before, Rows + 1);
    EXPECT_EQ(after, Rows + 1);
    // From the step whose BeforeScroll attached it, the one at the end included.
    EXPECT_EQ(link.scrolls, Rows + 2 - Rows / 2);
    EXPECT_EQ(t->MoveBy(1), 0);
    EXPECT_EQ(before, Rows + 1);
    source.SetDataSet(nullptr);
}

// A scan with nothing bound reads each next row over the one it held: rows
// posted on the way read back as stored, the cursor stays on the row shown
// (Prior, bookmarks), and a range still bounds the scan.
TEST(TTable, AScanReadingEachRowOverTheLastKeepsRowsAndCursor)
{
    QTemporaryDir dir;
    const QString path = writeKeyedTable(dir.path(), true);
    auto t = openTable(dir.path(), QStringLiteral("TARIF"));
    TField *qty = t->FieldByName(QStringLiteral("Qty"));
    const auto posted = [](int r) { return r % 7 == 3 ? 1000 + r : r; };
    int rows = 0;
    TBookmark mark;
    for (t->First(); !t->Eof(); t->Next()) {
        ASSERT_EQ(qty->AsInteger(), rows) << rows;
        if (posted(rows) != rows) {
            t->Edit();
            qty->SetAsInteger(posted(rows));
            t->Post();
            EXPECT_EQ(qty->AsInteger(), posted(rows));
        }
        if (rows == 20)
            mark = t->GetBookmark();
        ++rows;
    }
    EXPECT_EQ(rows, Rows);
    // At the end the last row stays the current one.
    EXPECT_EQ(t->MoveBy(1), 0);
    EXPECT_EQ(qty->AsInteger(), posted(Rows - 1));
    t->Prior();
    EXPECT_EQ(qty->AsInteger(), posted(Rows - 2));
    t->GotoBookmark(mark);
    EXPECT_EQ(keyOf(*t), QStringLiteral("C06/3"));
    t->Next();
    EXPECT_EQ(qty->AsInteger(), posted(21));
    t->Prior();
    t->Prior();
    EXPECT_EQ(qty->AsInteger(), posted(19));
    t->MoveBy(-2);
    EXPECT_EQ(qty->AsInteger(), posted(17));

    const ParadoxTable onDisk(path);
    for (int r = 0; r < Rows; ++r)
        EXPECT_EQ(onDisk.value(r, 4).toInt(), posted(r)) << r;

    t->SetRange({Variant("C04")}, {Variant("C05")});
    QStringList keys;
    for (t->First(); !t->Eof(); t->Next())
        keys << keyOf(*t);
    EXPECT_EQ(keys, QStringList({"C04/1", "C04/2", "C04/3", "C05/1", "C05/2", "C05/3"}));
}

// Each step of a scan leaves every field of the new row to be read from it
// again, whatever the table's width: a value decoded on the row before
// never shows on the next.
TEST(TTable, EveryFieldOfEachRowReadsItsOwnValueWhateverTheWidth)
{
    for (const int width : {3, 8, 12, 16, 17, 24, 32, 40}) {
        SCOPED_TRACE(testing::Message() << width << " fields");
        QTemporaryDir dir;
        std::vector<std::string> names;
        for (int f = 0; f < width; ++f)
            names.push_back(std::string(1, 'F').append(std::to_string(f)));
        std::vector<PxlibTableWriter::Column> columns;
        for (const std::string &name : names)
            columns.push_back({name.c_str(), 'I', 4});
        constexpr int Rows = 6;
        {
            PxlibTableWriter writer(dir.filePath(QStringLiteral("WIDE.db")), columns, 0);
            for (int r = 0; r < Rows; ++r) {
                for (int f = 0; f < width; ++f)
                    writer.setInteger(f, r * 100 + f);
                writer.append();
            }
        }
        auto t = openTable(dir.path(), QStringLiteral("WIDE"));
        int row = 0;
        for (t->First(); !t->Eof(); t->Next(), ++row) {
            for (int f = 0; f < width; ++f) {
                // As a Variant first (the field decoded and kept), then as stored.
                EXPECT_EQ(t->Fields(f)->AsVariant().toInt(), row * 100 + f) << "row " << row << " field " << f;
                EXPECT_EQ(t->Fields(f)->AsInteger(), row * 100 + f) << "row " << row << " field " << f;
            }
        }
        EXPECT_EQ(row, Rows);
    }
}

// During a scan each field reads the row the dataset shows, whatever comes
// between two steps: a scroll handler reading the new row, an edit read
// while under way (its OnValidate included) then cancelled, a post, a data
// link widening the window and letting it go, a refresh, another table
// read in between.
TEST(TTable, AScanReadsTheRowShownWhateverComesBetweenSteps)
{
    QTemporaryDir dir;
    writeKeyedTable(dir.path(), true);
    auto t = openTable(dir.path(), QStringLiteral("TARIF"));
    auto other = openTable(dir.path(), QStringLiteral("TARIF"));
    TField *name = t->FieldByName(QStringLiteral("Name"));
    TField *price = t->FieldByName(QStringLiteral("Price"));
    TField *qty = t->FieldByName(QStringLiteral("Qty"));
    int shown = -1;
    t->AfterScroll = [&](TDataSet *) { shown = qty->AsInteger(); };
    double validated = -1;
    price->OnValidate = [&](TField *field) { validated = field->AsFloat(); };
    TDataSource source;
    TDataLink grid;
    grid.SetBufferCount(3);
    grid.SetDataSource(&source);
    const auto nameOf = [](int r) { return r == 20 ? QStringLiteral("Changé") : QStringLiteral("Article %1").arg(r); };
    int r = 0;
    for (t->First(); !t->Eof(); t->Next(), ++r) {
        ASSERT_EQ(shown, r);
        EXPECT_EQ(qty->AsInteger(), r);
        EXPECT_EQ(price->AsFloat(), r * 1.5) << r;
        EXPECT_EQ(name->AsString(), QStringLiteral("Article %1").arg(r)) << r;
        switch (r) {
        case 10:
            t->Edit();
            price->SetAsFloat(99.5);
            EXPECT_EQ(validated, 99.5);
            EXPECT_EQ(price->AsFloat(), 99.5);
            EXPECT_EQ(qty->AsInteger(), r);
            t->Cancel();
            break;
        case 20:
            t->Edit();
            name->SetAsString(nameOf(r));
            EXPECT_EQ(name->AsString(), nameOf(r));
            t->Post();
            break;
        case 30: source.SetDataSet(t.get()); break;
        case 40: source.SetDataSet(nullptr); break;
        case 50: t->Refresh(); break;
        case 55:
            other->Last();
            EXPECT_EQ(other->FieldByName(QStringLiteral("Qty"))->AsInteger(), Rows - 1);
            break;
        default: break;
        }
        EXPECT_EQ(name->AsString(), nameOf(r)) << r;
        EXPECT_EQ(price->AsFloat(), r * 1.5) << r;
        EXPECT_EQ(qty->AsInteger(), r);
    }
    EXPECT_EQ(r, Rows);
    EXPECT_EQ(qty->AsInteger(), Rows - 1);
}
