// The pxdump tool on the corpus tables: its whole output, header and rows,
// as kept in tests/data/pxdump (dates as stored, numbers in their shortest
// text that reads back the same, texts quoted when they hold a comma, a
// quote or a line break, binary fields by their size).
#include "PxlibTableWriter.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

namespace {

QByteArray expected(const QString &name)
{
    QFile file(testsupport::corpusDir() + QStringLiteral("/pxdump/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing: ") + name.toUtf8() + ')';
}

} // namespace

TEST(PxdumpTool, WritesTheCorpusTablesAsKept)
{
    struct Case { const char *table; const char *index; const char *why; };
    const Case cases[] = {
        {"db/AREACODES.DB", nullptr, "quoted texts with commas"},
        {"db/AREACODES.DB", "ste", "rows in a secondary index's order"},
        {"db/HERCULES.DB", nullptr, "memos with quotes and line breaks"},
        {"db/ORDERS.DB", nullptr, "dates, money and numbers: 2679.85, not 2679.8499999999999"},
        {"db/DECIMAL.DB", nullptr, ""},
        {"db/ROMAN8.db", nullptr, "a code page of its own"},
        {"fields/bcd.db", nullptr, "fixed-point as four decimals"},
        {"fields/bytes.db", nullptr, "binary by size"},
        {"fields/date35.db", nullptr, ""},
        {"fields/date4.db", nullptr, ""},
        {"fields/date5.db", nullptr, ""},
        {"fields/date7.db", nullptr, ""},
        {"fields/fmemo.db", nullptr, ""},
        {"fields/graphic.db", nullptr, ""},
        {"fields/graphic240.db", nullptr, ""},
        {"fields/logical.db", nullptr, ""},
        {"fields/long.db", nullptr, ""},
        {"fields/memo.db", nullptr, ""},
        {"fields/ole.db", nullptr, ""},
        {"fields/time.db", nullptr, ""},
        {"fields/timestamp.db", nullptr, ""},
    };
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        QStringList args;
        if (c.index)
            args << QStringLiteral("--index") << QString::fromLatin1(c.index);
        args << testsupport::corpusParadoxFile(table);
        QProcess tool;
        tool.start(QStringLiteral(PXDUMP_PATH), args);
        ASSERT_TRUE(tool.waitForFinished(60000)) << c.table;
        EXPECT_EQ(tool.exitCode(), 0) << c.table << tool.readAllStandardError().constData();
        const QString kept = table.section(QLatin1Char('/'), 1) + (c.index ? QLatin1Char('.') + QString::fromLatin1(c.index) : QString())
                             + QStringLiteral(".txt");
        EXPECT_EQ(tool.readAllStandardOutput(), expected(kept)) << c.table << ' ' << c.why;
    }
}

// Rows as CSV from a table written here: text in the table's code page
// (accents, quotes doubled, commas quoted, a text filling its field, long
// texts with a comma or an accent past their first 16 bytes), numbers in
// their shortest text (amounts, values the shortcut for a few decimals
// leaves to the general conversion), integers, dates, nulls.
TEST(PxdumpTool, WritesCellsInTheTableCodePage)
{
    struct Case
    {
        int codePage;
        QByteArray accented; // "Été" in that code page
    };
    const Case cases[] = {{1252, "\xC9t\xE9"}, {850, "\x90t\x82"}};
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("CELLS.DB"));
        {
            PxlibTableWriter writer(path, {{"Nom", 'A', 12}, {"Prix", 'N', 8}, {"Nb", 'I', 4}, {"Jour", 'D', 4}, {"Note", 'A', 40}},
                                    0, c.codePage, 4);
            writer.setAlpha(0, c.accented + ", \"chaud\"");
            writer.setDouble(1, 14.808);
            writer.setInteger(2, -42);
            writer.setDate(3, 739000);
            writer.setAlpha(4, "0123456789ABCDEF");
            writer.append();
            writer.setAlpha(0, "ABCDEFGHIJKL");
            writer.setDouble(1, 0.1 + 0.2);
            writer.setAlpha(4, "Une note un peu plus longue, virgule");
            writer.append();
            writer.setAlpha(0, c.accented);
            writer.setDouble(1, 1e-5);
            writer.setAlpha(4, "abcdefghijklmnopqrstuvwxyz0123456789ABCD");
            writer.append();
            writer.setDouble(1, -123456789.125);
            writer.setAlpha(4, "Une note plus longue avant " + c.accented);
            writer.append();
        }
        QProcess tool;
        tool.start(QStringLiteral(PXDUMP_PATH), {QStringLiteral("--csv"), path});
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
        EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()),
                  QStringLiteral("Nom,Prix,Nb,Jour,Note\n"
                                 "\"Été, \"\"chaud\"\"\",14.808,-42,2024-04-24,0123456789ABCDEF\n"
                                 "ABCDEFGHIJKL,0.30000000000000004,,,\"Une note un peu plus longue, virgule\"\n"
                                 "Été,1e-05,,,abcdefghijklmnopqrstuvwxyz0123456789ABCD\n"
                                 ",-123456789.125,,,Une note plus longue avant Été\n"))
            << c.codePage;
    }
}

