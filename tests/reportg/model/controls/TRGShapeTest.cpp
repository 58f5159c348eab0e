// Lines and rectangles: placement on the form, the box of each line kind,
// pen widths, the occurrence graphic styles a scripted generation interface
// supplies, and what they draw on a recording canvas.
#include "reportg/model/support/ReportTestForm.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/TRGCustomCanvas.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/controls/TRGShape.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"
#include "kordan/QStringPrint.h"
#include "reportg/model/support/FakeRGPrinter.h"
#include "reportg/model/support/PreviewGeneration.h"
#include "support/RaisedMessage.h"

#include <gtest/gtest.h>

#include <map>

using namespace reporttest;

namespace {

// A generation interface answering graphic styles from a script: each known
// identifier gives its line colour, fill colour and corner curve (when not
// -1). Every question is counted by identifier.
class ScriptedStyles : public TRGInterfaceGenerating
{
public:
    using TRGInterfaceGenerating::TRGInterfaceGenerating;

    // Aggregate order matters: the tests fill it as {line, fill, corner}, for example {clRed,
    // clYellow, 12}.
    struct Style
    {
        TColor line;
        TColor fill;
        // The default of -1 means the style has no opinion on the corner, so the shape keeps the
        // curve it already has.
        int corner = -1;
    };

    // Returns false for an unknown identifier and leaves the style object untouched, which is how
    // a caller learns that it has to fall back on something else.
    bool NeedGraphicStyle(TRGGraphicStyleList *, const QString &styleId, TRGGraphicStyle *style) override
    {
        // Counted before the lookup, so identifiers that turn out to be unknown are counted too;
        // the cache test relies on this for AUCUN.
        ++asked[styleId];
        const auto found = known.find(styleId);
        if (found == known.end())
            return false;
        style->SetLineColor(found->second.line);
        style->SetShapeColor(found->second.fill);
        // The fill is forced to solid so that the scripted colour shows up in the recorded brush,
        // whatever style the shape's own brush has.
        style->SetShapeStyle(bsSolid);
        if (found->second.corner >= 0)
            style->SetShapeCornerCurve(found->second.corner);
        return true;
    }

    std::map<QString, Style> known;
    std::map<QString, int> asked;
};

// Records what a control draws, at 96 pixels per inch.
struct ShapeCanvas
{
    ShapeCanvas() : recording(new RecordingCanvas(std::make_shared<FixedAdvanceMeasurer>())), canvas(recording, true) {}

    // Hands over the operations recorded since the previous call and empties the recording, so
    // consecutive draws can be checked one at a time. A bare call simply discards what was drawn.
    QStringList drawn()
    {
        QStringList ops = recording->operations();
        recording->clear();
        return ops;
    }

    // Must stay declared before the canvas: members are initialised in declaration order, and the
    // canvas is built from this pointer.
    RecordingCanvas *recording;
    TRGCustomCanvas canvas;
};

// A body band at (0, 0) 600 x 200 holding the iteration I1 at (0, 20)
// 600 x 100, generated into a silent preview with ScriptedStyles as the
// generation interface.
struct StyledForm : ReportForm
{
    StyledForm()
    {
        body = add<TRGStructure>("Corps");
        // Without alignment the band keeps the exact bounds given on the next line, which the
        // fixed coordinates of the tests depend on.
        body->SetAlign(alNone);
        body->SetBounds(0, 0, 600, 200);
        report->SetStructure(TRGReport::BodyIndex, body);
        iteration = add<TRGIteration>("I1", body);
        iteration->SetBounds(0, 20, 600, 100);
        styles = new ScriptedStyles(form.get());
        report->SetInterfaceGenerating(styles);
    }
    // The body of a destructor runs before the members are destroyed, so the print factory is
    // reset while the preview, the run and the printer scope still exist.
    ~StyledForm() { rgSetPrintFactory(nullptr); }

