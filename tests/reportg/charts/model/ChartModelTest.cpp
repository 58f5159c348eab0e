// The chart model without streams: paging, functions and their sources,
// cloning and replacing series, the axis limits and the change notice.
#include "reportg/charts/model/ChartDateTimeSteps.h"
#include "reportg/charts/model/ChartSeriesTools.h"
#include "reportg/charts/model/EChartException.h"
#include "reportg/charts/model/TBarSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TLineSeries.h"
#include "reportg/charts/model/TPieSeries.h"
#include "reportg/charts/report/TRGLineSeries.h"
#include "reportg/charts/report/TRGVertBarSeries.h"
#include "reportg/charts/model/TTeeFunction.h"
#include "platform/controls/THeadlessForm.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Exercises the chart model through its public calls, with nothing drawn. Each test builds a fresh
// ChartForm, adds series through addSeries, feeds them points and reads the outcome back from the
// series, an axis or the chart. The form is passed as owner to the chart and the series, so a test
// leaves its objects to the form unless it deletes one on purpose. Two rules recur: function
// series follow their sources without a separate call to compute, and a refused setting leaves the
// previous value in place.
struct ChartForm
{
    ChartForm()
    {
        chart = new TCustomChart(&form);
        chart->SetName(QStringLiteral("Chart1"));
        chart->SetParent(&form);
    }
    // S must be constructible from its owner. The series belongs to the form and is only attached
    // to the chart, which is why a test can delete the chart and still use the series afterwards.
    template <class S>
    S *addSeries(const QString &name)
    {
        auto *series = new S(&form);
        series->SetName(name);
        series->SetParentChart(chart);
        return series;
    }

    THeadlessForm form{nullptr};
    // A plain pointer without ownership: form was given as owner, so this struct needs no
    // destructor and a test may delete the chart before the form goes.
    TCustomChart *chart;
};

// The page count is the largest point count divided by the page size, rounded up and never below
// one. With counts 5 and 31 and ten points a page, 31 decides: three full pages and one point left
// make 4.
TEST(ChartPaging, PageCountIsTheLargestSeriesOverThePageSize)
{
    struct Case
    {
        int maxPointsPerPage;
        std::vector<int> counts;
        int pages;
        const char *why;
    } cases[] = {
        {0, {30}, 1, "no paging: one page"},
        {10, {}, 1, "no series: still one page"},
        {10, {0}, 1, "no point: one page"},
        {10, {30}, 3, "exact multiple"},
        {10, {25}, 3, "a short last page counts"},
        {10, {5, 31}, 4, "the largest series decides"},
        {1, {7}, 7, "one point a page"},
    };
    for (const Case &c : cases) {
        // A new form for each row, so that series of an earlier row cannot raise the largest
        // count.
        ChartForm f;
        f.chart->SetMaxPointsPerPage(c.maxPointsPerPage);
        int n = 0;
        for (int count : c.counts) {
            // The running number gives each series of the form its own name: S1, S2 and so on.
            auto *s = f.addSeries<TLineSeries>(QStringLiteral("S%1").arg(++n));
            for (int i = 0; i < count; ++i)
                s->AddXY(i, i);
        }
        EXPECT_EQ(f.chart->NumPages(), c.pages) << c.why;
    }
}

// The two bad values are treated differently: a negative page size throws and the 10 set before
// survives, while page 0 is accepted without an exception and read back as 1.
TEST(ChartPaging, NegativePageSizeIsRefusedAndPageStaysAtLeastOne)
{
    ChartForm f;
    f.chart->SetMaxPointsPerPage(10);
    EXPECT_THROW(f.chart->SetMaxPointsPerPage(-1), EChartException);
    EXPECT_EQ(f.chart->MaxPointsPerPage(), 10);
    f.chart->SetPage(0);
    EXPECT_EQ(f.chart->Page(), 1);
}

