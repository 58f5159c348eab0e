// Where report controls end up and what they draw: shape containment,
// condition-frame snapping, the widths of conditions and page breaks, the
// start of the design grid and the clipping of condition frames.
#include "reportg/model/support/ReportTestForm.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/core/TRGGrid.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/core/TRGStructure.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"
#include "reportg/model/core/TRGCanvasControl.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// A report form 600 wide with HighDocument at top 0 (40 high), Body below
// it (100 high) holding a condition at (0, 10) 592 x 50, and LowDocument.
struct BandedForm : ReportForm
{
    // The bands are therefore added from the bottom up: low, then body, then high. The slots are
    // filled once all three exist.
    BandedForm()
    {
        // A band placed on the form goes above those already there.
        low = add<TRGStructure>("PiedDoc");
        body = add<TRGStructure>("Corps");
        body->SetHeight(100);
        high = add<TRGStructure>("EnteteDoc");
        report->SetStructure(TRGReport::HighDocumentIndex, high);
        report->SetStructure(TRGReport::BodyIndex, body);
        report->SetStructure(TRGReport::LowDocumentIndex, low);
        condition = add<TRGCondition>("Cond", body);
        // The width of 0 does not last: the condition takes the width of the band that holds it.
        // Only the top and the height given here matter.
        condition->SetBounds(0, 10, 0, 50);
    }

    // The shape is put on the form and not in a band, so the four values are form coordinates.
    TRGConditionShape *shapeAt(int left, int top, int width, int height)
    {
        auto *shape = add<TRGConditionShape>("Cadre");
        shape->SetBounds(left, top, width, height);
        return shape;
    }

    TRGStructure *high = nullptr;
    TRGStructure *body = nullptr;
    TRGStructure *low = nullptr;
    TRGCondition *condition = nullptr;
};

TEST(RGReportGeometry, BandsStackOnTheForm)
{
    BandedForm f;
    // The high band keeps the height of 40 it was created with, so the body starts at 40 and the
    // low band at 40 + 100 = 140.
    EXPECT_EQ(f.high->Top(), 0);
    EXPECT_EQ(f.body->Top(), 40);
    EXPECT_EQ(f.low->Top(), 140);
    EXPECT_EQ(f.body->Width(), 600);
    EXPECT_EQ(f.condition->Width(), 600);
}

