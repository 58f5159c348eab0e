/*
 * Works out what the legend lists, lays it out and paints it. The ChartLegendPainter constructor
 * fetches the items and measures row height and widest text; Place turns those into a box, and
 * Draw fills the box it is given, so the calls run in that order. Place and Draw compute the item
 * width by the same formula, which keeps their columns in step; a change to one must be made to
 * the other.
 */
#include "ChartLegendPainter.h"

#include "ChartAxisRange.h"
#include "ChartQtStyles.h"
#include "ChartSeriesPainter.h"
#include "reportg/charts/model/TChartLegend.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TCustomBarSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TCustomSeries.h"
#include "reportg/charts/model/TFastLineSeries.h"
#include "reportg/charts/model/TPieSeries.h"
#include "platform/print/QtPenBrushStyles.h"
#include "platform/rtl/SysUtils.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPad = 4;

const TChartSeries *firstShownSeries(const TCustomChart &chart)
{
    for (const TChartSeries *series : chart.SeriesList())
        if (series->Active() && series->ShowInLegend())
            return series;
    return nullptr;
}

// The automatic style becomes lsValues when exactly one series is shown or when the first shown
// one is a pie; otherwise, also with no shown series, it becomes lsSeries.
TLegendStyle resolvedStyle(const TCustomChart &chart)
{
    const TLegendStyle style = chart.Legend()->LegendStyle();
    if (style != lsAuto)
        return style;
    int shown = 0;
    for (const TChartSeries *series : chart.SeriesList())
        shown += series->Active() && series->ShowInLegend() ? 1 : 0;
    const TChartSeries *first = firstShownSeries(chart);
    return shown == 1 || (first && first->AsPie()) ? lsValues : lsSeries;
}

QString seriesTitle(const TChartSeries &series)
{
    return series.Title().isEmpty() ? series.Name() : series.Title();
}

// A point's text in the legend's text style; total: SeriesValueTotal.
QString valueText(const TChartSeries &series, int index, TLegendTextStyle style, const QString &label, double total)
{
    const double y = series.YMandatory() ? series.YValue(index) : series.XValue(index);
    const QString value = SeriesNumberText(series.ValueFormat(), y);
    // Without a total there is no share to compute, so the percent stays empty and join returns
    // the label alone, with no stray space. A value of 25 in a total of 200 gives 12.5.
    const QString percent = total != 0 ? SeriesNumberText(series.PercentFormat(), y * 100 / total) : QString();
    const auto join = [](const QString &a, const QString &b) {
        return a.isEmpty() ? b : b.isEmpty() ? a : a + QLatin1Char(' ') + b;
    };
    switch (style) {
    case ltsPlain: return label;
    case ltsLeftValue: return join(value, label);
    case ltsRightValue: return join(label, value);
    case ltsLeftPercent: return join(percent, label);
    case ltsRightPercent: return join(label, percent);
    case ltsXValue: return SeriesNumberText(series.ValueFormat(), series.XValue(index));
    }
    return label;
}

} // namespace

std::vector<ChartLegendItem> ChartLegendItems(const TCustomChart &chart, int maxCount)
{
    std::vector<ChartLegendItem> items;
    const TChartLegend &legend = *chart.Legend();
    const bool inverted = legend.Inverted();
    const TLegendStyle style = resolvedStyle(chart);
    if (maxCount <= 0)
        return items;
    if (style == lsValues) {
        if (const TChartSeries *series = firstShownSeries(chart)) {
            const ChartPageSpan span = ChartPagePoints(chart, series->Count());
            const int count = std::min(span.Last - span.First + 1, maxCount);
            const double total = SeriesValueTotal(*series);
            for (int k = 0; k < count; ++k) {
                // Inverted counts down from the end of the page, so the cap keeps the last points:
                // with points 0 to 9 and a maxCount of 4 it lists 9, 8, 7, 6.
                const int i = inverted ? span.Last - k : span.First + k;
                items.push_back({series, i, valueText(*series, i, legend.TextStyle(), series->XLabel(i), total)});
            }
        }
    } else {
        for (const TChartSeries *series : chart.SeriesList()) {
            if (!series->ShowInLegend() || (style == lsLastValues && !series->Active()))
                continue;
            // ValueIndex stays -1 although the text is that of the last point, so the symbol takes
            // the series colour. A series without points falls back to its title.
            if (style == lsLastValues && series->Count() > 0)
                items.push_back({series, -1, valueText(*series, series->Count() - 1, legend.TextStyle(),
                                                       seriesTitle(*series), SeriesValueTotal(*series))});
            else
                items.push_back({series, -1, seriesTitle(*series)});
        }
        // Reversing comes before cutting, so an inverted legend that is too long keeps the series
        // from the end of the list.
        if (inverted)
            std::reverse(items.begin(), items.end());
        if (int(items.size()) > maxCount)
            items.resize(size_t(maxCount));
    }
    // The handler runs after the cut, so it hears just the items that are kept, and it gets the
    // resolved style rather than lsAuto.
    if (chart.OnGetLegendText) {
        auto *sender = const_cast<TCustomChart *>(&chart);
        // The index of the point, or of the series in the chart's list.
        for (ChartLegendItem &item : items)
            chart.OnGetLegendText(sender, style,
                                  item.ValueIndex >= 0 ? item.ValueIndex : chart.SeriesIndexOf(item.Series),
                                  item.Text);
    }
    return items;
}

