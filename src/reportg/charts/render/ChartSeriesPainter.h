#pragma once
// Draws the chart's series in the area inside the axes: lines, points,
// areas, bars both ways, fast lines and pies, each point's mark, only the
// points of the current page. Values that are not finite are left out.
// In 3D each series stands in its place in depth, back places first, and
// the marks are drawn last, in front of everything.
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class ChartAxisScale;
class QPainter;
class TChartSeries;
class TCustomBarSeries;
class TCustomChart;
class TCustomSeries;
class TFastLineSeries;
class TPieSeries;
struct ChartDepthSlots;
struct ChartView3D;

class ChartSeriesPainter
{
public:
    // scaleOf: the laid-out scale of each axis kind; marks that are not
    // clipped to the area stay inside panel.
    ChartSeriesPainter(const TCustomChart &chart, QPainter &painter, const QRect &panel, const QRect &area,
                       std::function<const ChartAxisScale &(int axisKind)> scaleOf);

    // Draws in depth from now on; both must outlive the painter.
    void Set3D(const ChartView3D &view, const ChartDepthSlots &depthSlots);
    void DrawAll() const;
    // The text of point index's mark in the series' marks style; total:
    // the sum of the series' values, which percents are of.
    static QString MarkText(const TChartSeries &series, int index, double total);

private:
    struct PendingMark {
        const TChartSeries *Series;
        int Index;
        QPointF At;
        double Total;
    };

    void drawAll3D() const;
    const ChartAxisScale &horizontal(const TChartSeries &series) const;
    const ChartAxisScale &vertical(const TChartSeries &series) const;
    // The line, in runs of finite points.
    std::vector<QPolygonF> lineRuns(const TCustomSeries &series) const;
    void drawLineFamily(const TCustomSeries &series) const;
    // Where an area stands on the vertical scale v.
    double areaFloor(const ChartAxisScale &v) const;
    // In 3D, on the plane z0 behind the front one; depth: that of the solid
    // pointers Draw3D asks for, 0 draws them flat.
    void drawPointers(const TCustomSeries &series, double z0, double depth) const;
    void drawMarks(const TCustomSeries &series) const;
    // Ribbon or solid between depths z0 and z1, pointers at z0.
    void drawLineFamily3D(const TCustomSeries &series, double z0, double z1) const;
    void drawFastLine(const TFastLineSeries &series) const;
    // In 3D, boxes between depths z0 and z1.
    void drawBars(const TCustomBarSeries &series, double z0 = 0, double z1 = 0) const;
    // In 3D, a disc as thick as the chart's depth.
    void drawPie(const TPieSeries &series) const;
    // In 3D the mark is kept, moved to the depth being drawn, and painted
    // after every series.
    void drawMark(const TChartSeries &series, int index, QPointF at, double total) const;
    void paintMark(const TChartSeries &series, int index, QPointF at, double total) const;
    // What point index of a stacked bar series stands on: the sum of the
    // bars before it; total: of all the chart's bars at that index.
    double stackBase(const TCustomBarSeries &series, int index, double &total) const;

    const TCustomChart &m_chart;
    QPainter &m_painter;
    QRect m_panel;
    QRect m_area;
    std::function<const ChartAxisScale &(int)> m_scaleOf;
    const ChartView3D *m_view = nullptr;
    const ChartDepthSlots *m_slots = nullptr;
    // In 3D: the depth of the series being drawn, and its marks kept to be
    // drawn last.
    mutable double m_markDepth = 0;
    mutable std::vector<PendingMark> m_pendingMarks;
    // The boxes of the marks painted so far: a mark that would cover one is
    // left out.
    mutable std::vector<QRectF> m_markBoxes;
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