TEST(RGReportGeometry, FindShapeContainer)
{
    // Body spans form x 0..599, y 40..139; its condition y 50..99.
    const struct
    {
        const char *what;
        // The test for being inside compares top + height with the container's last row, and that
        // sum must stay below it. For the body, 120 + 18 = 138 is below 139 and fits, while 120 +
        // 19 = 139 does not. Columns work the same way: 580 + 19 = 599 is already the last column.
        int left, top, width, height;
        const char *container; // empty: none
    } cases[] = {
        {"inside the high document band", 10, 5, 20, 10, "EnteteDoc"},
        {"inside the condition of the body", 10, 55, 20, 10, "Cond"},
        {"in the body, outside its condition", 10, 110, 20, 10, "Corps"},
        {"crossing the condition's bottom", 10, 95, 20, 10, "Corps"},
        {"ending one pixel short of the body's last row", 10, 120, 20, 18, "Corps"},
        {"reaching the body's last row", 10, 120, 20, 19, ""},
        {"reaching the body's last column", 580, 110, 19, 10, ""},
        {"crossing two bands", 10, 30, 20, 20, ""},
        {"lying only on the low document band", 10, 150, 20, 10, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case keeps the shapes of earlier cases out of the search.
        BandedForm f;
        TRGConditionShape *shape = f.shapeAt(c.left, c.top, c.width, c.height);
        TWinControl *found = f.report->FindShapeContainer(shape);
        // A null result is turned into an empty name, so one comparison serves the cases with and
        // without a container.
        EXPECT_EQ(found ? found->Name() : QString(), QLatin1String(c.container));
    }
    BandedForm f;
    EXPECT_EQ(f.report->FindShapeContainer(nullptr), nullptr);
}

TEST(RGReportGeometry, ConditionShapeSnapsNearTheRightEdge)
{
    ReportForm f(400);
    auto *shape = f.add<TRGConditionShape>("Cadre");
    // These are the values a new shape starts with; the clipping test further down also relies on
    // the left of 65 and the width of 200.
    EXPECT_EQ(shape->Left(), 65);
    EXPECT_EQ(shape->Width(), 200);
    EXPECT_EQ(shape->Height(), 30);
    EXPECT_EQ(shape->Pen()->Color(), clRed);
    // 65 + 200 + 11 = 276 is less than the form's 400, so the shape stays an ordinary frame and
    // keeps its place.
    shape->SetLeft(65);
    EXPECT_EQ(shape->ConditionResult(), rgcrFrameOnly);
    EXPECT_EQ(shape->Left(), 65);

    shape->SetLeft(190); // 190 + 200 + 11 = 401, not less than 400
    EXPECT_EQ(shape->ConditionResult(), rgcrIgnore);
    EXPECT_EQ(shape->Left(), 0);
    EXPECT_EQ(shape->Width(), 400);

    // The snap left the shape at 0, so 0 + 100 + 11 = 111 is again less than 400. The result is
    // worked out anew on a change of width too, and a strip can turn back into a frame.
    shape->SetWidth(100);
    EXPECT_EQ(shape->ConditionResult(), rgcrFrameOnly);
}

TEST(RGReportGeometry, WideningAStructureWidensIgnoringStrips)
{
    ReportForm f(400);
    auto *strip = f.add<TRGConditionShape>("Bande");
    strip->SetLeft(300); // snaps: a strip 400 wide
    auto *frame = f.add<TRGConditionShape>("Cadre");
    // 10 + 50 + 11 = 71 keeps this one a frame, to contrast with the strip.
    frame->SetBounds(10, 10, 50, 20);
    auto *body = f.add<TRGStructure>("Corps");
    // Growing the band past 400 takes along the shape whose result is rgcrIgnore. The frame is
    // left alone.
    body->SetBounds(0, 0, 500, 40);
    EXPECT_EQ(strip->Width(), 500);
    EXPECT_EQ(frame->Width(), 50);
    EXPECT_EQ(frame->ConditionResult(), rgcrFrameOnly);
}

TEST(RGReportGeometry, ConditionsAndPageBreaksSpanTheirParent)
{
    ReportForm f(600);
    auto *body = f.add<TRGStructure>("Corps");
    // Without an alignment the band takes exactly the bounds given next, so the widths expected
    // below follow from 600.
    body->SetAlign(alNone);
    body->SetBounds(0, 0, 600, 40);
    auto *inBand = f.add<TRGNewPage>("SautBande", body);
    // The left of 30, the width of 100 and, for page breaks, the height of 20 are all replaced;
    // the top of 5 is kept.
    inBand->SetBounds(30, 5, 100, 20);
    auto *onForm = f.add<TRGNewPage>("SautFiche");
    onForm->SetBounds(30, 5, 100, 20);
    auto *conditionInBand = f.add<TRGCondition>("CondBande", body);
    conditionInBand->SetBounds(30, 5, 100, 20);
    auto *conditionOnForm = f.add<TRGCondition>("CondFiche");
    conditionOnForm->SetBounds(30, 5, 100, 20);

    const struct
    {
        // In a band a page break is 600 - 2 = 598 wide and a condition the full 600. On the form
        // both are 600 - 8 = 592. A page break is always 1 high here, while a condition keeps its
        // 20.
        const TControl *control;
        int left, top, width, height;
    } cases[] = {
        {inBand, 0, 5, 598, 1},
        {onForm, 0, 5, 592, 1},
        {conditionInBand, 0, 5, 600, 20},
        {conditionOnForm, 0, 5, 592, 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.control->Name()));
        EXPECT_EQ(c.control->Left(), c.left);
        EXPECT_EQ(c.control->Top(), c.top);
        EXPECT_EQ(c.control->Width(), c.width);
        EXPECT_EQ(c.control->Height(), c.height);
    }
    // A wider band takes its page breaks and conditions with it.
    body->SetBounds(0, 0, 700, 40);
    // The rule for each kind holds after the band grows: 700 - 2 for the page break and 700 for
    // the condition.
    EXPECT_EQ(inBand->Width(), 698);
    EXPECT_EQ(conditionInBand->Width(), 700);
}

TEST(RGReportGeometry, GridStart)
{
    const long double halfCentimetre = 0.5L * 96 / 2.54L; // 18.897...
    const struct
    {
        // The top is that of a band on the form. The expected line is the number of the first grid
        // row at or below it, and the offset is how far below the band's top that row lies.
        int top;
        long double step;
        int line, offset;
    } cases[] = {
        {0, halfCentimetre, 0, 0},
        {40, halfCentimetre, 3, 16}, // row 3 at form y 56
        {38, halfCentimetre, 2, 0}, // a multiple of round(s) = 19, though row 2 lies at 37
        {20, halfCentimetre, 2, 17},
        {100, 37.795L, 3, 13}, // 1 cm
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.top);
        // Row positions are cut to whole pixels, not rounded. For a top of 20, row 2 is at 37.79,
        // so at 37, and 37 - 20 = 17. For 100 with the 1 cm step, row 3 is at 113.385, so at 113,
        // and the offset is 13.
        const TRGGridStart start = rgGridStart(c.top, c.step);
        EXPECT_EQ(start.line, c.line);
        EXPECT_EQ(start.offset, c.offset);
    }
}

