// The report chart: its chart control (naming, attaching, black-and-white
// patterns, repaint requests), its drawing at the design size into a
// nested record, draft colours, the fields its series name, legend texts
// from field descriptions, the axis scales saved around a drawing, the
// data range of a paged chart and the texts of axis increments.
#include "reportg/charts/model/TAreaSeries.h"
#include "reportg/charts/model/TBarSeries.h"
#include "reportg/charts/model/TFastLineSeries.h"
#include "reportg/charts/model/THorizBarSeries.h"
#include "reportg/charts/model/TLineSeries.h"
#include "reportg/charts/model/TPieSeries.h"
#include "reportg/charts/model/TPointSeries.h"
#include "reportg/charts/render/ChartAxisRange.h"
#include "reportg/charts/render/ChartLegendPainter.h"
#include "reportg/charts/report/RGAxisIncrementText.h"
#include "reportg/charts/report/RGChartAxisScales.h"
#include "reportg/charts/report/RGReportSeriesClasses.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/charts/report/TRGChartControl.h"
#include "reportg/charts/report/TRGLineSeries.h"
#include "fixtures/reportg/ReportBuilder.h"
#include "platform/component/ClassRegistry.h"
#include "platform/print/PageRecord.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/print/TCanvas.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/controls/TRGCanvas.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "reportg/model/support/FakeRGPrinter.h"
#include "reportg/model/support/GenerationPrint.h"
#include "support/ComponentStreamBytes.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A report form holding a report chart and two text fields.
struct ReportChartForm
{
    ReportChartForm()
    {
        RegisterReportModelClasses();
        RegisterReportSeriesClasses();
        // The chart and its control are registered besides the model and series classes, because
        // the streaming test has to create both of them again from their classes.
        RegisterClasses({TRGChart::StaticClass(), TRGChartControl::StaticClass()});
        quantity = addText(QStringLiteral("Quantite"));
        price = addText(QStringLiteral("Prix"));
        chart = new TRGChart(&builder.form());
        chart->SetName(QStringLiteral("Graphe"));
        chart->SetParent(&builder.form());
    }
    TRGTextField *addText(const QString &name)
    {
        auto *field = new TRGTextField(&builder.form());
        field->SetName(name);
        return field;
    }
    TRGLineSeries *addSeries(const QString &name)
    {
        auto *series = new TRGLineSeries(&builder.form());
        series->SetName(name);
        // The series is attached to the control inside the report chart, not to the report chart
        // itself; the form remains its owner.
        series->SetParentChart(chart->RGChartControl());
        return series;
    }
    // Asks the chart on every call instead of keeping a pointer, so it stays right after
    // SetRGChartControl has put another control in place.
    TCustomChart &control() { return *chart->RGChartControl(); }

    rgfixtures::ReportBuilder builder;
    TRGTextField *quantity;
    TRGTextField *price;
    TRGChart *chart;
};

// Generation that draws without fill, or not.
class DraftPrint : public reporttest::GenerationPrint
{
public:
    explicit DraftPrint(bool draft) : m_draft(draft) {}
    // The one answer that the draft test varies; the rest of the print behaviour comes from
    // GenerationPrint unchanged.
    bool DrawsWithoutFill() const override { return m_draft; }

private:
    bool m_draft;
};