TEST(ChartSeriesPoints, OrderedXInsertsInPlaceAndLabelsFollowTheirPoint)
{
    ChartForm f;
    auto *s = f.addSeries<TLineSeries>(QStringLiteral("S"));
    s->AddXY(1, 10, QStringLiteral("un"));
    s->AddXY(3, 30);
    // AddXY returns the index where the point landed. X = 2 belongs between 1 and 3, so the answer
    // is 1 and not 2, the index it would have had at the end.
    EXPECT_EQ(s->AddXY(2, 20, QStringLiteral("deux"), clRed), 1);
    ASSERT_EQ(s->Count(), 3);
    EXPECT_EQ(s->XLabel(0), QStringLiteral("un"));
    EXPECT_EQ(s->XLabel(1), QStringLiteral("deux"));
    EXPECT_EQ(s->XLabel(2), QString());
    EXPECT_EQ(s->ValueColor(1), clRed);
    EXPECT_EQ(s->ValueColor(2), s->SeriesColor()) << "536870912 stands for the series' colour";
    EXPECT_DOUBLE_EQ(s->MinYValue(), 10);
    EXPECT_DOUBLE_EQ(s->MaxYValue(), 30);
    // Removing the first point moves "deux" from index 1 to index 0. Labels must shift together
    // with the values, or they would describe the wrong points.
    s->Delete(0);
    EXPECT_EQ(s->XLabel(0), QStringLiteral("deux"));
    // Two points are left, so index 5 is out of range. The type of the exception is left open
    // here.
    EXPECT_ANY_THROW(s->XValue(5));

    // The first label arriving late still lands on its own point.
    auto *late = f.addSeries<TLineSeries>(QStringLiteral("Tard"));
    late->Add(1);
    late->Add(2, QStringLiteral("deux"), clBlue);
    late->Add(3);
    // Points 0 and 2 were added without text or colour, one before and one after the labelled
    // point. Both must read as an empty label, and the later one as the series' colour.
    EXPECT_EQ(late->XLabel(0), QString());
    EXPECT_EQ(late->XLabel(1), QStringLiteral("deux"));
    EXPECT_EQ(late->XLabel(2), QString());
    EXPECT_EQ(late->ValueColor(1), clBlue);
    EXPECT_EQ(late->ValueColor(2), late->SeriesColor());
}

// A line series would place X = 2 before X = 5; a pie leaves its slices in the order of the calls,
// so index 0 still holds 5.
TEST(ChartSeriesPoints, PieKeepsTheOrderPointsCameIn)
{
    ChartForm f;
    auto *pie = f.addSeries<TPieSeries>(QStringLiteral("P"));
    pie->AddXY(5, 1);
    pie->AddXY(2, 2);
    EXPECT_DOUBLE_EQ(pie->XValue(0), 5);
}

// A period is the number of points taken together, and 0 means all points at once. For 1, 2, 3, 4,
// adding with period 2 gives 1 + 2 = 3 and 3 + 4 = 7. A last group may be short: the highest with
// period 3 is 3 for the first three points and 4 for the one left over.
TEST(ChartFunctions, EachFunctionCombinesItsSources)
{
    struct Case
    {
        const TClass *function;
        double period;
        std::vector<double> expected;
    } cases[] = {
        {TCopyTeeFunction::StaticClass(), 0, {1, 2, 3, 4}},
        {TAddTeeFunction::StaticClass(), 0, {10}},
        {TAddTeeFunction::StaticClass(), 2, {3, 7}},
        {THighTeeFunction::StaticClass(), 3, {3, 4}},
        {TLowTeeFunction::StaticClass(), 0, {1}},
        {TAverageTeeFunction::StaticClass(), 2, {1.5, 3.5}},
        {TSubtractTeeFunction::StaticClass(), 0, {1 - 2 - 3 - 4}},
        {TMultiplyTeeFunction::StaticClass(), 0, {24}},
    };
    for (const Case &c : cases) {
        ChartForm f;
        auto *source = f.addSeries<TLineSeries>(QStringLiteral("Source"));
        for (double y : {1, 2, 3, 4})
            source->Add(y);
        TChartSeries *result =
            CreateNewSeries(&f.form, f.chart, TLineSeries::StaticClass(), c.function);
        // The period is set before the source is attached, so the points made by AddDataSource are
        // already grouped by it.
        result->FunctionType()->SetPeriod(c.period);
        result->AddDataSource(source);
        std::vector<double> got;
        for (int i = 0; i < result->Count(); ++i)
            got.push_back(result->YValue(i));
        // Comparing doubles exactly is sound here because the expected values are small whole
        // numbers or halves, which binary floating point holds without rounding.
        EXPECT_EQ(got, c.expected) << c.function->ClassName().toStdString() << " period " << c.period;
    }
}

