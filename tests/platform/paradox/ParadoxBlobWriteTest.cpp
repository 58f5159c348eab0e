// Memo, blob and BCD values posted in place: read back by the engine and by
// pxlib, a changed memo in a new block of the .MB file and its old block
// given back as the format gives it back.
#include "PxlibDocument.h"
#include "platform/paradox/ParadoxRecordWriter.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TableCodePage.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <gtest/gtest.h>

namespace {

// The table's record read by pxlib. (pxlib's own .MB reader is not used:
// the one this system's pxlib has overruns its stack on any .MB file, the
// engine's own ones included.)
struct PxlibRecord
{
    PxlibDocument doc;
    QByteArray data;

    PxlibRecord(const QString &path, int record, int recordSize)
        : doc(PX_new2(ignorePxlibErrors, nullptr, nullptr, nullptr)), data(recordSize, '\0')
    {
        EXPECT_GE(PX_open_file(doc.get(), path.toLocal8Bit().constData()), 0);
        EXPECT_NE(PX_get_record(doc.get(), record, data.data()), nullptr);
    }
    double bcd(const ParadoxField &field)
    {
        char *value = nullptr;
        if (PX_get_data_bcd(doc.get(), reinterpret_cast<unsigned char *>(data.data() + field.offset), field.decimals,
                            &value) <= 0 || !value)
            return NAN;
        const double number = std::atof(value);
        doc->free(doc.get(), value);
        return number;
    }
};

std::uint32_t littleLong(const QByteArray &b, qsizetype at)
{
    return std::uint32_t(static_cast<unsigned char>(b[at])) | (std::uint32_t(static_cast<unsigned char>(b[at + 1])) << 8)
        | (std::uint32_t(static_cast<unsigned char>(b[at + 2])) << 16) | (std::uint32_t(static_cast<unsigned char>(b[at + 3])) << 24);
}

} // namespace

TEST(ParadoxBlobWrite, MemosGoToNewBlocksAndTheOldOnesAreGivenBack)
{
    QTemporaryDir dir;
    const QString path = testsupport::copyCorpusFile(QStringLiteral("paradox/fields/memo.db"), dir.path());
    const QString mb = testsupport::copyCorpusFile(QStringLiteral("paradox/fields/memo.mb"), dir.path());
    testsupport::copyCorpusFile(QStringLiteral("paradox/fields/memo.px"), dir.path());
    QString longText;
    for (int i = 0; i < 600; ++i)
        longText += QStringLiteral("Ligne %1 : été, où, ça - ").arg(i);
    const struct
    {
        const char *note;
        Variant value;
        bool inABlock; // longer than the field's leader
    } cases[] = {
        {"a long text with accents", Variant(longText), true},
        {"another long text, replacing it", Variant(longText.left(9000) + QStringLiteral(" (fin)")), true},
        {"a short text, in the record alone", Variant(QStringLiteral("Court : déjà vu")), false},
        {"a long text again", Variant(longText.left(5000)), true},
        {"null", Variant::Null(), false},
    };
    const int field = 1;
    qint64 previousBlock = -1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        const QString expected = c.value.isNull() ? QString() : c.value.toString();
        const auto textOf = [](const Variant &v) { return v.isNull() ? QString() : v.toString(); };
        {
            ParadoxTable table(path);
            ParadoxRecordWriter writer(table);
            table.replaceRecord(0, writer.updateFields(0, table.recordBytes(0), {{field, c.value}}));
            // The writer's table reads the new value at once.
            EXPECT_EQ(textOf(table.value(0, field)), expected);
        }
        const ParadoxTable table(path);
        EXPECT_EQ(table.value(0, field).isNull(), c.value.isNull());
        EXPECT_EQ(textOf(table.value(0, field)), expected);
        EXPECT_FALSE(table.value(1, field).isNull()) << "the other row keeps its memo";
        const ParadoxField &memo = table.fields().at(field);
        // pxlib reads the record: the leader and the pointer where the format puts them.
        PxlibRecord pxlib(path, 0, table.header().recordSize);
        const QByteArray record = pxlib.data.mid(memo.offset, memo.size);
        const QByteArray text = table.codePage().encode(expected);
        const int leader = memo.size - 10;
        EXPECT_EQ(record.left(std::min<int>(leader, int(text.size()))), text.left(leader));
        EXPECT_EQ(littleLong(record, leader + 4), std::uint32_t(text.size()));

        // The .MB read from the format: the value whole in a block of its
        // own (type 2: chunks, length, modification number, then the bytes);
        // the old value's block free (type 4) once a new one holds the value.
        const QByteArray blocks = testsupport::readAll(mb);
        if (previousBlock >= 0)
            EXPECT_EQ(int(blocks.at(previousBlock)), 4) << "block at " << previousBlock;
        const std::uint32_t place = littleLong(record, leader);
        if (c.inABlock) {
            ASSERT_EQ(place & 0xFF, 0xFFu);
            previousBlock = place & 0xFFFFFF00u;
            ASSERT_LT(previousBlock + 9 + text.size(), blocks.size() + 1);
            EXPECT_EQ(int(blocks.at(previousBlock)), 2);
            EXPECT_EQ(littleLong(blocks, previousBlock + 3), std::uint32_t(text.size()));
            EXPECT_EQ(blocks.mid(previousBlock + 9, text.size()), text);
            EXPECT_EQ(blocks.mid(previousBlock + 7, 2), record.mid(leader + 8, 2)) << "modification number";
        } else {
            EXPECT_EQ(place, 0u);
            previousBlock = -1;
        }
    }
}