TEST(TRGChart, ANewChartMeasures200By150AndNamesItsControlAfterTheFirstFreeNumber)
{
    ReportChartForm r;
    EXPECT_EQ(r.chart->Width(), 200);
    EXPECT_EQ(r.chart->Height(), 150);
    EXPECT_FALSE(r.chart->GetDefaultXMLIsExported());
    ASSERT_NE(r.chart->RGChartControl(), nullptr);
    // The control is made together with the chart. It is owned by the form, where its name must be
    // free, but has the report chart as its parent.
    EXPECT_EQ(r.chart->RGChartControl()->Name(), QStringLiteral("RGChartControl1"));
    EXPECT_EQ(r.chart->RGChartControl()->Owner(), &r.builder.form());
    EXPECT_EQ(r.chart->RGChartControl()->Parent(), r.chart);
    EXPECT_EQ(r.chart->RGChartControl()->Title()->Text()->Count(), 0);
    EXPECT_EQ(r.chart->RGChartControl()->Color(), clWhite);

    // RGChartControl1 is taken on this form, so the search for a free number goes on to 2.
    auto *second = new TRGChart(&r.builder.form());
    second->SetParent(&r.builder.form());
    EXPECT_EQ(second->RGChartControl()->Name(), QStringLiteral("RGChartControl2"));
    delete second;
    // The control is looked up by name, since a pointer kept from before the deletion could not be
    // used to ask whether it still exists.
    EXPECT_EQ(r.builder.form().FindComponent(QStringLiteral("RGChartControl2")), nullptr)
        << "the control goes with its report chart";
}

TEST(TRGChart, AStreamedChartGetsItsControlBackAndKeepsItsSettings)
{
    QByteArray saved;
    {
        ReportChartForm r;
        r.chart->SetFieldDescriptionForLegend(true);
        // A setting of the inner control and a point in one of its series, next to a setting of
        // the report chart itself, so the reload has something to bring back at both levels.
        r.control().SetMaxPointsPerPage(7);
        r.addSeries(QStringLiteral("Serie"))->Add(3);
        saved = testsupport::writeStream(&r.builder.form());
    }
    std::unique_ptr<TComponent> form(testsupport::readStream(saved));
    auto *chart = dynamic_cast<TRGChart *>(form->FindComponent(QStringLiteral("Graphe")));
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->RGChartControl(), nullptr);
    EXPECT_EQ(chart->RGChartControl()->Name(), QStringLiteral("RGChartControl1"));
    EXPECT_EQ(chart->RGChartControl()->MaxPointsPerPage(), 7);
    EXPECT_EQ(chart->RGChartControl()->SeriesCount(), 1);
    EXPECT_TRUE(chart->FieldDescriptionForLegend());
    EXPECT_TRUE(bool(chart->RGChartControl()->OnGetLegendText)) << "the handler follows the attached control";
    // Counts the controls among the form's components. One made by default during loading would
    // remain beside the streamed one and give 2, even if the chart pointed to the right one.
    int controls = 0;
    for (int i = 0; i < form->ComponentCount(); ++i)
        controls += dynamic_cast<TRGChartControl *>(form->Components(i)) ? 1 : 0;
    EXPECT_EQ(controls, 1) << "no second control was made while loading";
}

TEST(TRGChart, ARepaintThatChangesTheChartDoesNotComeBack)
{
    ReportChartForm r;
    int requests = 0;
    // The handler changes the chart it is called for, which would ask for another repaint.
    // Alternating the colours makes every call a real change: the first sets red, the second blue.
    // Without the guard the requests would nest without end.
    r.chart->OnRepaintRequest = [&](TControl *) {
        ++requests;
        r.control().SetBackColor(requests % 2 ? clRed : clBlue);
    };
    r.control().SetMarginTop(9);
    EXPECT_EQ(requests, 1);
    r.control().SetMarginTop(10);
    EXPECT_EQ(requests, 2) << "the flag is down again";
    // The exception must reach the caller and still leave the guard lowered; a guard left up would
    // swallow the next change and the count would stay at 2.
    r.chart->OnRepaintRequest = [&](TControl *) { throw Exception(QStringLiteral("refus")); };
    EXPECT_THROW(r.control().SetMarginTop(11), Exception);
    r.chart->OnRepaintRequest = [&](TControl *) { ++requests; };
    r.control().SetMarginTop(12);
    EXPECT_EQ(requests, 3) << "the flag is down after a failure too";
    // Without report chart nothing is asked.
    TRGChartControl alone(nullptr);
    EXPECT_NO_THROW(alone.SetMarginTop(5));
}