// With two sources the function works across them, index by index, instead of grouping the points
// within one: 10 / 2 gives 5 at index 0.
TEST(ChartFunctions, TwoSourcesCombinePointByPointAndFollowChanges)
{
    ChartForm f;
    auto *a = f.addSeries<TLineSeries>(QStringLiteral("A"));
    auto *b = f.addSeries<TLineSeries>(QStringLiteral("B"));
    for (double y : {10, 20, 30})
        a->Add(y);
    for (double y : {2, 0, 3})
        b->Add(y);
    TChartSeries *ratio = CreateNewSeries(&f.form, f.chart, TLineSeries::StaticClass(), TDivideTeeFunction::StaticClass());
    ratio->AddDataSource(a);
    ratio->AddDataSource(b);
    ASSERT_EQ(ratio->Count(), 3);
    EXPECT_DOUBLE_EQ(ratio->YValue(0), 5);
    EXPECT_DOUBLE_EQ(ratio->YValue(1), 0) << "a division by zero gives 0, not infinity";
    // The sources grow one after the other, so for a moment they differ in length. The result is
    // read only once both have a fourth point: 8 / 4 = 2.
    b->Add(4);
    a->Add(8);
    EXPECT_EQ(ratio->Count(), 4);
    EXPECT_DOUBLE_EQ(ratio->YValue(3), 2);
    delete b;
    EXPECT_EQ(ratio->DataSources().size(), 1) << "a freed source leaves the list";
}

// b reads from a and c reads from b, so letting a read from c would close a loop in which each
// recalculation calls for another. The check has to follow the whole chain, since a and c are not
// linked directly.
TEST(ChartFunctions, CircularLinkIsRefused)
{
    ChartForm f;
    auto *a = f.addSeries<TLineSeries>(QStringLiteral("A"));
    auto *b = f.addSeries<TLineSeries>(QStringLiteral("B"));
    auto *c = f.addSeries<TLineSeries>(QStringLiteral("C"));
    b->AddDataSource(a);
    c->AddDataSource(b);
    EXPECT_THROW(a->AddDataSource(c), EChartException) << "a -> c -> b -> a";
    EXPECT_THROW(a->AddDataSource(a), EChartException);
    // The refusals happen before anything is stored: a still has no source.
    EXPECT_TRUE(a->DataSources().isEmpty());
    // The throw itself is proved above; this repeat only reads the message, which must name both
    // ends of the refused link.
    try {
        a->AddDataSource(c);
    } catch (const EChartException &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("A"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("C"))) << e.Message().toStdString();
    }
}

TEST(ChartFunctions, NaNOrNegativePeriodIsRefused)
{
    TAddTeeFunction function(nullptr);
    // NaN needs a test of its own in the setter, because each ordered comparison with NaN is false
    // and a plain "less than 0" would let it pass.
    EXPECT_THROW(function.SetPeriod(std::nan("")), EChartException);
    EXPECT_THROW(function.SetPeriod(-2), EChartException);
    EXPECT_EQ(function.Period(), 0);
}

