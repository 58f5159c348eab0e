/*
 * Measures and draws one side axis. The constructor settles whether the axis shows and which label
 * style it has; Place then maps the scale onto the area and stores the labels, and the drawing
 * methods take ticks, grid lines and texts from that stored list. Room depends on the list too,
 * since upright axes are as deep as their widest label, so it has to be asked again after a
 * placing that changes the labels. Drawing before the first Place finds no labels.
 */
#include "ChartAxisPainter.h"

#include "ChartAxisRange.h"
#include "ChartQtStyles.h"
#include "ChartView3D.h"
#include "reportg/charts/model/TChartAxis.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TCustomSeries.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Pixels left between ticks, labels and title, and once more outside them all.
constexpr int kGap = 2;

// Quarter turns of an angle in degrees, 0 to 3.
int quarterTurns(int angle)
{
    // The double remainder brings negative angles into 0 to 359, and adding 45 rounds to the
    // nearest quarter. An angle of -90 becomes 270, then 315 / 90 = 3; 350 becomes 395 / 90 = 4,
    // which the last remainder turns back to 0.
    return ((angle % 360 + 360) % 360 + 45) / 90 % 4;
}

} // namespace

ChartAxisPainter::ChartAxisPainter(const TCustomChart &chart, const TChartAxis &axis, QPainter &painter)
    : m_chart(chart), m_axis(axis), m_painter(painter), m_scale(chart, axis),
      m_labelStyle(AxisComputedLabelStyle(chart, axis))
{
    m_shown = chart.AxisVisible() && axis.Visible() && !axis.IsDepthAxis();
    // Left and bottom axes stay shown without a series, while top and right ones need an active
    // series drawn against them.
    if (m_shown && (axis.Kind() == akTop || axis.Kind() == akRight))
        m_shown = AxisMasterSeries(chart, axis) != nullptr;
}

int ChartAxisPainter::labelTurns() const
{
    // Once Place has stood the labels up, that choice overrides the angle set on the axis.
    return m_labelsTurned ? 1 : quarterTurns(m_axis.LabelsAngle());
}

double ChartAxisPainter::labelExtentAlong(const QString &text) const
{
    const QFontMetrics metrics(ChartFont(*m_axis.LabelsFont()), m_painter.device());
    const bool turned = labelTurns() % 2 == 1;
    // Text runs along the axis when it is level on a horizontal axis or stood up on a vertical
    // one; then its width counts, otherwise its height.
    const bool along = m_axis.Horizontal() != turned;
    return along ? metrics.horizontalAdvance(text) : metrics.height();
}

// Pixels the labels take across the axis, 0 when none are drawn. A positive LabelsSize replaces
// the measuring.
int ChartAxisPainter::labelDepth() const
{
    if (!m_axis.Labels() || m_labelStyle == talNone)
        return 0;
    if (m_axis.LabelsSize() > 0)
        return m_axis.LabelsSize();
    const QFontMetrics metrics(ChartFont(*m_axis.LabelsFont()), m_painter.device());
    const bool turned = labelTurns() % 2 == 1;
    if (m_axis.Horizontal() != turned)
        return metrics.height();
    int width = 0;
    // The widest label comes from the last placing, so before the first one this width is 0.
    for (const ChartAxisLabel &label : labels())
        width = std::max(width, metrics.horizontalAdvance(label.Text));
    return width;
}

int ChartAxisPainter::titleDepth() const
{
    if (m_axis.Title()->Caption().isEmpty())
        return 0;
    if (m_axis.TitleSize() > 0)
        return m_axis.TitleSize();
    return QFontMetrics(ChartFont(*m_axis.Title()->Font()), m_painter.device()).height();
}

int ChartAxisPainter::Room() const
{
    if (!m_shown)
        return 0;
    const int ticks = m_axis.Ticks()->Visible() ? std::max(0, m_axis.TickLength()) : 0;
    const int label = labelDepth();
    const int title = titleDepth();
    // Draw steps outward by the same amounts, so a change here has to be made there as well. Ticks
    // of 4 and labels 14 deep without a title take 4 + 16 + 0 + 2 = 22 pixels.
    return ticks + (label > 0 ? label + kGap : 0) + (title > 0 ? title + kGap : 0) + kGap;
}

