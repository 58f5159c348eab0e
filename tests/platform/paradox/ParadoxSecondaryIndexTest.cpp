// Look-ups and ordered reads through secondary index files.
#include "PxlibTableWriter.h"
#include "platform/data/TField.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TTable.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <tuple>

namespace {

// Records whose field equals text, found by reading every record.
std::vector<int> scan(const ParadoxTable &table, int field, const QString &text)
{
    // Record numbers come out in ascending order because the loop counts up, so a result in index
    // order has to be sorted before it is compared with this one.
    std::vector<int> records;
    for (int r = 0; r < table.recordCount(); ++r) {
        if (table.value(r, field).toString() == text)
            records.push_back(r);
    }
    return records;
}

} // namespace

TEST(ParadoxSecondaryIndex, IndexesAreListedWithTheirNames)
{
    const QList<ParadoxIndexInfo> customer = ParadoxTable(testsupport::corpusParadoxFile(QStringLiteral("db/CUSTOMER.DB"))).secondaryIndexes();
    // Stops the test when the list has another size, since at(0) on an empty list would abort the
    // whole program.
    ASSERT_EQ(customer.size(), 1);
    EXPECT_EQ(customer.at(0).name, QLatin1String("City")); // a single-field index is named after its field
    // A composite index file stores its name after the sort-order name.
    const QList<ParadoxIndexInfo> areaCodes = ParadoxTable(testsupport::corpusParadoxFile(QStringLiteral("db/AREACODES.DB"))).secondaryIndexes();
    ASSERT_EQ(areaCodes.size(), 1);
    EXPECT_EQ(areaCodes.at(0).name, QLatin1String("ste"));
}

TEST(ParadoxSecondaryIndex, OrderedReadsFollowTheIndexFile)
{
    // first and second are field numbers counted from 0. The index is named once in another letter
    // case (city for City) and once by its file name, so both ways of naming it are covered.
    struct Case { const char *file; const char *index; int first; int second; };
    const Case cases[] = {
        {"db/CUSTOMER.DB", "city", 5, 0},           // City, then CustNo
        {"db/AREACODES.DB", "AREACODES.XG0", 1, 0}, // State, then AC
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const ParadoxTable table(testsupport::corpusParadoxFile(QString::fromLatin1(c.file)));
        const std::vector<int> order = table.recordsInIndexOrder(QString::fromLatin1(c.index));
        ASSERT_EQ(int(order.size()), table.recordCount());
        // Sorting a copy brings equal record numbers side by side for adjacent_find. With the size
        // already equal to the record count, a repeated record would mean that another one is
        // missing.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) << "each record once";
        for (size_t i = 1; i < order.size(); ++i) {
            const QString a = table.value(order[i - 1], c.first).toString();
            const QString b = table.value(order[i], c.first).toString();
            ASSERT_LE(a, b) << i;
            // The second field only has to rise within equal values of the first; from one city to
            // the next it may fall. It is compared as a Variant, not as text, because as text 10
            // would come before 9.
            if (a == b) {
                ASSERT_LE(Variant::compare(table.value(order[i - 1], c.second), table.value(order[i], c.second)), 0) << i;
            }
        }
    }
}

TEST(ParadoxSecondaryIndex, LookUpsFindWhatAScanFinds)
{
    struct Case { const char *file; const char *index; int field; const char *value; size_t count; };
    const Case cases[] = {
        {"db/CUSTOMER.DB", "City", 5, "Santa Cruz", 5},
        {"db/CUSTOMER.DB", "CUSTOMER.X06", 5, "Aptos", 3},
        {"db/CUSTOMER.DB", "City", 5, "Santa", 0}, // a whole field must match
        {"db/AREACODES.DB", "ste", 1, "NY", 14},
        {"db/AREACODES.DB", "ste", 1, "--", 36},
        {"db/AREACODES.DB", "ste", 1, "ZZ", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const ParadoxTable table(testsupport::corpusParadoxFile(QString::fromLatin1(c.file)));
        // Only one value is passed, even for the composite index ste, which goes by State and then
        // AC. NY must therefore bring back all 14 of its records, whatever their AC.
        std::vector<int> found = table.findByIndex(QString::fromLatin1(c.index), {Variant(c.value)});
        std::vector<int> scanned = scan(table, c.field, QString::fromLatin1(c.value));
        // The fixed count keeps the case from passing when the index and the scan miss the same
        // records.
        EXPECT_EQ(found.size(), c.count);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, scanned);
    }
}

