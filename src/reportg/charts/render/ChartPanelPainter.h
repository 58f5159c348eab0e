#pragma once
// The chart's panel (colour, gradient, back image, bevels, border) and its
// title and foot.
#include <QRect>

class QPainter;
class TChartTitle;
class TCustomChart;

class ChartPanelPainter
{
public:
    ChartPanelPainter(const TCustomChart &chart, QPainter &painter) : m_chart(chart), m_painter(painter) {}

    // Fills panel and draws its bevels and border; answers what lies
    // inside them.
    QRect DrawPanel(const QRect &panel) const;
    // The back image into the area inside the axes (BackImageInside).
    void DrawBackImage(const QRect &rect) const;
    // The height a title takes at the top (foot: bottom) of space; 0 when
    // hidden or empty.
    int TitleHeight(const TChartTitle &title) const;
    // Draws title in the band band of the panel.
    void DrawTitle(const TChartTitle &title, const QRect &band) const;

private:
    void drawBevel(QRect &rect, int kind) const;

    const TCustomChart &m_chart;
    QPainter &m_painter;
};
