// Charts on the page: a chart cut by the page bottom goes on whole at the
// top of the next page, one below the area waits for it whole, and the
// series copies made to feed it never outlive the drawing, also when the
// host fails.
#include "support/LayoutFixture.h"

#include "platform/component/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/charts/model/TChartStrings.h"
#include "reportg/charts/model/TChartTitle.h"
#include "reportg/charts/report/RGReportSeriesClasses.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/charts/report/TRGChartControl.h"
#include "reportg/charts/report/TRGLineSeries.h"
#include "reportg/charts/report/TRGSeriesValue.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using layouttest::LayoutFixture;

namespace {

// A chart titled "Ventes" at top of the body, height high, whose line
// series shows MONTANT of VENTES.
TRGChart *addSalesChart(LayoutFixture &f, TRGStructure *body, int top, int height)
{
    // Each test builds its chart through here, the last one once per case, so these registrations
    // are repeated within one process and have to stand that.
    RegisterReportModelClasses();
    RegisterReportSeriesClasses();
    RegisterClasses({TRGChart::StaticClass(), TRGChartControl::StaticClass()});
    auto *chart = new TRGChart(&f.builder.form());
    chart->SetName(QStringLiteral("Graphe"));
    chart->SetParent(body);
    chart->SetBounds(20, top, 400, height);
    chart->RGChartControl()->Title()->Text()->SetLines({QStringLiteral("Ventes")});
    auto *series = new TRGLineSeries(&f.builder.form());
    series->SetName(QStringLiteral("Serie"));
    series->SetParentChart(chart->RGChartControl());
    series->RGYValues()->SetValueType(rgvtIteratField);
    series->RGYValues()->SetIIName(QStringLiteral("VENTES"));
    series->RGYValues()->SetIFName(QStringLiteral("MONTANT"));
    series->RGYValues()->SetIFDataType(rgdtNumeric);
    f.host->setRows(QStringLiteral("VENTES"), LayoutFixture::rows(QStringLiteral("MONTANT"), 4));
    return chart;
}

// What page n shows of the chart: whether its title is there, and the
// heights (printer pixels) of the top-level records or rectangles (the
// chart's panel, nested or played) and of the clips drawn.
struct ChartOnPage
{
    bool titled = false;
    QList<int> panelHeights;
    QList<int> clipHeights;
};

ChartOnPage chartOnPage(const LayoutFixture &f, int page)
{
    // Pages count from 1 in the tests and from 0 in Items. The checks read what was recorded for
    // the page, so the generation has to have run before.
    const QByteArray dump = PageRecordJson::dump(f.print->GetPageInfos()->Items(page - 1)->GetMetafile());
    ChartOnPage result;
    // The quotes are part of the search: a complete JSON string Ventes counts, a longer text
    // containing it does not. It is found at any depth, unlike the heights below.
    result.titled = dump.contains("\"Ventes\"");
    const QJsonArray primitives = QJsonDocument::fromJson(dump).object().value(QStringLiteral("primitives")).toArray();
    // Only the outer list is walked, so a rectangle inside a nested record adds no height of its
    // own.
    for (const QJsonValue &value : primitives) {
        const QJsonObject primitive = value.toObject();
        const QString kind = primitive.value(QStringLiteral("kind")).toString();
        // The fourth number of rect is taken as the height. Without a rect Qt gives an undefined
        // value, which ends up as 0 and matches none of the heights the tests expect.
        const int height = qRound(primitive.value(QStringLiteral("rect")).toArray().at(3).toDouble());
        if (kind == QStringLiteral("record") || kind == QStringLiteral("rect"))
            result.panelHeights << height;
        else if (kind == QStringLiteral("clip"))
            result.clipHeights << height;
    }
    return result;
}

bool holdsNear(const QList<int> &heights, int expected)
{
    // Two pixels either way leave room for rounding to device units. An empty list gives false.
    return std::any_of(heights.begin(), heights.end(), [expected](int h) { return std::abs(h - expected) <= 2; });
}

} // namespace