TEST(TRGChart, DrawChartLaysOutAtTheDesignSizeAndStretchesIntoTheTarget)
{
    ReportChartForm r;
    r.addSeries(QStringLiteral("Serie"))->Add(3);
    const struct {
        int width, height;
        long double zoom;
        // The target size divided by the zoom: 400 / 2 = 200 and 300 / 2 = 150. The drawing is
        // laid out at this size, then stretched over the whole target.
        QSize laidOut;
    } cases[] = {
        {400, 300, 2.0L, {200, 150}},
        {400, 300, 1.0L, {400, 300}},
        {401, 301, 2.0L, {201, 151}}, // 200.5 and 150.5 round away
        {400, 300, 0.0L, {400, 300}}, // a zoom that is not positive counts as 1
    };
    for (const auto &c : cases) {
        // The page is larger than the biggest target, which reaches 10 + 401 across and 20 + 301
        // down.
        PageRecordHeader header{96, 96, QSize(800, 600), QRect(0, 0, 800, 600), {}};
        RecordingPaintDevice device(header);
        QPainter painter(&device);
        TCanvas canvas(&painter, 96, 96);
        TRGCanvas page(&canvas, false);
        r.chart->DrawChart(&page, 0, 10, 20, c.width, c.height, c.zoom);
        // Ended before the record is read, so that the painter has nothing left to hand to the
        // device.
        painter.end();
        const PageRecord &record = device.record();
        // A fatal check, because front() on an empty list would be undefined behaviour. Exactly
        // one nested record is expected, the chart's own drawing.
        ASSERT_EQ(record.records().size(), 1u);
        EXPECT_EQ(record.records().front()->header().PageSize, c.laidOut) << c.width << " " << double(c.zoom);
        ASSERT_FALSE(record.primitives().empty());
        // The last primitive on the page covers the full target at its offset, whatever the layout
        // size: a drawing laid out at 200 by 150 still fills 400 by 300.
        EXPECT_EQ(record.primitives().back().Rect, QRectF(10, 20, c.width, c.height));
    }
}

TEST(TRGChart, ADraftDrawingIsWhiteInsideTheAxesAndTheColourComesBackEvenAfterAFailure)
{
    const struct {
        bool hasPrint;
        bool draft;
        bool fails;
        // White is expected only when there is a print and it draws without fill. With no print
        // object at all the chart keeps its own red.
        TColor whileDrawing;
    } cases[] = {
        {false, false, false, clRed}, {true, false, false, clRed}, {true, true, false, clWhite},
        {true, true, true, clWhite},
    };
    for (const auto &c : cases) {
        ReportChartForm r;
        r.addSeries(QStringLiteral("Serie"))->Add(3);
        r.control().SetBackColor(clRed);
        if (c.hasPrint)
            r.builder.report().SetPrint(std::make_unique<DraftPrint>(c.draft));
        // Starts at a colour no row expects, so a handler that is never called fails the
        // comparison instead of passing by chance.
        TColor seen = clNone;
        // The legend asks for its texts while the chart is drawn.
        r.control().OnGetLegendText = [&](TCustomChart *chart, TLegendStyle, int, QString &) {
            seen = chart->BackColor();
            if (c.fails)
                throw Exception(QStringLiteral("échec"));
        };
        PageRecordHeader header{96, 96, QSize(400, 300), QRect(0, 0, 400, 300), {}};
        RecordingPaintDevice device(header);
        QPainter painter(&device);
        TCanvas canvas(&painter, 96, 96);
        TRGCanvas page(&canvas, false);
        // The failure must pass through DrawChart to the caller, and the red must be back all the
        // same, so the colour has to be restored on both ways out.
        if (c.fails)
            EXPECT_THROW(r.chart->DrawChart(&page, 0, 0, 0, 400, 300, 1), Exception);
        else
            r.chart->DrawChart(&page, 0, 0, 0, 400, 300, 1);
        EXPECT_EQ(seen, c.whileDrawing);
        EXPECT_EQ(r.control().BackColor(), clRed);
        r.builder.report().SetPrint(nullptr);
    }
}

