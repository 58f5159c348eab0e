// The chart renderer: golden page records of small charts of every type,
// legend position, date-time and logarithmic axes, black-and-white
// patterns and paging; the layout around the legend; bad charts and
// random ones drawing without fault.
#include "ChartRenderTestCharts.h"
#include "reportg/charts/model/TAreaSeries.h"
#include "reportg/charts/model/TBarSeries.h"
#include "reportg/charts/model/TFastLineSeries.h"
#include "reportg/charts/model/THorizBarSeries.h"
#include "reportg/charts/model/TLineSeries.h"
#include "reportg/charts/model/TPieSeries.h"
#include "reportg/charts/model/TPointSeries.h"
#include "reportg/charts/render/ChartLegendPainter.h"
#include "reportg/charts/render/ChartRenderer.h"
#include "reportg/charts/report/RGChartMonochrome.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/PageRecord.h"
#include "platform/print/PageRecordJson.h"
#include "platform/print/RecordingPaintDevice.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using charttest::expectGolden;
using charttest::kSize;
using charttest::SampleChart;

// One golden record for each type of series, drawn flat. Negative bars, overlapping areas and a
// moved-out slice are worked into the data, so that each type shows more than its plainest form.
TEST(ChartRendererGolden, EachSeriesType)
{
    const std::function<void(SampleChart &)> builds[] = {
        [](SampleChart &f) { f.add<TLineSeries>("Ligne", {3, 5, 2, 8, 6})->Pointer()->SetVisible(true); },
        [](SampleChart &f) { f.add<TPointSeries>("Points", {3, 5, 2, 8, 6}); },
        [](SampleChart &f) {
            // The second area stays below the first at each point, so both remain visible when
            // drawn one over the other.
            f.add<TAreaSeries>("Surface", {3, 5, 2, 8, 6});
            f.add<TAreaSeries>("Surface 2", {1, 2, 1, 3, 2});
        },
        [](SampleChart &f) {
            f.add<TBarSeries>("Barres", {3, 5, -2, 8, 6}, {"jan", "fév", "mar", "avr", "mai"})->Marks()->SetVisible(true);
            f.add<TBarSeries>("Barres 2", {4, 1, 2, 5, 3});
        },
        [](SampleChart &f) { f.add<THorizBarSeries>("Barres", {3, 5, 2, 8}, {"Nord", "Sud", "Est", "Ouest"}); },
        [](SampleChart &f) {
            auto *pie = f.add<TPieSeries>("Parts", {40, 25, 20, 10, 5}, {"A", "B", "C", "D", "E"});
            pie->Marks()->SetVisible(true);
            pie->SetExplodeBiggest(10);
        },
        [](SampleChart &f) { f.add<TFastLineSeries>("Rapide", {1, 4, 9, 16, 25, 36, 49}); },
    };
    // Matched with builds by position: a new type needs its entry at the same place in both
    // arrays, since the loop takes its length from builds alone.
    const char *names[] = {"type-line", "type-point", "type-area", "type-bar", "type-horizbar", "type-pie", "type-fastline"};
    for (size_t i = 0; i < std::size(builds); ++i) {
        SampleChart f;
        builds[i](f);
        expectGolden(*f.chart, QString::fromLatin1(names[i]));
    }
}

TEST(ChartRendererGolden, EachLegendPosition)
{
    const struct {
        TLegendAlignment alignment;
        const char *name;
    } cases[] = {{laLeft, "legend-left"}, {laRight, "legend-right"}, {laTop, "legend-top"}, {laBottom, "legend-bottom"}};
    for (const auto &c : cases) {
        SampleChart f;
        // Two series, because with a single one an automatic legend lists that series' values
        // instead of titles.
        f.add<TLineSeries>("Recettes", {3, 5, 2, 8});
        f.add<TLineSeries>("Dépenses", {2, 3, 4, 3});
        f.chart->Legend()->SetAlignment(c.alignment);
        f.chart->Legend()->DividingLines()->SetVisible(true);
        expectGolden(*f.chart, QString::fromLatin1(c.name));
    }
}