void ChartAxisPainter::Place(const QRect &area)
{
    // Pointers that ask for it keep their whole size inside the area.
    double margin = 0;
    // The largest pointer among the active line series on this axis decides, plus one pixel: sizes
    // 4 and 6 give a margin of 7.
    for (const TChartSeries *series : m_chart.SeriesList())
        if (const auto *line = series->AsLineFamily();
            line && line->Active() && line->Pointer()->Visible() && line->Pointer()->InflateMargins() &&
            SeriesUsesAxis(*line, m_axis))
            margin = std::max(margin, double(std::max(0, m_axis.Horizontal() ? line->Pointer()->HorizSize()
                                                                             : line->Pointer()->VertSize())) + 1);
    // QRect's right() and bottom() name the last pixel inside, so 1 is added to reach the true
    // edge. A vertical axis starts at the bottom because pixel rows grow downwards while values
    // grow upwards.
    if (m_axis.Horizontal())
        m_scale.SetPixels(area.left(), area.right() + 1, margin);
    else
        m_scale.SetPixels(area.bottom() + 1, area.top(), margin);
    // This test needs the pixels set above, and it has to come before the labels are stored, so
    // that turned labels are fitted again by their height instead of their width. Nothing here
    // resets the flag. A fixed LabelsSize or an angle that is not level rules the turn out.
    if (m_shown && !m_labelsTurned && m_axis.Horizontal() && quarterTurns(m_axis.LabelsAngle()) == 0 &&
        m_axis.Labels() && (m_labelStyle == talText || m_labelStyle == talMark) && m_axis.LabelsSize() == 0)
        m_labelsTurned = !pointLabelsFitLevel();
    m_labels = m_shown ? findLabels() : std::vector<ChartAxisLabel>();
}

bool ChartAxisPainter::pointLabelsFitLevel() const
{
    const TChartSeries *master = AxisMasterSeries(m_chart, m_axis);
    if (!master)
        return true;
    const ChartPageSpan span = ChartPagePoints(m_chart, master->Count());
    size_t labelled = 0;
    // Points without a finite X or without a text are skipped in findLabels as well, so a
    // difference between the two counts can only come from labels dropped for overlapping.
    for (int i = span.First; i <= span.Last; ++i)
        labelled += std::isfinite(master->XValue(i)) && !master->XLabel(i).isEmpty() ? 1 : 0;
    // Level labels are what findLabels keeps before any turn.
    return findLabels().size() == labelled;
}

std::vector<ChartAxisLabel> ChartAxisPainter::findLabels() const
{
    if (m_labelStyle == talNone)
        return {};
    if (m_labelStyle == talText || m_labelStyle == talMark) {
        std::vector<ChartAxisLabel> result;
        const TChartSeries *master = AxisMasterSeries(m_chart, m_axis);
        if (!master)
            return result;
        const ChartPageSpan span = ChartPagePoints(m_chart, master->Count());
        // Labels that would overlap the one before are left out.
        double lastAt = 0;
        // A negative half width means that no label has been kept yet, so the first one cannot be
        // dropped.
        double lastHalf = -1;
        for (int i = span.First; i <= span.Last; ++i) {
            const double value = m_axis.Horizontal() ? master->XValue(i) : master->YValue(i);
            const QString text = master->XLabel(i);
            if (!std::isfinite(value) || text.isEmpty())
                continue;
            const double at = m_scale.ToPixel(value);
            const double half = labelExtentAlong(text) / 2;
            // The distance is measured to the last label kept, not to the last point, and as an
            // absolute value because inverted and vertical axes run backwards. After a label of
            // half width 20 at pixel 100, one of half width 15 needs 37 pixels: at 136 it is
            // dropped, at 137 kept.
            if (lastHalf >= 0 && std::abs(at - lastAt) < lastHalf + half + 2)
                continue;
            lastAt = at;
            lastHalf = half;
            result.push_back({value, text});
        }
        return result;
    }
    // Value labels are chosen by the scale, which calls back to measure texts as this axis would
    // draw them.
    return m_scale.Labels([this](const QString &text) { return labelExtentAlong(text); });
}