// The chart runs from room - 100 to room + 200, so 100 of its 300 fit above the page bottom. Page
// 2 starts it over from its top instead of going on with the remaining 200.
TEST(LayoutCharts, AChartTallerThanTheRoomIsDrawnCutThenWholeAtTheTopOfTheNextPage)
{
    LayoutFixture f;
    const int room = f.pageRoom();
    TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), room + 300);
    addSalesChart(f, body, room - 100, 300);
    ASSERT_EQ(f.generate(), 2);

    const ChartOnPage first = chartOnPage(f, 1);
    EXPECT_TRUE(first.titled);
    // Two heights tell a cut chart from a shrunk one: the clip is only as high as the 100 left,
    // while the panel keeps its 300.
    EXPECT_TRUE(holdsNear(first.clipHeights, f.yToDevice(100))) << "cut by the page bottom";
    EXPECT_TRUE(holdsNear(first.panelHeights, f.yToDevice(300))) << "drawn at its whole height";
    const ChartOnPage second = chartOnPage(f, 2);
    EXPECT_TRUE(second.titled);
    EXPECT_TRUE(holdsNear(second.panelHeights, f.yToDevice(300))) << "whole";
    EXPECT_FALSE(holdsNear(second.clipHeights, f.yToDevice(100)));
}

// The chart starts 50 under the end of the first page's area and ends at room + 250, within the
// body. Nothing of it fits on page 1, so not even its title may show there.
TEST(LayoutCharts, AChartBelowTheAreaWaitsWholeForTheNextPage)
{
    LayoutFixture f;
    const int room = f.pageRoom();
    TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), room + 300);
    addSalesChart(f, body, room + 50, 200);
    ASSERT_EQ(f.generate(), 2);
    EXPECT_FALSE(chartOnPage(f, 1).titled);
    const ChartOnPage second = chartOnPage(f, 2);
    EXPECT_TRUE(second.titled);
    EXPECT_TRUE(holdsNear(second.panelHeights, f.yToDevice(200)));
}

TEST(LayoutCharts, TheCopiesOfAnIterativeSeriesGoAfterTheDrawingAndWhenTheFeedingFails)
{
    struct CopiesCase
    {
        const char *name;
        QString failure;
    };
    const QList<CopiesCase> cases = {
        {"drawn", QString()},
        {"the host fails while the first copy is fed", QStringLiteral("NeedIteration VENTES 3")},
    };
    for (const CopiesCase &c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture f;
        TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 400);
        TRGChart *chart = addSalesChart(f, body, 10, 300);
        auto *series = dynamic_cast<TRGLineSeries *>(chart->RGChartControl()->Series(0));
        series->SetIterativeSerie(true);
        series->SetISName(QStringLiteral("CLIENTS"));
        f.host->setRows(QStringLiteral("CLIENTS"), LayoutFixture::rows(QStringLiteral("NOM"), 3));
        // Goes after addSalesChart, which gives VENTES four rows itself.
        f.host->setRows(QStringLiteral("VENTES"), LayoutFixture::rows(QStringLiteral("MONTANT"), 2));
        int asked = 0;
        if (!c.failure.isEmpty())
            f.host->setFailure(c.failure);
        if (c.failure.isEmpty()) {
            EXPECT_EQ(f.generate(), 1);
            // CLIENTS has three rows: three asks get a row and the fourth finds the end, so four
            // asks stand for three copies.
            asked = int(f.host->calls.filter(QStringLiteral("NeedIteration CLIENTS")).size());
            EXPECT_EQ(asked, 4) << "three copies made";
        } else {
            // EXPECT_THROW lets the test go on, so the checks after it cover the failed run as
            // well as the drawn one.
            EXPECT_THROW(f.generate(), Exception);
        }
        // One series left, the same object as before and still active: neither the drawing nor the
        // exception leaves a copy behind or the source series switched off.
        EXPECT_EQ(chart->RGChartControl()->SeriesCount(), 1);
        EXPECT_EQ(chart->RGChartControl()->Series(0), series);
        EXPECT_TRUE(series->Active());
    }
}
