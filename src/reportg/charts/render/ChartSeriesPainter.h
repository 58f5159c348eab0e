#pragma once
// Draws the chart's series in the area inside the axes: lines, points,
// areas, bars both ways, fast lines and pies, each point's mark, only the
// points of the current page. Values that are not finite are left out.
#include <QRect>
#include <QString>

#include <functional>

class ChartAxisScale;
class QPainter;
class TChartSeries;
class TCustomBarSeries;
class TCustomChart;
class TCustomSeries;
class TFastLineSeries;
class TPieSeries;

class ChartSeriesPainter
{
public:
    // scaleOf: the laid-out scale of each axis kind; marks that are not
    // clipped to the area stay inside panel.
    ChartSeriesPainter(const TCustomChart &chart, QPainter &painter, const QRect &panel, const QRect &area,
                       std::function<const ChartAxisScale &(int axisKind)> scaleOf);

    void DrawAll() const;
    // The text of point index's mark in the series' marks style; total:
    // the sum of the series' values, which percents are of.
    static QString MarkText(const TChartSeries &series, int index, double total);

private:
    const ChartAxisScale &horizontal(const TChartSeries &series) const;
    const ChartAxisScale &vertical(const TChartSeries &series) const;
    void drawLineFamily(const TCustomSeries &series) const;
    void drawFastLine(const TFastLineSeries &series) const;
    void drawBars(const TCustomBarSeries &series) const;
    void drawPie(const TPieSeries &series) const;
    void drawMark(const TChartSeries &series, int index, QPointF at, double total) const;
    // What point index of a stacked bar series stands on: the sum of the
    // bars before it; total: of all the chart's bars at that index.
    double stackBase(const TCustomBarSeries &series, int index, double &total) const;

    const TCustomChart &m_chart;
    QPainter &m_painter;
    QRect m_panel;
    QRect m_area;
    std::function<const ChartAxisScale &(int)> m_scaleOf;
};

// The sum of the values (along X for horizontal bars) a series' percents
// are of.
double SeriesValueTotal(const TChartSeries &series);
// A value in a series' format; empty when it is not a number.
QString SeriesNumberText(const QString &format, double value);

// Fills path with brush; a hatched brush hatches in black over the colour,
// so that patterns show in black and white.
class QBrush;
class QPainterPath;
void FillChartShape(QPainter &painter, const QPainterPath &path, const QBrush &brush);
