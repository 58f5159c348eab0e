#pragma once
// One side axis of the chart as drawn: the room its labels, ticks and
// title take beside the area inside the axes, then its line, grid, ticks,
// labels (values, or the master series' point labels) and title.
#include "ChartAxisScale.h"
#include "reportg/charts/model/ChartTypes.h"

#include <QRect>

class QPainter;
class TChartAxis;
class TCustomChart;
struct ChartView3D;

class ChartAxisPainter
{
public:
    ChartAxisPainter(const TCustomChart &chart, const TChartAxis &axis, QPainter &painter);

    // False for a hidden axis, the depth axis, or a top or right axis no
    // series uses.
    bool Shown() const { return m_shown; }
    ChartAxisScale &Scale() { return m_scale; }
    const ChartAxisScale &Scale() const { return m_scale; }
    // Pixels taken outside the area: ticks, labels and title.
    int Room() const;
    // Maps the scale onto area's side and finds the labels that fit. Point
    // labels of a level horizontal axis that do not all fit side by side
    // are turned a quarter, and stay so for the later placings.
    void Place(const QRect &area);
    void DrawGrid(const QRect &area) const;
    // In 3D: across the back plane and along the left or bottom wall.
    void DrawGrid3D(const ChartView3D &view) const;
    void Draw(const QRect &area) const;

private:
    const std::vector<ChartAxisLabel> &labels() const { return m_labels; }
    std::vector<ChartAxisLabel> findLabels() const;
    double labelExtentAlong(const QString &text) const;
    int labelDepth() const;
    // Quarter turns the labels are drawn with.
    int labelTurns() const;
    // Every point label of the master series fits level beside the next.
    bool pointLabelsFitLevel() const;
    int titleDepth() const;

    const TCustomChart &m_chart;
    const TChartAxis &m_axis;
    QPainter &m_painter;
    ChartAxisScale m_scale;
    TAxisLabelStyle m_labelStyle;
    bool m_shown = false;
    bool m_labelsTurned = false;
    // Those of the last placing.
    std::vector<ChartAxisLabel> m_labels;
};