// Numbers, dates and nulls repeated down the rows in runs of different
// lengths, some longer than the tool's output buffer holds: each cell as
// its own bytes say, whether the cell above had the same bytes or not, on
// both sides of each point where the output is written out.
TEST(PxdumpTool, WritesRepeatedCellsAsTheirOwnBytesSay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RUNS.DB"));
    constexpr int Rows = 30000;
    QByteArray wanted = "Code,Nb,Prix,Jour,Taux\n";
    {
        PxlibTableWriter writer(path, {{"Code", 'A', 8}, {"Nb", 'I', 4}, {"Prix", 'N', 8}, {"Jour", 'D', 4}, {"Taux", 'N', 8}}, 0, 1252, Rows);
        for (int i = 0; i < Rows; ++i) {
            const QByteArray code = "C" + QByteArray::number(i % 13);
            writer.setAlpha(0, code);
            wanted += code + ',';
            const int run = i / 7;
            if (run % 3 != 2) {
                writer.setInteger(1, run);
                wanted += QByteArray::number(run);
            }
            const double price = (i / 5) * 0.25; // exact in binary: its text is plain
            writer.setDouble(2, price);
            wanted += ',' + QByteArray::number(price, 'g', 17) + ',';
            if (i % 97 != 96) {
                const long day = 730000 + i / 11;
                writer.setDate(3, day);
                wanted += QDate(1, 1, 1).addDays(day - 1).toString(Qt::ISODate).toLatin1();
            }
            const double rate = i / 5000 + 0.5;
            writer.setDouble(4, rate);
            wanted += ',' + QByteArray::number(rate, 'g', 17) + '\n';
            writer.append();
        }
    }
    QProcess tool;
    tool.start(QStringLiteral(PXDUMP_PATH), {QStringLiteral("--csv"), path});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    const QByteArray written = tool.readAllStandardOutput();
    ASSERT_GT(written.size(), 4 * 64 * 1024);
    EXPECT_EQ(written, wanted);
}

// Values met again in turns, more of them than the tool keeps the texts of
// (prices cycling through hundreds, days through thousands, short integers
// by their low bits): each cell as its own bytes say, however many values
// came between two of the same.
TEST(PxdumpTool, WritesValuesMetAgainInTurns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TURNS.DB"));
    constexpr int Rows = 9000;
    QByteArray wanted = "Prix,Jour,Nb,Taux\n";
    {
        PxlibTableWriter writer(path, {{"Prix", '$', 8}, {"Jour", 'D', 4}, {"Nb", 'S', 2}, {"Taux", 'N', 8}}, 0, 1252, Rows);
        for (int i = 0; i < Rows; ++i) {
            // Prices by turns of 3 and 700 values, their texts plain (exact in binary).
            const double price = 10 + (i % 3 == 0 ? (i / 3) % 700 : i % 3) * 0.5;
            writer.setDouble(0, price);
            const long day = 730000 + (i * 37) % 2500;
            writer.setDate(1, day);
            const int number = (i * 13) % 3000 - 1500;
            writer.setInteger(2, number);
            const double rate = (i % 1100) * 0.25;
            writer.setDouble(3, rate);
            wanted += QByteArray::number(price, 'g', 17) + ',' + QDate(1, 1, 1).addDays(day - 1).toString(Qt::ISODate).toLatin1()
                      + ',' + QByteArray::number(number) + ',' + QByteArray::number(rate, 'g', 17) + '\n';
            writer.append();
        }
    }
    QProcess tool;
    tool.start(QStringLiteral(PXDUMP_PATH), {QStringLiteral("--csv"), path});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    EXPECT_EQ(tool.readAllStandardOutput(), wanted);
}

