/*
 * Draws the icon of a series type by building a temporary chart, adding one series of that class
 * with sample points, hiding the surroundings and rendering the result into a transparent pixmap.
 */
#include "RGSeriesTypeIcon.h"

#include "reportg/charts/model/ChartSeriesTools.h"
#include "reportg/charts/model/EChartException.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TSeriesMarks.h"
#include "reportg/charts/render/ChartRenderer.h"

#include <QPainter>

#include <memory>

QPixmap rgSeriesTypeIcon(const TClass *seriesClass)
{
    // The chart owns its series and frees them with it.
    auto chart = std::make_unique<TCustomChart>(nullptr);
    TChartSeries *series = nullptr;
    try {
        series = CreateNewSeries(chart.get(), chart.get(), seriesClass);
    } catch (const EChartException &) {
        // A class the series factory refuses with EChartException gives a null pixmap; other
        // exceptions reach the caller.
        return QPixmap();
    }
    series->FillSampleValues(4);
    // Marks, legend, title, axes, frame and margins would all take room from the series in so
    // small a picture.
    series->Marks()->SetVisible(false);
    chart->SetView3D(false);
    chart->Legend()->SetVisible(false);
    chart->Title()->SetVisible(false);
    chart->SetAxisVisible(false);
    chart->Frame()->SetVisible(false);
    chart->SetMarginTop(0);
    chart->SetMarginLeft(0);
    chart->SetMarginBottom(0);
    chart->SetMarginRight(0);
    QPixmap icon(rgSeriesTypeIconSize, rgSeriesTypeIconSize);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    ChartRenderer::Draw(*chart, painter, icon.size());
    return icon;
}
