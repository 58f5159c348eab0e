// Every table of the real-file corpus (tests/data) opens and reads with the facts known
// about it from outside this reader.
#include "platform/paradox/ParadoxCipher.h"
#include "platform/paradox/ParadoxHeader.h"
#include "platform/paradox/ParadoxIndexBlocks.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

namespace {

QString typeLetters(const ParadoxTable &table)
{
    QString letters;
    for (const ParadoxField &f : table.fields())
        letters += f.typeLetter();
    return letters;
}

// Values of one column, Null as "<null>", for compact comparisons.
QStringList column(const ParadoxTable &table, const QString &field)
{
    const int f = table.fieldIndex(field);
    EXPECT_GE(f, 0) << field.toStdString();
    QStringList values;
    for (int r = 0; r < table.recordCount(); ++r) {
        const Variant v = table.value(r, f);
        values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return values;
}

TDateTime dateOf(const ParadoxTable &table, int record, const QString &field)
{
    return table.value(record, table.fieldIndex(field)).toDateTime();
}

} // namespace

TEST(ParadoxCorpus, EveryTableOpensWithItsHeaderFacts)
{
    struct Case {
        const char *file;
        const char *version;
        int records;
        int codePage;
        const char *types;
        int keyFields;
        bool encrypted;
    };
    const Case cases[] = {
        {"db/AREACODE.DB", "4.x", 135, 437, "AAAA", 1, false},
        {"db/AREACODES.DB", "7.x", 370, 1252, "AAA", 1, false},
        {"db/CONTACTS.DB", "7.x", 55, 437, "AAAA", 0, false},
        {"db/CUSTOMER.DB", "7.x", 20, 1252, "+AAAAAAAMD", 1, false},
        {"db/DECIMAL.DB", "7.x", 9, 1252, "N", 0, false},
        {"db/GENERAL.DB", "5.x", 3, 936, "IA$", 1, false},
        {"db/HERCULES.DB", "7.x", 20, 1252, "AM", 1, false},
        {"db/ORDERS.DB", "7.x", 224, 437, "NNDDA$$$AAA", 1, false},
        {"db/ROMAN8.db", "4.x", 1, 0, "A", 0, false},
        {"db/SERVER.DB", "7.x", 4, 1252, "AAAA", 2, false},
        {"encrypt/encrypted.db", "5.x", 4, 850, "+A", 0, true},
        {"encrypt/encrypted35.db", "3.5", 2, 0, "NA", 0, true},
        {"encrypt/encryptedmemo.db", "4.x", 2, 1252, "M", 0, true},
        {"fields/bcd.db", "5.x", 3, 850, "###", 0, false},
        {"fields/bytes.db", "5.x", 1, 850, "Y", 0, false},
        {"fields/date35.db", "3.5", 3, 0, "D", 0, false},
        {"fields/date4.db", "4.x", 3, 850, "D", 0, false},
        {"fields/date5.db", "5.x", 3, 850, "DT", 0, false},
        {"fields/date7.db", "5.x", 5, 850, "DT", 0, false},
        {"fields/fmemo.db", "5.x", 2, 850, "+F", 1, false},
        {"fields/graphic.db", "5.x", 3, 850, "+GA", 1, false},
        {"fields/graphic240.db", "5.x", 1, 850, "+G", 1, false},
        {"fields/logical.db", "5.x", 4, 1252, "L", 0, false},
        {"fields/long.db", "5.x", 3, 850, "+I", 1, false},
        {"fields/memo.db", "5.x", 2, 850, "+M", 1, false},
        {"fields/ole.db", "5.x", 1, 850, "+O", 1, false},
        {"fields/time.db", "5.x", 3, 1252, "T", 0, false},
        {"fields/timestamp.db", "5.x", 2, 850, "@", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = testsupport::corpusParadoxFile(QString::fromLatin1(c.file));
        if (c.encrypted) {
            // Opened only with a password (none is known for these): read from a decrypted copy below.
            EXPECT_THROW(ParadoxTable{path}, EDatabaseError);
            continue;
        }
        const ParadoxTable table(path);
        EXPECT_EQ(table.header().versionText(), QLatin1String(c.version));
        EXPECT_EQ(table.recordCount(), c.records);
        EXPECT_EQ(table.header().recordCount, c.records);
        EXPECT_EQ(table.header().codePage, c.codePage);
        EXPECT_EQ(typeLetters(table), QLatin1String(c.types));
        EXPECT_EQ(table.header().keyFieldCount, c.keyFields);
        EXPECT_EQ(table.header().encryption != 0, c.encrypted);
        // Every value of every record decodes, memos and blobs included.
        for (int r = 0; r < table.recordCount(); ++r) {
            for (int f = 0; f < table.fieldCount(); ++f) {
                EXPECT_NO_THROW(table.value(r, f)) << r << ' ' << f;
                EXPECT_EQ(table.rawValue(r, f).isEmpty() && table.fields().at(f).isBlob(), table.isNull(r, f)
                              && table.fields().at(f).isBlob());
            }
        }
    }
}

TEST(ParadoxCorpus, OpensByFolderAndNameWithoutRegardToCase)
{
    const ParadoxTable date7(testsupport::corpusParadoxFile(QStringLiteral("fields")), QStringLiteral("DATE7"));
    EXPECT_TRUE(date7.fileName().endsWith(QLatin1String("date7.db")));
    const ParadoxTable customer(testsupport::corpusParadoxFile(QStringLiteral("db")), QStringLiteral("customer.db"));
    EXPECT_EQ(customer.recordCount(), 20);
    EXPECT_EQ(customer.fieldIndex(QStringLiteral("EMAIL")), 3);
    EXPECT_EQ(customer.fieldIndex(QStringLiteral("nothing")), -1);
}

TEST(ParadoxCorpus, AreaCodes)
{
    const ParadoxTable table(testsupport::corpusParadoxFile(QStringLiteral("db/AREACODES.DB")));
    ASSERT_EQ(table.fieldCount(), 3);
    EXPECT_EQ(table.fields().at(0).name, QLatin1String("AC"));
    EXPECT_EQ(table.fields().at(1).name, QLatin1String("State"));
    EXPECT_EQ(table.fields().at(2).name, QLatin1String("Cities"));
    EXPECT_EQ(table.value(0, 0).toString(), QLatin1String("201"));
    EXPECT_EQ(table.value(0, 1).toString(), QLatin1String("NJ"));
    EXPECT_EQ(table.value(0, 2).toString(), QLatin1String("Hackensack, Jersey City (201/551 overlay)"));
    EXPECT_NE(table.value(1, 0).toString(), QLatin1String("201"));

    const QStringList ac = column(table, QStringLiteral("AC"));
    const QStringList state = column(table, QStringLiteral("State"));
    const QStringList cities = column(table, QStringLiteral("Cities"));
    EXPECT_EQ(cities.at(ac.indexOf(QStringLiteral("202"))).toUpper(), QLatin1String("WASHINGTON D.C."));
    QStringList ny;
    int above845 = 0, below320 = 0;
    for (int i = 0; i < ac.size(); ++i) {
        if (state.at(i) != QLatin1String("NY"))
            continue;
        if (ac.at(i) == QLatin1String("212") || ac.at(i) == QLatin1String("315") || ac.at(i) == QLatin1String("917"))
            ny << ac.at(i);
        above845 += ac.at(i).toInt() > 845;
        below320 += ac.at(i).toInt() < 320;
    }
    EXPECT_EQ(ny, (QStringList{"212", "315", "917"}));
    EXPECT_EQ(above845, 2);
    EXPECT_EQ(below320, 2);
    QStringList sorted = state;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.first(), QLatin1String("--"));
    // Accented text in code page 1252.
    EXPECT_TRUE(std::any_of(cities.begin(), cities.end(),
                            [](const QString &c) { return c.contains(QStringLiteral("San José")); }));
}

TEST(ParadoxCorpus, CustomerRowsAndMemos)
{
    const ParadoxTable table(testsupport::corpusParadoxFile(QStringLiteral("db/CUSTOMER.DB")));
    const int email = table.fieldIndex(QStringLiteral("EMail"));
    const int custNo = table.fieldIndex(QStringLiteral("CustNo"));
    const int comments = table.fieldIndex(QStringLiteral("Comments"));
    const struct { const char *email; int custNo; } rows[] = {
        {"luke@fun.com", 1}, {"fmallory@freeport.org", 2}, {"lpetzold@earthenwear.com", 3}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(table.value(r, email).toString(), QLatin1String(rows[r].email));
        EXPECT_EQ(table.value(r, custNo).type(), VarType::Integer);
        EXPECT_EQ(table.value(r, custNo).toInt(), rows[r].custNo);
    }
    // Row 1 fits in the leader; row 4 fills a block of its own; the others
    // share sub-allocated blocks.
    EXPECT_EQ(table.value(0, comments).toString(), QLatin1String("Small comment (less 100 symbols)"));
    const int lengths[] = {32, 518, 318, 56864, 426};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(table.rawValue(r, comments).size(), lengths[r]) << r;
        EXPECT_EQ(table.value(r, comments).toString().size(), lengths[r]) << r;
    }
    EXPECT_TRUE(table.value(3, comments).toString().contains(QLatin1String("\r\n")));
    EXPECT_EQ(QDate(1996, 2, 2), DateTimeToQDateTime(dateOf(table, 0, QStringLiteral("DateEntered"))).date());
}

