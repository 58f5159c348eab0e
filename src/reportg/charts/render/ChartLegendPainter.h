#pragma once
// The chart's legend: what it lists (series or values, with their texts
// through the chart's OnGetLegendText), its size for a layout, and its
// drawing; and the symbol of a series or point in any rectangle (the
// series list boxes show it too).
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <climits>
#include <vector>

class QPainter;
class TChartSeries;
class TCustomChart;

struct ChartLegendItem
{
    const TChartSeries *Series = nullptr;
    // The point shown, -1 for the series as a whole.
    int ValueIndex = -1;
    QString Text;
};

// The items in the order shown (Inverted reverses them), at most
// maxCount of them. OnGetLegendText hears the point's index for a point,
// the series' index for a series.
std::vector<ChartLegendItem> ChartLegendItems(const TCustomChart &chart, int maxCount = INT_MAX);

// The symbol of series (valueIndex -1) or of one of its points in rect.
void DrawChartLegendSymbol(QPainter &painter, const TChartSeries &series, int valueIndex, const QRect &rect);

class ChartLegendPainter
{
public:
    // Only the items that can show in a chart of chartSize are made: a
    // series of many points lists the first ones.
    ChartLegendPainter(const TCustomChart &chart, QPainter &painter, const QSize &chartSize);

    bool IsEmpty() const { return m_items.empty(); }
    // The legend's box inside space (what the panel leaves inside its
    // margins, after title and foot); TopPos is a share of its height.
    // An empty rectangle for no legend.
    QRect Place(const QRect &space) const;
    void Draw(const QRect &box) const;

private:
    int symbolWidth() const;

    const TCustomChart &m_chart;
    QPainter &m_painter;
    std::vector<ChartLegendItem> m_items;
    int m_rowHeight = 4;
    int m_textWidth = 0;
};