TEST(ChartRendererGolden, DateTimeAndLogarithmicAxes)
{
    {
        SampleChart f;
        // Added without points, so that the X values are marked as dates first and each point can
        // then be given its own X, which the helper's list of Y values does not allow.
        auto *line = f.add<TLineSeries>("Ventes", {});
        line->XValues()->SetDateTime(true);
        // From 1 March 2024, a point a week.
        for (int i = 0; i < 6; ++i)
            line->AddXY(45352 + 7 * i, 10 + i * i);
        // The last of the six dates is 45352 + 35, which is 5 April, so the day and month labels
        // pass the end of a month.
        f.chart->BottomAxis()->SetDateTimeFormat(QStringLiteral("dd/MM"));
        expectGolden(*f.chart, QStringLiteral("axis-datetime"));
    }
    {
        SampleChart f;
        // Each value is ten times the one before, so on a logarithmic axis the points rise by
        // equal steps and the line is straight.
        f.add<TLineSeries>("Croissance", {1, 10, 100, 1000, 10000});
        f.chart->LeftAxis()->SetLogarithmic(true);
        expectGolden(*f.chart, QStringLiteral("axis-log"));
    }
}

TEST(ChartRendererGolden, MonochromeAndPaging)
{
    {
        SampleChart f;
        f.add<TBarSeries>("Barres", {3, 5, 2});
        f.add<TLineSeries>("Ligne", {4, 1, 3});
        f.add<TPointSeries>("Points", {2, 2, 4});
        f.add<TAreaSeries>("Surface", {1, 1, 1});
        // Comes after the last series is added, as it works on the chart it is handed. The four
        // kinds of series put bars, lines, points and areas into one record.
        ApplyMonochromePatterns(*f.chart);
        expectGolden(*f.chart, QStringLiteral("monochrome"));
    }
    {
        SampleChart f;
        // 25 points at ten a page make three pages, the last one short. Page 3 holds P20 to P24
        // with the values 6, 0, 1, 2 and 3, so the record shows both the right slice and the
        // partly filled page.
        auto *line = f.add<TLineSeries>("Ligne", {});
        for (int i = 0; i < 25; ++i)
            line->Add(i % 7, QStringLiteral("P%1").arg(i));
        f.chart->SetMaxPointsPerPage(10);
        f.chart->SetPage(3);
        expectGolden(*f.chart, QStringLiteral("paging"));
    }
}

// Checks positions from the layout step alone, without a golden file, so a change of fonts or
// spacing does not break it as long as the parts stay in order.
TEST(ChartRendererLayout, TheLegendStandsOnItsSideAndTheAxesMakeRoomForIt)
{
    const struct {
        TLegendAlignment alignment;
        bool resize;
        // QRect::right and QRect::bottom return the last pixel inside the rectangle, so a strict
        // comparison means that legend and area share no column or row.
        std::function<bool(const QRect &legend, const QRect &area)> holds;
        const char *why;
    } cases[] = {
        {laLeft, true, [](const QRect &l, const QRect &a) { return l.right() < a.left(); }, "left of the area"},
        {laRight, true, [](const QRect &l, const QRect &a) { return l.left() > a.right(); }, "right of the area"},
        {laTop, true, [](const QRect &l, const QRect &a) { return l.bottom() < a.top(); }, "above the area"},
        {laBottom, true, [](const QRect &l, const QRect &a) { return l.top() > a.bottom(); }, "below the area"},
        {laRight, false, [](const QRect &l, const QRect &a) { return l.intersects(a); }, "over the area without ResizeChart"},
    };
    for (const auto &c : cases) {
        SampleChart f;
        f.add<TLineSeries>("Un", {1, 2});
        f.add<TLineSeries>("Deux", {2, 1});
        f.chart->Legend()->SetAlignment(c.alignment);
        f.chart->Legend()->SetResizeChart(c.resize);
        // The layout asks for a painter, so one is opened on a recording device of the same size
        // as the chart; what it records is not used.
        RecordingPaintDevice device(PageRecordHeader{96, 96, kSize, QRect(QPoint(), kSize), {}});
        QPainter painter(&device);
        const ChartLayout layout = ChartRenderer::LayOut(*f.chart, painter, kSize);
        // Needed before the position is judged: a default QRect has right() equal to -1 and would
        // count as being left of the area.
        EXPECT_FALSE(layout.Legend.isEmpty()) << c.why;
        EXPECT_TRUE(c.holds(layout.Legend, layout.Area)) << c.why;
        EXPECT_TRUE(QRect(QPoint(), kSize).contains(layout.Legend)) << c.why;
        EXPECT_LT(layout.Title.bottom(), layout.Area.top()) << c.why;
    }
}