TEST(ParadoxCorpus, KeysAndSecondaryIndexes)
{
    const ParadoxTable customer(testsupport::corpusParadoxFile(QStringLiteral("db/CUSTOMER.DB")));
    EXPECT_EQ(customer.header().keyFieldCount, 1);
    EXPECT_EQ(customer.fields().at(0).name, QLatin1String("CustNo"));
    const QList<ParadoxIndexInfo> customerIndexes = customer.secondaryIndexes();
    ASSERT_EQ(customerIndexes.size(), 1);
    EXPECT_EQ(customerIndexes.at(0).fileName, QLatin1String("CUSTOMER.X06"));
    EXPECT_FALSE(customerIndexes.at(0).composite);
    EXPECT_EQ(customerIndexes.at(0).fields.value(0), QLatin1String("City"));

    const ParadoxTable areaCodes(testsupport::corpusParadoxFile(QStringLiteral("db/AREACODES.DB")));
    const QList<ParadoxIndexInfo> areaIndexes = areaCodes.secondaryIndexes();
    ASSERT_EQ(areaIndexes.size(), 1);
    EXPECT_TRUE(areaIndexes.at(0).composite);
    EXPECT_EQ(areaIndexes.at(0).fields, (QStringList{"State", "AC"}));

    const ParadoxTable server(testsupport::corpusParadoxFile(QStringLiteral("db/SERVER.DB")));
    EXPECT_EQ(server.header().keyFieldCount, 2);
    EXPECT_EQ(server.fields().at(0).name, QLatin1String("REQTYPE"));
    EXPECT_EQ(server.fields().at(1).name, QLatin1String("URI"));
    const QStringList reqTypes = column(server, QStringLiteral("REQTYPE"));
    EXPECT_EQ(QSet<QString>(reqTypes.begin(), reqTypes.end()), (QSet<QString>{"G", "P"}));

    const ParadoxTable contacts(testsupport::corpusParadoxFile(QStringLiteral("db/CONTACTS.DB")));
    EXPECT_EQ(contacts.header().keyFieldCount, 0);
    EXPECT_TRUE(contacts.secondaryIndexes().isEmpty());
}

