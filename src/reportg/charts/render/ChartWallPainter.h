#pragma once
// The back, left and bottom walls of a 3D chart: each wall's face in its
// colour and brush, its thickness (Size) as a solid in front of it, its
// frame in its pen; a transparent wall shows its frame only.
class QPainter;
class TCustomChart;
struct ChartView3D;

class ChartWallPainter
{
public:
    ChartWallPainter(const TCustomChart &chart, QPainter &painter) : m_chart(chart), m_painter(painter) {}

    // Nothing without View3DWalls.
    void Draw(const ChartView3D &view) const;

private:
    const TCustomChart &m_chart;
    QPainter &m_painter;
};