// The items are asked for directly, without drawing. The values 10 and 30 add up to 40, so the
// percentages are 25 and 75; inversion turns the order round, which puts Sud first. The
// last-values style gives one item for the series, with its final value 30.
TEST(ChartRendererLayout, LegendTextsFollowTheStyleTheHandlerAndInversion)
{
    SampleChart f;
    // The format "0" drops the decimals, so the expected texts can be plain whole numbers.
    f.add<TBarSeries>("Ventes", {10, 30}, {"Nord", "Sud"})->SetValueFormat(QStringLiteral("0"));
    const struct {
        TLegendStyle style;
        TLegendTextStyle text;
        bool inverted;
        QStringList expected;
    } cases[] = {
        {lsAuto, ltsPlain, false, {"Nord", "Sud"}}, // one series: its values
        {lsSeries, ltsPlain, false, {"Ventes"}},
        {lsValues, ltsLeftValue, false, {"10 Nord", "30 Sud"}},
        {lsValues, ltsRightPercent, true, {"Sud 75 %", "Nord 25 %"}},
        {lsLastValues, ltsRightValue, false, {"Ventes 30"}},
    };
    for (const auto &c : cases) {
        // The same chart serves all rows, so each row sets all three properties; one left out
        // would keep its value from the row before.
        f.chart->Legend()->SetLegendStyle(c.style);
        f.chart->Legend()->SetTextStyle(c.text);
        f.chart->Legend()->SetInverted(c.inverted);
        QStringList texts;
        for (const ChartLegendItem &item : ChartLegendItems(*f.chart))
            texts << item.Text;
        EXPECT_EQ(texts, c.expected) << int(c.style) << " " << int(c.text);
    }
    // The last row leaves a style that makes one item for the series. Going back to values gives
    // one item a point, so the handler is asked for index 0 and index 1.
    f.chart->Legend()->SetLegendStyle(lsValues);
    f.chart->Legend()->SetInverted(false);
    // The text comes in by reference, and what the handler leaves in it is what the legend shows.
    f.chart->OnGetLegendText = [](TCustomChart *, TLegendStyle, int index, QString &text) {
        text = QStringLiteral("#%1").arg(index);
    };
    QStringList texts;
    for (const ChartLegendItem &item : ChartLegendItems(*f.chart))
        texts << item.Text;
    EXPECT_EQ(texts, QStringList({"#0", "#1"}));
}

// Building a text for each of 5000 points would be wasted work when only a few fit. The handler is
// called once for an item being made, so the indices it collects tell which items were built.
TEST(ChartRendererLayout, ALegendOfManyPointsMakesOnlyTheItemsThatCanShow)
{
    SampleChart f;
    auto *line = f.add<TLineSeries>("L", {});
    for (int i = 0; i < 5000; ++i)
        line->Add(i);
    QList<int> asked;
    f.chart->OnGetLegendText = [&](TCustomChart *, TLegendStyle, int index, QString &) { asked << index; };
    ChartRenderer::Record(*f.chart, kSize);
    ASSERT_FALSE(asked.isEmpty());
    // A loose bound: the target is 220 pixels high, so far fewer lines fit, yet building them all
    // would exceed it many times over.
    EXPECT_LT(asked.size(), 200);
    EXPECT_EQ(asked.first(), 0) << "the first points";
    // Emptied so that first() speaks of the second drawing.
    asked.clear();
    f.chart->Legend()->SetInverted(true);
    ChartRenderer::Record(*f.chart, kSize);
    ASSERT_FALSE(asked.isEmpty());
    // The limited set must be taken from the end of the points. Cutting off the first items and
    // then reversing them would start at a low index instead.
    EXPECT_EQ(asked.first(), 4999) << "inverted: the last points first";
}

// Every coordinate of a dump is a number: no "nan" nor "inf" slipped in.
bool dumpIsFinite(const QByteArray &dump)
{
    // Lower case makes one search enough for each word. Texts are part of the dump too, so a label
    // such as "info" would be taken for an infinite number.
    const QByteArray lower = dump.toLower();
    return !lower.contains("nan") && !lower.contains("inf");
}