TEST(ParadoxCorpus, NumbersMoneyAndCodePages)
{
    const ParadoxTable general(testsupport::corpusParadoxFile(QStringLiteral("db/GENERAL.DB")));
    const struct { int id; const char *name; double money; } rows[] = {
        {1, "Mari", 100.0}, {2, "Katty", 150.0}, {333333333, "Elizabet", 75.0}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(general.value(r, 0).toInt(), rows[r].id);
        EXPECT_EQ(general.value(r, 1).toString(), QLatin1String(rows[r].name));
        EXPECT_EQ(general.value(r, 2).type(), VarType::Extended); // a float on disk
        EXPECT_EQ(general.value(r, 2).toDouble(), rows[r].money);
    }

    const QStringList decimals = column(ParadoxTable(testsupport::corpusParadoxFile(QStringLiteral("db/DECIMAL.DB"))), QStringLiteral("DECIMAL"));
    EXPECT_TRUE(decimals.contains(QStringLiteral("1")));
    EXPECT_TRUE(decimals.contains(QStringLiteral("-200")));

    // Code page 0 with the HP Roman-8 sort order.
    const ParadoxTable roman8(testsupport::corpusParadoxFile(QStringLiteral("db/ROMAN8.db")));
    EXPECT_EQ(roman8.header().sortOrderId, QByteArray("BLROM800"));
    EXPECT_EQ(roman8.value(0, 0).toString(), QString::fromUtf8("Š½ƒ¶"));
    EXPECT_EQ(roman8.rawValue(0, 0), QByteArray("\xEB\xF8\xBE\xF4"));
}

