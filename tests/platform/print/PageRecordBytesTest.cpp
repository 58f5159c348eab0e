// A page record's drawing as bytes and back: every value exactly as it was
// recorded, and damaged bytes refused without a crash.
#include "platform/print/PageRecordBytes.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Exact, not Qt's fuzzy comparison: a coordinate read back must be the
// very double written.
void expectSame(const QPointF &a, const QPointF &b, const char *what)
{
    EXPECT_EQ(a.x(), b.x()) << what;
    EXPECT_EQ(a.y(), b.y()) << what;
}

// Field by field, so a failure names the value that differs, with the trace giving the primitive's
// place in the record. An ASSERT in here leaves this helper alone: the caller's loop goes on to
// the next primitive.
void expectSamePrimitive(const PagePrimitive &a, const PagePrimitive &b, size_t index)
{
    SCOPED_TRACE(testing::Message() << "primitive " << index);
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Pen, b.Pen);
    EXPECT_EQ(a.Brush, b.Brush);
    EXPECT_EQ(a.Font, b.Font);
    EXPECT_EQ(a.Provenance, b.Provenance);
    EXPECT_EQ(a.Index, b.Index);
    EXPECT_EQ(a.FillRule, b.FillRule);
    // QRectF holds a position and a size, so its bottom right corner is worked out from both; that
    // brings width and height into the comparison.
    expectSame(a.Rect.topLeft(), b.Rect.topLeft(), "rect");
    expectSame(a.Rect.bottomRight(), b.Rect.bottomRight(), "rect");
    expectSame(a.Line.p1(), b.Line.p1(), "line");
    expectSame(a.Line.p2(), b.Line.p2(), "line");
    expectSame(a.Point, b.Point, "point");
    // The counts must agree before the loops index both sides, or a shorter list would be read
    // past its end.
    ASSERT_EQ(a.Polygons.size(), b.Polygons.size());
    for (qsizetype i = 0; i < a.Polygons.size(); ++i) {
        ASSERT_EQ(a.Polygons[i].size(), b.Polygons[i].size());
        for (qsizetype j = 0; j < a.Polygons[i].size(); ++j)
            expectSame(a.Polygons[i][j], b.Polygons[i][j], "polygon");
    }
    EXPECT_EQ(a.Text, b.Text);
    // QString's == takes a null and an empty string for equal, so nullness is compared on its own.
    EXPECT_EQ(a.Text.isNull(), b.Text.isNull()) << "a null text stays null, an empty one empty";
}

// One primitive of every kind, with the values that go wrong first: thirds
// and negative coordinates, no style (-1), several subpaths, a text with
// characters outside Latin-1, an empty and a null text.
std::unique_ptr<PageRecord> everyKindRecord()
{
    PageRecordHeader header;
    header.DpiX = 600;
    header.DpiY = 300;
    header.PageSize = QSize(4960, 1754);
    header.PrintableRect = QRect(50, 25, 4860, 1704);
    header.Setup.PrinterName = QStringLiteral("PDF");
    auto record = std::make_unique<PageRecord>(header);
    const int pen = record->addPen({0xFF102030, 2.5, 2, 0x10, 0x80});
    // No primitive refers to this second pen, so its loss would show only where the pens lists are
    // compared.
    record->addPen({0xFF000000, 0, 1, 0, 0x40});
    const int brush = record->addBrush({0xFFFFFF00, 1});
    const int font = record->addFont({QStringLiteral("Arial"), 69, 700, true, true, 150, 1.0 / 3});
    const int from = record->addProvenance({QStringLiteral("rgfCode"), QStringLiteral("TRGField"), QString()});
    const int image = record->addImage(QImage(3, 2, QImage::Format_RGB32));
    auto nested = std::make_shared<PageRecord>(header);
    nested->append(PagePrimitive{});
    const int inner = record->addRecord(nested);

    const PrimitiveKind kinds[] = {PrimitiveKind::Line,    PrimitiveKind::Rect,     PrimitiveKind::Ellipse,
                                   PrimitiveKind::Polygon, PrimitiveKind::Polyline, PrimitiveKind::Path,
                                   PrimitiveKind::Text,    PrimitiveKind::TextInRect, PrimitiveKind::Image,
                                   PrimitiveKind::Clip,    PrimitiveKind::NoClip,   PrimitiveKind::Record};
    // The step number varies the styles. Step 0 has neither pen nor brush, step 1 both, step 2 a
    // brush alone, step 3 a pen alone, so the first four kinds go through the four combinations.
    int step = 0;
    for (PrimitiveKind kind : kinds) {
        PagePrimitive p;
        p.Kind = kind;
        p.Pen = step % 2 ? pen : -1;
        p.Brush = step % 3 ? brush : -1;
        p.Font = kind == PrimitiveKind::Text || kind == PrimitiveKind::TextInRect ? font : -1;
        p.Provenance = step % 2 ? from : -1;
        // Index points into a different list by kind: the images for Image, the nested records for
        // Record. The other kinds keep -1.
        p.Index = kind == PrimitiveKind::Image ? image : kind == PrimitiveKind::Record ? inner : -1;
        p.FillRule = kind == PrimitiveKind::Path ? int(Qt::WindingFill) : 0;
        // These coordinates are set whatever the kind, so a field that a kind has no use for must
        // come back too. Thirds and sevenths have no finite binary form, and nextafter(2.0, 3.0)
        // is the first double above 2, which storing as float would round back to 2.
        p.Rect = QRectF(step / 3.0, -step / 7.0, 1e6 / 3, 0.1 * step);
        p.Line = QLineF(-1.5, step, std::nextafter(2.0, 3.0), 1.0 / 3);
        p.Point = QPointF(step * 1.25, -0.0);
        if (kind == PrimitiveKind::Path || kind == PrimitiveKind::Clip) {
            // A triangle, an empty polygon, then a single point: the empty one in the middle must
            // keep its place, or the count and the order of the subpaths change.
            p.Polygons.append(QPolygonF({QPointF(0, 0), QPointF(10.5, 0), QPointF(10.5, 1.0 / 3)}));
            p.Polygons.append(QPolygonF());
            p.Polygons.append(QPolygonF({QPointF(-2, -2)}));
        } else if (kind == PrimitiveKind::Polygon || kind == PrimitiveKind::Polyline) {
            p.Polygons.append(QPolygonF({QPointF(1, 2), QPointF(3, 4)}));
        }
        if (kind == PrimitiveKind::Text)
            p.Text = QStringLiteral("Désignation 19,60 € — ok");
        else if (kind == PrimitiveKind::TextInRect)
            p.Text = QStringLiteral("");
        record->append(p);
        ++step;
    }
    return record;
}

