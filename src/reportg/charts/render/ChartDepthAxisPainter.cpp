/*
 * Draws the depth axis of a 3D chart and measures the room it needs at the right. The constructor
 * decides once whether the axis shows; without that, Room gives 0 and Draw paints nothing. Both
 * take tick length, label font and slot titles from the same places, so the width reserved by Room
 * fits what Draw paints.
 */
#include "ChartDepthAxisPainter.h"

#include "ChartDepthSlots.h"
#include "ChartQtStyles.h"
#include "ChartView3D.h"
#include "reportg/charts/model/TChartAxis.h"
#include "reportg/charts/model/TCustomChart.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kDepthLabelGap = 2;

} // namespace

ChartDepthAxisPainter::ChartDepthAxisPainter(const TCustomChart &chart, const ChartDepthSlots &depthSlots, QPainter &painter)
    : m_chart(chart), m_slots(depthSlots), m_painter(painter),
      m_shown(chart.View3D() && chart.AxisVisible() && chart.DepthAxis()->Visible())
{
}

int ChartDepthAxisPainter::Room() const
{
    if (!m_shown)
        return 0;
    const TChartAxis &axis = *m_chart.DepthAxis();
    const int tick = axis.Ticks()->Visible() ? std::max(0, axis.TickLength()) : 0;
    int width = 0;
    if (axis.Labels()) {
        const QFontMetrics metrics(ChartFont(*axis.LabelsFont()), m_painter.device());
        for (const QString &title : m_slots.Titles)
            width = std::max(width, metrics.horizontalAdvance(title));
    }
    // With a tick of 4 and a widest title of 50 this gives 4 + 52 + 2 = 58 pixels; without titles
    // the gap between tick and label drops out.
    return tick + (width > 0 ? width + kDepthLabelGap : 0) + kDepthLabelGap;
}

void ChartDepthAxisPainter::Draw(const ChartView3D &view) const
{
    if (!m_shown || !view.On)
        return;
    const TChartAxis &axis = *m_chart.DepthAxis();
    const QPointF corner(view.Front.right() + 1, view.Front.bottom() + 1);
    m_painter.save();
    const QPen axisPen = ChartPen(*axis.Axis());
    if (axisPen.style() != Qt::NoPen) {
        m_painter.setPen(axisPen);
        m_painter.drawLine(corner, view.At(corner, view.Depth));
    }
    const int tick = axis.Ticks()->Visible() ? std::max(0, axis.TickLength()) : 0;
    const QPen tickPen = ChartPen(*axis.Ticks());
    const QFont font = ChartFont(*axis.LabelsFont());
    const QFontMetrics metrics(font, m_painter.device());
    m_painter.setFont(font);
    // Count is at least 1, so the division holds. A depth of 60 in 3 places gives a step of 20 and
    // middles at 10, 30 and 50.
    const double step = double(view.Depth) / m_slots.Count;
    // Labels run upwards; one too close to the last drawn is left out.
    double lastY = 0;
    bool any = false;
    for (size_t k = 0; k < m_slots.Titles.size(); ++k) {
        const QPointF at = view.At(corner, (double(k) + 0.5) * step);
        if (tick > 0 && tickPen.style() != Qt::NoPen) {
            m_painter.setPen(tickPen);
            m_painter.drawLine(at, at + QPointF(tick, 0));
        }
        // The tick above is drawn even when its label is skipped. Until a first label is drawn,
        // any keeps lastY from being compared.
        if (!axis.Labels() || (any && lastY - at.y() < metrics.height()))
            continue;
        m_painter.setPen(ChartFontColor(*axis.LabelsFont()));
        m_painter.drawText(QRectF(at.x() + tick + kDepthLabelGap, at.y() - metrics.height() / 2.0,
                                  metrics.horizontalAdvance(m_slots.Titles[k]) + 1, metrics.height()),
                           Qt::AlignLeft | Qt::AlignVCenter, m_slots.Titles[k]);
        lastY = at.y();
        any = true;
    }
    m_painter.restore();
}