// Rows read one after another into the same values (as a dataset reads
// them) give what value() gives, and a copy of the previous row's values
// taken meanwhile (every other row) keeps its text: the memory reused is
// never shared.
TEST(ParadoxCorpus, RowAfterRowIntoTheSameValues)
{
    for (const char *file : {"db/AREACODES.DB", "db/CUSTOMER.DB", "db/ORDERS.DB", "db/GENERAL.DB", "db/ROMAN8.db"}) {
        SCOPED_TRACE(file);
        const ParadoxTable table(testsupport::corpusParadoxFile(QString::fromLatin1(file)));
        std::vector<Variant> values(size_t(table.fieldCount()));
        for (int r = 0; r < table.recordCount(); ++r) {
            const std::vector<Variant> previous = r % 2 == 1 ? values : std::vector<Variant>();
            for (int f = 0; f < table.fieldCount(); ++f) {
                table.readValue(r, f, values[size_t(f)]);
                const Variant expected = table.value(r, f);
                ASSERT_EQ(values[size_t(f)].type(), expected.type()) << "record " << r << " field " << f;
                if (!expected.isNull()) {
                    ASSERT_EQ(values[size_t(f)].toString(), expected.toString()) << "record " << r << " field " << f;
                }
            }
            for (int f = 0; f < int(previous.size()); ++f)
                if (!previous[size_t(f)].isNull()) {
                    ASSERT_EQ(previous[size_t(f)].toString(), table.value(r - 1, f).toString()) << "record " << r;
                }
        }
    }
}

namespace {

// A copy of a corpus protected table (and its .mb) in dir, decrypted with
// the key its header states and that key cleared: what these files hold,
// read without a password no test knows.
QString decryptedCopy(const QString &dir, const QString &file)
{
    const QString source = testsupport::corpusParadoxFile(file);
    QByteArray bytes = testsupport::readAll(source);
    const ParadoxHeader h = readParadoxHeader(bytes, source);
    bytes = decryptedParadoxBlocks(bytes, h);
    const int keyAt = h.versionId >= 5 ? 0x5C : 0x25;
    std::memset(bytes.data() + keyAt, 0, 4);
    const QString copy = QDir(dir).filePath(QFileInfo(file).fileName());
    testsupport::writeAll(copy, bytes);
    const QString memo = source.left(source.size() - 2) + QStringLiteral("mb");
    if (QFileInfo::exists(memo)) {
        QByteArray blobs = testsupport::readAll(memo);
        ParadoxCipher::decryptBlobFile(reinterpret_cast<unsigned char *>(blobs.data()), blobs.size(), h.encryption);
        testsupport::writeAll(copy.left(copy.size() - 2) + QStringLiteral("mb"), blobs);
    }
    return copy;
}

} // namespace

