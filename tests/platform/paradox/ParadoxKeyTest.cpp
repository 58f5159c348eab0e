// Primary-key look-ups and the byte encoding they rest on.
#include "PxlibTableWriter.h"
#include "platform/paradox/TableCodePage.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/ParadoxValueCodec.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Every record is found again from its own key values.
void expectEveryKeyFindsItsRecord(const ParadoxTable &table)
{
    // The key is built from value(), so each pass runs the stored bytes through decoding and,
    // inside findKey(), a search for the same values. The result must be r itself, not merely a
    // record with an equal key, so this helper suits tables whose keys are unique: with duplicates
    // the later record would be answered by an earlier one.
    for (int r = 0; r < table.recordCount(); ++r) {
        QList<Variant> key;
        for (int f = 0; f < table.header().keyFieldCount; ++f)
            key << table.value(r, f);
        // A failed ASSERT returns from this helper and not from the calling test, so the caller
        // still goes on to its next file.
        ASSERT_EQ(table.findKey(key), r) << table.fileName().toStdString() << " record " << r;
    }
}

} // namespace

TEST(ParadoxKey, EveryCorpusRecordIsFoundByItsKey)
{
    for (const char *file : {"db/AREACODE.DB", "db/AREACODES.DB", "db/CUSTOMER.DB", "db/ORDERS.DB", "db/SERVER.DB",
                             "db/GENERAL.DB", "db/HERCULES.DB", "fields/long.db", "fields/graphic.db"}) {
        SCOPED_TRACE(file);
        // The temporary table lives until the end of the full expression, so the helper's
        // reference stays valid for the whole call.
        expectEveryKeyFindsItsRecord(ParadoxTable(testsupport::corpusParadoxFile(QString::fromLatin1(file))));
    }
}