// A damaged table large enough to be read in place, its rows read as the
// walk of its blocks reaches them: the rows before the damage, whole, then
// on stderr the damage and the number of rows read, and status 3.
TEST(PxdumpTool, WritesTheRowsOfADamagedTableUpToItsDamage)
{
    QTemporaryDir dir;
    const QString sound = dir.filePath(QStringLiteral("SOUND.DB"));
    constexpr int Rows = 40000;
    QByteArray wanted = "Code,Nb\n";
    {
        PxlibTableWriter writer(sound, {{"Code", 'A', 40}, {"Nb", 'I', 4}}, 0, 1252, Rows);
        for (int i = 0; i < Rows; ++i) {
            const QByteArray code = "Article " + QByteArray::number(i);
            writer.setAlpha(0, code);
            writer.setInteger(1, i);
            wanted += code + ',' + QByteArray::number(i) + '\n';
            writer.append();
        }
    }
    const QByteArray bytes = testsupport::readAll(sound);
    ASSERT_GT(bytes.size(), 1 << 20);
    struct Case
    {
        const char *name;
        std::function<void(QByteArray &)> damage;
        const char *reason;
    };
    const Case cases[] = {
        {"cut inside a block", [](QByteArray &b) { b.truncate(b.size() * 2 / 3 + 100); }, "est coupé par la fin du fichier"},
        {"a record count too large",
         [](QByteArray &b) {
             b[0x06] = char((Rows + 5) & 0xFF);
             b[0x07] = char(((Rows + 5) >> 8) & 0xFF);
         },
         "l'en-tête annonce 40005 enregistrements, ses blocs en contiennent 40000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray damaged = bytes;
        c.damage(damaged);
        const QString path = dir.filePath(QStringLiteral("DAMAGED.DB"));
        testsupport::writeAll(path, damaged);
        QProcess tool;
        tool.start(QStringLiteral(PXDUMP_PATH), {QStringLiteral("--csv"), path});
        ASSERT_TRUE(tool.waitForFinished(60000));
        const QString error = QString::fromUtf8(tool.readAllStandardError());
        EXPECT_EQ(tool.exitCode(), 3) << error.toStdString();
        const QByteArray written = tool.readAllStandardOutput();
        const int rows = int(written.count('\n')) - 1;
        EXPECT_GT(rows, Rows / 2);
        EXPECT_EQ(written, wanted.left(written.size()));
        EXPECT_TRUE(written.endsWith('\n'));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("%1 enregistrements lus").arg(rows))) << error.toStdString();
    }
}

// An index the format leaves to be rebuilt when used (file type 3), no
// longer of the table's layout: checked, it is said to be what it is, not
// an invalid file, and it is no fault of the table.
TEST(PxdumpTool, ChecksAnIndexLeftToBeRebuiltAsWhatItIs)
{
    QTemporaryDir dir;
    const QString table =
        testsupport::copyCorpusTable(dir.path(), QStringLiteral("CUSTOMER"), {".DB", ".PX", ".X06", ".Y06", ".MB"});
    const QString index = dir.filePath(QStringLiteral("CUSTOMER.X06"));
    QByteArray bytes = testsupport::readAll(index);
    bytes[4] = 3;
    const qsizetype name = bytes.indexOf(QByteArray("City\0", 5));
    ASSERT_GT(name, 0);
    bytes.replace(name, 4, "Cite");
    testsupport::writeAll(index, bytes);

    QProcess tool;
    tool.start(QStringLiteral(PXDUMP_PATH), {QStringLiteral("--check-indexes"), table});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QString output = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_EQ(tool.exitCode(), 0) << output.toStdString();
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << output.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("CUSTOMER.PX : valide"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("CUSTOMER.X06 : non tenu à jour, à reconstruire avant usage ("))) << output.toStdString();
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("ne correspond pas à la table"))) << output.toStdString();
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("son champ « Cite » n'est pas un champ de la table"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("valide :"))) << output.toStdString();
}