TEST(TRGChart, MonochromePatternsFollowThePrinterSwitchAtAttachTime)
{
    for (const bool monochrome : {true, false}) {
        ReportChartForm r;
        // Puts a fake printer in place as long as the scope lives; the attaching further down
        // reads its monochrome switch.
        FakeRGPrinterScope scope;
        scope.printer().monochrome = monochrome;
        // Filled before it is attached, because the patterns are given out in SetRGChartControl,
        // according to each series' index in the control at that moment.
        auto *control = new TRGChartControl(&r.builder.form());
        QList<TPointSeries *> points;
        // Eleven series, indexes 0 to 10, are enough to go past the nine pointer styles: 8 gets
        // the ninth, 9 begins again with the first and 10 gets the second.
        for (int i = 0; i < 11; ++i) {
            auto *series = new TPointSeries(&r.builder.form());
            series->SetParentChart(control);
            points << series;
        }
        auto *line = new TLineSeries(&r.builder.form());
        line->SetParentChart(control); // 12th: index 11
        auto *bar = new TBarSeries(&r.builder.form());
        bar->SetParentChart(control); // 13th: index 12
        auto *horizontal = new THorizBarSeries(&r.builder.form());
        horizontal->SetParentChart(control);
        // A colour that can be recognised: horizontal bars are left out of the pattern change, so
        // this colour and the solid brush must hold in both runs.
        horizontal->SetSeriesColor(clGreen);
        auto *area = new TAreaSeries(&r.builder.form());
        area->SetParentChart(control); // index 14
        auto *pie = new TPieSeries(&r.builder.form());
        pie->SetParentChart(control);
        auto *fast = new TFastLineSeries(&r.builder.form());
        fast->SetParentChart(control); // index 16
        // The area series takes over this colour when patterns are used. The area's own colour is
        // noted just after, for the colour run where it must not change.
        control->SetColor(clSilver);
        const TColor areaColor = area->SeriesColor();
        r.chart->SetRGChartControl(control);
        EXPECT_EQ(r.chart->RGChartControl(), control);
        if (monochrome) {
            EXPECT_EQ(points[0]->Pointer()->Style(), psRectangle);
            EXPECT_EQ(points[8]->Pointer()->Style(), psSmallDot);
            EXPECT_EQ(points[9]->Pointer()->Style(), psRectangle) << "the 10th starts again";
            EXPECT_EQ(points[10]->Pointer()->Style(), psCircle);
            // The index gives the style: 11 % 4 + 1 = 4. The remainder plus one stays within 1 to
            // 4 for pens, and the brushes' remainder plus two within 2 to 7, so the bar at 12 gets
            // 2 and the area at 14 gets 4.
            EXPECT_EQ(line->LinePen()->Style(), TPenStyle(11 % 4 + 1));
            EXPECT_EQ(bar->BarBrush()->Style(), TBrushStyle(12 % 6 + 2));
            EXPECT_EQ(area->AreaBrush(), TBrushStyle(14 % 6 + 2));
            EXPECT_EQ(area->SeriesColor(), clSilver);
            EXPECT_TRUE(pie->UsePatterns());
            EXPECT_EQ(fast->LinePen()->Style(), TPenStyle(16 % 4 + 1));
        } else {
            // Index 10 is the telling one: it would be a circle with patterns, so a rectangle here
            // shows that no style was given out.
            EXPECT_EQ(points[10]->Pointer()->Style(), psRectangle);
            EXPECT_EQ(line->LinePen()->Style(), psSolid);
            EXPECT_EQ(bar->BarBrush()->Style(), bsSolid);
            EXPECT_FALSE(pie->UsePatterns());
            EXPECT_EQ(area->SeriesColor(), areaColor);
        }
        EXPECT_EQ(horizontal->SeriesColor(), clGreen);
        EXPECT_EQ(horizontal->BarBrush()->Style(), bsSolid);
    }
}