void DrawChartLegendSymbol(QPainter &painter, const TChartSeries &series, int valueIndex, const QRect &rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    painter.save();
    const QColor color = valueIndex >= 0 && valueIndex < series.Count() ? PointDrawColor(series, valueIndex)
                                                                        : SeriesDrawColor(series);
    const QPointF mid = QRectF(rect).center();
    // A line family series that fills its area skips this branch and is drawn as a filled box
    // further down.
    if (const auto *line = series.AsLineFamily(); line && !line->DrawArea()) {
        QPen pen = ChartPen(*line->LinePen());
        pen.setColor(color);
        if (line->LinePen()->Visible()) {
            painter.setPen(pen);
            painter.drawLine(QPointF(rect.left(), mid.y()), QPointF(rect.right() + 1, mid.y()));
        }
        if (line->Pointer()->Visible()) {
            painter.setPen(ChartPen(*line->Pointer()->Pen()));
            painter.setBrush(color);
            // Half the side of the pointer's square: a 30 by 12 rectangle gives 4, so a square of
            // 8 pixels.
            const double r = std::min(rect.height(), rect.width()) / 3.0;
            painter.drawRect(QRectF(mid.x() - r, mid.y() - r, 2 * r, 2 * r));
        }
    } else if (const auto *fast = series.AsFastLine()) {
        QPen pen = ChartPen(*fast->LinePen());
        pen.setColor(color);
        painter.setPen(pen);
        painter.drawLine(QPointF(rect.left(), mid.y()), QPointF(rect.right() + 1, mid.y()));
    } else {
        QBrush brush(color);
        QPen pen(Qt::black);
        if (const auto *bar = series.AsBars()) {
            brush.setStyle(QtBrushStyle(bar->BarBrush()->Style()));
            pen = ChartPen(*bar->BarPen());
        } else if (const auto *pie = series.AsPie()) {
            // The index picks one of Qt's six hatch patterns from HorPattern on, wrapping round:
            // point 7 gives 7 % 6 = 1, VerPattern. The series as a whole, index -1, takes the
            // first.
            if (pie->UsePatterns())
                brush.setStyle(Qt::BrushStyle(Qt::HorPattern + std::max(0, valueIndex) % 6));
            pen = ChartPen(*pie->PiePen());
        } else if (const auto *area = series.AsLineFamily()) {
            brush.setStyle(QtBrushStyle(area->AreaBrush()));
        }
        painter.setPen(pen);
        painter.setBrush(brush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

ChartLegendPainter::ChartLegendPainter(const TCustomChart &chart, QPainter &painter, const QSize &chartSize)
    : m_chart(chart), m_painter(painter)
{
    // A hidden legend leaves m_items empty, and Place and Draw then return early.
    if (!chart.Legend()->Visible())
        return;
    const QFontMetrics metrics(ChartFont(*chart.Legend()->Font()), painter.device());
    m_rowHeight = std::max(4, metrics.height());
    // Rows that fit in the height, times (across) items of the smallest
    // width that fit in a row.
    const qint64 rows = std::max(0, chartSize.height()) / m_rowHeight + 1;
    // 18 pixels is the least an item can take: a symbol of 6 and three pads of 4. A chart of 400
    // by 300 with rows of 15 gives 21 rows of 23, so at most 483 items. The product is taken in 64
    // bits and cut to INT_MAX before it becomes an int.
    const qint64 perRow = chart.Legend()->isVertical() ? 1 : std::max(0, chartSize.width()) / (6 + 3 * kPad) + 1;
    m_items = ChartLegendItems(chart, int(std::min<qint64>(rows * perRow, INT_MAX)));
    for (const ChartLegendItem &item : m_items)
        m_textWidth = std::max(m_textWidth, metrics.horizontalAdvance(item.Text));
}

int ChartLegendPainter::symbolWidth() const
{
    // ColorWidth is the symbol's share of the legend's width, in percent.
    const int percent = std::clamp(m_chart.Legend()->ColorWidth(), 1, 90);
    // Solves symbol / (symbol + rest) = percent / 100 for symbol. With a rest of 100 and 20
    // percent that is 100 * 20 / 80 = 25, a fifth of 125. The clamp keeps the divisor at 10 or
    // more.
    return std::max(6, (m_textWidth + 3 * kPad) * percent / (100 - percent));
}

QRect ChartLegendPainter::Place(const QRect &space) const
{
    if (m_items.empty() || space.width() <= 0 || space.height() <= 0)
        return QRect();
    const TChartLegend &legend = *m_chart.Legend();
    const int row = m_rowHeight;
    const int itemWidth = symbolWidth() + m_textWidth + 3 * kPad;
    const int count = int(m_items.size());
    if (legend.isVertical()) {
        // As wide as its texts need, as long as the plot keeps a quarter of
        // the width.
        const int width = std::min(itemWidth, std::max(0, space.width() - space.width() / 4 - legend.HorizMargin()));
        const int height = std::min(count * row + 2 * kPad, space.height());
        int top = space.top() + space.height() * std::clamp(legend.TopPos(), 0, 100) / 100;
        // Pushes the box up when it would pass the bottom: in a space of 300 from 0, a box of 120
        // at 80 percent moves from 240 to 180.
        top = std::max(space.top(), std::min(top, space.bottom() + 1 - height));
        const int left = legend.Alignment() == laLeft ? space.left() + legend.HorizMargin()
                                                      : space.right() + 1 - legend.HorizMargin() - width;
        return QRect(left, top, width, height);
    }
    const int perRow = std::clamp(space.width() / std::max(1, itemWidth), 1, count);
    // Rounds up: 7 items at 3 per row take 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    const int width = std::min(perRow * itemWidth + kPad, space.width());
    // Half the space at most, so that the plot keeps the rest; Draw cuts or skips the rows beyond
    // it.
    const int height = std::min(rows * row + 2 * kPad, space.height() / 2);
    const int left = space.left() + (space.width() - width) / 2;
    const int top = legend.Alignment() == laTop ? space.top() + legend.VertMargin()
                                                : space.bottom() + 1 - legend.VertMargin() - height;
    return QRect(left, top, width, height);
}

void ChartLegendPainter::Draw(const QRect &box) const
{
    if (m_items.empty() || box.isEmpty())
        return;
    const TChartLegend &legend = *m_chart.Legend();
    m_painter.save();
    if (legend.ShadowSize() > 0)
        m_painter.fillRect(box.translated(legend.ShadowSize(), legend.ShadowSize()),
                           ChartColor(legend.ShadowColor(), Qt::black));
    m_painter.setPen(ChartPen(*legend.Frame()));
    m_painter.setBrush(ChartColor(legend.Color(), Qt::white));
    m_painter.drawRect(box.adjusted(0, 0, -1, -1));
    // The clip is set after shadow and frame, since the shadow reaches outside the box; from here
    // on it cuts texts wider than the box.
    m_painter.setClipRect(box);
    m_painter.setFont(ChartFont(*legend.Font()));
    const int row = m_rowHeight;
    const int symbol = symbolWidth();
    const int itemWidth = symbol + m_textWidth + 3 * kPad;
    // For a box from Place this gives the count used there: the box is at most one pad wider than
    // its columns, and a pad is narrower than an item.
    const int perRow = legend.isVertical() ? 1 : std::clamp(box.width() / std::max(1, itemWidth), 1, int(m_items.size()));
    const QPen divider = ChartPen(*legend.DividingLines());
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int r = int(i) / perRow;
        const int c = int(i) % perRow;
        const int x = box.left() + kPad + c * itemWidth;
        const int y = box.top() + kPad + r * row;
        if (y >= box.bottom())
            break;
        const ChartLegendItem &item = m_items[i];
        DrawChartLegendSymbol(m_painter, *item.Series, item.ValueIndex,
                              QRect(x, y + row / 4, symbol, std::max(2, row / 2)));
        m_painter.setPen(ChartFontColor(*legend.Font()));
        m_painter.drawText(QRect(x + symbol + kPad, y, itemWidth - symbol - 2 * kPad, row),
                           Qt::AlignLeft | Qt::AlignVCenter, item.Text);
        // One line per row, drawn at its first item and not above the first row. The pen set here
        // is replaced before the next text.
        if (divider.style() != Qt::NoPen && r > 0 && c == 0) {
            m_painter.setPen(divider);
            m_painter.drawLine(box.left(), y, box.right(), y);
        }
    }
    m_painter.restore();
}