TEST(ChartSeriesCopies, CloneKeepsDisplaySettingsButNoReportProperty)
{
    ChartForm f;
    auto *bar = f.addSeries<TRGVertBarSeries>(QStringLiteral("Ventes"));
    bar->SetTitle(QStringLiteral("CA"));
    bar->SetValueFormat(QStringLiteral("0.00 €"));
    bar->SetHorizAxis(aTopAxis);
    bar->SetVertAxis(aBothVertAxis);
    bar->Marks()->SetVisible(true);
    bar->Marks()->SetStyle(smsPercent);
    bar->SetBarWidthPercent(40);
    // From here on the settings belong to the report side: value type, field list and iterative
    // flag. They are given values unlike their initial ones, so that a clone carrying them over
    // would show.
    bar->RGXValues()->SetValueType(rgvtListField);
    bar->RGXValues()->CustomFieldList()->Add(QStringLiteral("Montant"));
    bar->SetIterativeSerie(true);
    bar->AddXY(1, 2);

    // The cast proves that the clone has the class of the original and not just a common base.
    // Nothing deletes it here, as it has the form for owner.
    auto *clone = dynamic_cast<TRGVertBarSeries *>(CloneChartSeries(*bar));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Owner(), &f.form);
    EXPECT_EQ(clone->ParentChart(), f.chart);
    // Both series live on the same form, so the clone cannot take over the name.
    EXPECT_NE(clone->Name(), bar->Name());
    EXPECT_EQ(clone->Title(), QStringLiteral("CA"));
    EXPECT_EQ(clone->ValueFormat(), QStringLiteral("0.00 €"));
    EXPECT_EQ(clone->HorizAxis(), aTopAxis);
    EXPECT_EQ(clone->VertAxis(), aBothVertAxis);
    EXPECT_TRUE(clone->Marks()->Visible());
    EXPECT_EQ(clone->Marks()->Style(), smsPercent);
    EXPECT_EQ(clone->BarWidthPercent(), 40);
    EXPECT_EQ(clone->Count(), 1);
    EXPECT_EQ(clone->RGXValues()->ValueType(), rgvtNone);
    EXPECT_EQ(clone->RGXValues()->CustomFieldList()->Count(), 0);
    EXPECT_FALSE(clone->IterativeSerie());
}

TEST(ChartSeriesCopies, ReplacedSeriesKeepsNamePlaceLinksAndReportSources)
{
    ChartForm f;
    auto *first = f.addSeries<TLineSeries>(QStringLiteral("Premier"));
    auto *source = f.addSeries<TLineSeries>(QStringLiteral("Source"));
    source->Add(3);
    TChartSeries *series = CreateNewSeries(&f.form, f.chart, TRGLineSeries::StaticClass(), TCopyTeeFunction::StaticClass());
    series->SetName(QStringLiteral("Milieu"));
    series->AddDataSource(source);
    // Moves the series between Premier and Source. A replacement merely appended to the chart
    // would then fail the index check below.
    f.chart->SetSeriesIndex(series, 1);
    static_cast<TRGLineSeries *>(series)->RGXValues()->SetIIName(QStringLiteral("LIGNES"));
    // The replaced series has links both ways: it reads from Source, and Dependant reads from it.
    // The second kind is held by another series and has to be redirected there.
    auto *dependant = f.addSeries<TLineSeries>(QStringLiteral("Dependant"));
    dependant->SetFunctionType(new TCopyTeeFunction(&f.form));
    dependant->AddDataSource(series);

    // The pointer is passed by reference and afterwards points to the new series. Other copies of
    // the old pointer are not updated.
    ChangeSeriesType(series, TRGVertBarSeries::StaticClass());
    auto *bar = dynamic_cast<TRGVertBarSeries *>(series);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Name(), QStringLiteral("Milieu"));
    EXPECT_EQ(f.form.FindComponent(QStringLiteral("Milieu")), bar);
    EXPECT_EQ(f.chart->SeriesIndexOf(bar), 1);
    EXPECT_EQ(f.chart->Series(0), first);
    EXPECT_EQ(bar->DataSources(), QList<TChartSeries *>{source});
    EXPECT_NE(bar->FunctionType(), nullptr);
    EXPECT_EQ(dependant->DataSources(), QList<TChartSeries *>{bar});
    EXPECT_EQ(bar->RGXValues()->IIName(), QStringLiteral("LIGNES"));
    EXPECT_EQ(bar->RGXValues()->ParentSeries(), bar);
    // The single point of Source still arrives here after passing through the replacement.
    EXPECT_EQ(dependant->Count(), 1);
}