TEST(TRGChart, ANullControlIsIgnoredAndAMissingPrinterObjectMeansColour)
{
    ReportChartForm r;
    TRGChartControl *before = r.chart->RGChartControl();
    // Null does not detach anything: the chart keeps the control it has, so it cannot be left
    // without one by this call.
    r.chart->SetRGChartControl(nullptr);
    EXPECT_EQ(r.chart->RGChartControl(), before);
    auto *control = new TRGChartControl(&r.builder.form());
    auto *bar = new TBarSeries(&r.builder.form());
    bar->SetParentChart(control);
    r.chart->SetRGChartControl(control); // no printer object installed
    EXPECT_EQ(bar->BarBrush()->Style(), bsSolid);
}

TEST(TRGChart, ReferencesAreCountedAndRenamedInTheSeriesFieldLists)
{
    ReportChartForm r;
    auto *total = new TRGCalculField(&r.builder.form());
    total->SetName(QStringLiteral("Total"));
    total->Formula()->SetExpression(QStringLiteral("1 + 1"));
    TRGLineSeries *series = r.addSeries(QStringLiteral("Serie"));
    series->RGXValues()->SetValueType(rgvtListField);
    // Typed in another case than the field's name, and followed by a name that no field has: the
    // first must resolve and count, the second must stay in the list without counting.
    series->RGXValues()->CustomFieldList()->SetTexts({"quantite", "Inconnu"});
    series->RGYValues()->SetValueType(rgvtCalTotField);
    series->RGYValues()->SetIFNameField(total);
    // The label source is not among the value sources.
    series->RGLabelValues()->SetValueType(rgvtListField);
    series->RGLabelValues()->CustomFieldList()->SetTexts({"Prix"});
    series->Loaded();
    // The total leaves out both "Inconnu", which has no field, and the label source's "Prix",
    // although that entry does hold a count on its field.
    EXPECT_EQ(r.chart->CountReferences(), 2) << "Quantite through the list, Total through its name";
    EXPECT_EQ(r.quantity->RefCount(), 1);

    const TRGCustomFieldList &list = *series->RGXValues()->CustomFieldList();
    // A second report, so that the foreign field exists but its name cannot be found on the first
    // report's form.
    rgfixtures::ReportBuilder elsewhere;
    auto *foreign = new TRGTextField(&elsewhere.form());
    foreign->SetName(QStringLiteral("Ailleurs"));
    // The steps run one after the other on the same list, so their order matters: the three
    // refusals come first and must leave "quantite" in place for the last step to replace.
    const struct {
        TRGCustomField *oldField;
        TRGCustomField *newField;
        bool answer;
        QString entry;
        int quantityCount;
        int priceCount;
        const char *why;
    } steps[] = {
        {r.quantity, foreign, false, "quantite", 1, 0, "a new name that does not resolve leaves the entry and its count"},
        {r.price, r.quantity, false, "quantite", 1, 0, "no entry names the old field"},
        {r.quantity, nullptr, false, "quantite", 1, 0, "a missing field is refused"},
        {r.quantity, r.price, true, "Prix", 0, 2, "other letter case; the count moves with the entry"},
    };
    for (const auto &s : steps) {
        EXPECT_EQ(r.chart->ReplaceReference(s.oldField, s.newField, 0), s.answer) << s.why;
        EXPECT_EQ(list.Strings(0), s.entry) << s.why;
        EXPECT_EQ(r.quantity->RefCount(), s.quantityCount) << s.why;
        // The label source's own entry counts Prix once throughout.
        EXPECT_EQ(r.price->RefCount(), s.priceCount == 0 ? 1 : s.priceCount) << s.why;
    }
    // The entry must carry the new field as well as its name; the entry after it, which never
    // resolved, is left as it was typed.
    EXPECT_EQ(list.Objects(0), r.price);
    EXPECT_EQ(list.Strings(1), QStringLiteral("Inconnu"));
}

