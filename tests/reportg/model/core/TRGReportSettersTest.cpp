// What the setters of the report and of its settings do with the values
// they are given: the rules that bend a value, the defaults of a new report,
// the label sheets and what switches them back to the user-defined format.
#include "reportg/model/support/ReportTestForm.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/export/TRGExportRecordingGenerator.h"
#include "reportg/model/core/TRGGrid.h"
#include "reportg/model/core/TRGLabelLayout.h"
#include "reportg/model/core/TRGStructure.h"
#include "platform/rtl/Exceptions.h"
#include "support/RaisedMessage.h"

#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// Values go in through the setters of a report and its settings and are read back through the
// getters, without streaming or generating anything. Nearly every test works on its own
// ReportForm, and the table-driven ones build a new form per case, so no setting leaks into the
// next. Several tests cover links between objects: a label sheet writes margins into the report, a
// margin change makes the layout leave its sheet, and a grid change asks the structures to
// repaint.
TEST(TRGReportSetters, ANewReportHasTheDocumentedDefaults)
{
    ReportForm f;
    const TRGReport *r = f.report;
    EXPECT_EQ(r->DateTimeDisplayFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(r->NumericDisplayFormat(), QStringLiteral("###,###,##0.00;;#"));
    EXPECT_EQ(r->CurrencyNationalDisplayFormat(), QStringLiteral("###,###,##0.00 F;;#"));
    EXPECT_EQ(r->CurrencyEuroDisplayFormat(), QStringLiteral("###,###,##0.00 Eur;;#"));
    // The L suffix matters: 6.55957 has no exact binary form, so a plain double literal would not
    // equal the stored rate where long double is wider than double.
    EXPECT_EQ(r->CurrencyRate(), 6.55957L);
    // -1 is the value of a margin that has not been set, and also the one that negative margins
    // are turned into.
    EXPECT_EQ(r->MarginLeft(), -1);
    EXPECT_EQ(r->MarginTop(), -1);
    EXPECT_EQ(r->PageNumber(), 1);
    EXPECT_EQ(r->GetCurrency(), rgrcNational);
    // Every structure slot empty: nothing left to generate.
    EXPECT_TRUE(r->GetReportGenerated());

    const TRGExport *e = r->Export();
    EXPECT_EQ(e->FileType(), rgeftText);
    EXPECT_EQ(e->AlphanumericFillChar(), QChar(u' '));
    EXPECT_EQ(e->NumericFillChar(), QChar(u' '));
    EXPECT_EQ(e->XMLVersion(), QStringLiteral("1.0"));
    EXPECT_EQ(e->XMLFieldExportMode(), rgxfemAttribut);
    // The export has a generator from the start, before any file type is set.
    ASSERT_NE(dynamic_cast<TRGExportRecordingGenerator *>(e->Generator()), nullptr);

    EXPECT_EQ(r->Grid()->Color(), clGray);
    EXPECT_FALSE(r->Grid()->Show());
    EXPECT_EQ(r->LabelLayout()->Format(), rglfUserDefined);
    EXPECT_EQ(r->LabelLayout()->Description(), QStringLiteral("Format d'étiquette personnalisé"));
}

TEST(TRGReportSetters, ValuesBentByTheSetters)
{
    const struct
    {
        const char *what;
        std::function<void(TRGReport *)> set;
        // A predicate rather than an expected value, because the cases compare different types:
        // rates, currencies, texts and margins.
        std::function<bool(const TRGReport *)> holds;
    } cases[] = {
        {"a rate of 0 gives 1.0", [](TRGReport *r) { r->SetCurrencyRate(0); },
         [](const TRGReport *r) { return r->CurrencyRate() == 1.0L; }},
        {"a negative rate gives 1.0", [](TRGReport *r) { r->SetCurrencyRate(-3); },
         [](const TRGReport *r) { return r->CurrencyRate() == 1.0L; }},
        {"a positive rate is kept", [](TRGReport *r) { r->SetCurrencyRate(2.5L); },
         [](const TRGReport *r) { return r->CurrencyRate() == 2.5L; }},
        {"rgrcNone is ignored",
         [](TRGReport *r) {
             // Euro is set first because it is not the default. Starting from the national
             // currency, an ignored rgrcNone could not be told from a reset to the default.
             r->SetCurrency(rgrcEuro);
             r->SetCurrency(rgrcNone);
         },
         [](const TRGReport *r) { return r->GetCurrency() == rgrcEuro; }},
        {"the legacy currency format reads empty",
         [](TRGReport *r) { r->SetCurrencyDisplayFormat(QStringLiteral("0.00 F")); },
         [](const TRGReport *r) { return r->CurrencyDisplayFormat().isEmpty(); }},
        {"a negative top margin is -1", [](TRGReport *r) { r->SetMarginTop(-5); },
         [](const TRGReport *r) { return r->MarginTop() == -1; }},
        {"a negative left margin is -1", [](TRGReport *r) { r->SetMarginLeft(-20); },
         [](const TRGReport *r) { return r->MarginLeft() == -1; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReportForm f;
        c.set(f.report);
        EXPECT_TRUE(c.holds(f.report));
    }
}

// The pixel numbers fit 96 pixels per inch: 6.7 cm / 2.54 * 96 = 253.2, giving 253. 0.5 cm gives
// 18.9 and is expected as 19, so the conversion rounds to the nearest pixel and does not truncate.
TEST(TRGReportSetters, Avery5160AtTheDesignResolution)
{
    ReportForm f;
    TRGLabelLayout *layout = f.report->LabelLayout();
    layout->SetFormat(rglfAvery5160);
    EXPECT_EQ(layout->Width(), 253); // 6.7 cm
    EXPECT_EQ(layout->Height(), 94); // 2.5 cm
    EXPECT_EQ(layout->HorizontalNumber(), 3);
    EXPECT_EQ(layout->VerticalNumber(), 10);
    EXPECT_EQ(layout->HorizontalGap(), 11); // 0.3 cm
    EXPECT_EQ(layout->VerticalGap(), 0);
    EXPECT_EQ(f.report->MarginTop(), 49); // 1.3 cm, straight into the report
    EXPECT_EQ(f.report->MarginLeft(), 19); // 0.5 cm
    EXPECT_EQ(layout->Format(), rglfAvery5160);
    EXPECT_EQ(layout->Description(), QStringLiteral("Avery 5160 (adresse)"));
}

// What counts is whether the stored value changes, not whether a setter is called. MarginTop -5 is
// stored as -1, which differs from the sheet's 49, so the sheet is left; setting 49 again changes
// nothing and keeps it.
TEST(TRGReportSetters, ChangesThatLeaveAPredefinedSheet)
{
    const struct
    {
        const char *what;
        std::function<void(TRGReport *)> change;
        bool staysPredefined;
    } cases[] = {
        {"a later Width change", [](TRGReport *r) { r->LabelLayout()->SetWidth(300); }, false},
        {"the same Width", [](TRGReport *r) { r->LabelLayout()->SetWidth(253); }, true},
        {"a Height change", [](TRGReport *r) { r->LabelLayout()->SetHeight(90); }, false},
        {"a VerticalNumber change", [](TRGReport *r) { r->LabelLayout()->SetVerticalNumber(9); }, false},
        {"MarginTop -5", [](TRGReport *r) { r->SetMarginTop(-5); }, false},
        {"MarginTop at its current value", [](TRGReport *r) { r->SetMarginTop(49); }, true},
        {"MarginLeft changed", [](TRGReport *r) { r->SetMarginLeft(10); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReportForm f;
        // Gives the values that the unchanged cases rely on: a width of 253 and a top margin of
        // 49.
        f.report->LabelLayout()->SetFormat(rglfAvery5160);
        c.change(f.report);
        // Compares two booleans, so the same line checks both the cases that keep the sheet and
        // those that leave it.
        EXPECT_EQ(f.report->LabelLayout()->Format() == rglfAvery5160, c.staysPredefined);
        // The other numbers stay as the sheet set them.
        EXPECT_EQ(f.report->LabelLayout()->HorizontalNumber(), 3);
    }
}

// Two forms are used so that the layout given to one report belongs to another.
TEST(TRGReportSetters, LabelLayoutAssignment)
{
    ReportForm f;
    ReportForm g;
    g.report->LabelLayout()->SetWidth(120);
    g.report->LabelLayout()->SetVerticalGap(4);
    f.report->SetLabelLayout(g.report->LabelLayout());
    EXPECT_EQ(f.report->LabelLayout()->Width(), 120);
    EXPECT_EQ(f.report->LabelLayout()->VerticalGap(), 4);

    // Assigning a predefined sheet also reaches the margins of the receiving report: 0.8 cm / 2.54
    // * 96 = 30.2, so f has a top margin of 30 although only g had its format set.
    g.report->LabelLayout()->SetFormat(rglfRajaES4);
    f.report->SetLabelLayout(g.report->LabelLayout());
    EXPECT_EQ(f.report->LabelLayout()->Format(), rglfRajaES4);
    EXPECT_EQ(f.report->MarginTop(), 30); // 0.8 cm

    // A grid is no label layout, so assigning it has to raise a conversion error. The format
    // count, used as a format, has to be refused with the same exception type.
    TRGGrid grid(nullptr);
    EXPECT_FALSE(raisedMessage<EConvertError>([&] { f.report->LabelLayout()->Assign(&grid); }).isEmpty());
    EXPECT_FALSE(raisedMessage<EConvertError>([&] {
                     f.report->LabelLayout()->SetFormat(TRGLabelFormat(rgLabelFormatCount));
                 }).isEmpty());
}

TEST(TRGReportSetters, GridStepsAndRepaints)
{
    ReportForm f;
    auto *body = f.add<TRGStructure>("Corps");
    // The structure is placed in a report slot before the grid is changed, so that it is one of
    // the structures the report holds.
    f.report->SetStructure(TRGReport::BodyIndex, body);
    // Clears the repaint request left by the setup; from here on, needsRepaint tells only about
    // the grid calls that follow.
    body->markPainted();
    TRGGrid *grid = f.report->Grid();

    // A negative step is stored as 0.
    grid->SetStepX(-1);
    EXPECT_EQ(grid->StepX(), 0);
    grid->SetStepX(0.5L);
    EXPECT_EQ(grid->StepX(), 0.5L);
    EXPECT_FALSE(body->needsRepaint()) << "a hidden grid repaints nothing";

    grid->SetShow(true);
    EXPECT_TRUE(body->needsRepaint());
    // Clears the request made by showing the grid, so the last check can succeed only through the
    // StepY change.
    body->markPainted();
    grid->SetStepY(0.5L);
    EXPECT_TRUE(body->needsRepaint());
}

TEST(TRGReportSetters, StructureFlags)
{
    ReportForm f;
    auto *s = f.add<TRGStructure>("Corps");
    EXPECT_EQ(s->Height(), 40);
    EXPECT_EQ(s->Align(), alTop);
    EXPECT_TRUE(s->Option());
    EXPECT_TRUE(s->ParentBorderStyle());
    EXPECT_TRUE(s->XMLIsExported());
    EXPECT_EQ(s->ParentReport(), f.report);

    // The link between the two flags runs one way: fixing the height does not turn on printing to
    // all pages, but printing to all pages fixes the height.
    s->SetHeightFixed(true);
    EXPECT_FALSE(s->PrintToAllPage());
    // Back to false, so that HeightFixed can be true at the end only because SetPrintToAllPage set
    // it.
    s->SetHeightFixed(false);
    s->SetPrintToAllPage(true);
    EXPECT_TRUE(s->HeightFixed());
}

TEST(TRGReportSetters, ExportTypeOutsideTheThreeIsUnknown)
{
    ReportForm f;
    // Moves away from the text default first, so that the last check can tell a kept type from one
    // reset to the default.
    f.report->Export()->SetFileType(rgeftXML);
    const auto *generator = dynamic_cast<TRGExportRecordingGenerator *>(f.report->Export()->Generator());
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->Type(), rgeftXML);
    // The refusal must come before the value is stored: after the exception, the file type is
    // still XML.
    EXPECT_EQ(raisedMessage<ERGException>([&] { f.report->Export()->SetFileType(TRGExportFileType(7)); }),
              QStringLiteral("Inconnu"));
    EXPECT_EQ(f.report->Export()->FileType(), rgeftXML);
}

TEST(TRGReportSetters, OwnerMustBeAForm)
{
    TComponent notAForm(nullptr);
    // The constructor itself raises, so the report never comes to exist. The count below checks
    // that the failed construction left no component behind in its owner.
    EXPECT_FALSE(raisedMessage<EInvalidCast>([&] { TRGReport report(&notAForm); }).isEmpty());
    EXPECT_EQ(notAForm.ComponentCount(), 0);
}

TEST(TRGReportSetters, ASecondReportDoesNotTakeTheControls)
{
    ReportForm f;
    auto *body = f.add<TRGStructure>("Corps");
    // Created after the structure already belongs to the first report. The structure must stay
    // there, and the search through the form must still find the first report.
    auto *second = new TRGReport(f.form.get());
    second->SetName(QStringLiteral("RGReport2"));
    EXPECT_EQ(body->ParentReport(), f.report);
    EXPECT_EQ(rgFindReport(f.form.get()), f.report);
}

TEST(TRGReportSetters, TheFirstReportOfAFormAttachesItsControls)
{
    RegisterReportModelClasses();
    // Built by hand because a ReportForm already comes with a report, and here the control has to
    // exist before the first one does.
    THeadlessForm form(nullptr);
    auto *body = new TRGStructure(&form);
    body->SetParent(&form);
    // Without a report on the form, the structure has none to point to; creating the report below
    // is what fills this in.
    EXPECT_EQ(body->ParentReport(), nullptr);
    auto *report = new TRGReport(&form);
    EXPECT_EQ(body->ParentReport(), report);
}

// Conditions of the report and of its controls convert amounts with the
// report's own currency and rate.
TEST(TRGReportSetters, ExpressionsSeeTheReportsCurrency)
{
    ReportForm f;
    auto *body = f.add<TRGStructure>("Corps");
    // Euro and 2.5 both differ from the defaults, the national currency and 6.55957, so an owner
    // that answered with defaults would fail.
    f.report->SetCurrency(rgrcEuro);
    f.report->SetCurrencyRate(2.5L);
    // The casts give the list one element type, since a report and a structure are different
    // classes. The structure is never given a currency itself, so its answers have to come from
    // its report.
    for (const IRGParserOwner *owner : {static_cast<const IRGParserOwner *>(f.report),
                                        static_cast<const IRGParserOwner *>(body)}) {
        EXPECT_EQ(owner->ReportCurrency(), rgrcEuro);
        EXPECT_EQ(owner->ReportCurrencyRate(), 2.5L);
        EXPECT_EQ(owner->FormulaCurrencyGeneration(), rgfcReportCurrency);
    }
}

} // namespace
