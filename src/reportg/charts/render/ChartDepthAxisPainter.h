#pragma once
// The depth axis of a 3D chart: a line from the front plane's bottom right
// corner to the back one's, a tick and the series' title at the middle of
// each place in depth, labels that would overlap left out.
class QPainter;
class TCustomChart;
struct ChartDepthSlots;
struct ChartView3D;

class ChartDepthAxisPainter
{
public:
    ChartDepthAxisPainter(const TCustomChart &chart, const ChartDepthSlots &depthSlots, QPainter &painter);

    // Visible, in a 3D chart with axes.
    bool Shown() const { return m_shown; }
    // Pixels its ticks and labels take right of the back plane.
    int Room() const;
    void Draw(const ChartView3D &view) const;

private:
    const TCustomChart &m_chart;
    const ChartDepthSlots &m_slots;
    QPainter &m_painter;
    bool m_shown;
};