// Header, images and nested records are handed over from the original beside the bytes, so the
// bytes need to bring back just the styles, provenances and primitives. A refusal comes back as a
// null pointer.
std::unique_ptr<PageRecord> readBack(const PageRecord &record, const QByteArray &bytes)
{
    return PageRecordBytes::read(bytes.constData(), bytes.size(), record.header(), record.images(), record.records());
}

TEST(PageRecordBytes, EveryKindOfPrimitiveReadsBackExactly)
{
    const std::unique_ptr<PageRecord> record = everyKindRecord();
    QByteArray bytes("prefix");
    PageRecordBytes::write(*record, bytes);
    ASSERT_TRUE(bytes.startsWith("prefix")) << "write appends";
    // Takes off the six characters of "prefix", as read expects the record to start at the first
    // byte it is given.
    bytes.remove(0, 6);

    const std::unique_ptr<PageRecord> back = readBack(*record, bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->header(), record->header());
    EXPECT_EQ(back->pens(), record->pens());
    EXPECT_EQ(back->brushes(), record->brushes());
    EXPECT_EQ(back->fonts(), record->fonts());
    EXPECT_EQ(back->provenances(), record->provenances());
    ASSERT_EQ(back->images().size(), 1u);
    EXPECT_EQ(back->images()[0].cacheKey(), record->images()[0].cacheKey()) << "images are shared, not copied";
    ASSERT_EQ(back->records().size(), 1u);
    EXPECT_EQ(back->records()[0], record->records()[0]) << "nested records are shared, not copied";
    ASSERT_EQ(back->primitives().size(), record->primitives().size());
    for (size_t i = 0; i < record->primitives().size(); ++i)
        expectSamePrimitive(back->primitives()[i], record->primitives()[i], i);
}

// An empty record must give a record without content, not the null pointer that stands for refused
// bytes.
TEST(PageRecordBytes, AnEmptyRecordReadsBackEmpty)
{
    const PageRecord empty;
    QByteArray bytes;
    PageRecordBytes::write(empty, bytes);
    const std::unique_ptr<PageRecord> back = readBack(empty, bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isEmpty());
    EXPECT_TRUE(back->pens().empty());
}

TEST(PageRecordBytes, DamagedBytesAreRefusedWithoutACrash)
{
    const std::unique_ptr<PageRecord> record = everyKindRecord();
    QByteArray bytes;
    PageRecordBytes::write(*record, bytes);
    // Every shorter length, then one byte too many.
    for (qsizetype size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(PageRecordBytes::read(bytes.constData(), size, record->header(), {}, {})) << "cut at " << size;
    // The '\0' is a char, so the array really grows by one byte. Read has to use up exactly the
    // size it is given, and a leftover byte is refused like a missing one.
    const QByteArray longer = bytes + '\0';
    EXPECT_FALSE(PageRecordBytes::read(longer.constData(), longer.size(), record->header(), {}, {}));
    // A count no page holds, where the pens' count is: refused before
    // anything is allocated for it.
    QByteArray huge = bytes;
    // 2147483632 is still positive as a qint32, so a test for negative counts would let it
    // through. It is copied in the machine's own byte order over the first four bytes; if the
    // pens' count moves in the format, this must move with it.
    const qint32 count = 0x7FFFFFF0;
    std::memcpy(huge.data(), &count, sizeof count);
    EXPECT_FALSE(PageRecordBytes::read(huge.constData(), huge.size(), record->header(), {}, {}));
}

} // namespace
