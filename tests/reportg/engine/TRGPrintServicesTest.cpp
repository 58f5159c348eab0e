// The generation services over reports built in code and a host answering
// from tables: occurrences, condition shapes, bookmarks, display-format
// styles, totals and title measurement.
#include "support/LinesFixture.h"

#include "platform/print/ProgramPrinterBackend.h"

#include "fixtures/reportg/TableHost.h"
#include "platform/graphics/TFont.h"
#include "platform/print/QtTextMeasurer.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/fields/TRGTotalField.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace enginetest;
using rgfixtures::TableHost;
using rgfixtures::TableRow;

namespace {

// With IgnoreConditions set the iteration yields one occurrence and then stops. The host's call
// list stays empty, so neither the start nor the three attempts may ask it for a row or a value.
TEST(Occurrences, ABlankFormGivesOneOccurrenceWithoutAsking)
{
    Lines f;
    TRGGenerateParams params;
    params.IgnoreConditions = true;
    f.start(params);
    EXPECT_EQ(f.occurrences(3), (QList<bool>{true, false, false}));
    EXPECT_TRUE(f.host->calls.isEmpty());
}

TEST(Occurrences, AMaximumOfThreeOutOfFive)
{
    Lines f;
    f.lines->SetMaxOccurrences(3);
    f.start();
    EXPECT_EQ(f.occurrences(5), (QList<bool>{true, true, true, false, false}));
    // Five attempts reach the host three times only: the maximum is checked before the question,
    // so attempts 4 and 5 fail without a call and the occurrence number stays at 3.
    EXPECT_EQ(f.host->calls.filter(QStringLiteral("NeedIteration")),
              (QStringList{"NeedIteration LIGNES 1", "NeedIteration LIGNES 2", "NeedIteration LIGNES 3"}));
    EXPECT_EQ(f.lines->RunState().OccurrenceNumber, 3u);
}

TEST(Occurrences, TheHostIsNotAskedAgainOnceItHasNoMore)
{
    Lines f;
    f.host->setRows(QStringLiteral("LIGNES"), Lines::rows({"5"}));
    f.start();
    EXPECT_EQ(f.occurrences(3), (QList<bool>{true, false, false}));
    // One row gives two calls: the first brings 5, the second is the host's refusal. The third
    // attempt has to remember that refusal and fail by itself, otherwise a third call would be
    // logged.
    EXPECT_EQ(f.host->calls.filter(QStringLiteral("NeedIteration")).size(), 2);
}

// The rows arrive as 5, 1, 7 and the condition wants more than 2. The first step takes 5. The
// second fetches 1, refuses it and goes on to 7 within the same NextOccurrence call, so a caller
// never sees the refused row.
TEST(Occurrences, ARejectedOccurrenceLeavesTheHistoryAsItWas)
{
    Lines f;
    f.lines->Condition()->SetExpression(QStringLiteral("I1.QTE > 2"));
    f.quantity->SetDisplayFormat(QStringLiteral("0.0"));
    f.start();
    ASSERT_TRUE(f.print->NextOccurrence(f.lines));
    EXPECT_EQ(f.value(), 5.0L);
    // 1 is refused: the next accepted one, 7, is compared with 5.
    ASSERT_TRUE(f.print->NextOccurrence(f.lines));
    EXPECT_EQ(f.value(), 7.0L);
    // Fetching the refused 1 moves the field's history on, so the refusal has to put it back.
    // Without that the previous value here would be 1, and a test for a change would compare 7
    // with a row that was never printed.
    EXPECT_EQ(f.quantity->PreviousValue().Extended, 5.0L);
    EXPECT_TRUE(f.quantity->Changed());
    EXPECT_EQ(f.quantity->PreviousDisplayFormat(), QStringLiteral("0.0"));
    EXPECT_EQ(f.lines->RunState().OccurrenceNumber, 2u);
    // Two counters run apart: OccurrenceNumber counts accepted occurrences (5 and 7), while
    // OccurrencesAsked also counts the refused one, hence 2 and 3.
    EXPECT_EQ(f.lines->RunState().OccurrencesAsked, 3u);
}

// The refusal comes fourth here, when the field already holds two values of history, so both have
// to be restored. If the 2 had stayed in it, the field would show 2 as its previous value and 7 as
// the older one.
TEST(Occurrences, ARejectedOccurrenceAfterTheFirstRestoresBothValues)
{
    Lines f;
    f.lines->Condition()->SetExpression(QStringLiteral("I1.QTE <> 2"));
    f.start();
    EXPECT_EQ(f.occurrences(3), (QList<bool>{true, true, true}));
    // 5, 1, 7 accepted; 2 refused, 9 accepted: 9 follows 7.
    ASSERT_TRUE(f.print->NextOccurrence(f.lines));
    EXPECT_EQ(f.value(), 9.0L);
    EXPECT_EQ(f.quantity->PreviousValue().Extended, 7.0L);
    EXPECT_EQ(f.quantity->OlderValue().Extended, 1.0L) << "the refused one left no trace";
}

// Four rows for an iteration that has room for ten: the rest of the page is filled with blank
// occurrences, which NextOccurrence returns as true just like real ones.
TEST(Occurrences, TheBlankFillerCompletesAFixedIteration)
{
    Lines f;
    f.host->setRows(QStringLiteral("LIGNES"), Lines::rows({"5", "1", "7", "2"}));
    f.lines->SetFixed(true);
    f.lines->SetOccurrenceSize(20);
    f.lines->SetBounds(4, 10, 300, 200);
    f.lines->SetMaxOccurrences(10);
    f.lines->SetGenerateMissingOccurencePerPage(true);
    // A height of 200 divided by an occurrence size of 20 gives 10 per page. The expected six
    // blanks rest on this figure, so the test stops here if it is different.
    ASSERT_EQ(f.lines->GetMaxOccurrencesPerPage(), 10);
    f.start();
    int real = 0;
    int blank = 0;
    while (f.print->NextOccurrence(f.lines)) {
        // The bound ends the test if the filler never returns false; ten turns are expected.
        ASSERT_LT(real + blank, 20);
        // A blank occurrence may leave the quantity at zero or at the null marker, so both count
        // as blank. The rows used here are all above zero, which keeps the two kinds apart.
        if (f.quantity->Value().Extended > 0 && !rgIsNullExtended(f.quantity->Value().Extended))
            ++real;
        else
            ++blank;
    }
    EXPECT_EQ(real, 4);
    EXPECT_EQ(blank, 6);
    // Four rows and one refusal make five calls. The six blank occurrences must come from the
    // filler without asking the host again.
    EXPECT_EQ(f.host->calls.filter(QStringLiteral("NeedIteration")).size(), 5);
}

// The host gives style A to the first occurrence and B to the second. Moving on to B drops a
// cached id that differs from the new style and keeps one that equals it.
TEST(Occurrences, ANewOccurrenceStyleClearsTheShapesLookUpOfTheOldOne)
{
    Lines f;
    f.host->setStyleIds(QStringLiteral("LIGNES"), {QStringLiteral("A"), QStringLiteral("B")});
    TRGConditionShape *first =
        f.builder.addConditionShape(QStringLiteral("S1"), QRect(0, 0, 10, 10), QStringLiteral("1 > 0"));
    TRGConditionShape *second =
        f.builder.addConditionShape(QStringLiteral("S2"), QRect(0, 0, 10, 10), QStringLiteral("1 > 0"));
    f.start();
    ASSERT_TRUE(f.print->NextOccurrence(f.lines));
    // The cached ids are set by hand after the first step, so what is left after the second step
    // shows the work of NextOccurrence alone.
    first->SetCachedOccurrenceStyleId(QStringLiteral("A"));
    second->SetCachedOccurrenceStyleId(QStringLiteral("B"));
    ASSERT_TRUE(f.print->NextOccurrence(f.lines));
    EXPECT_EQ(first->CachedOccurrenceStyleId(), QString());
    EXPECT_EQ(second->CachedOccurrenceStyleId(), QStringLiteral("B"));
}

TEST(PrepareFields, UniqueFieldsAreAskedAtTheStart)
{
    Lines f;
    TRGCustomField *client =
        f.builder.addUniqueField(QStringLiteral("U1"), QStringLiteral("CLIENT"), rgdtAlphanumeric);
    f.builder.addFieldControl(QStringLiteral("FU"), client, f.body, QRect(10, 200, 80, 20));
    f.host->setUnique(QStringLiteral("CLIENT"), QStringLiteral("DUPONT"));
    TRGPrint print(&f.builder.report(), TRGGenerateParams());
    print.Start(0);
    EXPECT_EQ(client->Value().text(), QStringLiteral("DUPONT"));
    EXPECT_TRUE(client->Changed());
    // The whole call list is compared, not a filtered one: a single question for CLIENT proves
    // that Start does not read the iteration's fields before the iteration is stepped.
    EXPECT_EQ(f.host->calls, QStringList{QStringLiteral("NeedFieldData CLIENT")}) << "iterate fields wait";
}

// The corner is the top-left of a 30 x 20 field, and shown is the answer EvaluateCondition must
// give for it.
struct CornerCase
{
    const char *name;
    QPoint corner;
    bool shown;
};

class ConditionShapeCorners : public testing::TestWithParam<CornerCase>
{
};

// A shape at (100, 100), 50 x 50, whose condition is false: a field whose
// top-left corner lies inside is suppressed; the right and bottom edges are
// outside.
TEST_P(ConditionShapeCorners, SuppressWhatLiesUnderAFalseShape)
{
    EnginePrinter printer;
    rgfixtures::ReportBuilder builder;
    TRGStructure *body = builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
    builder.addConditionShape(QStringLiteral("Masque"), QRect(100, 100, 50, 50), QStringLiteral("1 > 2"));
    const QPoint at = GetParam().corner;
    TRGField *field = builder.addFieldControl(QStringLiteral("F1"), nullptr, body, QRect(at, QSize(30, 20)));
    TRGPrint print(&builder.report(), TRGGenerateParams());
    print.Start(0);
    EXPECT_EQ(print.Services().ConditionShapes().size(), 1u);
    // The field has no condition here and the shape's is false for good, so the answer depends on
    // the position alone. Both values of the first argument must give the same result.
    EXPECT_EQ(print.EvaluateCondition(false, nullptr, field), GetParam().shown);
    EXPECT_EQ(print.EvaluateCondition(true, nullptr, field), GetParam().shown) << "whatever its own condition";
    EXPECT_TRUE(print.EvaluateCondition(false, nullptr)) << "without control no shape counts";
}

// The shape covers 100 to 149 on each axis. A field at x = 149 sticks out almost wholly yet is
// suppressed, while one at x = 99 overlaps the shape by 29 columns and is still shown: the corner
// decides, not the overlap.
INSTANTIATE_TEST_SUITE_P(Corners, ConditionShapeCorners,
                         testing::Values(CornerCase{"Inside", {120, 120}, false},
                                         CornerCase{"TopLeftCorner", {100, 100}, false},
                                         CornerCase{"LastColumn", {149, 120}, false},
                                         CornerCase{"RightEdge", {150, 120}, true},
                                         CornerCase{"BottomEdge", {120, 150}, true},
                                         CornerCase{"Left", {99, 120}, true}),
                         [](const testing::TestParamInfo<CornerCase> &info) { return std::string(info.param.name); });

TEST(ConditionShapes, AreSortedByTopThenLeft)
{
    EnginePrinter printer;
    rgfixtures::ReportBuilder builder;
    builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
    // Added in the order C, B2, A, so insertion order cannot pass. C has top 200 and goes last; A
    // and B2 share top 20, and the left edges 10 and 80 put A first.
    builder.addConditionShape(QStringLiteral("C"), QRect(50, 200, 10, 10), QStringLiteral("1 > 0"));
    builder.addConditionShape(QStringLiteral("B2"), QRect(80, 20, 10, 10), QStringLiteral("1 > 0"));
    builder.addConditionShape(QStringLiteral("A"), QRect(10, 20, 10, 10), QStringLiteral("1 > 0"));
    TRGPrint print(&builder.report(), TRGGenerateParams());
    print.Start(0);
    QStringList names;
    for (const TRGConditionShape *shape : print.Services().ConditionShapes())
        names << shape->Name();
    EXPECT_EQ(names, (QStringList{"A", "B2", "C"}));
}

TEST(Bookmarks, OnePerFieldAndGeneration)
{
    QTemporaryDir dir;
    EnginePrinter printer(VirtualPrinter::a4At600(), {QStringLiteral("/R:WriteImage=") + dir.path()});
    rgfixtures::ReportBuilder builder;
    TRGStructure *body = builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
    TRGField *field = builder.addFieldControl(QStringLiteral("F1"), nullptr, body, QRect(10, 10, 80, 20));
    field->SetFixedText(QStringLiteral("Chapitre"));
    field->SetBookmark(true);
    // PDF mode is switched on before Start, and the assertion below checks that the print took it
    // up. Without a PDF output the bookmark counts would say nothing about duplicates.
    printer.printer().SetPDFMode(true);
    TRGPrint print(&builder.report(), TRGGenerateParams());
    print.Start(1);
    ASSERT_TRUE(print.Exports().IsPDFOutput());
    print.Bookmarks().AddPrintBookmark(field, 10, 20);
    // Same field, other height: the second call adds nothing because the field is already noted
    // for this generation. The position plays no part in that.
    print.Bookmarks().AddPrintBookmark(field, 10, 90);
    EXPECT_EQ(printer.printer().Bookmarks().Root().size(), 1u);
    // A reset of the export state allows it again.
    print.Services().ResetGenerationState(body, true);
    print.Bookmarks().AddPrintBookmark(field, 10, 20);
    EXPECT_EQ(printer.printer().Bookmarks().Root().size(), 2u);
}

// A direct print to the built-in "PDF" printer writes a PDF too: its fields'
// bookmarks are kept for the file's outline; another printer keeps none.
TEST(Bookmarks, KeptForTheBuiltInPdfPrinterOnly)
{
    QTemporaryDir dir;
    for (const bool pdfPrinter : {true, false}) {
        // Each turn installs a factory whose backend offers the built-in printer besides the queue
        // "Laser", so the two turns differ only in the printer selected. PDF mode is not switched
        // on in either.
        rgSetPrinterFactory([&] {
            return std::make_unique<TRGPrinter>(
                std::make_unique<ProgramPrinterBackend>(
                    std::make_unique<ScriptedPrinterBackend>(QStringList{QStringLiteral("Laser")}, QString()), true),
                QStringList{QStringLiteral("/R:WriteImage=") + dir.path()});
        });
        auto &device = dynamic_cast<TRGPrinter &>(rgPrinter());
        device.SetPrinter(pdfPrinter ? QStringLiteral("PDF") : QStringLiteral("Laser"));
        rgfixtures::ReportBuilder builder;
        TRGStructure *body = builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
        TRGField *field = builder.addFieldControl(QStringLiteral("F1"), nullptr, body, QRect(10, 10, 80, 20));
        field->SetFixedText(QStringLiteral("Chapitre"));
        field->SetBookmark(true);
        {
            // The inner block destroys the print before the factory is cleared, so it never
            // outlives the printer it was working on.
            TRGPrint print(&builder.report(), TRGGenerateParams());
            print.Start(1);
            print.Bookmarks().AddPrintBookmark(field, 10, 20);
            EXPECT_EQ(device.Bookmarks().Root().size(), pdfPrinter ? 1u : 0u) << (pdfPrinter ? "PDF" : "Laser");
        }
        // The factory's lambda holds references to this function's locals, so it must be removed
        // before they go; a later test would otherwise call it with a dead folder.
        rgSetPrinterFactory(nullptr);
    }
}

// Index 0 stands for the report's own format and 1 upwards for the host's styles in order, so host
// style n is found at index n and not n - 1.
struct StyleCase
{
    int index;
    const char *expected;
    const char *note;
};

class DisplayFormatStyles : public testing::TestWithParam<StyleCase>
{
};

TEST_P(DisplayFormatStyles, ComeFromTheReportThenTheHost)
{
    Lines f;
    f.builder.report().SetNumericDisplayFormat(QStringLiteral("0.00"));
    f.host->setStyles(rgdtNumeric, {QStringLiteral("#,##0"), QStringLiteral("   ")});
    TRGPrint &print = f.start();
    // The variable starts with a text no style returns. A refused index must therefore empty it:
    // leaving it untouched would show as "avant" instead of the expected empty string.
    QString format = QStringLiteral("avant");
    print.GetDisplayFormatStyle(rgdtNumeric, GetParam().index, format);
    EXPECT_EQ(format, QString::fromLatin1(GetParam().expected)) << GetParam().note;
}

INSTANTIATE_TEST_SUITE_P(Styles, DisplayFormatStyles,
                         testing::Values(StyleCase{0, "0.00", "the report's default"},
                                         StyleCase{1, "#,##0", "the host's first style"},
                                         StyleCase{2, "", "a blank style"},
                                         StyleCase{3, "", "beyond the host's styles"},
                                         StyleCase{-1, "", "a negative index"}));

TEST(DisplayFormatStylesList, IsBuiltOnceAndAppliedToFields)
{
    Lines f;
    f.host->setStyles(rgdtNumeric, {QStringLiteral("#,##0"), QStringLiteral(" ")});
    TRGPrint &print = f.start();
    auto *control = static_cast<TRGField *>(f.builder.form().FindComponent(QStringLiteral("F1")));
    control->SetDisplayFormat(QStringLiteral("0"));
    control->SetDisplayFormatStyleIndex(1);
    print.PageOutput().ManageDisplayFormat(control);
    EXPECT_EQ(control->DisplayFormat(), QStringLiteral("#,##0"));
    control->SetDisplayFormat(QStringLiteral("0"));
    control->SetDisplayFormatStyleIndex(2);
    print.PageOutput().ManageDisplayFormat(control);
    EXPECT_EQ(control->DisplayFormat(), QStringLiteral("0")) << "a blank style keeps the field's own";
    // The field was handled twice, yet the host was asked about each index once: the list is built
    // at its first use, up to the first refusal, and read from then on.
    EXPECT_EQ(f.host->calls.filter(QStringLiteral("NeedDisplayFormatStyle")).size(), 3)
        << "styles 1, 2 and the refusal of 3, asked once";
    try {
        print.PageOutput().ManageDisplayFormat(nullptr);
        FAIL() << "no exception";
    } catch (const EAssertionFailed &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TRGPrint.ManageDisplayFormat : argument 'Field' cannot be null"));
    }
}

// One call of UpdateTotals: its kind of source, its force flag, and which of the three totals must
// have moved to 4 afterwards.
struct TotalCase
{
    const char *name;
    TRGUpdate update;
    bool force;
    // Which of the three totals accumulate: on the iteration, on the
    // iteration with its condition flag, on the field.
    std::array<bool, 3> stepped;
};

class Totals : public testing::TestWithParam<TotalCase>
{
};

TEST_P(Totals, StepOnlyThoseTheSourceUpdates)
{
    Lines f;
    std::array<TRGTotalField *, 3> totals{};
    for (int i = 0; i < 3; ++i) {
        totals[i] = new TRGTotalField(&f.builder.form());
        totals[i]->SetName(QStringLiteral("T%1").arg(i));
        // All three totals sum the same field, so a value of 4 tells that a total was stepped,
        // whatever its update rule.
        totals[i]->SetCustomField(f.quantity);
        f.builder.addFieldControl(QStringLiteral("FT%1").arg(i), totals[i], f.body, QRect(10, 300, 80, 20));
    }
    totals[0]->SetUpdate(rguIteration);
    totals[0]->SetUpdateIteration(f.lines);
    totals[1]->SetUpdate(rguIteration);
    totals[1]->SetUpdateIteration(f.lines);
    totals[1]->SetUpdateIterationCondition(true);
    totals[2]->SetUpdate(rguCustomField);
    TRGPrint &print = f.start();
    // The value is written straight into the field and no occurrence is stepped, so the totals can
    // only move through the UpdateTotals call below.
    f.quantity->Value() = TRGData::numeric(4.0L);
    const TotalCase &c = GetParam();
    // The cast gives both branches of the conditional one common pointer type; the source must be
    // the iteration for iteration updates and the field for field updates.
    print.Services().UpdateTotals(c.update, c.update == rguIteration ? static_cast<TComponent *>(f.lines) : f.quantity, c.force);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(totals[i]->GetAsNumeric() == 4.0L, c.stepped[i]) << "total " << i;
}

// Forced, an iteration steps both totals bound to it; unforced, only the one with its condition
// flag set. A field update reaches only the total that follows the field, even though all three
// sum that field.
INSTANTIATE_TEST_SUITE_P(Updates, Totals,
                         testing::Values(TotalCase{"IterationForced", rguIteration, true, {true, true, false}},
                                         TotalCase{"IterationByCondition", rguIteration, false, {false, true, false}},
                                         TotalCase{"Field", rguCustomField, false, {false, false, true}}),
                         [](const testing::TestParamInfo<TotalCase> &info) { return std::string(info.param.name); });

TEST(TotalsReset, AtEachPageForPageTotals)
{
    Lines f;
    auto *total = new TRGTotalField(&f.builder.form());
    total->SetName(QStringLiteral("T0"));
    total->SetCustomField(f.quantity);
    f.builder.addFieldControl(QStringLiteral("FT"), total, f.body, QRect(10, 300, 80, 20));
    total->SetUpdate(rguCustomField);
    total->SetReset(rgrNewPage);
    TRGPrint &print = f.start();
    f.quantity->Value() = TRGData::numeric(4.0L);
    print.Services().UpdateTotals(rguCustomField, f.quantity, false);
    print.Services().UpdateTotals(rguCustomField, f.quantity, false);
    EXPECT_EQ(total->GetAsNumeric(), 8.0L);
    // Two updates of 4 give 8. A reset is matched by its kind, so an iteration's reset leaves a
    // page total alone; the new-page reset needs no source component and clears it.
    print.Services().ResetTotals(rgrIteration, f.lines);
    EXPECT_EQ(total->GetAsNumeric(), 8.0L) << "another kind leaves it";
    print.Services().ResetTotals(rgrNewPage, nullptr);
    EXPECT_NE(total->GetAsNumeric(), 8.0L);
}

TEST(MeasureTitle, MeasuresWithTheModelsMeasurer)
{
    Lines f;
    TRGPrint &print = f.start();
    TFont font;
    font.SetSize(10);
    // The tests' design measurer: 7 pixels a character.
    EXPECT_EQ(print.Services().MeasureTitle(QStringLiteral("Qté"), font), 21);
    // The title has 18 characters with its space, so 18 x 7 = 126; this measurer ignores the font
    // passed in.
    EXPECT_EQ(print.Services().MeasureTitle(QStringLiteral("Quantité commandée"), font), 126);

    // With the program's measurer the font counts.
    rgSetDesignTextMeasurer(std::make_shared<QtTextMeasurer>(96));
    const int small = print.Services().MeasureTitle(QStringLiteral("Quantité"), font);
    font.SetSize(20);
    const int large = print.Services().MeasureTitle(QStringLiteral("Quantité"), font);
    // The measurer is global, so it is put back before the results are compared and does not reach
    // the tests that follow.
    rgSetDesignTextMeasurer(nullptr);
    EXPECT_GT(small, 0);
    EXPECT_GT(large, small);
    // MeasureTitle has run four times by now. A measuring field left behind by one of those calls
    // would raise this count, and would later be printed with the report.
    EXPECT_EQ(f.builder.report().Body()->ControlCount(), 1) << "the measuring field is gone";
}

} // namespace