// Each row must be recorded without throwing, give a dump of finite numbers and be playable. What
// the picture looks like is left open, since such charts have no single right drawing.
TEST(ChartRendererBadInput, DrawsWithoutFaultWhateverTheChartHolds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char *what;
        std::function<void(SampleChart &)> build;
        QSize size;
    } cases[] = {
        {"no series", [](SampleChart &) {}, kSize},
        {"points all NaN or infinite",
         [&](SampleChart &f) {
             // No finite value is left from which to work out a range, a bar's height or the sum
             // of a pie.
             f.add<TLineSeries>("L", {nan, inf, -inf});
             f.add<TBarSeries>("B", {nan, inf});
             f.add<TPieSeries>("P", {nan, inf});
         },
         kSize},
        {"a logarithmic axis over values at or below 0",
         [](SampleChart &f) {
             // None of the values has a logarithm, so the axis cannot take its limits from the
             // data.
             f.add<TLineSeries>("L", {-5, 0, -1});
             f.chart->LeftAxis()->SetLogarithmic(true);
         },
         kSize},
        {"a fixed minimum above the maximum",
         [](SampleChart &f) {
             f.add<TLineSeries>("L", {1, 2, 3});
             f.chart->LeftAxis()->SetAutomatic(false);
             f.chart->LeftAxis()->SetAutomaticMaximum(false);
             f.chart->LeftAxis()->SetAutomaticMinimum(false);
             // The automatic limits are switched off first, so that the fixed ones count.
             // SetMinMax would refuse 10 above -10, so the unchecked setter is the way to get such
             // an axis.
             f.chart->LeftAxis()->SetLimitsUnchecked(10, -10);
         },
         kSize},
        {"a 0 x 0 target", [](SampleChart &f) { f.add<TLineSeries>("L", {1, 2}); }, QSize(0, 0)},
        {"a tiny target", [](SampleChart &f) { f.add<TBarSeries>("B", {1, 2}); }, QSize(3, 2)},
        {"fonts of size 0",
         [](SampleChart &f) {
             // Text height goes into the room kept for the title, the legend and the labels, so
             // all of these become 0 together, with bar marks shown as well.
             f.add<TBarSeries>("B", {1, 2})->Marks()->SetVisible(true);
             f.chart->Title()->Font()->SetHeight(0);
             f.chart->Legend()->Font()->SetHeight(0);
             f.chart->LeftAxis()->LabelsFont()->SetHeight(0);
             f.chart->BottomAxis()->LabelsFont()->SetHeight(0);
         },
         kSize},
        {"a tiny fixed increment over a huge range",
         [](SampleChart &f) {
             // The range is 2e300, and dividing it by 1e-300 overflows to infinity, so the number
             // of steps cannot simply be computed. Stepping does not work either: adding 1e-300 to
             // -1e300 gives -1e300 again.
             f.add<TLineSeries>("L", {-1e300, 1e300});
             f.chart->LeftAxis()->SetIncrement(1e-300);
         },
         kSize},
        {"a date-time axis far beyond the calendar",
         [](SampleChart &f) {
             auto *s = f.add<TLineSeries>("L", {});
             s->XValues()->SetDateTime(true);
             // A trillion days is more than two billion years, to either side of the starting
             // date, so neither end can be turned into an ordinary calendar date.
             s->AddXY(-1e12, 1);
             s->AddXY(1e12, 2);
         },
         kSize},
    };
    for (const auto &c : cases) {
        SampleChart f;
        c.build(f);
        const std::shared_ptr<PageRecord> record = ChartRenderer::Record(*f.chart, c.size);
        EXPECT_TRUE(dumpIsFinite(PageRecordJson::dump(*record))) << c.what;
        // A QImage without width or height is null and cannot be painted on, so the 0 x 0 row is
        // played into a single pixel.
        QImage image(std::max(1, c.size.width()), std::max(1, c.size.height()), QImage::Format_RGB32);
        QPainter painter(&image);
        PagePlayer::play(*record, painter, 1, 1);
    }
}

