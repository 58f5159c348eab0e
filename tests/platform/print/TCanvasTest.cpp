// The platform canvas draws as the platform's graphics interface does.
#include "PrintTestSupport.h"
#include "platform/print/TCanvas.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

struct CanvasTestImage
{
    QImage image = printTestImage(QSize(60, 40));
    QPainter painter{&image};
    TCanvas canvas{&painter, 96, 96};
};

QColor canvasTestPixel(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

TEST(TCanvas, ShapesCoverThePixelsThePlatformCovers)
{
    const struct
    {
        const char *what;
        std::function<void(TCanvas &)> draw;
        QRect ink; // the pixels drawn
    } cases[] = {
        {"a line leaves out its last pixel",
         [](TCanvas &c) {
             c.MoveTo(2, 10);
             c.LineTo(12, 10);
         },
         QRect(QPoint(2, 10), QPoint(11, 10))},
        {"an upward vertical line leaves out its last pixel too",
         [](TCanvas &c) {
             c.MoveTo(5, 20);
             c.LineTo(5, 10);
         },
         QRect(QPoint(5, 11), QPoint(5, 20))},
        {"a rectangle includes its right and bottom edges",
         [](TCanvas &c) {
             c.Brush()->SetStyle(bsClear);
             c.Rectangle(2, 3, 9, 7);
         },
         QRect(QPoint(2, 3), QPoint(9, 7))},
        {"a rectangle without pen fills one pixel less each way",
         [](TCanvas &c) {
             c.Pen()->SetStyle(psClear);
             c.Brush()->SetColor(clBlack);
             c.Rectangle(2, 3, 9, 7);
         },
         QRect(QPoint(2, 3), QPoint(8, 6))},
        {"FillRect covers every pixel of its rectangle",
         [](TCanvas &c) {
             c.Brush()->SetColor(clBlack);
             c.FillRect(QRect(QPoint(2, 3), QPoint(9, 7)));
         },
         QRect(QPoint(2, 3), QPoint(9, 7))},
        {"FillRect with a clear brush draws nothing",
         [](TCanvas &c) {
             c.Brush()->SetStyle(bsClear);
             c.FillRect(QRect(2, 3, 9, 7));
         },
         QRect()},
        {"SetPixel sets one pixel", [](TCanvas &c) { c.SetPixel(5, 6, clBlack); }, QRect(5, 6, 1, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CanvasTestImage on;
        c.draw(on.canvas);
        on.painter.end();
        EXPECT_EQ(printTestInkBox(on.image), c.ink);
    }
}

TEST(TCanvas, TextCellOriginAndOpaqueBackground)
{
    CanvasTestImage on;
    on.canvas.Font()->SetName(QStringLiteral("Arial"));
    on.canvas.Font()->SetSize(12);
    on.canvas.Brush()->SetColor(clYellow);
    on.canvas.TextOut(4, 4, QStringLiteral("H"));
    const int width = on.canvas.TextWidth(QStringLiteral("H"));
    const int height = on.canvas.TextHeight(QStringLiteral("H"));
    EXPECT_EQ(on.canvas.PenPos(), QPoint(4 + width, 4)) << "the pen follows the text";
    on.canvas.Brush()->SetStyle(bsClear);
    on.canvas.TextOut(34, 4, QStringLiteral("H"));
    on.painter.end();

    EXPECT_EQ(canvasTestPixel(on.image, 4, 4), QColor(Qt::yellow)) << "the cell is filled with the brush";
    EXPECT_EQ(canvasTestPixel(on.image, 34, 4), QColor(Qt::white)) << "a clear brush leaves the background";
    // The glyph hangs from the top of its cell: ink starts below the cell's
    // top (internal leading) and ends above its bottom (descent).
    QImage right = on.image.copy(30, 0, 30, 40);
    const QRect ink = printTestInkBox(right);
    EXPECT_GT(ink.top(), 4);
    EXPECT_LT(ink.bottom(), 4 + height);
}

TEST(TCanvas, TheFontCountsInTheDevicesPixels)
{
    QImage image = printTestImage(QSize(10, 10));
    QPainter painter(&image);
    TCanvas canvas(&painter, 600, 600);
    EXPECT_EQ(canvas.Font()->PixelsPerInch(), 600);
    EXPECT_EQ(canvas.Font()->Size(), 8) << "the default size in points survives";
    canvas.Font()->SetSize(10);
    EXPECT_EQ(canvas.Font()->Height(), -83);
    TFont designFont;
    designFont.SetSize(10);
    canvas.Font()->Assign(&designFont);
    EXPECT_EQ(canvas.Font()->Height(), -83) << "a 96-dpi font keeps its points on the device";
}

TEST(TCanvas, TurnedTextRisesFromItsOrigin)
{
    QImage image = printTestImage(QSize(60, 120));
    QPainter painter(&image);
    TCanvas canvas(&painter, 96, 96);
    canvas.Font()->SetName(QStringLiteral("Arial"));
    canvas.Font()->SetSize(12);
    canvas.Brush()->SetStyle(bsClear);
    canvas.RotatedTextRect(QRect(0, 0, 60, 120), 10, 110, QStringLiteral("Total"), 900);
    painter.end();
    const QRect ink = printTestInkBox(image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GT(ink.height(), ink.width()) << "a quarter turn stands the text up";
    EXPECT_LE(ink.bottom(), 110) << "counter-clockwise: the text runs upwards from its origin";
    EXPECT_GE(ink.left(), 10);
}

TEST(TCanvas, ClipBoxIsTheDeviceOrTheClipOnePastTheEnd)
{
    CanvasTestImage on;
    EXPECT_EQ(on.canvas.ClipBox(), QRect(QPoint(0, 0), QPoint(60, 40)));
    EXPECT_FALSE(on.canvas.HasClipRegion());
    on.canvas.SetClipRect(QRect(10, 5, 20, 10));
    EXPECT_EQ(on.canvas.ClipBox(), QRect(QPoint(10, 5), QPoint(30, 15)));
    EXPECT_TRUE(on.canvas.HasClipRegion());
}