TEST(ParadoxKey, LookUpsByValue)
{
    const ParadoxTable areaCodes(testsupport::corpusParadoxFile(QStringLiteral("db/AREACODES.DB")));
    EXPECT_EQ(areaCodes.value(areaCodes.findKey({Variant("202")}), 2).toString(), QLatin1String("Washington D.C."));
    // A well-formed key that no record carries is answered with -1, not with an exception.
    EXPECT_EQ(areaCodes.findKey({Variant("999")}), -1);

    const ParadoxTable server(testsupport::corpusParadoxFile(QStringLiteral("db/SERVER.DB")));
    struct Case { QList<Variant> key; int record; const char *note; };
    // A key may give fewer values than the table has key fields; the given ones are matched from
    // the left and the first matching record wins, hence 2 for both "P" rows. That shortening
    // works by whole fields: "/NEWCUS" lacks the last letter of "/NEWCUST" and must find nothing.
    const Case cases[] = {
        {{Variant("P"), Variant("/NEWCUST")}, 2, "both key fields"},
        {{Variant("P")}, 2, "leading field only: the first of its records"},
        {{Variant("G")}, 0, "leading field only"},
        {{Variant("p")}, -1, "text keys are case-sensitive"},
        {{Variant("P"), Variant("/NEWCUS")}, -1, "a whole field must match"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(server.findKey(c.key), c.record) << c.note;

    const ParadoxTable orders(testsupport::corpusParadoxFile(QStringLiteral("db/ORDERS.DB")));
    const int order = orders.findKey({Variant(1005.0)});
    // Stops here on a miss, since -1 would otherwise be used as a record number in the next check.
    ASSERT_GE(order, 0);
    EXPECT_EQ(orders.value(order, 1).toInt(), 1356);
    // A number key given as an integer finds the same record.
    EXPECT_EQ(orders.findKey({Variant(1005)}), order);

    const ParadoxTable customer(testsupport::corpusParadoxFile(QStringLiteral("db/CUSTOMER.DB")));
    // Record numbers start at 0, so key 4 is expected at record 3. Both sides are read from the
    // table, which means just field 3 of the two records is compared.
    EXPECT_EQ(customer.value(customer.findKey({Variant(4)}), 3).toString(), customer.value(3, 3).toString());
}

TEST(ParadoxKey, RefusesWhatCannotBeLookedUp)
{
    const ParadoxTable contacts(testsupport::corpusParadoxFile(QStringLiteral("db/CONTACTS.DB")));
    // A refused look-up raises EDatabaseError, which keeps it apart from the -1 that stands for
    // "no such record".
    EXPECT_THROW(contacts.findKey({Variant("Pan")}), EDatabaseError);
    const ParadoxTable server(testsupport::corpusParadoxFile(QStringLiteral("db/SERVER.DB")));
    // Three values are one more than the two key fields of this table.
    EXPECT_THROW(server.findKey({Variant("G"), Variant("/x"), Variant("extra")}), EDatabaseError);
    // An empty key is refused too; taken as a leading part of the key it would match any record.
    EXPECT_THROW(server.findKey({}), EDatabaseError);
}

TEST(ParadoxValueCodec, EncodingKeepsOrderAndRoundTrips)
{
    const TableCodePage &cp = TableCodePage::forNumber(1252);
    struct Case { ParadoxFieldType type; int size; QList<Variant> ascending; };
    // Each list must be strictly ascending with Null first, because the loop below compares
    // neighbours only. In the Alpha list "B" comes before "a" (0x42 against 0x61), and "é" comes
    // last because it is 0xE9 in code page 1252, which holds only if bytes are compared as
    // unsigned.
    const Case cases[] = {
        {ParadoxFieldType::Short, 2, {Variant::Null(), Variant(-32767), Variant(-1), Variant(0), Variant(1), Variant(32767)}},
        {ParadoxFieldType::Long, 4, {Variant::Null(), Variant(-2000000000), Variant(-1), Variant(0), Variant(7), Variant(2000000000)}},
        {ParadoxFieldType::Number, 8, {Variant::Null(), Variant(-1e300), Variant(-2.5), Variant(-0.001), Variant(0.0), Variant(0.001), Variant(3.25), Variant(1e300)}},
        {ParadoxFieldType::Money, 8, {Variant::Null(), Variant(Currency::fromRaw(-125000)), Variant(Currency::fromRaw(0)), Variant(Currency::fromRaw(19990000)),
                                        // Outside the Currency range: once raised EOverflow from a damaged file.
                                        Variant(1e300)}},
        {ParadoxFieldType::Date, 4, {Variant::Null(), Variant::fromDateTime(EncodeDate(1, 1, 1)), Variant::fromDateTime(EncodeDate(1899, 12, 30)), Variant::fromDateTime(EncodeDate(2026, 12, 14))}},
        {ParadoxFieldType::Time, 4, {Variant::Null(), Variant::fromDateTime(0.0), Variant::fromDateTime(EncodeTime(12, 30, 15, 500)), Variant::fromDateTime(EncodeTime(23, 59, 59, 999))}},
        {ParadoxFieldType::Logical, 1, {Variant::Null(), Variant(false), Variant(true)}},
        {ParadoxFieldType::Alpha, 10, {Variant::Null(), Variant("A"), Variant("AB"), Variant("B"), Variant("a"), Variant("é€")}},
    };
    for (const Case &c : cases) {
        // The type is cast to a char so that a failure message names the case by a single
        // character.
        SCOPED_TRACE(std::string(1, char(c.type)));
        ParadoxField field;
        field.name = QStringLiteral("F");
        field.type = c.type;
        field.size = c.size;
        QByteArray previous;
        for (int i = 0; i < c.ascending.size(); ++i) {
            const QByteArray bytes = ParadoxValueCodec::encode(field, c.ascending.at(i), cp);
            // An encoded value fills the whole width of its field, even a one-letter text in an
            // Alpha of 10. The decode() call below relies on this, since it gets a bare pointer
            // and knows the length only from the field.
            ASSERT_EQ(bytes.size(), c.size);
            if (i > 0) {
                // QByteArray compares as unsigned bytes and does not stop at zeros, which is the
                // order wanted of keys. The comparison is strict, so two different values sharing
                // one encoding would fail as well. The first value is skipped because there is
                // nothing before it.
                EXPECT_LT(previous, bytes) << i;
            }
            previous = bytes;
            const Variant back = ParadoxValueCodec::decode(field, reinterpret_cast<const unsigned char *>(bytes.constData()), cp);
            EXPECT_EQ(back.isNull(), c.ascending.at(i).isNull()) << i;
            // Nulls are settled by the isNull() check above; only real values are compared by
            // content.
            if (!back.isNull()) {
                EXPECT_TRUE(back == c.ascending.at(i)) << i << ' ' << back.toString().toStdString();
            }
        }
    }
}

TEST(ParadoxValueCodec, DatesOutsideTheCalendarAreErrors)
{
    const TableCodePage &cp = TableCodePage::forNumber(850);
    struct Case { ParadoxFieldType type; int size; QByteArray bytes; };
    // The lengths are passed explicitly because a QByteArray made from a plain literal would end
    // at the first zero byte. In the four-byte types 0x80000000 stands for 0, so 0x85265C00 is
    // 0x05265C00 = 86,400,000 ms, exactly one day and one past the last valid time, while
    // 0x7FFFFFFF lies just below zero. For the first Timestamp, FF F0 without its top bit is 7F
    // F0, the start of an IEEE 754 infinity.
    const Case cases[] = {
        {ParadoxFieldType::Date, 4, QByteArray("\x80\x00\x00\x00", 4)},         // day 0
        {ParadoxFieldType::Date, 4, QByteArray("\xFF\xFF\xFF\xFF", 4)},         // year 5 879 610
        {ParadoxFieldType::Time, 4, QByteArray("\x85\x26\x5C\x00", 4)},         // 24:00:00
        {ParadoxFieldType::Time, 4, QByteArray("\x7F\xFF\xFF\xFF", 4)},         // -1 ms
        {ParadoxFieldType::Timestamp, 8, QByteArray("\xFF\xF0\0\0\0\0\0\0", 8)}, // infinity
        {ParadoxFieldType::Timestamp, 8, QByteArray("\x3F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8)}, // a negative value
    };
    for (const Case &c : cases) {
        ParadoxField field;
        field.name = QStringLiteral("Dt");
        field.type = c.type;
        field.size = c.size;
        EXPECT_THROW(ParadoxValueCodec::decode(field, reinterpret_cast<const unsigned char *>(c.bytes.constData()), cp),
                     EDatabaseError) << c.bytes.toHex().toStdString();
    }
}

// A scan reads numbers, money and dates without a Variant: each must be
// the value decode() gives, null where it gives Null, and left to decode()
// (false) where decode() raises or the type is no number.
TEST(ParadoxValueCodec, NumbersReadWithoutAVariantAreWhatDecodeGives)
{
    const TableCodePage &cp = TableCodePage::forNumber(1252);
    struct Case { ParadoxFieldType type; int size; QByteArray bytes; StoredNumber::Kind kind; };
    // Builds the stored bytes with encode(), so these cases lean on the round trip checked in
    // EncodingKeepsOrderAndRoundTrips. The field gets no name here, just the type and size.
    const auto encoded = [&cp](ParadoxFieldType type, int size, const Variant &value) {
        ParadoxField field;
        field.type = type;
        field.size = size;
        return ParadoxValueCodec::encode(field, value, cp);
    };
    // The Null rows are written as plain zero bytes instead of going through encode(), which pins
    // down the stored form of Null. The Number 0.0 row next to them shows that a real zero has to
    // be told apart from it.
    const Case cases[] = {
        {ParadoxFieldType::Short, 2, encoded(ParadoxFieldType::Short, 2, Variant(-32767)), StoredNumber::Integer},
        {ParadoxFieldType::Short, 2, QByteArray(2, '\0'), StoredNumber::Null},
        {ParadoxFieldType::Long, 4, encoded(ParadoxFieldType::Long, 4, Variant(-1)), StoredNumber::Integer},
        {ParadoxFieldType::AutoInc, 4, encoded(ParadoxFieldType::AutoInc, 4, Variant(2000000000)), StoredNumber::Integer},
        {ParadoxFieldType::Number, 8, encoded(ParadoxFieldType::Number, 8, Variant(-0.001)), StoredNumber::Float},
        {ParadoxFieldType::Number, 8, encoded(ParadoxFieldType::Number, 8, Variant(0.0)), StoredNumber::Float}, // zero is no null
        {ParadoxFieldType::Number, 8, QByteArray(8, '\0'), StoredNumber::Null},
        {ParadoxFieldType::Money, 8, encoded(ParadoxFieldType::Money, 8, Variant(1999.99)), StoredNumber::Float},
        {ParadoxFieldType::Money, 8, encoded(ParadoxFieldType::Money, 8, Variant(1e300)), StoredNumber::Float},
        {ParadoxFieldType::Date, 4, encoded(ParadoxFieldType::Date, 4, Variant::fromDateTime(EncodeDate(1, 1, 1))), StoredNumber::DateTime},
        {ParadoxFieldType::Date, 4, encoded(ParadoxFieldType::Date, 4, Variant::fromDateTime(EncodeDate(9999, 12, 31))), StoredNumber::DateTime},
        {ParadoxFieldType::Date, 4, QByteArray(4, '\0'), StoredNumber::Null},
        {ParadoxFieldType::Time, 4, encoded(ParadoxFieldType::Time, 4, Variant::fromDateTime(EncodeTime(23, 59, 59, 999))), StoredNumber::DateTime},
        {ParadoxFieldType::Timestamp, 8, encoded(ParadoxFieldType::Timestamp, 8, Variant::fromDateTime(EncodeDate(2026, 12, 14) + EncodeTime(8, 30, 0, 0))), StoredNumber::DateTime},
        {ParadoxFieldType::Timestamp, 8, QByteArray(8, '\0'), StoredNumber::Null},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, char(c.type)) + ' ' + c.bytes.toHex().toStdString());
        ParadoxField field;
        field.name = QStringLiteral("F");
        field.type = c.type;
        field.size = c.size;
        const auto *bytes = reinterpret_cast<const unsigned char *>(c.bytes.constData());
        // decode() has to succeed for each row of this list; the values it raises on are kept in
        // the separate list further down.
        const Variant decoded = ParadoxValueCodec::decode(field, bytes, cp);
        StoredNumber stored;
        // Has to hold before anything else is compared, because stored carries no result when the
        // call returns false.
        ASSERT_TRUE(ParadoxValueCodec::decodeNumber(field, bytes, stored));
        ASSERT_EQ(stored.kind, c.kind);
        EXPECT_EQ(decoded.isNull(), c.kind == StoredNumber::Null);
        // The values are compared exactly, with no tolerance, so both readers must arrive at the
        // same double to the last bit. Dates and times share the member real with plain floats;
        // only kind tells them apart.
        switch (c.kind) {
        case StoredNumber::Null: break;
        case StoredNumber::Integer: EXPECT_EQ(stored.integer, decoded.toInt64()); break;
        case StoredNumber::Float: EXPECT_EQ(stored.real, decoded.toDouble()); break;
        case StoredNumber::DateTime: EXPECT_EQ(stored.real, decoded.toDateTime()); break;
        }
    }

    // Dates decode() refuses, and types that hold no number: left to decode().
    const Case refused[] = {
        {ParadoxFieldType::Date, 4, QByteArray("\x80\x00\x00\x00", 4), StoredNumber::Null},         // day 0
        {ParadoxFieldType::Time, 4, QByteArray("\x85\x26\x5C\x00", 4), StoredNumber::Null},         // 24:00:00
        {ParadoxFieldType::Timestamp, 8, QByteArray("\xFF\xF0\0\0\0\0\0\0", 8), StoredNumber::Null}, // infinity
        {ParadoxFieldType::Alpha, 4, QByteArray("12\0\0", 4), StoredNumber::Null},
        {ParadoxFieldType::Logical, 1, QByteArray("\x81", 1), StoredNumber::Null},
        {ParadoxFieldType::Bcd, 17, QByteArray(17, '\0'), StoredNumber::Null},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(std::string(1, char(c.type)) + ' ' + c.bytes.toHex().toStdString());
        ParadoxField field;
        field.name = QStringLiteral("F");
        field.type = c.type;
        field.size = c.size;
        StoredNumber stored;
        // Set beforehand so that the last check can see a write: when decodeNumber() returns false
        // it must leave kind as it was.
        stored.kind = StoredNumber::Integer;
        EXPECT_FALSE(ParadoxValueCodec::decodeNumber(field, reinterpret_cast<const unsigned char *>(c.bytes.constData()), stored));
        EXPECT_EQ(stored.kind, StoredNumber::Integer);
    }
}

TEST(ParadoxKey, TableWrittenByPxlibSpreadOverManyBlocks)
{
    // Declared before the table, so it is destroyed after it and the directory is removed once the
    // table is gone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ARTIC.db"));
    const int rows = 3000;
    {
        // Each column is a name, a type letter and a size; then come the number of key fields, the
        // code page and the row count. The enclosing block ends the writer's life before the file
        // is opened for reading.
        PxlibTableWriter writer(path, {{"Code", 'A', 15}, {"Sup", 'I', 4}, {"Prix", 'N', 8}, {"Dt", 'D', 4}}, 1, 1252, rows);
        for (int i = 0; i < rows; ++i) {
            // Padding to six digits makes text order equal numeric order, so rows are written in
            // key order: ART000002 comes before ART000010, whereas "ART2" would sort after
            // "ART10".
            writer.setAlpha(0, QByteArray("ART") + QByteArray::number(i).rightJustified(6, '0'));
            // Every seventh row leaves Sup unset, and the checks below expect it to read back as
            // Null.
            if (i % 7 != 0)
                writer.setInteger(1, i - 1500);
            // Multiples of a half are exact in binary, which is why the check below may compare
            // with EXPECT_EQ.
            writer.setDouble(2, i * 0.5 - 10);
            // The writer takes the day count of the file, which is shifted by DateOffset from the
            // DateTime value; read back, the date is 45000 + i without the offset.
            writer.setDate(3, ParadoxValueCodec::DateOffset + 45000 + i);
            writer.append();
        }
    }
    // The table is named in lower case without an extension while the file is ARTIC.db, so opening
    // must find it regardless of case.
    const ParadoxTable table(dir.path(), QStringLiteral("artic"));
    ASSERT_EQ(table.recordCount(), rows);
    // Guards the purpose of the test: with a single block the look-ups would never have to cross
    // from one to another.
    EXPECT_GT(table.header().fileBlocks, 1);
    EXPECT_EQ(table.header().keyFieldCount, 1);
    // Takes in the first and last rows, two rows with a Null Sup (0 and 7), and row 1499, whose
    // Sup is -1.
    for (int i : {0, 1, 7, 1499, 2999}) {
        SCOPED_TRACE(i);
        const int r = table.findKey({Variant(QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')))});
        ASSERT_GE(r, 0);
        EXPECT_EQ(table.value(r, 1).isNull(), i % 7 == 0);
        if (i % 7 != 0) {
            EXPECT_EQ(table.value(r, 1).toInt(), i - 1500);
        }
        EXPECT_EQ(table.value(r, 2).toDouble(), i * 0.5 - 10);
        EXPECT_EQ(table.value(r, 3).toDateTime(), 45000.0 + i);
    }
    // One past the last key written, ART002999, so the search runs to the end of the table without
    // a match.
    EXPECT_EQ(table.findKey({Variant("ART003000")}), -1);
}

// A file whose rows are not in key order: they come out sorted on their
// key bytes, rows with equal keys in file order (a damaged table may hold
// such rows). Keys longer than 8 bytes share their first 8 here, so the
// order rests on the bytes after them.
TEST(ParadoxKey, RowsOutOfKeyOrderAreSortedOnTheirKeyBytes)
{
    struct Case
    {
        const char *note;
        std::vector<PxlibTableWriter::Column> columns;
        int keyFields;
        int rows;
        bool scrambled;
    };
    const std::vector<Case> cases = {
        {"long key, same first 8 bytes", {{"Code", 'A', 12}, {"Qte", 'N', 8}, {"Val", 'I', 4}}, 2, 500, true},
        {"key shorter than 8 bytes", {{"Num", 'I', 4}, {"Val", 'I', 4}}, 1, 500, true},
        {"already in key order", {{"Code", 'A', 12}, {"Qte", 'N', 8}, {"Val", 'I', 4}}, 2, 500, false},
        // Sorted eight bytes at a time: runs sharing 8, 16 and 24 bytes.
        {"labels sharing their first 25 bytes", {{"Lib", 'A', 40}, {"Qte", 'N', 8}, {"Val", 'I', 4}}, 2, 3000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.note);
        QTemporaryDir dir;
        {
            PxlibTableWriter writer(dir.filePath(QStringLiteral("T.db")), c.columns, c.keyFields, 1252, c.rows);
            for (int i = 0; i < c.rows; ++i) {
                // Scrambled: a multiplier prime to the row count visits each value once; i % 50 == 0 repeats a key.
                const int k = c.scrambled ? (i * 211 + 17) % c.rows : i;
                // With 500 rows, row 49 gets (49 * 211 + 17) % 500 = 356 and row 50 repeats 356
                // instead of taking its own 67. In the unscrambled case row 50 repeats 49, which
                // leaves the rows in order with two equal neighbours.
                const int key = i % 50 == 0 && i > 0 ? (c.scrambled ? ((i - 1) * 211 + 17) % c.rows : i - 1) : k;
                if (c.columns[0].type == 'A') {
                    // The key is split over two fields: 356 becomes the text "ARTICLE-035" and the
                    // number 6 - 4.5 = 1.5. Ten consecutive keys thus share one text and are
                    // ordered by the number alone, half of them being negative.
                    writer.setAlpha(0, (c.columns[0].size > 12 ? "Article de démonstration " : "ARTICLE-")
                                           + QByteArray::number(key / 10).rightJustified(3, '0'));
                    writer.setDouble(1, key % 10 - 4.5);
                } else {
                    // Centred on zero so that both signs occur: with 500 rows the keys run from
                    // -250 to 249.
                    writer.setInteger(0, key - c.rows / 2);
                }
                writer.setInteger(int(c.columns.size()) - 1, i);
                writer.append();
            }
        }
        const ParadoxTable table(dir.path(), QStringLiteral("T"));
        ASSERT_EQ(table.recordCount(), c.rows);
        const ParadoxField &last = table.fields().at(c.keyFields - 1);
        // The key fields lead the record, so the end of the last one is the length of the key: 12
        // + 8 = 20 bytes in the first case.
        const int keyLength = last.offset + last.size;
        std::vector<int> expected(size_t(table.recordCount()));
        std::iota(expected.begin(), expected.end(), 0);
        // An independent model of the expected order. memcmp compares as unsigned bytes, and the
        // sort must be stable so that rows with equal keys stay in file order.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            return std::memcmp(table.recordData(a), table.recordData(b), size_t(keyLength)) < 0;
        });
        EXPECT_EQ(table.recordsInKeyOrder(), expected);
        for (int r = 0; r < table.recordCount(); ++r) {
            QList<Variant> key;
            for (int f = 0; f < c.keyFields; ++f)
                key << table.value(r, f);
            const int found = table.findKey(key);
            ASSERT_GE(found, 0);
            EXPECT_EQ(QByteArray(table.recordData(found), keyLength), QByteArray(table.recordData(r), keyLength));
            // A key occurs at most twice here. For the earlier of two equal rows, an equal key
            // together with found <= r leaves only that row itself; the later row asks with the
            // same key and so should get the same answer.
            EXPECT_LE(found, r) << "the first of equal keys, in file order";
        }
    }
}

namespace {

// Tables of keys keySize bytes long (see KeyOrderIsDecidedOnEveryByteOfTheKey).
void checkKeyOrderDecidedOnEveryByte(int keySize)
{
    const std::vector<PxlibTableWriter::Column> columns = {{"Code", 'A', keySize}, {"Val", 'I', 4}};
    QTemporaryDir dir;
    int tables = 0;
    // Writes the keys in the given order to a fresh file (T1.db, T2.db and so on) and opens it.
    // The tables returned must not outlive dir, which holds their files.
    const auto open = [&](const std::vector<QByteArray> &keys) {
        const QString path = dir.filePath(QStringLiteral("T%1.db").arg(++tables));
        {
            PxlibTableWriter writer(path, columns, 1, 1252, int(keys.size()));
            for (size_t i = 0; i < keys.size(); ++i) {
                writer.setAlpha(0, keys[i]);
                writer.setInteger(1, long(i));
                writer.append();
            }
        }
        return std::make_unique<ParadoxTable>(path);
    };

    // Two keys, low below high, first differing at each byte: by letters;
    // by a byte above 0x7F, which sorts after ASCII; with the next byte
    // differing the other way, which must not count.
    struct Pair { QByteArray low, high; std::string note; };
    std::vector<Pair> pairs;
    for (int position = 0; position < keySize; ++position) {
        const auto differing = [&](char low, char high, bool otherWayAfter, const char *note) {
            // Both keys start out as the same run of 'k', so the bytes changed below are the only
            // ones that differ.
            Pair pair{QByteArray(keySize, 'k'), QByteArray(keySize, 'k'), note + std::to_string(position)};
            pair.low[position] = low;
            pair.high[position] = high;
            // The last byte has no successor to change, so there the pair is the same as the plain
            // letters one. Elsewhere, at position 2 of 7 bytes, the keys are "kkAZkkk" and
            // "kkBAkkk": byte 2 makes the first one lower although byte 3 says the opposite.
            if (otherWayAfter && position + 1 < keySize) {
                pair.low[position + 1] = 'Z';
                pair.high[position + 1] = 'A';
            }
            pairs.push_back(pair);
        };
        differing('A', 'B', false, "letters at byte ");
        // Compared as signed chars 0xE9 would be negative and sort before 'z' (0x7A).
        differing('z', '\xE9', false, "a byte above 0x7F at byte ");
        differing('A', 'B', true, "the byte after the other way, at byte ");
    }
    for (const Pair &pair : pairs) {
        SCOPED_TRACE(pair.note);
        // The high key is written twice because equal neighbours must still count as being in
        // order.
        const auto ordered = open({pair.low, pair.high, pair.high});
        // Makes sure the bytes came back from the file unchanged; otherwise the pair would not
        // test the position named in its note.
        ASSERT_EQ(QByteArray(ordered->recordData(1), keySize), pair.high);
        EXPECT_TRUE(ordered->inKeyOrder());
        const auto swapped = open({pair.high, pair.low, pair.low});
        EXPECT_FALSE(swapped->inKeyOrder());
        // Rows 1 and 2 hold the low key and keep their file order; row 0 holds the high key and
        // goes last.
        EXPECT_EQ(swapped->recordsInKeyOrder(), (std::vector<int>{1, 2, 0}));
    }

    // Rows over several blocks, two neighbours swapped within a block or
    // across the first boundary.
    std::vector<QByteArray> keys;
    // The prefix is cut to what fits beside six digits: a 7-byte key gives "A000012", while from
    // 16 bytes on the whole "ART" is used and the key is shorter than its field.
    for (int i = 0; i < 400; ++i)
        keys.push_back(QByteArray("ART").left(std::max(0, keySize - 6)) + QByteArray::number(i).rightJustified(6, '0'));
    const auto inOrder = open(keys);
    EXPECT_TRUE(inOrder->inKeyOrder());
    const qint64 recordSize = inOrder->header().recordSize;
    int boundary = 1;
    // Within a block the records lie one record size apart. The first row that breaks this spacing
    // is the first row of the next block, and boundary ends up as its number.
    while (boundary < inOrder->recordCount()
           && inOrder->recordOffset(boundary) == inOrder->recordOffset(boundary - 1) + recordSize)
        ++boundary;
    ASSERT_LT(boundary, inOrder->recordCount()) << "the rows fill more than one block";
    // In turn: the last row of the first block with the first row of the second, the last two rows
    // of the first block, and the last two rows of the table.
    for (const int first : {boundary - 1, boundary - 2, inOrder->recordCount() - 2}) {
        SCOPED_TRACE(testing::Message() << "rows " << first << " and " << first + 1 << " swapped");
        std::vector<QByteArray> swappedKeys = keys;
        std::swap(swappedKeys[size_t(first)], swappedKeys[size_t(first) + 1]);
        const auto swapped = open(swappedKeys);
        ASSERT_EQ(swapped->recordCount(), inOrder->recordCount());
        EXPECT_FALSE(swapped->inKeyOrder());
        std::vector<int> expected(keys.size());
        std::iota(expected.begin(), expected.end(), 0);
        // Apart from the swapped pair each row is already in its place, so the key order is the
        // file order with these two record numbers exchanged.
        std::swap(expected[size_t(first)], expected[size_t(first) + 1]);
        EXPECT_EQ(swapped->recordsInKeyOrder(), expected);
    }
}

} // namespace

// Opening a keyed table decides once whether its rows are in key order: on
// the key's bytes compared as unsigned, at whatever byte two neighbouring
// rows first differ, and across the boundaries of the blocks.
TEST(ParadoxKey, KeyOrderIsDecidedOnEveryByteOfTheKey)
{
    // Keys shorter than one 16-byte comparison, exactly one, one and a part,
    // and TARIF's 47 bytes (two and a part).
    for (const int keySize : {7, 16, 21, 47}) {
        SCOPED_TRACE(testing::Message() << keySize << "-byte key");
        // A failed ASSERT in the helper ends the check for that key size only; the loop still
        // tries the remaining sizes.
        checkKeyOrderDecidedOnEveryByte(keySize);
    }
}