TEST(TRGChart, TheLegendShowsFieldDescriptionsAndFallsBackToTheName)
{
    ReportChartForm r;
    auto *amount = new TRGUniqueField(&r.builder.form());
    // The qualified call runs the version of TRGCustomField, whatever TRGUniqueField declares
    // under the same name.
    amount->TRGCustomField::SetApplicationName(QStringLiteral("MONTANT"));
    amount->SetDescription(QStringLiteral("Montant TTC"));
    TRGLineSeries *series = r.addSeries(QStringLiteral("Serie"));
    series->RGXValues()->SetValueType(rgvtListField);
    series->RGXValues()->CustomFieldList()->SetTexts({"MONTANT", "montant", "ABSENT"});
    // Four points against three entries: the first three test the texts found through the list,
    // the fourth what happens past its end.
    for (int i = 0; i < 4; ++i)
        series->Add(i + 1);
    r.chart->SetFieldDescriptionForLegend(true);
    // With this style the legend has one item per point, so the item at position i asks for the
    // text of list entry i.
    r.control().Legend()->SetLegendStyle(lsValues);
    r.control().Legend()->SetTextStyle(ltsPlain);
    QStringList texts;
    for (const ChartLegendItem &item : ChartLegendItems(r.control()))
        texts << item.Text;
    EXPECT_EQ(texts, QStringList({"Montant TTC", "montant", "ABSENT", ""}))
        << "the name matches exactly; beyond the list, nothing";
    // Switching the option off takes the handler away altogether, so the control goes back to its
    // own legend texts.
    r.chart->SetFieldDescriptionForLegend(false);
    EXPECT_FALSE(bool(r.control().OnGetLegendText));
}

TEST(AxisScales, OneValueGetsAFixedRangeAroundItAndItsSettingsBack)
{
    const struct {
        std::vector<double> ys;
        bool leftVisible;
        // Empty means that the axis is expected to be saved and changed. The marker "|||||" means
        // that it was skipped, and its limits must then be untouched.
        QString leftLine; // empty: a saved line
        const char *why;
    } cases[] = {
        {{5, 5, 5}, true, QString(), "one value"},
        {{1, 5}, true, "|||||", "a spread"},
        {{5, 5}, false, "|||||", "an invisible axis"},
    };
    for (const auto &c : cases) {
        ReportChartForm r;
        TRGLineSeries *series = r.addSeries(QStringLiteral("Serie"));
        for (double y : c.ys)
            series->Add(y);
        TChartAxis &left = *r.control().LeftAxis();
        left.SetVisible(c.leftVisible);
        // Leaves the axis with flags that differ, minimum off but the other two on, so a restore
        // that mixes them up would be noticed.
        left.SetAutomaticMinimum(false);
        // A very small minimum is used because it would be lost if the saved text kept only a few
        // decimals.
        left.SetLimitsUnchecked(1e-7, 0.5);
        // Saving also changes the chart: an axis whose values are all the same gets the range from
        // one below to one above, here 5 - 1 = 4 to 5 + 1 = 6, and is no longer automatic. The
        // returned lines are needed to undo that.
        const QStringList saved = SaveAxisScales(r.control());
        ASSERT_EQ(saved.size(), 5) << c.why;
        // There is one line per axis at a fixed position: 0 is the left axis and 4 the depth axis.
        // Adding Y values alone numbers the points along X, so the line at 3 finds a spread and is
        // skipped.
        EXPECT_EQ(saved.at(4), QStringLiteral("|||||")) << "the depth axis is hidden";
        EXPECT_EQ(saved.at(3), QStringLiteral("|||||")) << "points spread along X";
        if (!c.leftLine.isEmpty()) {
            EXPECT_EQ(saved.at(0), c.leftLine) << c.why;
            EXPECT_DOUBLE_EQ(left.Minimum(), 1e-7) << c.why;
            continue;
        }
        EXPECT_DOUBLE_EQ(left.Minimum(), 4) << c.why;
        EXPECT_DOUBLE_EQ(left.Maximum(), 6) << c.why;
        EXPECT_FALSE(left.Automatic());
        RestoreAxisScales(r.control(), saved);
        // Compared for strict equality, unlike the range above: the limits pass through text and
        // must come back without any rounding.
        EXPECT_EQ(left.Minimum(), 1e-7) << "limits come back exactly";
        EXPECT_EQ(left.Maximum(), 0.5);
        EXPECT_TRUE(left.Automatic());
        EXPECT_TRUE(left.AutomaticMaximum());
        EXPECT_FALSE(left.AutomaticMinimum());
    }
}