void ChartAxisPainter::DrawGrid(const QRect &area) const
{
    if (!m_shown)
        return;
    const QPen grid = ChartPen(*m_axis.Grid());
    if (grid.style() == Qt::NoPen)
        return;
    m_painter.save();
    m_painter.setPen(grid);
    // Grid lines follow the labels that were kept, so a label dropped for lack of room takes its
    // grid line with it.
    for (const ChartAxisLabel &label : labels()) {
        const double at = m_scale.ToPixel(label.Value);
        if (m_axis.Horizontal())
            m_painter.drawLine(QPointF(at, area.top()), QPointF(at, area.bottom()));
        else
            m_painter.drawLine(QPointF(area.left(), at), QPointF(area.right(), at));
    }
    m_painter.restore();
}

void ChartAxisPainter::DrawGrid3D(const ChartView3D &view) const
{
    if (!m_shown)
        return;
    const QPen grid = ChartPen(*m_axis.Grid());
    if (grid.style() == Qt::NoPen)
        return;
    const QRectF front(view.Front);
    const double depth = view.Depth;
    m_painter.save();
    m_painter.setPen(grid);
    for (const ChartAxisLabel &label : labels()) {
        const double at = m_scale.ToPixel(label.Value);
        // From the front edge back along the wall, then across the back.
        const QPointF start = m_axis.Horizontal() ? QPointF(at, front.bottom()) : QPointF(front.left(), at);
        const QPointF end = m_axis.Horizontal() ? QPointF(at, front.top()) : QPointF(front.right(), at);
        // The point where the wall meets the back plane; both line pieces share it, so the grid
        // line bends there without a break.
        const QPointF corner = view.At(start, depth);
        m_painter.drawLine(view.At(start, 0), corner);
        m_painter.drawLine(corner, view.At(end, depth));
    }
    m_painter.restore();
}

