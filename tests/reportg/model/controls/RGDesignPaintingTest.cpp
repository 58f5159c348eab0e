// The design view of report controls: background, design grid, the shapes
// of the form over the bands, the frame, and the children painted after.
#include "reportg/model/support/ReportTestForm.h"
#include "reportg/model/core/RGDesignGrid.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/core/TRGGrid.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/core/TRGStructure.h"
#include "platform/graphics/RecordingCanvas.h"
#include "reportg/model/core/TRGCustomCanvas.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// A form 600 wide: a header band at form top 0 (40 high) and a body at
// form top 40 (100 high).
struct PaintedForm : ReportForm
{
    PaintedForm()
    {
        body = add<TRGStructure>("Corps");
        body->SetHeight(100);
        // The header's height is not set, so the expected coordinates rely on the 40 pixels it is
        // created with; the body's form top depends on it too.
        high = add<TRGStructure>("Entete");
        report->SetStructure(TRGReport::HighPageIndex, high);
        report->SetStructure(TRGReport::BodyIndex, body);
        form->SetColor(clWhite);
    }

    TRGStructure *high = nullptr;
    TRGStructure *body = nullptr;
};

// The operations drawn, without the pen and brush in force.
QStringList paintedOperations(const DrawingCanvas *canvas)
{
    QStringList operations;
    // A control's canvas is a report canvas over its recording.
    if (const auto *wrapper = dynamic_cast<const TRGCustomCanvas *>(canvas))
        canvas = wrapper->Canvas();
    // The cast to a reference throws if the canvas is not a recording, instead of giving an empty
    // list that could pass for nothing drawn.
    for (const QString &op : dynamic_cast<const RecordingCanvas &>(*canvas).operations())
        operations << op.section(QStringLiteral(" pen="), 0, 0);
    return operations;
}

int countStarting(const QStringList &operations, const char *prefix)
{
    int n = 0;
    for (const QString &op : operations)
        n += op.startsWith(QLatin1String(prefix));
    return n;
}

TEST(RGDesignPainting, GridPositions)
{
    // Half a centimetre in pixels, at 96 pixels per inch and 2.54 centimetres per inch.
    const long double halfCentimetre = 0.5L * 96 / 2.54L; // 18.897...
    const struct
    {
        const char *what;
        // The control's top within the form and its height. Rows are counted from the form's top,
        // so the grid runs on unbroken from one band to the next.
        int t, length;
        long double step;
        QList<int> positions;
    } cases[] = {
        {"form top 0", 0, 40, halfCentimetre, {0, 18, 37}},
        {"form top 40: row 3 at 56, offset 16", 40, 40, halfCentimetre, {16, 35}},
        {"a control shorter than the first offset", 40, 16, halfCentimetre, {}},
        // round(s) = 19 puts the first row 15 pixels above the control.
        {"far down a form, the first offset falls outside", 759, 30, 18.6L, {3, 22}},
        {"a step under one pixel marks every pixel", 7, 4, 0.3L, {0, 1, 2, 3}},
        {"a step longer than any form at form 0", 0, 50, 1e30L, {0}},
        {"a step longer than any form further on", 5, 50, 1e30L, {}},
        {"no step", 0, 50, 0, {}},
    };
    for (const auto &c : cases) {
        // Positions are relative to the control and stay within 0 to length - 1, so offset 16 is
        // dropped for a height of 16. At 759 with step 18.6, row 40 lies at 744, above the
        // control; rows 41 and 42 at 762.6 and 781.2 give 3 and 22.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rgGridPositions(c.t, c.length, c.step), c.positions);
    }
}