TEST(AxisScales, RestoreTakesOnlyFiveLinesAndReadsBadNumbersAsZero)
{
    ReportChartForm r;
    TChartAxis &left = *r.control().LeftAxis();
    left.SetLimitsUnchecked(2, 3);
    // One line short. The whole list is refused, even though its first line could be applied to
    // the left axis.
    RestoreAxisScales(r.control(), {"9|8|0|0|0", "|||||", "|||||", "|||||"});
    EXPECT_EQ(left.Maximum(), 3) << "four lines are ignored";
    // The two limits come first, then three flags. "abc" reads as 0, and so does "-4,5", as the
    // comma is not accepted as a decimal mark. Among the flags "x" reads as off, and 7, like other
    // numbers that are not zero, as on.
    RestoreAxisScales(r.control(), {"abc|-4,5|0|x|7", "|||||", "|||||", "|||||", "|||||"});
    EXPECT_EQ(left.Maximum(), 0);
    EXPECT_EQ(left.Minimum(), 0);
    EXPECT_FALSE(left.Automatic());
    EXPECT_FALSE(left.AutomaticMaximum());
    EXPECT_TRUE(left.AutomaticMinimum());
}

TEST(AxisDataRange, PagesTakeTheirPointsAndAShortLastPageMayBeStretched)
{
    const struct {
        int points;
        int page;
        bool scaleLastPage;
        double min, max;
        const char *why;
    } cases[] = {
        {30, 5, true, 40, 58, "beyond the last page: the last full page, points 20 to 29"},
        {25, 3, true, 40, 48, "a short last page: points 20 to 24"},
        {25, 3, false, 40, 56, "stretched as if ten points were shown"},
        {25, 1, true, 0, 18, "the first page"},
        {5, 4, true, 0, 8, "fewer points than a page"},
        {0, 1, true, 0, 0, "no point"},
    };
    for (const auto &c : cases) {
        ReportChartForm r;
        TRGLineSeries *series = r.addSeries(QStringLiteral("Serie"));
        for (int i = 0; i < c.points; ++i)
            series->AddXY(2 * i, 100 - i);
        r.control().SetMaxPointsPerPage(10);
        r.control().SetPage(c.page);
        // When this is off, a short last page is widened to a full page's worth: five points
        // spread over 48 - 40 = 8, times 10 / 5 makes 16, so the maximum is 40 + 16 = 56. The
        // minimum stays.
        r.control().SetScaleLastPage(c.scaleLastPage);
        const TChartAxis &bottom = *r.control().BottomAxis();
        // The third argument chooses the end: true asks for the minimum, false for the maximum.
        EXPECT_EQ(GetAxisDataRange(r.control(), bottom, true, true), c.min) << c.why;
        EXPECT_EQ(GetAxisDataRange(r.control(), bottom, false, true), c.max) << c.why;
    }
}