TEST(RGReportGeometry, ConditionShapeClippingOnARecordingCanvas)
{
    const struct
    {
        const char *what;
        // The bottom is top + height - 1, so -40 + 30 - 1 = -11 lies above the canvas and nothing
        // is drawn. In the last two cases it is 29 and stays there, while the drawn top is cut
        // from -30 to -20 at zoom 1 and from -50 to -40 at zoom 2.
        int top, height;
        long double zoom;
        const char *drawn; // empty: nothing
    } cases[] = {
        {"inside the canvas", 10, 30, 1.0L, "Rectangle(65, 10, 264, 39)"},
        {"bottom above the canvas", -40, 30, 1.0L, ""},
        {"top 30 pixels above, zoom 1", -30, 60, 1.0L, "Rectangle(65, -20, 264, 29)"},
        {"top 50 pixels above, zoom 2", -50, 80, 2.0L, "Rectangle(66, -40, 264, 29)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReportForm f(400);
        auto *shape = f.add<TRGConditionShape>("Cadre");
        RecordingCanvas canvas(std::make_shared<FixedAdvanceMeasurer>());
        // Blue differs from the shape's own red, so a pen that was not put back would show.
        canvas.Pen()->SetColor(clBlue);
        TRGCanvasControl wrapper(&canvas, false);
        shape->Draw(&wrapper, nullptr, shape->Left(), c.top, shape->Width(), c.height, c.zoom);
        if (*c.drawn) {
            // This has to stop the test on failure, because first() needs a list that is not
            // empty.
            ASSERT_EQ(canvas.operations().size(), 1);
            // Comparing only the start leaves open what the canvas records after the rectangle.
            EXPECT_TRUE(canvas.operations().first().startsWith(QLatin1String(c.drawn)))
                << qPrintable(canvas.operations().first());
        } else {
            EXPECT_TRUE(canvas.operations().isEmpty());
        }
        EXPECT_EQ(canvas.Pen()->Color(), clBlue) << "the canvas's pen is put back";
    }
}

TEST(RGReportGeometry, ConditionShapeIsNotDrawnInAPreview)
{
    ReportForm f(400);
    auto *shape = f.add<TRGConditionShape>("Cadre");
    RecordingCanvas canvas(std::make_shared<FixedAdvanceMeasurer>());
    TRGCanvasControl wrapper(&canvas, false);
    f.report->SetShownInPreview(true);
    shape->Draw(&wrapper, nullptr, 0, 0, 100, 30, 1.0L);
    EXPECT_TRUE(canvas.operations().isEmpty());

    f.report->SetShownInPreview(false);
    auto *band = f.add<TRGStructure>("Corps");
    band->SetAlign(alNone);
    // Hatch patterns repeat every 8 pixels. To line up with the form, the origin inside a band at
    // (5, 13) is -5 and -13 brought into 0..7, which is 3 for both: 5 + 3 = 8 and 13 + 3 = 16.
    band->SetBounds(5, 13, 300, 40);
    shape->Draw(&wrapper, band, 0, 0, 100, 30, 1.0L);
    EXPECT_EQ(canvas.brushOrigin(), QPoint(3, 3)) << "patterns line up with the form";
}

TEST(RGReportGeometry, AConditionShapeKeepsItsRedPen)
{
    ReportForm f(400);
    auto *shape = f.add<TRGConditionShape>("Cadre");
    TRGPen blue;
    blue.SetColor(clBlue);
    // Assigning a pen cannot change the colour, but the width set through the shape's own pen
    // afterwards is kept.
    shape->SetPen(&blue);
    EXPECT_EQ(shape->Pen()->Color(), clRed);
    shape->Pen()->SetWidth(3);
    EXPECT_EQ(shape->Pen()->Width(), 3);
}

TEST(RGReportGeometry, AShapePlacedInABandMovesToTheForm)
{
    ReportForm f;
    auto *band = f.add<TRGStructure>("Corps");
    band->SetAlign(alNone);
    band->SetBounds(4, 100, 300, 40);
    // The shape is created by hand so that its bounds are set before its parent. They are then
    // read as positions in the band.
    auto *shape = new TRGConditionShape(f.form.get());
    shape->SetBounds(10, 5, 20, 10);
    shape->SetParent(band);
    // The band is refused as parent and its position is added, 10 + 4 and 5 + 100, so the shape
    // stays where it was on screen.
    EXPECT_EQ(shape->Parent(), f.form.get());
    EXPECT_EQ(shape->Left(), 14);
    EXPECT_EQ(shape->Top(), 105);
}

TEST(RGReportGeometry, PenWidthOnACanvas)
{
    // A width in pixels is only multiplied by the zoom, 2 x 1.5 = 3. One in hundredths of a
    // centimetre also goes through the 96 dots per inch. The dashed pen comes out 1 wide although
    // 4 was asked.
    const struct
    {
        TRGUnits units;
        int width;
        TPenStyle style;
        long double zoom;
        int expected;
    } cases[] = {
        {rguPixels, 2, psSolid, 1.5L, 3},
        {rguHundredthCentimeters, 50, psSolid, 1.0L, 19}, // round(0.5 cm x 96 / 2.54)
        {rguPixels, 4, psDash, 1.0L, 1},
    };
    for (const auto &c : cases) {
        TRGPen pen;
        pen.SetUnits(c.units);
        pen.SetWidth(c.width);
        pen.SetStyle(c.style);
        EXPECT_EQ(pen.WidthOnCanvas(c.zoom, 96), c.expected);
    }
}

} // namespace
