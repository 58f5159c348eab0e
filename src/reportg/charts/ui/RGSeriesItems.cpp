/*
 * Converts a chart series into what a list item shows and carries, and back from the carried data
 * to the series.
 */
#include "RGSeriesItems.h"

#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/render/ChartLegendPainter.h"

#include <QPainter>

QString rgSeriesItemText(const TChartSeries *series)
{
    return series->Title().isEmpty() ? series->Name() : series->Title();
}

QPixmap rgSeriesLegendPicture(const TChartSeries &series)
{
    QPixmap picture(24, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The 2-pixel inset leaves 20 by 12 pixels for the symbol.
    DrawChartLegendSymbol(painter, series, -1, picture.rect().adjusted(2, 2, -2, -2));
    return picture;
}

QVariant rgSeriesItemData(TChartSeries *series)
{
    return QVariant::fromValue<void *>(static_cast<TComponent *>(series));
}

TChartSeries *rgItemDataSeries(const QVariant &data)
{
    // A void pointer must be cast back to the exact type it was stored as, hence the step through
    // TComponent; going straight to TChartSeries could give a wrong address.
    return static_cast<TChartSeries *>(static_cast<TComponent *>(data.value<void *>()));
}
