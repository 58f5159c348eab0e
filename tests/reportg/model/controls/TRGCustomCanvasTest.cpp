// Line compression of the report canvas: what is recorded, clipped and
// merged, and what reaches the wrapped canvas.
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"
#include "platform/rtl/Exception.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/print/TCanvas.h"
#include "reportg/model/controls/TRGCanvas.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A recording canvas with a clip box of its own.
class ClippedRecordingCanvas : public RecordingCanvas
{
public:
    ClippedRecordingCanvas() : RecordingCanvas(std::make_shared<FixedAdvanceMeasurer>()) {}
    QRect ClipBox() const override { return box; }
    bool HasClipRegion() const override { return region; }

    // Built from two corner points, a QRect keeps the second point as its right and bottom, so a
    // box made with (200, 200) clips at 200 and not at 199. The default, with both corners at
    // zero, stands for a canvas that reports no clip box.
    QRect box = QRect(QPoint(0, 0), QPoint(0, 0));
    bool region = false;
};

// The operations that reached the wrapped canvas, without their pens:
// "Line(10, 50, 80, 50)".
QStringList canvasTestShapes(const RecordingCanvas &canvas)
{
    QStringList shapes;
    for (const QString &operation : canvas.operations())
        shapes << operation.section(QStringLiteral(" pen="), 0, 0);
    return shapes;
}

void canvasTestLine(TRGCustomCanvas &c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

} // namespace