// The .MB's blocks, each after the chunks the one before states: the header,
// then values (2), blocks of small values (3) and free blocks (4), ending
// where the file ends. Returns the type of each.
std::vector<int> mbBlockTypes(const QByteArray &mb)
{
    std::vector<int> types;
    qint64 at = 0;
    while (at < mb.size()) {
        const int type = mb.at(at);
        const int chunks = static_cast<unsigned char>(mb.at(at + 1)) | (static_cast<unsigned char>(mb.at(at + 2)) << 8);
        EXPECT_TRUE(at == 0 ? type == 0 : type >= 2 && type <= 4) << "type " << type << " at " << at;
        EXPECT_GT(chunks, 0) << "at " << at;
        if (chunks == 0)
            break;
        types.push_back(type);
        at += qint64(chunks) * 4096;
    }
    EXPECT_EQ(at, mb.size()) << "the blocks end where the file ends";
    return types;
}

// A memo changed again and again, to values of the same size or alternately
// larger and smaller, takes the blocks its old values left free: the .MB
// keeps its size after the first rounds, every value reads back, and the
// blocks still follow one another.
TEST(ParadoxBlobWrite, AMemoChangedAgainAndAgainReusesTheBlocksItFreed)
{
    const struct
    {
        const char *note;
        std::vector<int> lengths; // of each round's value
        bool oneWriter; // all rounds through one writer (each post flushed), or one writer a round
    } cases[] = {
        {"the same size, a writer each time", {9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000}, false},
        {"the same size, one writer", {9000, 9000, 9000, 9000, 9000, 9000, 9000, 9000}, true},
        {"smaller and larger in turn (a free block split)", {9000, 9000, 5000, 9000, 5000, 9000, 5000, 9000}, false},
    };
    const int field = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        QTemporaryDir dir;
        const QString path = testsupport::copyCorpusFile(QStringLiteral("paradox/fields/memo.db"), dir.path());
        const QString mb = testsupport::copyCorpusFile(QStringLiteral("paradox/fields/memo.mb"), dir.path());
        testsupport::copyCorpusFile(QStringLiteral("paradox/fields/memo.px"), dir.path());
        const QString otherRow = ParadoxTable(path).value(1, field).toString();
        const auto valueOf = [](int round, int length) {
            return QStringLiteral("Tour %1 : é").arg(round).leftJustified(length, QLatin1Char('a' + round % 26));
        };
        std::unique_ptr<ParadoxTable> shared;
        std::unique_ptr<ParadoxRecordWriter> sharedWriter;
        if (c.oneWriter) {
            shared = std::make_unique<ParadoxTable>(path);
            sharedWriter = std::make_unique<ParadoxRecordWriter>(*shared);
        }
        qint64 sizeAfterTwo = -1;
        for (size_t round = 0; round < c.lengths.size(); ++round) {
            SCOPED_TRACE(round);
            const Variant value(valueOf(int(round), c.lengths[round]));
            if (c.oneWriter) {
                shared->replaceRecord(0, sharedWriter->updateFields(0, shared->recordBytes(0), {{field, value}}));
            } else {
                ParadoxTable table(path);
                ParadoxRecordWriter writer(table);
                table.replaceRecord(0, writer.updateFields(0, table.recordBytes(0), {{field, value}}));
            }
            const ParadoxTable table(path);
            EXPECT_EQ(table.value(0, field).toString(), valueOf(int(round), c.lengths[round]));
            EXPECT_EQ(table.value(1, field).toString(), otherRow);
            // pxlib reads the record's length where the format puts it.
            const ParadoxField &memo = table.fields().at(field);
            PxlibRecord pxlib(path, 0, table.header().recordSize);
            EXPECT_EQ(littleLong(pxlib.data, memo.offset + memo.size - 6),
                      std::uint32_t(table.codePage().encode(valueOf(int(round), c.lengths[round])).size()));
            const QByteArray blocks = testsupport::readAll(mb);
            mbBlockTypes(blocks);
            if (round == 1)
                sizeAfterTwo = blocks.size();
            if (round > 1) {
                EXPECT_EQ(blocks.size(), sizeAfterTwo) << "the .MB does not grow";
            }
        }
    }
}