TEST(ParadoxCorpus, EncryptedTablesDecodeWithTheirKey)
{
    EXPECT_EQ(readParadoxHeader(testsupport::readAll(testsupport::corpusParadoxFile(QStringLiteral("encrypt/encrypted.db"))),
                                QStringLiteral("encrypted.db"))
                  .encryption,
              0x0A25E09Au);
    QTemporaryDir dir;
    const ParadoxTable encrypted(decryptedCopy(dir.path(), QStringLiteral("encrypt/encrypted.db")));
    EXPECT_EQ(column(encrypted, QStringLiteral("Id")), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(column(encrypted, QStringLiteral("Text")), (QStringList{"Value 1", "Value 2", "Value 3", "Last one"}));

    const ParadoxTable old(decryptedCopy(dir.path(), QStringLiteral("encrypt/encrypted35.db")));
    EXPECT_EQ(old.value(0, 0).toDouble(), 1.0);
    EXPECT_EQ(old.value(1, 0).toDouble(), 2.0);
    EXPECT_EQ(column(old, QStringLiteral("B")), (QStringList{"Test 1", "Test2"}));

    const ParadoxTable memo(decryptedCopy(dir.path(), QStringLiteral("encrypt/encryptedmemo.db")));
    for (int r = 0; r < 2; ++r)
        EXPECT_FALSE(memo.value(r, 0).isNull());
    EXPECT_TRUE(memo.value(0, 0).toString().contains(QLatin1String("The PARADOX File Structure")));
}

TEST(ParadoxCorpus, Bcd)
{
    const ParadoxTable table(testsupport::corpusParadoxFile(QStringLiteral("fields/bcd.db")));
    EXPECT_EQ(table.fields().at(0).decimals, 2);
    EXPECT_EQ(table.fields().at(2).decimals, 32);
    const struct { double a, b, c; bool bNull; } rows[] = {
        {1.23, 1, 0.123, false}, {-1.23, -1, -0.123, false}, {0, 0, 0.9999, true}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_FALSE(table.isNull(r, 0)); // row 3 stores a zero, not a null
        EXPECT_NEAR(table.value(r, 0).toDouble(), rows[r].a, 0.001);
        EXPECT_EQ(table.value(r, 1).isNull(), rows[r].bNull);
        if (!rows[r].bNull) {
            EXPECT_NEAR(table.value(r, 1).toDouble(), rows[r].b, 0.001);
        }
        EXPECT_NEAR(table.value(r, 2).toDouble(), rows[r].c, 0.001);
    }
    // Up to 4 decimals, the value is an exact Currency.
    EXPECT_EQ(table.value(0, 0).type(), VarType::Currency);
    EXPECT_EQ(table.value(0, 0).toCurrency().raw(), 12300);
    EXPECT_EQ(table.value(1, 0).toCurrency().raw(), -12300);
    EXPECT_EQ(table.value(2, 2).type(), VarType::Extended);
}

TEST(ParadoxCorpus, DatesTimesAndTimestamps)
{
    const ParadoxTable date7(testsupport::corpusParadoxFile(QStringLiteral("fields/date7.db")));
    const struct { QDate date; QTime time; } rows[] = {
        {{2018, 1, 1}, {10, 0, 0}}, {{2018, 2, 1}, {10, 30, 0}}, {{2018, 1, 2}, {9, 25, 25}},
        {{}, {10, 0, 0}}, {{2018, 1, 1}, {}}};
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        const Variant date = date7.value(r, 0);
        const Variant time = date7.value(r, 1);
        EXPECT_EQ(date.isNull(), !rows[r].date.isValid());
        EXPECT_EQ(time.isNull(), !rows[r].time.isValid());
        if (!date.isNull()) {
            EXPECT_EQ(date.type(), VarType::Date);
            EXPECT_EQ(date.toDateTime(), QDateToDateTime(rows[r].date));
        }
        if (!time.isNull()) {
            EXPECT_EQ(time.toDateTime(), EncodeTime(rows[r].time.hour(), rows[r].time.minute(), rows[r].time.second(), 0));
        }
    }
    EXPECT_EQ(dateOf(date7, 0, QStringLiteral("DATE")), EncodeDate(2018, 1, 1));

    for (const char *file : {"fields/date4.db", "fields/date5.db"}) {
        const ParadoxTable table(testsupport::corpusParadoxFile(QString::fromLatin1(file)));
        EXPECT_EQ(table.fields().at(0).name, QLatin1String("DATE"));
        EXPECT_EQ(dateOf(table, 0, QStringLiteral("DATE")), EncodeDate(2018, 1, 1)) << file;
        EXPECT_EQ(dateOf(table, 1, QStringLiteral("DATE")), EncodeDate(2018, 2, 1)) << file;
        EXPECT_EQ(dateOf(table, 2, QStringLiteral("DATE")), EncodeDate(2018, 1, 2)) << file;
    }
    EXPECT_GE(ParadoxTable(testsupport::corpusParadoxFile(QStringLiteral("fields/date35.db"))).recordCount(), 1);

    const ParadoxTable time(testsupport::corpusParadoxFile(QStringLiteral("fields/time.db")));
    EXPECT_EQ(time.value(0, 0).toDateTime(), EncodeTime(1, 0, 1, 0));
    EXPECT_TRUE(time.value(1, 0).isNull());
    EXPECT_EQ(time.value(2, 0).toDateTime(), EncodeTime(3, 0, 3, 0));

    const ParadoxTable timestamp(testsupport::corpusParadoxFile(QStringLiteral("fields/timestamp.db")));
    EXPECT_TRUE(timestamp.value(0, 0).isNull());
    EXPECT_EQ(DateTimeToQDateTime(timestamp.value(1, 0).toDateTime()), QDateTime(QDate(2020, 2, 1), QTime(1, 0, 1)));
}