TEST(ChartAxes, LimitsOutOfOrderAreRefusedUnlessSetUnchecked)
{
    ChartForm f;
    TChartAxis *axis = f.chart->LeftAxis();
    axis->SetMinMax(0, 10);
    EXPECT_THROW(axis->SetMinimum(11), EChartException);
    EXPECT_THROW(axis->SetMinMax(5, 4), EChartException);
    EXPECT_DOUBLE_EQ(axis->Minimum(), 0);
    // The unchecked setter stores both limits as given, even with the minimum above the maximum.
    axis->SetLimitsUnchecked(5, 4);
    EXPECT_DOUBLE_EQ(axis->Minimum(), 5);
    EXPECT_DOUBLE_EQ(axis->Maximum(), 4);
}

// A stored negative minimum matters only while it is fixed. Once the minimum is automatic again,
// the same axis accepts the logarithmic scale.
TEST(ChartAxes, LogarithmicRefusesANegativeFixedLimit)
{
    ChartForm f;
    TChartAxis *axis = f.chart->LeftAxis();
    axis->SetMinMax(-5, 10);
    axis->SetAutomaticMinimum(false);
    EXPECT_THROW(axis->SetLogarithmic(true), EChartException);
    EXPECT_FALSE(axis->Logarithmic());
    axis->SetAutomaticMinimum(true);
    axis->SetLogarithmic(true);
    EXPECT_TRUE(axis->Logarithmic());
}

// Increments are counted in days, so a second is 1 / 86400 and fifteen minutes are 15 / 1440. The
// search allows for rounding errors but does not go to the nearest step: 4 days match nothing.
TEST(ChartAxes, DateTimeIncrementsMatchTheirStandardStep)
{
    struct Case
    {
        double days;
        TDateTimeStep step;
        const char *why;
    } cases[] = {
        {1.0 / 86400, dtOneSecond, "the shortest step"},
        {15.0 / 1440, dtFifteenMinutes, ""},
        {0.5, dtTwelveHours, ""},
        {7, dtOneWeek, ""},
        {15, dtHalfMonth, "half a month is fifteen days"},
        {365, dtOneYear, "the longest step"},
        {365.0000000001, dtOneYear, "a rounding error still matches"},
        {4, dtNone, "no step of four days"},
        {0, dtNone, "no zero step"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindDateTimeStep(c.days), c.step) << c.days << " " << c.why;
    // Months count as thirty days here, so two months are 60, although a year is 365.
    EXPECT_DOUBLE_EQ(DateTimeStepValue(dtTwoMonths), 60);
    EXPECT_EQ(DateTimeStepValue(dtNone), 0);
}

TEST(ChartNotice, ChangesOfPartsAndSeriesAreAnnounced)
{
    ChartForm f;
    auto *s = f.addSeries<TBarSeries>(QStringLiteral("S"));
    int notices = 0;
    // Set after the series was added, so that adding it is not counted.
    f.chart->OnChartChange = [&notices](TCustomChart *) { ++notices; };
    f.chart->LeftAxis()->Grid()->SetColor(clRed);
    f.chart->Title()->Text()->SetText(QStringLiteral("Ventes"));
    f.chart->SetView3D(false);
    f.chart->SetView3D(false);
    s->BarPen()->SetWidth(3);
    s->Add(1);
    // The five are the grid colour, the title text, the first SetView3D, the pen width and the new
    // point. The second SetView3D changes nothing and is the one call that stays silent.
    EXPECT_EQ(notices, 5) << "a setter given the value held says nothing";
}

TEST(ChartLifetime, ChartAndSeriesFreedInEitherOrder)
{
    {
        ChartForm f;
        auto *s = f.addSeries<TLineSeries>(QStringLiteral("S"));
        int notices = 0;
        f.chart->OnChartChange = [&notices](TCustomChart *) { ++notices; };
        // The series outlives its chart and must forget it, or ParentChart would return a pointer
        // to freed memory.
        delete f.chart;
        EXPECT_EQ(s->ParentChart(), nullptr);
        EXPECT_EQ(notices, 0) << "a chart going away announces nothing";
    }
    {
        ChartForm f;
        auto *s = f.addSeries<TLineSeries>(QStringLiteral("S"));
        // The other order: a deleted series has to take itself off the chart's list.
        delete s;
        EXPECT_EQ(f.chart->SeriesCount(), 0);
    }
}

} // namespace