TEST(TRGCustomCanvas, CompressionCases)
{
    const QRect page(QPoint(0, 0), QPoint(200, 200));
    const struct
    {
        const char *what;
        double scale; // 0: SetScaleFactor not called
        QRect clip;
        std::function<void(TRGCustomCanvas &)> draw;
        QStringList drawn; // after FlushLines
    } cases[] = {
        {"the merge example (tolerance 2)", 1.0, page,
         [](TRGCustomCanvas &c) {
             // With Tolerance 2 a segment joins the one before when it starts no later than its
             // end + 2 + 1. Here 42 is within 40 + 3, so the first two become 10 to 80; 84 is past
             // 80 + 3, so the third stays apart.
             canvasTestLine(c, 10, 50, 40, 50);
             canvasTestLine(c, 42, 50, 80, 50);
             canvasTestLine(c, 84, 50, 90, 50);
         },
         {"Line(10, 50, 80, 50)", "Line(84, 50, 90, 50)"}},
        {"a gap of Tolerance is bridged", 1.0, page,
         [](TRGCustomCanvas &c) {
             canvasTestLine(c, 10, 20, 40, 20);
             canvasTestLine(c, 43, 20, 60, 20);
         },
         {"Line(10, 20, 60, 20)"}},
        {"a gap one pixel wider is not", 1.0, page,
         [](TRGCustomCanvas &c) {
             canvasTestLine(c, 10, 20, 40, 20);
             canvasTestLine(c, 44, 20, 60, 20);
         },
         {"Line(10, 20, 40, 20)", "Line(44, 20, 60, 20)"}},
        {"an upward vertical is recorded downwards", 1.0, page, [](TRGCustomCanvas &c) { canvasTestLine(c, 5, 40, 5, 10); },
         {"Line(5, 10, 5, 40)"}},
        {"a line covered by an earlier one disappears", 1.0, page,
         [](TRGCustomCanvas &c) {
             canvasTestLine(c, 5, 10, 5, 90);
             canvasTestLine(c, 5, 30, 5, 40);
         },
         {"Line(5, 10, 5, 90)"}},
        {"a horizontal chord between two edges", 1.0, page, [](TRGCustomCanvas &c) { canvasTestLine(c, -10, 50, 230, 50); },
         {"Line(0, 50, 200, 50)"}},
        {"an oblique chord", 1.0, page, [](TRGCustomCanvas &c) { canvasTestLine(c, -10, -10, 210, 210); },
         {"Line(0, 0, 200, 200)"}},
        {"a segment wholly outside is dropped", 1.0, page, [](TRGCustomCanvas &c) { canvasTestLine(c, 250, 250, 300, 260); },
         {}},
        {"a segment touching the clip box at one point records nothing", 1.0, page,
         [](TRGCustomCanvas &c) { canvasTestLine(c, -10, 10, 10, -10); }, {}},
        {"a segment leaving the box is cut at the edge", 1.0, page,
         [](TRGCustomCanvas &c) { canvasTestLine(c, 100, 150, 100, 260); }, {"Line(100, 150, 100, 200)"}},
        {"different pen widths and colours never merge", 1.0, page,
         [](TRGCustomCanvas &c) {
             // The three segments touch at 40 and 80 and would make one line from 10 to 120 if
             // pens were ignored. The width 2 segment, drawn second, is expected last: the flush
             // does not keep the drawing order.
             canvasTestLine(c, 10, 30, 40, 30);
             c.Pen()->SetWidth(2);
             canvasTestLine(c, 40, 30, 80, 30);
             c.Pen()->SetWidth(1);
             c.Pen()->SetColor(clRed);
             canvasTestLine(c, 80, 30, 120, 30);
         },
         {"Line(10, 30, 40, 30)", "Line(80, 30, 120, 30)", "Line(40, 30, 80, 30)"}},
        {"a solid-brush Rectangle is drawn, not recorded", 1.0, page,
         [](TRGCustomCanvas &c) {
             c.Brush()->SetStyle(bsSolid);
             c.Rectangle(10, 10, 50, 30);
         },
         {"Rectangle(10, 10, 50, 30)"}},
        {"a clear-brush Rectangle becomes four edges", 1.0, page,
         [](TRGCustomCanvas &c) {
             // The right and bottom edges lie on the coordinates passed, 50 and 30. The expected
             // order puts the two verticals before the horizontals, and the bottom edge before the
             // top one.
             c.Brush()->SetStyle(bsClear);
             c.Rectangle(10, 10, 50, 30);
         },
         {"Line(10, 10, 10, 30)", "Line(50, 10, 50, 30)", "Line(10, 30, 50, 30)", "Line(10, 10, 50, 10)"}},
        {"a RoundRect across a band keeps its two sides", 1.0, QRect(QPoint(0, 100), QPoint(200, 200)),
         [](TRGCustomCanvas &c) {
             // The band covers y from 100 to 200 while the shape runs from 50 to 260, so its top
             // and bottom edges fall outside and are dropped. The sides are cut to the band, and
             // the rounding of 8 leaves no trace in them.
             c.Brush()->SetStyle(bsClear);
             c.RoundRect(10, 50, 60, 260, 8, 8);
         },
         {"Line(10, 100, 10, 200)", "Line(60, 100, 60, 200)"}},
        {"Tolerance 0 before scaling: touching segments merge", 0, page,
         [](TRGCustomCanvas &c) {
             // Tolerance 0 still joins neighbouring pixels: the limit is 10 + 0 + 1 = 11, which
             // the second segment meets. In the two cases after this one it starts at 12 and stays
             // separate.
             canvasTestLine(c, 0, 5, 10, 5);
             canvasTestLine(c, 11, 5, 20, 5);
         },
         {"Line(0, 5, 20, 5)"}},
        {"Tolerance 0 before scaling: a one-pixel gap stays", 0, page,
         [](TRGCustomCanvas &c) {
             canvasTestLine(c, 0, 5, 10, 5);
             canvasTestLine(c, 12, 5, 20, 5);
         },
         {"Line(0, 5, 10, 5)", "Line(12, 5, 20, 5)"}},
        {"a negative scale factor merges like no scale", -3.0, page,
         [](TRGCustomCanvas &c) {
             canvasTestLine(c, 0, 5, 10, 5);
             canvasTestLine(c, 12, 5, 20, 5);
         },
         {"Line(0, 5, 10, 5)", "Line(12, 5, 20, 5)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ClippedRecordingCanvas recording;
        TRGCanvas canvas(&recording, false);
        canvas.SetCompressLines(true);
        if (c.scale != 0)
            canvas.SetScaleFactor(c.scale);
        // The box has to be in place before drawing, because lines are clipped when they are
        // recorded. Left at its default, it would let them be recorded uncut.
        recording.box = c.clip;
        c.draw(canvas);
        canvas.FlushLines();
        EXPECT_EQ(canvasTestShapes(recording), c.drawn);
        EXPECT_EQ(canvas.Lines().Count(), 0);
    }
}

TEST(TRGCustomCanvas, TheRecordedPenIsACopy)
{
    ClippedRecordingCanvas recording;
    TRGCanvas canvas(&recording, false);
    canvas.SetCompressLines(true);
    canvas.Pen()->SetColor(clBlue);
    canvasTestLine(canvas, 0, 0, 0, 10);
    canvas.Pen()->SetColor(clGreen);
    ASSERT_EQ(canvas.Lines().Count(), 1);
    EXPECT_EQ(canvas.Lines().Items(0).Pen.Color, clBlue);
    canvas.FlushLines();
    EXPECT_TRUE(recording.operations().first().contains(QStringLiteral("pen=%1/").arg(clBlue)));
}

TEST(TRGCustomCanvas, NoClipBoxRecordsOnlyWithoutAClippingRegion)
{
    ClippedRecordingCanvas recording;
    TRGCanvas canvas(&recording, false);
    canvas.SetCompressLines(true);
    canvasTestLine(canvas, -50, 5, 500, 5);
    EXPECT_EQ(canvas.Lines().Count(), 1) << "nothing to clip against";
    recording.region = true;
    // Recorded lines are merged only at the flush, so recording this identical line would raise
    // the count to 2. Staying at 1 shows that it was not recorded.
    canvasTestLine(canvas, -50, 5, 500, 5);
    EXPECT_EQ(canvas.Lines().Count(), 1) << "a region the box cannot describe";
}

TEST(TRGCustomCanvas, WithoutCompressionEverythingGoesStraightThrough)
{
    ClippedRecordingCanvas recording;
    TRGCanvas canvas(&recording, false);
    canvas.SetScaleFactor(6.25);
    // The tolerance is one more than the scale as a whole number: 6 + 1 for 6.25, and 1 + 1 for
    // the scale of 1.0 used in the cases above.
    EXPECT_EQ(canvas.Tolerance(), 7);
    canvasTestLine(canvas, 0, 0, 30, 0);
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(1, 2, 3, 4);
    EXPECT_EQ(canvas.Lines().Count(), 0);
    canvas.FlushLines();
    EXPECT_EQ(canvasTestShapes(recording), QStringList({"Line(0, 0, 30, 0)", "RoundRect(1, 2, 3, 4, 3, 3)"}))
        << "corners of one design pixel, limited to the rectangle";
    EXPECT_EQ(QPoint(canvas.PenX(), canvas.PenY()), QPoint(30, 0));
}

TEST(TRGLine, AnObliqueLineCannotBeExtended)
{
    RGCanvas::TRGLine oblique;
    oblique.X2 = 10;
    oblique.Y2 = 5;
    try {
        oblique.SetEnd(20);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TRGLine.SetY2v error"));
    }
}

TEST(TRGCustomCanvas, AdjacentFramesOnAPageRecordShareTheirBorders)
{
    PageRecordHeader header;
    header.DpiX = header.DpiY = 600;
    header.PageSize = QSize(4961, 7016);
    RecordingPaintDevice device(header);
    QPainter painter(&device);
    // The canvas is declared after the painter and the painter after the device, so they are
    // destroyed in the reverse order; Qt requires a painter to finish before its device goes away.
    TRGCanvas canvas(new TCanvas(&painter, 600, 600), true);
    canvas.SetCompressLines(true);
    canvas.SetScaleFactor(6.25);
    canvas.Brush()->SetStyle(bsClear);
    // Two rows of three cells: 24 edges drawn, 7 lines once merged.
    for (int row = 0; row < 2; ++row) {
        // Each cell starts where its neighbour ends: columns meet at 700 and 1300, rows at 250.
        // After merging there remain three horizontals, at y 100, 250 and 400, and four verticals,
        // at x 100, 700, 1300 and 1900.
        for (int col = 0; col < 3; ++col)
            canvas.Rectangle(100 + col * 600, 100 + row * 150, 700 + col * 600, 250 + row * 150);
    }
    canvas.Rectangle(-500, -500, -100, -100); // off the sheet: dropped
    // The count is taken before the flush, so shared borders are still counted twice: 6 cells of 4
    // edges. The rectangle off the sheet would have made it 28.
    EXPECT_EQ(canvas.Lines().Count(), 24);
    canvas.FlushLines();
    painter.end();
    EXPECT_EQ(device.record().primitives().size(), 7u);
}