TEST(RGDesignPainting, GridBehindABand)
{
    const struct
    {
        const char *what;
        bool show, preview;
        // Steps in centimetres; 0 turns that direction off, and points need both directions.
        long double stepX, stepY;
        int pixels, lines;
        const char *first; // the first grid operation, when there is one
    } cases[] = {
        // Columns 0, 18, 37 ... 585 (32); rows at 16, 35, 54, 73, 92 of the body.
        {"points at the crossings", true, false, 0.5L, 0.5L, 32 * 5, 0, "Pixel(0, 16, 8421504)"},
        {"no StepY: vertical lines", true, false, 0.5L, 0, 0, 32, "Line(0, 0, 0, 100)"},
        {"no StepX: horizontal lines", true, false, 0, 0.5L, 0, 5, "Line(0, 16, 600, 16)"},
        {"no step at all", true, false, 0, 0, 0, 0, nullptr},
        {"hidden grid", false, false, 0.5L, 0.5L, 0, 0, nullptr},
        {"report shown in a preview", true, true, 0.5L, 0.5L, 0, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case, so no grid setting or drawing carries over from the one
        // before.
        PaintedForm f;
        f.report->Grid()->SetStepX(c.stepX);
        f.report->Grid()->SetStepY(c.stepY);
        f.report->Grid()->SetShow(c.show);
        f.report->SetShownInPreview(c.preview);
        f.body->Paint();
        const QStringList ops = paintedOperations(f.body->Canvas());
        // Must stop here when nothing was drawn, because first() needs a non-empty list.
        ASSERT_FALSE(ops.isEmpty());
        EXPECT_EQ(ops.first(), QStringLiteral("FillRect(0, 0, 599, 99)")) << "the background comes first";
        EXPECT_EQ(countStarting(ops, "Pixel("), c.pixels);
        EXPECT_EQ(countStarting(ops, "Line("), c.lines);
        if (c.first) {
            // Index 1 is what follows the background; value() gives an empty text when there is no
            // such operation, so the check fails without reading past the end.
            EXPECT_EQ(ops.value(1), QLatin1String(c.first));
        }
    }
}

TEST(RGDesignPainting, ShapesShowOverEachBandTheyCross)
{
    PaintedForm f;
    // Form rectangle (65, 30) - (264, 59): across the header and the body.
    auto *shape = f.add<TRGConditionShape>("Cadre");
    // The last pixels are 65 + 200 - 1 = 264 and 30 + 30 - 1 = 59. The body starts at 40, so in
    // its own coordinates the same shape runs from -10 to 19.
    shape->SetBounds(65, 30, 200, 30);
    // Starts at 300, well below the body's end at 140, so neither band may draw it.
    auto *below = f.add<TRGConditionShape>("Loin");
    below->SetBounds(10, 300, 100, 20);
    const struct
    {
        TRGStructure *band;
        QStringList drawn;
    } cases[] = {
        {f.high, {"FillRect(0, 0, 599, 39)", "Rectangle(65, 30, 264, 59)"}},
        {f.body, {"FillRect(0, 0, 599, 99)", "Rectangle(65, -10, 264, 19)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.band->Name()));
        c.band->Paint();
        // The whole list is compared, so a stray grid operation or the distant shape would fail
        // the case.
        EXPECT_EQ(paintedOperations(c.band->Canvas()), c.drawn);
    }
}

TEST(RGDesignPainting, FrameLastThenChildrenOnTheirOwnCanvases)
{
    PaintedForm f;
    f.body->SetBorderStyle(bsSingle);
    auto *condition = f.add<TRGCondition>("Cond", f.body);
    // The width is given as 0, yet the condition is expected to be painted 600 wide, like its
    // band.
    condition->SetBounds(0, 10, 0, 50);
    auto *pageBreak = f.add<TRGNewPage>("Saut", f.body);
    pageBreak->SetBounds(0, 80, 0, 0);
    // Marks the band as needing a repaint first, so that the later check shows that Paint clears
    // the mark.
    f.body->Invalidate();

    f.body->Paint();
    // The frame is one line at the top and one on the last row, 100 - 1 = 99. The children's
    // drawing must not appear in this list.
    EXPECT_EQ(paintedOperations(f.body->Canvas()),
              (QStringList{"FillRect(0, 0, 599, 99)", "Line(0, 0, 600, 0)", "Line(0, 99, 600, 99)"}));
    EXPECT_FALSE(f.body->needsRepaint());
    // The condition follows its band's frame style.
    EXPECT_EQ(paintedOperations(condition->Canvas()),
              (QStringList{"FillRect(0, 0, 599, 49)", "Line(0, 0, 600, 0)", "Line(0, 49, 600, 49)"}));
    // A page break is a single line across the band, with neither background nor frame.
    EXPECT_EQ(paintedOperations(pageBreak->Canvas()), QStringList{"Line(0, 0, 598, 0)"});

    // A second paint draws afresh.
    f.body->Paint();
    // Still three operations, not six: the recording starts again with each paint instead of
    // growing.
    EXPECT_EQ(paintedOperations(f.body->Canvas()).size(), 3);
}

} // namespace