// The fixed seed repeats the same sequence of numbers on each run, so a failing round can be found
// again by its number. All draws come from one generator: adding or removing a pick changes every
// chart after it.
TEST(ChartRendererBadInput, RandomChartsDrawWithoutFault)
{
    QRandomGenerator random(20241217);
    // Gives 0 to n - 1, so n must be above 0. Cast to an enumeration, pick(4) reaches its values 0
    // to 3.
    const auto pick = [&](int n) { return int(random.bounded(n)); };
    const double specials[] = {0, -1, 1e-12, 1e12, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(), -1e300};
    for (int round = 0; round < 150; ++round) {
        SampleChart f;
        const int seriesCount = pick(4);
        for (int s = 0; s < seriesCount; ++s) {
            TChartSeries *series = nullptr;
            switch (pick(7)) {
            case 0: series = f.add<TLineSeries>("L", {}); break;
            case 1: series = f.add<TPointSeries>("P", {}); break;
            case 2: series = f.add<TAreaSeries>("A", {}); break;
            case 3: series = f.add<TBarSeries>("B", {}); break;
            case 4: series = f.add<THorizBarSeries>("H", {}); break;
            case 5: series = f.add<TPieSeries>("C", {}); break;
            default: series = f.add<TFastLineSeries>("F", {}); break;
            }
            const int points = pick(30);
            for (int i = 0; i < points; ++i) {
                // One value in five is taken from the specials; the others lie from -50 up to 150,
                // so both sides of zero occur.
                const double y = pick(5) == 0 ? specials[pick(int(std::size(specials)))] : random.generateDouble() * 200 - 50;
                // A third of the X values are special too; the rest follow the index, which leaves
                // most points in rising order among the odd ones.
                series->AddXY(pick(3) == 0 ? specials[pick(int(std::size(specials)))] : i, y,
                              pick(2) ? QStringLiteral("p%1").arg(i) : QString());
            }
            series->Marks()->SetVisible(pick(2));
            series->Marks()->SetStyle(TSeriesMarksStyle(pick(9)));
            series->XValues()->SetDateTime(pick(4) == 0);
            // Bar settings are drawn only for series that have them.
            if (auto *bar = dynamic_cast<TCustomBarSeries *>(series))
                bar->SetMultiBar(TMultiBar(pick(4))), bar->SetBarStyle(TBarStyle(pick(7)));
        }
        TCustomChart &c = *f.chart;
        c.Legend()->SetAlignment(TLegendAlignment(pick(4)));
        c.Legend()->SetLegendStyle(TLegendStyle(pick(4)));
        c.Legend()->SetTextStyle(TLegendTextStyle(pick(6)));
        // From -20 to 129, so positions outside the usual range are tried as well; the colour
        // width likewise starts below 0.
        c.Legend()->SetTopPos(pick(150) - 20);
        c.Legend()->SetColorWidth(pick(120) - 10);
        c.LeftAxis()->SetLogarithmic(pick(4) == 0);
        c.LeftAxis()->SetInverted(pick(2));
        c.BottomAxis()->SetLabelsAngle(pick(4) * 90);
        c.BottomAxis()->SetIncrement(pick(3) == 0 ? random.generateDouble() * 10 : 0);
        // Never negative, since the chart refuses that with an exception. The page that follows
        // may lie beyond the last one.
        c.SetMaxPointsPerPage(pick(3) == 0 ? pick(12) : 0);
        c.SetPage(pick(6));
        c.SetScaleLastPage(pick(2));
        c.SetMarginLeft(pick(60));
        c.SetMarginTop(pick(60));
        c.Gradient()->SetVisible(pick(2));
        c.Gradient()->SetDirection(TGradientDirection(pick(7)));
        c.SetBevelOuter(TPanelBevel(pick(4)));
        c.SetBevelWidth(pick(10));
        c.SetView3D(pick(2));
        // Shifted by one to run from 1 to 100, while the zoom below goes from -50 to 549 and so
        // leaves the sensible range at both ends.
        c.SetChart3DPercent(1 + pick(100));
        c.View3DOptions()->SetZoom(pick(600) - 50);
        c.View3DOptions()->SetHorizOffset(pick(4000) - 2000);
        c.View3DOptions()->SetVertOffset(pick(4000) - 2000);
        c.LeftWall()->SetSize(pick(3) == 0 ? pick(500) : 0);
        c.BackWall()->SetSize(pick(3) == 0 ? pick(500) : 0);
        c.DepthAxis()->SetVisible(pick(2));
        // Either side can be 0, so empty targets turn up among the random sizes.
        const QSize size(pick(400), pick(300));
        const std::shared_ptr<PageRecord> record = ChartRenderer::Record(c, size);
        // ASSERT ends the test at the first bad round, and that round's number is the one to
        // replay.
        ASSERT_TRUE(dumpIsFinite(PageRecordJson::dump(*record))) << "round " << round;
    }
}

TEST(ChartRenderer, AChartWithA3DViewIsDrawnInDepthAndCannotBeTurnedFreely)
{
    EXPECT_FALSE(ChartRenderer::CanRotateFreely());
    SampleChart flat;
    flat.add<TBarSeries>("B", {1, 2});
    SampleChart deep;
    deep.add<TBarSeries>("B", {1, 2});
    deep.chart->SetView3D(true);
    // Both charts hold the same series and differ in the 3D switch alone, so unequal dumps show
    // that depth reaches the record.
    EXPECT_NE(PageRecordJson::dump(*ChartRenderer::Record(*flat.chart, kSize)),
              PageRecordJson::dump(*ChartRenderer::Record(*deep.chart, kSize)));
}

} // namespace