    // Tests assert that the result is not null before drawing. Occurrence styles are only looked
    // up once this has run, as NoStyleOutsideAPreviewGeneration shows.
    rgtest::PreviewPrint *generate() { return rgtest::generateInSilentPreview(report, &run, &preview); }

    template <class T>
    T *shapeInIteration(const char *name)
    {
        auto *shape = add<T>(name);
        // Form coordinates: top 40 to bottom 70 lies inside the iteration, which spans 20 to 120,
        // so the control falls under that iteration's occurrence style without being given a
        // parent.
        shape->SetBounds(10, 40, 65, 30);
        return shape;
    }

    FakeRGPrinterScope printer{{}, {QStringLiteral("PDF")}};
    rgtest::StyleListRun run;
    rgtest::SilentPreview preview;
    TRGStructure *body = nullptr;
    TRGIteration *iteration = nullptr;
    ScriptedStyles *styles = nullptr;
};

// Setting a band as parent does not make it the parent: the control ends up on the form, and its
// band-relative position is shifted by the band's origin, (10 + 4, 5 + 100) = (14, 105). The
// bounds are set before SetParent because they are read as relative to the band at that moment.
TEST(TRGShapes, APlacedShapeLandsOnTheFormAtTheBandsOffset)
{
    ReportForm f;
    auto *band = f.add<TRGStructure>("Corps");
    band->SetAlign(alNone);
    band->SetBounds(4, 100, 300, 40);
    auto *line = new TRGLine(f.form.get());
    line->SetBounds(10, 5, 100, 1);
    line->SetParent(band);
    auto *shape = new TRGShape(f.form.get());
    shape->SetBounds(10, 5, 65, 65);
    shape->SetParent(band);
    for (TControl *c : {static_cast<TControl *>(line), static_cast<TControl *>(shape)}) {
        EXPECT_EQ(c->Parent(), f.form.get());
        EXPECT_EQ(QPoint(c->Left(), c->Top()), QPoint(14, 105));
    }
}

TEST(TRGShapes, ALineBoxFollowsItsKind)
{
    const struct
    {
        const char *what;
        TRGLineType from;
        QSize before;
        TRGLineType to;
        QSize after;
    } cases[] = {
        {"horizontal to vertical swaps", rgltHorizontal, {100, 1}, rgltVertical, {1, 100}},
        {"vertical to horizontal swaps", rgltVertical, {1, 80}, rgltHorizontal, {80, 1}},
        {"horizontal to oblique: square of the width", rgltHorizontal, {100, 1}, rgltDownOblique, {100, 100}},
        {"vertical to oblique: square of the height", rgltVertical, {1, 70}, rgltUpOblique, {70, 70}},
        {"oblique to oblique keeps the box", rgltDownOblique, {80, 30}, rgltUpOblique, {80, 30}},
        {"oblique to horizontal takes the pen thickness", rgltUpOblique, {80, 30}, rgltHorizontal, {80, 1}},
        {"oblique to vertical takes the pen thickness", rgltDownOblique, {80, 30}, rgltVertical, {1, 30}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReportForm f;
        auto *line = f.add<TRGLine>("Trait");
        // The starting kind is set before the bounds, since changing the kind reshapes the box; in
        // the other order the starting size would already be altered.
        line->SetLine(c.from);
        line->SetBounds(0, 0, c.before.width(), c.before.height());
        // Guards the starting size, so a failure after the change of kind can be blamed on the
        // change itself.
        ASSERT_EQ(line->Width(), c.before.width());
        line->SetLine(c.to);
        EXPECT_EQ(QSize(line->Width(), line->Height()), c.after);
    }
}

// Follows one line through successive pen changes, each step starting from the box left by the one
// before. The thickness is the height of a horizontal line and the width of a vertical one, and it
// changes as soon as the pen does.
TEST(TRGShapes, ALineIsAsThickAsItsPen)
{
    ReportForm f;
    auto *line = f.add<TRGLine>("Trait");
    EXPECT_EQ(QSize(line->Width(), line->Height()), QSize(100, 1));
    line->Pen()->SetUnits(rguHundredthCentimeters);
    line->Pen()->SetWidth(50);
    // 50 hundredths are 0.5 cm; 96 / 2.54 = 37.8 rounds to 38 pixels per centimetre, and half of
    // that is 19. Rounding the pixels per centimetre first is part of the rule.
    EXPECT_EQ(line->Height(), 19) << "round(0.5 x round(96 / 2.54))";
    line->SetLine(rgltVertical);
    EXPECT_EQ(QSize(line->Width(), line->Height()), QSize(19, 100));
    line->Pen()->SetUnits(rguPixels);
    line->Pen()->SetWidth(0);
    // In pixels a width of 0 is taken literally; the minimum of one pixel applies only to
    // hundredths of a centimetre, as the next change of units shows.
    EXPECT_EQ(line->Width(), 0);
    line->Pen()->SetUnits(rguHundredthCentimeters);
    EXPECT_EQ(line->Width(), 1) << "hundredths of a centimetre give at least one pixel";
}

// A straight line runs through the middle of its box, using integer halves: top 20 and height 19
// give y = 20 + 9 = 29, left 10 and width 3 give x = 11. Oblique lines join opposite corners.
// Negative starts are clamped to 0 while the far end stays put, so top -5 with height 30 runs from
// 0 to 25. A horizontal line lying wholly above the canvas is skipped.
TEST(TRGShapes, LinesDrawWithThePenWidthRule)
{
    const struct
    {
        const char *what;
        TRGLineType type;
        TRGUnits units;
        int width;
        TPenStyle style;
        QRect box;
        // Recorded pens read colour/width/style, so 0/1/1 is a dashed pen reduced to one pixel
        // although 4 were asked for.
        const char *expected;
    } cases[] = {
        {"horizontal, 50 hundredths", rgltHorizontal, rguHundredthCentimeters, 50, psSolid, {10, 20, 100, 19},
         "Line(10, 29, 110, 29) pen=0/19/0"},
        {"dashed is one pixel", rgltHorizontal, rguPixels, 4, psDash, {10, 20, 100, 4},
         "Line(10, 22, 110, 22) pen=0/1/1"},
        {"vertical", rgltVertical, rguPixels, 3, psSolid, {10, 20, 3, 50}, "Line(11, 20, 11, 70) pen=0/3/0"},
        {"down oblique", rgltDownOblique, rguPixels, 1, psSolid, {10, 20, 30, 40}, "Line(10, 20, 40, 60) pen=0/1/0"},
        {"up oblique", rgltUpOblique, rguPixels, 1, psSolid, {10, 20, 30, 40}, "Line(40, 20, 10, 60) pen=0/1/0"},
        {"horizontal above the canvas draws nothing", rgltHorizontal, rguPixels, 1, psSolid, {10, -5, 30, 1}, ""},
        {"vertical starting left of the canvas", rgltVertical, rguPixels, 1, psSolid, {-9, -5, 1, 30},
         "Line(0, 0, 0, 25) pen=0/1/0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReportForm f;
        auto *line = f.add<TRGLine>("Trait");
        line->SetLine(c.type);
        line->Pen()->SetUnits(c.units);
        line->Pen()->SetWidth(c.width);
        line->Pen()->SetStyle(c.style);
        ShapeCanvas s;
        // A width of 7 appears in none of the cases, so a pen that was not put back after drawing
        // would be noticed.
        s.canvas.Pen()->SetWidth(7);
        // The box passed here decides the geometry, not the control's own bounds, which still have
        // their default size.
        line->Draw(&s.canvas, nullptr, c.box.x(), c.box.y(), c.box.width(), c.box.height(), 1.0L);
        const QStringList drawn = s.drawn();
        // Joining before cutting at the brush copes with an empty recording: it yields an empty
        // string, which is what the case that draws nothing expects, where first() would need an
        // element.
        EXPECT_EQ(drawn.join(QLatin1Char('\n')).section(QLatin1String(" brush"), 0, 0), QLatin1String(c.expected));
        EXPECT_EQ(s.canvas.Pen()->Width(), 7) << "the canvas pen is restored";
    }
}

// The left edge moves in by half the pen (integer division) and the right edge is that plus the
// width less the pen: for pen 3, 10 + 1 = 11 and 11 + 65 - 3 = 73. Pen 0 is treated like pen 1 and
// ends at 74. Vertical edges follow the same rule.
TEST(TRGShapes, RectanglesAndRoundRectanglesOnACanvas)
{
    const struct
    {
        const char *what;
        TRGShapeType type;
        unsigned corner;
        int penWidth;
        QRect box;
        // Zoom scales pen and corner but not the box, which is passed in already scaled. At 2.0
        // pen 1 becomes 2 and corner 30 becomes 60, so the left edge is 11 and the right one 11 +
        // 65 - 2 + 1 = 75, the last 1 being the extra pixel of round rectangles.
        long double zoom;
        const char *expected;
    } cases[] = {
        {"rectangle inset by half the pen", rgstRectangle, 20, 3, {10, 20, 65, 65}, 1.0L, "Rectangle(11, 21, 73, 83)"},
        {"pen 0 ends one pixel sooner", rgstRectangle, 20, 0, {10, 20, 65, 65}, 1.0L, "Rectangle(10, 20, 74, 84)"},
        {"round rectangle one pixel wider, zoomed pen and corner", rgstRoundRect, 30, 1, {10, 20, 65, 65}, 2.0L,
         "RoundRect(11, 21, 75, 85, 60, 60)"},
        {"top far above the canvas stops at -20 x zoom", rgstRectangle, 20, 1, {10, -50, 65, 65}, 1.0L,
         "Rectangle(10, -20, 74, 14)"},
        {"bottom above the canvas draws nothing", rgstRectangle, 20, 1, {10, -80, 65, 65}, 1.0L, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReportForm f;
        auto *shape = f.add<TRGShape>("Cadre");
        // The kind comes before the corner, because a rectangle ignores SetCornerCurve.
        shape->SetShape(c.type);
        shape->SetCornerCurve(c.corner);
        shape->Pen()->SetWidth(c.penWidth);
        ShapeCanvas s;
        shape->Draw(&s.canvas, nullptr, c.box.x(), c.box.y(), c.box.width(), c.box.height(), c.zoom);
        const QStringList drawn = s.drawn();
        EXPECT_EQ(drawn.join(QLatin1Char('\n')).section(QLatin1String(" pen"), 0, 0), QLatin1String(c.expected));
    }
}

// The curve is 20 whenever the shape is a rectangle, so code that sets both must choose the round
// rectangle first.
TEST(TRGShapes, CornerCurveBelongsToRoundRectangles)
{
    ReportForm f;
    auto *shape = f.add<TRGShape>("Cadre");
    EXPECT_EQ(QSize(shape->Width(), shape->Height()), QSize(65, 65));
    shape->SetCornerCurve(40);
    EXPECT_EQ(shape->CornerCurve(), 20u) << "ignored on a rectangle";
    shape->SetShape(rgstRoundRect);
    shape->SetCornerCurve(40);
    EXPECT_EQ(shape->CornerCurve(), 40u);
    shape->SetShape(rgstRectangle);
    EXPECT_EQ(shape->CornerCurve(), 20u) << "back to a rectangle resets it";
}

TEST(TRGShapes, OccurrenceStylesComeFromTheGenerationInterface)
{
    StyledForm f;
    f.styles->known[QStringLiteral("ROUGE")] = {clRed, clYellow, 12};
    f.styles->known[QStringLiteral("PROPRE")] = {clBlue, clGreen, -1};
    auto *shape = f.shapeInIteration<TRGShape>("Cadre");
    // Own colours differ from those of both scripted styles, so the recorded colours tell which
    // source won: the iteration's style, the shape's own identifier, or the plain pen and brush.
    shape->Pen()->SetColor(clGray);
    shape->Brush()->SetColor(clAqua);
    shape->Brush()->SetStyle(bsSolid);
    ASSERT_NE(f.generate(), nullptr);
    ShapeCanvas s;

    f.iteration->SetOccurrenceGraphicStyleId(QStringLiteral("ROUGE"));
    shape->Draw(&s.canvas, nullptr, 10, 40, 65, 30, 1.0L);
    EXPECT_EQ(s.drawn(), QStringList{QStringLiteral("RoundRect(10, 40, 75, 70, 12, 12) pen=%1/1/0 brush=%2/0")
                                         .arg(clRed)
                                         .arg(clYellow)})
        << "the occurrence's style, its corner staying on the shape";
    // Kind and curve are changed on the shape itself and outlast the draw, unlike the colours: the
    // last draw of this test still finds the own gray pen and aqua brush.
    EXPECT_EQ(shape->Shape(), rgstRoundRect);
    EXPECT_EQ(shape->CornerCurve(), 12u);
    EXPECT_EQ(shape->CachedOccurrenceStyleId(), QStringLiteral("ROUGE"));

    // The iteration's identifier is unknown: the cache says "-" and the
    // iteration is not asked again until the layout clears it.
    shape->SetCachedOccurrenceStyleId(QString());
    f.iteration->SetOccurrenceGraphicStyleId(QStringLiteral("AUCUN"));
    shape->SetGraphicStyleId(QStringLiteral("PROPRE"));
    shape->Draw(&s.canvas, nullptr, 10, 40, 65, 30, 1.0L);
    EXPECT_EQ(s.drawn().first().section(QLatin1String(" pen="), 1), QStringLiteral("%1/1/0 brush=%2/0").arg(clBlue).arg(clGreen))
        << "the shape's own style identifier";
    EXPECT_EQ(shape->CachedOccurrenceStyleId(), QStringLiteral("-"));
    shape->Draw(&s.canvas, nullptr, 10, 40, 65, 30, 1.0L);
    s.drawn();
    // Two draws, one question: the first gets no answer for AUCUN and caches "-", so the second
    // skips the iteration. PROPRE is the shape's own identifier, is not cached, and is therefore
    // asked on both draws.
    EXPECT_EQ(f.styles->asked[QStringLiteral("AUCUN")], 1);
    EXPECT_EQ(f.styles->asked[QStringLiteral("PROPRE")], 2);

    shape->SetGraphicStyleId(QStringLiteral("INCONNU"));
    shape->Draw(&s.canvas, nullptr, 10, 40, 65, 30, 1.0L);
    EXPECT_EQ(s.drawn().first().section(QLatin1String(" pen="), 1), QStringLiteral("%1/1/0 brush=%2/0").arg(clGray).arg(clAqua))
        << "an identifier nobody supplies keeps the own pen and brush";
    EXPECT_EQ(shape->GetOccurrenceGraphicStyle(), nullptr);
}

// A line has no use for the fill or the corner of a style; only the red reaches its pen. With
// height 1 the middle is 40 + 1 / 2 = 40, so it stays on the top edge.
TEST(TRGShapes, ALineTakesTheStylesLineOnly)
{
    StyledForm f;
    f.styles->known[QStringLiteral("ROUGE")] = {clRed, clYellow, 12};
    auto *line = f.shapeInIteration<TRGLine>("Trait");
    ASSERT_NE(f.generate(), nullptr);
    f.iteration->SetOccurrenceGraphicStyleId(QStringLiteral("ROUGE"));
    ShapeCanvas s;
    line->Draw(&s.canvas, nullptr, 10, 40, 65, 1, 1.0L);
    EXPECT_EQ(s.drawn().first().section(QLatin1String(" brush"), 0, 0),
              QStringLiteral("Line(10, 40, 75, 40) pen=%1/1/0").arg(clRed));
}

TEST(TRGShapes, NoStyleOutsideAPreviewGeneration)
{
    StyledForm f;
    f.styles->known[QStringLiteral("ROUGE")] = {clRed, clYellow, 12};
    f.iteration->SetOccurrenceGraphicStyleId(QStringLiteral("ROUGE"));
    auto *shape = f.shapeInIteration<TRGShape>("Cadre");
    EXPECT_EQ(shape->GetOccurrenceGraphicStyle(), nullptr);
    // The map must still be empty, which proves that the interface was not even consulted; reading
    // it with an index here would itself add an entry.
    EXPECT_TRUE(f.styles->asked.empty());
}

// The field's number becomes the fill colour for the draw only. -1 means no colour, a fraction is
// dropped (255.4 gives 255), and a huge value is held at the largest 32-bit signed integer instead
// of overflowing in the conversion.
TEST(TRGShapes, AColorFieldFillsTheShapeUnlessItHoldsMinusOne)
{
    const struct
    {
        const char *what;
        long double value;
        TColor expected;
    } cases[] = {
        {"-1 keeps the brush", -1.0L, clAqua},
        {"a colour", 255.4L, TColor(255)},
        {"a value past any colour does not wrap", 1e30L, TColor(0x7FFFFFFF)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StyledForm f;
        auto *colour = new TRGUniqueField(f.form.get());
        colour->SetName(QStringLiteral("Couleur"));
        colour->SetDataType(rgdtNumeric);
        auto *shape = f.shapeInIteration<TRGShape>("Cadre");
        shape->Brush()->SetColor(clAqua);
        shape->Brush()->SetStyle(bsSolid);
        shape->SetColorField(colour);
        EXPECT_EQ(colour->RefCount(), 1);
        ASSERT_NE(f.generate(), nullptr);
        // Written after the generation and before the draw, which is when the shape reads the
        // field.
        colour->Value() = TRGData::numeric(c.value);
        ShapeCanvas s;
        shape->Draw(&s.canvas, nullptr, 10, 40, 65, 30, 1.0L);
        EXPECT_TRUE(s.drawn().first().endsWith(QStringLiteral("brush=%1/0").arg(c.expected)));
        EXPECT_EQ(shape->Brush()->Color(), clAqua) << "the shape's own brush is left alone";
    }
}

TEST(TRGShapes, TheColorFieldIsACountedReference)
{
    ReportForm f;
    auto *colour = new TRGUniqueField(f.form.get());
    colour->SetName(QStringLiteral("Couleur"));
    auto *shape = f.add<TRGShape>("Cadre");
    shape->SetColorField(colour);
    EXPECT_EQ(colour->RefCount(), 1);
    EXPECT_EQ(shape->CountReferences(), 1);
    shape->SetColorField(nullptr);
    EXPECT_EQ(colour->RefCount(), 0);
    // Taken again after the release so that the deletion below happens while the shape still
    // refers to the field.
    shape->SetColorField(colour);
    delete colour;
    EXPECT_EQ(shape->ColorField(), nullptr) << "a freed field clears the reference";
}

TEST(TRGShapes, NoFillWhenThePageGeneratorSaysSo)
{
    StyledForm f;
    auto *shape = f.shapeInIteration<TRGShape>("Cadre");
    // Starts from a solid brush, so a clear one in the recording can only come from the print's
    // flag.
    shape->Brush()->SetStyle(bsSolid);
    rgtest::PreviewPrint *print = f.generate();
    ASSERT_NE(print, nullptr);
    print->drawsWithoutFill = true;
    ShapeCanvas s;
    shape->Draw(&s.canvas, nullptr, 10, 40, 65, 30, 1.0L);
    // The brush style is the last item of a recorded operation, hence the check on the ending
    // alone.
    EXPECT_TRUE(s.drawn().first().endsWith(QStringLiteral("/%1").arg(int(bsClear))));
}

TEST(TRGShapes, CopiesAndComparisons)
{
    ReportForm f;
    auto *a = f.add<TRGShape>("A");
    a->SetShape(rgstRoundRect);
    a->SetCornerCurve(33);
    a->Brush()->SetColor(clRed);
    a->SetGraphicStyleId(QStringLiteral("Style"));
    auto *b = f.add<TRGShape>("B");
    EXPECT_FALSE(b->IsEqualPublishedProperties(a));
    // The target is still a rectangle with curve 20 at this point. A copy that set the curve
    // through SetCornerCurve before the kind would lose the 33.
    b->AssignPublishedProperties(a);
    EXPECT_TRUE(b->IsEqualPublishedProperties(a));
    EXPECT_EQ(b->CornerCurve(), 33u);
    b->SetGraphicStyleId(QStringLiteral("STYLE"));
    EXPECT_TRUE(b->IsEqualPublishedProperties(a)) << "identifiers compare without regard to case";

    auto *line = f.add<TRGLine>("Trait");
    auto *other = f.add<TRGLine>("Trait2");
    line->SetLine(rgltDownOblique);
    other->AssignPublishedProperties(line);
    EXPECT_EQ(other->Line(), rgltDownOblique);
    // Comparing a line with a shape raises an error instead of returning false, so callers have to
    // compare objects of the same class.
    EXPECT_EQ(testsupport::raisedMessage<ERGReportError>([&] { line->IsEqualPublishedProperties(a); }),
              QStringLiteral("L'égalité ne peut s'effectuer que sur deux objets de même classe"));
}

// Writes the form, reads it back as a separate component tree and looks the controls up by name.
// Curve 7 survives only if the kind is in effect when it is applied, since a rectangle would
// ignore it.
TEST(TRGShapes, StreamRoundTrip)
{
    ReportForm f;
    auto *colour = new TRGUniqueField(f.form.get());
    colour->SetName(QStringLiteral("Couleur"));
    auto *shape = f.add<TRGShape>("Cadre");
    shape->SetShape(rgstRoundRect);
    shape->SetCornerCurve(7);
    shape->SetColorField(colour);
    shape->SetGraphicStyleId(QStringLiteral("ROUGE"));
    shape->Pen()->SetUnits(rguHundredthCentimeters);
    auto *line = f.add<TRGLine>("Trait");
    line->SetLine(rgltVertical);
    // A vertical box of 1 x 70 is a sensitive case: if reading changed the kind from horizontal
    // after the size, the swap would turn it into 70 x 1.
    line->SetBounds(5, 6, 1, 70);

    const QByteArray bytes = written(*f.form);
    const QString text = reporttest::text(bytes);
    // The stream stores the field by name, so the reference has to be resolved against the fields
    // of the copy.
    EXPECT_TRUE(propertyLines(text, QStringLiteral("Cadre")).contains(QStringLiteral("ColorField = Couleur")));
    std::unique_ptr<TComponent> copy = read(bytes);
    auto *readShape = dynamic_cast<TRGShape *>(copy->FindComponent(QStringLiteral("Cadre")));
    auto *readLine = dynamic_cast<TRGLine *>(copy->FindComponent(QStringLiteral("Trait")));
    ASSERT_NE(readShape, nullptr);
    ASSERT_NE(readLine, nullptr);
    EXPECT_EQ(readShape->Shape(), rgstRoundRect);
    EXPECT_EQ(readShape->CornerCurve(), 7u);
    EXPECT_EQ(readShape->GraphicStyleId(), QStringLiteral("ROUGE"));
    EXPECT_EQ(readShape->Pen()->Units(), rguHundredthCentimeters);
    ASSERT_NE(readShape->ColorField(), nullptr);
    // Exactly one reference: the link restored from the stream is counted like one made through
    // SetColorField, and only once.
    EXPECT_EQ(readShape->ColorField()->RefCount(), 1);
    EXPECT_EQ(readLine->Line(), rgltVertical);
    EXPECT_EQ(QRect(readLine->Left(), readLine->Top(), readLine->Width(), readLine->Height()), QRect(5, 6, 1, 70));
}

} // namespace