TEST(ParadoxSecondaryIndex, UnknownOrStaleIndexIsAnError)
{
    QTemporaryDir dir;
    const QString path = testsupport::copyCorpusFile(QStringLiteral("paradox/db/CUSTOMER.DB"), dir.path());
    const QString index = testsupport::copyCorpusFile(QStringLiteral("paradox/db/CUSTOMER.X06"), dir.path());
    // No index file copied here bears the name State, so the request must fail rather than fall
    // back on another order.
    EXPECT_THROW(ParadoxTable(path).recordsInIndexOrder(QStringLiteral("State")), EDatabaseError);

    // Found by fuzzing: a header that lost its key count beside an index file.
    QByteArray bytes = testsupport::readAll(path);
    // The change goes into a copy; bytes keeps the intact contents, which are written back for the
    // next step.
    QByteArray keyless = bytes;
    keyless[0x23] = 0;
    testsupport::writeAll(path, keyless);
    EXPECT_THROW(ParadoxTable(path).recordsInIndexOrder(QStringLiteral("City")), EDatabaseError);

    // CustNo 1 becomes 999 in the table only: the index names a missing record.
    testsupport::writeAll(path, bytes);
    // The offset is worked out by opening the file, so the intact header must be back on disk
    // before this line.
    const qint64 offset = ParadoxTable(path).recordOffset(0);
    // The integer is stored high byte first with its sign bit inverted: 03 E7 is 3 * 256 + 231 =
    // 999, and the leading 80 marks a value that is not negative. CustNo is the first field, so it
    // starts at the record's own offset.
    bytes.replace(offset, 4, QByteArray("\x80\x00\x03\xE7", 4));
    testsupport::writeAll(path, bytes);
    const ParadoxTable table(path);
    // Proves that the patch landed on CustNo; otherwise the error expected below could have
    // another cause.
    EXPECT_EQ(table.value(0, 0).toInt(), 999);
    // EXPECT_THROW would not give access to the message, which must name the index file at fault.
    try {
        table.recordsInIndexOrder(QStringLiteral("City"));
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(index))) << e.Message().toStdString();
    }
}

// A table read in place (several MB) whose indexes follow neither its file
// order nor each other, one on a field and one on two: the tool and the
// dataset give every row once, in the order of the index's fields and then
// of the key, as the rows were written.
TEST(ParadoxSecondaryIndex, ALargeTableIsReadInTheOrderOfEachIndex)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VILLES.DB"));
    constexpr int Rows = 50000;
    struct Row
    {
        QByteArray code;
        QByteArray city;
        int qty;
        QByteArray label;
    };
    std::vector<Row> rows;
    {
        PxlibTableWriter writer(path, {{"Code", 'A', 10}, {"City", 'A', 20}, {"Qty", 'I', 4}, {"Label", 'A', 60}}, 1, 1252, Rows);
        // The fixed seed gives the same rows on every run.
        std::mt19937 draw(20261218);
        for (int i = 0; i < Rows; ++i) {
            // Padding with zeros makes text order equal to number order: row 42 is C000000042,
            // which fills the 10 characters of Code, and the rows are written in key order. With
            // 400 cities for 50000 rows, each city recurs about 125 times, so the key has many
            // ties to settle. Quantities run from -100 to 199, so negative values are sorted too;
            // the cast comes before the subtraction because draw() is unsigned and would wrap.
            Row row{"C" + QByteArray::number(i).rightJustified(9, '0'), "Ville " + QByteArray::number(draw() % 400),
                    int(draw() % 300) - 100, "Article " + QByteArray::number(i % 97)};
            writer.setAlpha(0, row.code);
            writer.setAlpha(1, row.city);
            writer.setInteger(2, row.qty);
            writer.setAlpha(3, row.label);
            writer.append();
            rows.push_back(row);
        }
    }
    // A record takes 10 + 20 + 4 + 60 = 94 bytes, so 50000 of them need about 4.7 million bytes,
    // above the 4194304 required here.
    ASSERT_GT(testsupport::readAll(path).size(), 4 << 20);
    ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("City")});
    ParadoxSecondaryIndex::create(ParadoxTable(path), {QStringLiteral("Qty"), QStringLiteral("City")}, QStringLiteral("QtyCity"));

    struct Case
    {
        const char *index;
        // Both orders end with code, which is unique, so no two rows are equal and std::sort,
        // which is not stable, can give only one result.
        std::function<bool(const Row &, const Row &)> before;
    };
    const Case cases[] = {
        {"City", [](const Row &a, const Row &b) { return std::tie(a.city, a.code) < std::tie(b.city, b.code); }},
        {"QtyCity", [](const Row &a, const Row &b) { return std::tie(a.qty, a.city, a.code) < std::tie(b.qty, b.city, b.code); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        std::vector<Row> sorted = rows;
        std::sort(sorted.begin(), sorted.end(), c.before);
        // The values hold only letters, digits, spaces and minus signs, so no field needs quotes
        // and the text can be compared byte for byte.
        QByteArray csv = "Code,City,Qty,Label\n";
        QStringList codes;
        for (const Row &row : sorted) {
            csv += row.code + ',' + row.city + ',' + QByteArray::number(row.qty) + ',' + row.label + '\n';
            codes << QString::fromLatin1(row.code);
        }

        QProcess tool;
        tool.start(QStringLiteral(PXDUMP_PATH), {QStringLiteral("--index"), QString::fromLatin1(c.index), path});
        // False when the tool does not start or runs longer than a minute; its exit code and
        // output would then mean nothing.
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
        // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of text.
        EXPECT_TRUE(tool.readAllStandardOutput() == csv);

        TTable table;
        table.SetDatabaseName(dir.path());
        table.SetTableName(QStringLiteral("VILLES.DB"));
        // The index is chosen before Open, so the first row read is already the first one in index
        // order.
        table.SetIndexName(QString::fromLatin1(c.index));
        table.Open();
        QStringList read;
        for (table.First(); !table.Eof(); table.Next())
            read << table.FieldByName(QStringLiteral("Code"))->AsString();
        // Codes are unique, so equal lists show that no row is missing, repeated or out of place.
        EXPECT_TRUE(read == codes);
    }
}
