#pragma once
// A chart series as an item of the editors' lists and combo boxes: its
// text, its legend picture, and the data the item carries.
#include <QPixmap>
#include <QString>
#include <QVariant>

class TChartSeries;

// The series' title, or its component name when the title is empty.
QString rgSeriesItemText(const TChartSeries *series);
// The series' legend symbol, 24 by 16 pixels.
QPixmap rgSeriesLegendPicture(const TChartSeries &series);
// Items carry their series as the component it is, so that a series being
// freed (a component only by then) is still found.
QVariant rgSeriesItemData(TChartSeries *series);
TChartSeries *rgItemDataSeries(const QVariant &data);
