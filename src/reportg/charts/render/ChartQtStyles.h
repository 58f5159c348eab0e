#pragma once
// The chart's pens, brushes, fonts and colours as Qt's, at the design
// resolution the chart is laid out in.
#include "platform/rtl/Color.h"

#include <QBrush>
#include <QFont>
#include <QPen>

class TBrush;
class TChartPen;
class TChartSeries;
class TFont;
class TPen;

// fallback for system colours and clTeeColor, which have no value here.
QColor ChartColor(TColor color, const QColor &fallback);
// Qt::NoPen for a hidden chart pen.
QPen ChartPen(const TChartPen &pen);
QPen ChartPen(const TPen &pen, TColor colorOverride = clDefault);
// colorOverride stands in for a brush colour of clTeeColor.
QBrush ChartBrush(const TBrush &brush, TColor colorOverride = clDefault);
QFont ChartFont(const TFont &font);
QColor ChartFontColor(const TFont &font);
// The colour a series draws with: its own, else the palette's by its place
// in the chart.
QColor SeriesDrawColor(const TChartSeries &series);
// Point index's colour: its own, else (each point coloured, or a pie) the
// palette's by index, else the series'.
QColor PointDrawColor(const TChartSeries &series, int index);
// The default colours, in order, for series and for points.
QColor ChartPaletteColor(int index);