TEST(AxisDataRange, AttachedSeriesDecideAndTheDepthAxisFollowsItsLabelStyle)
{
    ReportChartForm r;
    TRGLineSeries *left = r.addSeries(QStringLiteral("Gauche"));
    left->AddXY(1, 10);
    left->AddXY(2, -3);
    TRGLineSeries *right = r.addSeries(QStringLiteral("Droite"));
    // Moves this series to the right axis, so its 500 must not show in the left axis' range of -3
    // to 10. Both series still share the bottom axis, whose maximum is therefore 5 and not 2.
    right->SetVertAxis(aRightAxis);
    right->AddXY(5, 500);
    TCustomChart &c = r.control();
    EXPECT_EQ(GetAxisDataRange(c, *c.LeftAxis(), true, false), -3);
    EXPECT_EQ(GetAxisDataRange(c, *c.LeftAxis(), false, false), 10);
    EXPECT_EQ(GetAxisDataRange(c, *c.RightAxis(), false, false), 500);
    EXPECT_EQ(GetAxisDataRange(c, *c.BottomAxis(), false, true), 5);
    EXPECT_EQ(GetAxisDataRange(c, *c.TopAxis(), false, true), 0) << "no series on it";
    // Before the label style is changed, the range comes from the series positions: 0 and 1 for
    // two series, with half a unit added at either end, which gives -0.5 to 1.5.
    EXPECT_EQ(GetAxisDataRange(c, *c.DepthAxis(), true, false), -0.5);
    EXPECT_EQ(GetAxisDataRange(c, *c.DepthAxis(), false, false), 1.5);
    c.DepthAxis()->SetLabelStyle(talValue);
    // Leaves the second series as the first active one, so its Z of 1 is the answer. With none
    // active the range falls back to 0.
    left->SetActive(false);
    EXPECT_EQ(GetAxisDataRange(c, *c.DepthAxis(), true, false), 1) << "the first active series' Z";
    right->SetActive(false);
    EXPECT_EQ(GetAxisDataRange(c, *c.DepthAxis(), false, false), 0);
}

TEST(AxisIncrementText, NumbersStepsDaysAndTimes)
{
    // Date-time increments are counted in days, so one hour is a twenty-fourth.
    const double hour = 1.0 / 24;
    const struct {
        bool dateTime;
        // Asks for the name of a standard step when the value is one. Without it the same hour is
        // written "01:00:00", and for plain numbers it changes nothing.
        bool exact;
        QString format;
        double value;
        QString expected;
    } cases[] = {
        {false, false, "0.00", 2.5, "2,50"},
        {false, true, "#,##0", 12345, QStringLiteral("12\u00A0345")}, // French thousands: a no-break space
        {true, true, "", hour, "Une heure"},
        {true, true, "", 7, "Une semaine"},
        {true, true, "", 3, "Trois jours"},
        {true, false, "", hour, "01:00:00"},
        {true, false, "", 3, "3"},
        {true, true, "", 0.3, "07:12:00"},
        {true, false, "", 2.5, "2 12:00:00"},
        {true, true, "", 0, "00:00:01"},
        {true, false, "", -3, "00:00:01"},
    };
    for (const auto &c : cases) {
        // Starts with a text of its own so that a branch that forgets to write the result is
        // caught.
        QString text = QStringLiteral("avant");
        FormatAxisIncrement(c.dateTime, c.exact, text, c.format, c.value);
        EXPECT_EQ(text, c.expected) << c.value;
    }
    QStringList names;
    // Walks the steps by number and asks for the text of each one's value, so a step value that no
    // longer matches its name shows up as a time or a repeated text.
    for (int s = 0; s < DateTimeStepCount; ++s) {
        QString text;
        FormatAxisIncrement(true, true, text, QString(), DateTimeStepValue(TDateTimeStep(s)));
        names << text;
    }
    EXPECT_EQ(names.size(), 25);
    EXPECT_EQ(names.first(), QStringLiteral("Une seconde"));
    EXPECT_EQ(names.at(13), QStringLiteral("Douze heures"));
    EXPECT_EQ(names.at(18), QStringLiteral("Quinze jours"));
    EXPECT_EQ(names.last(), QStringLiteral("Un an"));
    // Returns how many entries it removed; 0 means that no two steps share a name.
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_EQ(GetIncrementText(dtNone), QString());
}

} // namespace