TEST(ParadoxCorpus, IntegersLogicalsAndBytes)
{
    const ParadoxTable longs(testsupport::corpusParadoxFile(QStringLiteral("fields/long.db")));
    EXPECT_EQ(column(longs, QStringLiteral("Id")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(longs, QStringLiteral("LONG")), (QStringList{"1", "2", "<null>"}));

    const ParadoxTable logical(testsupport::corpusParadoxFile(QStringLiteral("fields/logical.db")));
    const bool expected[] = {true, false, true, true};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(logical.value(r, 0).type(), VarType::Boolean);
        EXPECT_EQ(logical.value(r, 0).toBool(), expected[r]);
    }

    const ParadoxTable bytes(testsupport::corpusParadoxFile(QStringLiteral("fields/bytes.db")));
    const QByteArray raw = bytes.rawValue(0, 0);
    ASSERT_EQ(raw.size(), 255);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), 3), QLatin1String("123"));
    EXPECT_EQ(raw.mid(6), QByteArray(249, '\0'));
}

TEST(ParadoxCorpus, MemosFormattedMemosAndGraphics)
{
    const ParadoxTable memo(testsupport::corpusParadoxFile(QStringLiteral("fields/memo.db")));
    EXPECT_EQ(memo.rawValue(0, 1).size(), 555);
    EXPECT_EQ(memo.value(1, 1).toString(), QLatin1String("01234567890\n"));

    const ParadoxTable fmemo(testsupport::corpusParadoxFile(QStringLiteral("fields/fmemo.db")));
    EXPECT_EQ(fmemo.rawValue(0, 1).size(), 169);
    EXPECT_EQ(fmemo.rawValue(1, 1).size(), 726);

    const ParadoxTable graphic(testsupport::corpusParadoxFile(QStringLiteral("fields/graphic.db")));
    const int expected[] = {20086, 9626, 2074686};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const QByteArray data = graphic.rawValue(r, 1);
        ASSERT_EQ(data.size(), expected[r]);
        // An 8-byte prefix (01 00 00 01, then the image size), then a BMP.
        EXPECT_EQ(data.left(4), QByteArray("\x01\x00\x00\x01", 4));
        EXPECT_EQ(data.mid(8, 2), QByteArray("BM"));
    }
    EXPECT_EQ(graphic.rawValue(1, 1).mid(8).indexOf(QByteArray("\x25\x00\x00\x00", 4)), 3);

    const ParadoxTable hercules(testsupport::corpusParadoxFile(QStringLiteral("db/HERCULES.DB")));
    EXPECT_GE(hercules.recordCount(), 10);
    EXPECT_TRUE(hercules.value(0, 1).toString().startsWith(QLatin1String("<TABLE")));
}