void ChartAxisPainter::Draw(const QRect &area) const
{
    if (!m_shown || area.isEmpty())
        return;
    m_painter.save();
    const TChartAxisKind kind = m_axis.Kind();
    // The side of the area the axis stands on, and which way is outward.
    const double edge = kind == akLeft ? area.left() : kind == akRight ? area.right() + 1 : kind == akTop ? area.top() : area.bottom() + 1;
    // Outward is towards smaller pixel coordinates on the left and top sides.
    const int out = kind == akLeft || kind == akTop ? -1 : 1;
    const bool horizontal = m_axis.Horizontal();
    // Turns a position along the axis and a distance outward into a point, so the drawing below
    // needs no case for each side. A negative distance goes into the area.
    const auto at = [&](double along, double across) {
        return horizontal ? QPointF(along, edge + out * across) : QPointF(edge + out * across, along);
    };
    const QPen axisPen = ChartPen(*m_axis.Axis());
    if (axisPen.style() != Qt::NoPen) {
        m_painter.setPen(axisPen);
        if (horizontal)
            m_painter.drawLine(QPointF(area.left(), edge), QPointF(area.right() + 1, edge));
        else
            m_painter.drawLine(QPointF(edge, area.top()), QPointF(edge, area.bottom() + 1));
    }
    const std::vector<ChartAxisLabel> &marks = labels();
    const int tick = m_axis.Ticks()->Visible() ? std::max(0, m_axis.TickLength()) : 0;
    const QPen tickPen = ChartPen(*m_axis.Ticks());
    const QPen innerPen = ChartPen(*m_axis.TicksInner());
    const QPen minorPen = ChartPen(*m_axis.MinorTicks());
    for (size_t k = 0; k < marks.size(); ++k) {
        const double p = m_scale.ToPixel(marks[k].Value);
        if (tick > 0 && tickPen.style() != Qt::NoPen) {
            m_painter.setPen(tickPen);
            m_painter.drawLine(at(p, 0), at(p, tick));
        }
        if (m_axis.TickInnerLength() > 0 && innerPen.style() != Qt::NoPen) {
            m_painter.setPen(innerPen);
            m_painter.drawLine(at(p, 0), at(p, -m_axis.TickInnerLength()));
        }
        // Minor ticks divide the stretch between two neighbouring labels, so there are none before
        // the first or after the last. They are evenly spaced, which would not suit a logarithmic
        // scale.
        if (k + 1 < marks.size() && m_axis.MinorTickCount() > 0 && m_axis.MinorTickLength() > 0 &&
            minorPen.style() != Qt::NoPen && !m_scale.Logarithmic()) {
            m_painter.setPen(minorPen);
            const int count = std::min(m_axis.MinorTickCount(), 50);
            const double next = m_scale.ToPixel(marks[k + 1].Value);
            for (int m = 1; m <= count; ++m) {
                // With labels at 100 and 200 and a count of 3, the ticks fall at 125, 150 and 175.
                const double q = p + (next - p) * m / (count + 1);
                m_painter.drawLine(at(q, 0), at(q, m_axis.MinorTickLength()));
            }
        }
    }
    // With Labels off the depth is 0 and no text is drawn, yet the ticks above still use the label
    // positions.
    const int depth = labelDepth();
    if (depth > 0) {
        const QFont font = ChartFont(*m_axis.LabelsFont());
        const QFontMetrics metrics(font, m_painter.device());
        m_painter.setFont(font);
        m_painter.setPen(ChartFontColor(*m_axis.LabelsFont()));
        const int turns = labelTurns();
        for (const ChartAxisLabel &label : marks) {
            const double p = m_scale.ToPixel(label.Value);
            // The anchor is the middle of the label band: a tick of 4 and a depth of 14 put it 4 +
            // 2 + 7 = 13 pixels out.
            const QPointF anchor = at(p, tick + kGap + depth / 2.0);
            const int w = metrics.horizontalAdvance(label.Text);
            const int h = metrics.height();
            // Translation and rotation add up in the painter, so the state is saved and restored
            // around each label.
            m_painter.save();
            m_painter.translate(anchor);
            // QPainter turns clockwise for positive angles; the minus sign makes one quarter turn
            // read from bottom to top.
            m_painter.rotate(-90.0 * turns);
            // Beside a vertical axis the text lines up towards the area.
            int align = Qt::AlignCenter;
            QRectF box(-w / 2.0 - 1, -h / 2.0, w + 2, h);
            if (!horizontal && turns % 2 == 0) {
                // The box spans the full depth instead of the text's own width, which gives labels
                // of different widths a common edge.
                box = QRectF(-depth / 2.0, -h / 2.0, depth, h);
                align = (kind == akLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            } else if (horizontal && turns == 1) {
                // Stood up, they end at the axis.
                box = QRectF(-depth / 2.0, -h / 2.0, depth, h);
                // After one turn the end of the text points up, so right alignment brings it to
                // the axis above on the bottom side, and left alignment brings its start to the
                // axis on the top side.
                align = (kind == akBottom ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            }
            m_painter.drawText(box, align, label.Text);
            m_painter.restore();
        }
    }
    const int title = titleDepth();
    if (title > 0) {
        const QFont font = ChartFont(*m_axis.Title()->Font());
        m_painter.setFont(font);
        m_painter.setPen(ChartFontColor(*m_axis.Title()->Font()));
        const double middle = horizontal ? (area.left() + area.right() + 1) / 2.0 : (area.top() + area.bottom() + 1) / 2.0;
        // Ticks, labels and gaps are passed in the order Room adds them up, and the gap after the
        // labels counts only when there are labels.
        const QPointF anchor = at(middle, tick + kGap + (depth > 0 ? depth + kGap : 0) + title / 2.0);
        const double length = horizontal ? area.width() : area.height();
        // The title comes last, so its transform can stay until the closing restore.
        m_painter.translate(anchor);
        m_painter.rotate(-90.0 * quarterTurns(m_axis.Title()->Angle()));
        m_painter.drawText(QRectF(-length / 2, -title / 2.0, length, title), Qt::AlignCenter, m_axis.Title()->Caption());
    }
    m_painter.restore();
}
