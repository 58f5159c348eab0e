// What a canvas that does not fill or set pixels itself draws for them.
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

// Takes the canvas interface's own FillRect and SetPixel.
class BaseFillCanvas : public RecordingCanvas
{
public:
    BaseFillCanvas() : RecordingCanvas(std::make_shared<FixedAdvanceMeasurer>()) {}
    // The qualified call skips RecordingCanvas's override, so the interface's own work shows up as
    // recorded Rectangle operations.
    void FillRect(const QRect &rect) override { DrawingCanvas::FillRect(rect); }
    void SetPixel(int x, int y, TColor color) override { DrawingCanvas::SetPixel(x, y, color); }
};

TEST(DrawingCanvas, FillsAndPixelsWithoutAnOutlineAndPutThePenAndBrushBack)
{
    BaseFillCanvas canvas;
    canvas.Pen()->SetColor(clBlue);
    canvas.Brush()->SetColor(clYellow);
    // Set after the colour, because setting a colour on a clear brush turns it solid.
    canvas.Brush()->SetStyle(bsClear);
    canvas.FillRect(QRect(QPoint(2, 3), QPoint(10, 20)));
    canvas.SetPixel(7, 8, clRed);
    const QString clearPen = QString::number(int(psClear));
    // Both calls draw with a clear pen. The fill keeps the brush as it finds it, yellow and clear,
    // while the pixel needs a solid brush in its own colour and is a rectangle whose two corners
    // are the same point.
    EXPECT_EQ(canvas.operations(),
              (QStringList{QStringLiteral("Rectangle(2, 3, 10, 20) pen=%1/1/%2 brush=%3/%4")
                               .arg(clBlue)
                               .arg(clearPen)
                               .arg(clYellow)
                               .arg(int(bsClear)),
                           QStringLiteral("Rectangle(7, 8, 7, 8) pen=%1/1/%2 brush=%3/%4")
                               .arg(clBlue)
                               .arg(clearPen)
                               .arg(clRed)
                               .arg(int(bsSolid))}));
    // The style is checked as well as the colour, since putting back yellow alone would leave the
    // brush solid.
    EXPECT_EQ(canvas.Pen()->Style(), psSolid);
    EXPECT_EQ(canvas.Brush()->Color(), clYellow);
    EXPECT_EQ(canvas.Brush()->Style(), bsClear);
}

} // namespace