TEST(ParadoxBlobWrite, BcdValuesAreWrittenAsTheyAreRead)
{
    QTemporaryDir dir;
    const QString path = testsupport::copyCorpusFile(QStringLiteral("paradox/fields/bcd.db"), dir.path());
    const struct
    {
        const char *note;
        Variant a, b, c; // A #2, B #0, C #32
        double expectedA, expectedB, expectedC;
    } cases[] = {
        {"positive, from doubles", Variant(12.34), Variant(7.0), Variant(0.5), 12.34, 7, 0.5},
        {"negative, from a currency and an integer", Variant(Currency::fromDouble(-1234.5678)), Variant(-7), Variant(-0.125),
         -1234.57, -7, -0.125},
        {"zero", Variant(0.0), Variant(0), Variant(0.0), 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        {
            ParadoxTable table(path);
            ParadoxRecordWriter writer(table);
            writer.updateFields(0, table.recordBytes(0), {{0, c.a}, {1, c.b}, {2, c.c}});
        }
        const ParadoxTable table(path);
        EXPECT_NEAR(table.value(0, 0).toDouble(), c.expectedA, 1e-9);
        EXPECT_NEAR(table.value(0, 1).toDouble(), c.expectedB, 1e-9);
        EXPECT_NEAR(table.value(0, 2).toDouble(), c.expectedC, 1e-9);
        PxlibRecord pxlib(path, 0, table.header().recordSize);
        EXPECT_NEAR(pxlib.bcd(table.fields().at(0)), c.expectedA, 1e-9);
        EXPECT_NEAR(pxlib.bcd(table.fields().at(1)), c.expectedB, 1e-9);
        EXPECT_NEAR(pxlib.bcd(table.fields().at(2)), c.expectedC, 1e-9);
    }
    // More digits than the field holds: refused, nothing written.
    const QByteArray before = testsupport::readAll(path);
    ParadoxTable table(path);
    ParadoxRecordWriter writer(table);
    EXPECT_THROW(writer.updateFields(1, table.recordBytes(1), {{0, Variant(1e40)}}), EDatabaseError);
    EXPECT_EQ(testsupport::readAll(path), before);
}
