/*
 * Draws the active series of a chart, with pointers and marks, between the axes. DrawAll goes
 * through the series and hands each to the method for its kind, which turns values into pixels
 * with the scales the caller's callback supplies and skips points that are not finite. Flat charts
 * draw in list order; after Set3D the series are drawn slot by slot from back to front. Marks go
 * through drawMark: painted at once when flat, but queued in depth until all series are done. The
 * boxes of painted marks are remembered, and a later mark that would overlap one is left out.
 */
#include "ChartSeriesPainter.h"

#include "ChartAxisRange.h"
#include "ChartAxisScale.h"
#include "ChartDepthSlots.h"
#include "ChartQtStyles.h"
#include "ChartSolidPainter.h"
#include "ChartView3D.h"
#include "reportg/charts/model/TAreaSeries.h"
#include "reportg/charts/model/TCustomBarSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TCustomSeries.h"
#include "reportg/charts/model/TFastLineSeries.h"
#include "reportg/charts/model/TPieSeries.h"
#include "platform/print/QtPenBrushStyles.h"
#include "platform/rtl/SysUtils.h"

#include <QFontMetrics>
#include <QPainter>
#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

bool finitePoint(const TChartSeries &series, int i)
{
    // Infinite or NaN values have no pixel; lines break at such a point and bars, pointers and
    // marks leave it out.
    return std::isfinite(series.XValue(i)) && std::isfinite(series.YValue(i));
}

// The pointer's shape around centre c, half sizes hx and hy.
QPainterPath pointerShape(TSeriesPointerStyle style, QPointF c, double hx, double hy)
{
    QPainterPath path;
    const QPointF top(c.x(), c.y() - hy), bottom(c.x(), c.y() + hy), left(c.x() - hx, c.y()), right(c.x() + hx, c.y());
    switch (style) {
    case psRectangle: path.addRect(QRectF(c.x() - hx, c.y() - hy, 2 * hx, 2 * hy)); break;
    case psCircle: path.addEllipse(c, hx, hy); break;
    // The first corner is repeated because addPolygon does not close the outline; otherwise the
    // pen would leave one side open.
    case psTriangle: path.addPolygon(QPolygonF({top, QPointF(c.x() + hx, c.y() + hy), QPointF(c.x() - hx, c.y() + hy), top})); break;
    case psDownTriangle: path.addPolygon(QPolygonF({bottom, QPointF(c.x() + hx, c.y() - hy), QPointF(c.x() - hx, c.y() - hy), bottom})); break;
    case psCross:
        // Crosses and stars are open strokes without an area, so filling them shows nothing;
        // drawPointers strokes them instead.
        path.moveTo(left), path.lineTo(right), path.moveTo(top), path.lineTo(bottom);
        break;
    case psDiagCross:
        path.moveTo(c.x() - hx, c.y() - hy), path.lineTo(c.x() + hx, c.y() + hy);
        path.moveTo(c.x() - hx, c.y() + hy), path.lineTo(c.x() + hx, c.y() - hy);
        break;
    case psStar:
        path.moveTo(left), path.lineTo(right), path.moveTo(top), path.lineTo(bottom);
        path.moveTo(c.x() - hx, c.y() - hy), path.lineTo(c.x() + hx, c.y() + hy);
        path.moveTo(c.x() - hx, c.y() + hy), path.lineTo(c.x() + hx, c.y() - hy);
        break;
    case psDiamond: path.addPolygon(QPolygonF({top, right, bottom, left, top})); break;
    // One pixel square whatever the half sizes are.
    case psSmallDot: path.addRect(QRectF(c.x() - 0.5, c.y() - 0.5, 1, 1)); break;
    }
    return path;
}

// The brush of a fill in colour with a platform hatch style.
QBrush styledBrush(const QColor &color, TBrushStyle style)
{
    return QBrush(color, QtBrushStyle(style));
}

QPen seriesLinePen(const TChartPen &pen, const QColor &color)
{
    // Keeps the pen's width and style but takes the given colour, so a line matches its series. A
    // hidden pen is left alone, or else it would need no testing by the callers.
    QPen q = ChartPen(pen);
    if (q.style() != Qt::NoPen)
        q.setColor(color);
    return q;
}

} // namespace

QString SeriesNumberText(const QString &format, double value)
{
    // The empty text for a value that is not finite also makes paintMark drop a mark that consists
    // of it alone.
    return std::isfinite(value) ? FormatFloat(format, value) : QString();
}

double SeriesValueTotal(const TChartSeries &series)
{
    // Upright series add up their Y values, sideways ones their X values. The page shown plays no
    // part here, so percentages in marks do not refer to the current page alone.
    return series.YMandatory() ? series.YValues()->Total() : series.XValues()->Total();
}

void FillChartShape(QPainter &painter, const QPainterPath &path, const QBrush &brush)
{
    if (brush.style() == Qt::NoBrush)
        return;
    // Qt's gradient and texture styles have the highest numbers, so the comparison lets them all
    // through as they are, next to the solid style.
    if (brush.style() == Qt::SolidPattern || brush.style() >= Qt::LinearGradientPattern) {
        painter.fillPath(path, brush);
        return;
    }
    // A Qt hatch leaves the gaps between its lines empty. The shape is therefore filled with the
    // plain colour first and hatched in black on top.
    painter.fillPath(path, brush.color());
    painter.fillPath(path, QBrush(Qt::black, brush.style()));
}

ChartSeriesPainter::ChartSeriesPainter(const TCustomChart &chart, QPainter &painter, const QRect &panel,
                                       const QRect &area, std::function<const ChartAxisScale &(int)> scaleOf)
    : m_chart(chart), m_painter(painter), m_panel(panel), m_area(area), m_scaleOf(std::move(scaleOf))
{
}

const ChartAxisScale &ChartSeriesPainter::horizontal(const TChartSeries &series) const
{
    // Anything but aTopAxis is measured on the bottom axis, so a series gets exactly one scale
    // here.
    return m_scaleOf(series.HorizAxis() == aTopAxis ? akTop : akBottom);
}

const ChartAxisScale &ChartSeriesPainter::vertical(const TChartSeries &series) const
{
    return m_scaleOf(series.VertAxis() == aRightAxis ? akRight : akLeft);
}

void ChartSeriesPainter::Set3D(const ChartView3D &view, const ChartDepthSlots &depthSlots)
{
    // Keeps pointers and no copies: view and depthSlots must live until DrawAll has returned. A
    // view that is off becomes null, which the other methods read as flat.
    m_view = view.On ? &view : nullptr;
    m_slots = &depthSlots;
}

void ChartSeriesPainter::DrawAll() const
{
    if (m_area.isEmpty())
        return;
    if (m_view) {
        drawAll3D();
        return;
    }
    m_painter.save();
    // Only the plot's clip is set here; paintMark lifts it again for marks that may leave the
    // area.
    if (m_chart.ClipPoints())
        m_painter.setClipRect(m_area, Qt::IntersectClip);
    // List order is paint order, so later series cover earlier ones. A series of none of the four
    // kinds draws nothing.
    for (const TChartSeries *series : m_chart.SeriesList()) {
        if (!series->Active() || series->Count() == 0)
            continue;
        if (const auto *pie = series->AsPie())
            drawPie(*pie);
        else if (const auto *bar = series->AsBars())
            drawBars(*bar);
        else if (const auto *line = series->AsLineFamily())
            drawLineFamily(*line);
        else if (const auto *fast = series->AsFastLine())
            drawFastLine(*fast);
    }
    m_painter.restore();
}

void ChartSeriesPainter::drawAll3D() const
{
    m_painter.save();
    if (m_chart.ClipPoints()) {
        // The box between the front and back planes.
        m_painter.setClipRect(m_view->Bounds(), Qt::IntersectClip);
    }
    // Pies take no slot in depth, so they are drawn first and lie behind whatever else the chart
    // holds.
    for (const TChartSeries *series : m_chart.SeriesList())
        if (const auto *pie = series->AsPie(); pie && pie->Active() && pie->Count() > 0)
            drawPie(*pie);
    // Back places first, so that the front ones hide them.
    const double step = double(m_view->Depth) / m_slots->Count;
    // With a depth of 30 and three slots the step is 10, and the slots start at 20, 10 and 0,
    // where 0 is the front plane. Series that share a slot keep their list order.
    for (int slot = m_slots->Count - 1; slot >= 0; --slot) {
        const double z0 = slot * step;
        const double z1 = z0 + step;
        for (const TChartSeries *series : m_chart.SeriesList()) {
            if (!series->Active() || series->Count() == 0 || m_slots->SlotOf(series) != slot)
                continue;
            // drawMark reads this depth to project a mark's point; it is set before the drawing,
            // because the marks are queued while the series is drawn.
            m_markDepth = z0;
            if (const auto *bar = series->AsBars()) {
                drawBars(*bar, z0, z1);
            } else if (const auto *line = series->AsLineFamily()) {
                drawLineFamily3D(*line, z0, z1);
            } else if (const auto *fast = series->AsFastLine()) {
                m_painter.save();
                // A fast line has no thickness, so it is drawn as a flat line on the front plane
                // of its slot.
                m_painter.setTransform(m_view->Plane(z0), true);
                drawFastLine(*fast);
                m_painter.restore();
            }
        }
    }
    // The marks in front of every series: those that clip, inside the box;
    // the others, anywhere in the panel.
    for (const PendingMark &mark : m_pendingMarks)
        if (mark.Series->Marks()->Clip())
            paintMark(*mark.Series, mark.Index, mark.At, mark.Total);
    // Ends the box's clip. Marks that do not clip must come after it, which is why the queue is
    // gone through twice.
    m_painter.restore();
    for (const PendingMark &mark : m_pendingMarks)
        if (!mark.Series->Marks()->Clip())
            paintMark(*mark.Series, mark.Index, mark.At, mark.Total);
    // The entries point at series and belong to this drawing only.
    m_pendingMarks.clear();
}

QString ChartSeriesPainter::MarkText(const TChartSeries &series, int index, double total)
{
    const double value = series.YMandatory() ? series.YValue(index) : series.XValue(index);
    const QString valueText = SeriesNumberText(series.ValueFormat(), value);
    // A total of 0 gives no percentage rather than a division by zero. A value of 30 in a total of
    // 120 gives 25.
    const QString percent = total != 0 ? SeriesNumberText(series.PercentFormat(), value * 100 / total) : QString();
    const QString label = series.XLabel(index);
    const QString labelOrValue = label.isEmpty() ? valueText : label;
    const QString totalText = SeriesNumberText(series.ValueFormat(), total);
    switch (series.Marks()->Style()) {
    case smsValue: return valueText;
    case smsPercent: return percent;
    case smsLabel:
    case smsLegend: return labelOrValue;
    // Points without a label show the number alone, so the text never starts with a blank.
    case smsLabelPercent: return label.isEmpty() ? percent : label + QLatin1Char(' ') + percent;
    case smsLabelValue: return label.isEmpty() ? valueText : label + QLatin1Char(' ') + valueText;
    case smsPercentTotal: return percent + QStringLiteral(" / ") + totalText;
    case smsLabelPercentTotal:
        return (label.isEmpty() ? QString() : label + QLatin1Char(' ')) + percent + QStringLiteral(" / ") + totalText;
    case smsXValue: return SeriesNumberText(series.ValueFormat(), series.XValue(index));
    }
    // Reached only for a style outside the cases above, which is then shown as the plain value.
    return valueText;
}

void ChartSeriesPainter::drawMark(const TChartSeries &series, int index, QPointF at, double total) const
{
    // In depth the point is projected now, with the current mark depth, and painted after all
    // series so that no nearer series hides it. Flat marks are painted straight away, and series
    // drawn later may cover them.
    if (m_view)
        m_pendingMarks.push_back({&series, index, m_view->At(at, m_markDepth), total});
    else
        paintMark(series, index, at, total);
}

void ChartSeriesPainter::paintMark(const TChartSeries &series, int index, QPointF at, double total) const
{
    const TSeriesMarks &marks = *series.Marks();
    const QString text = MarkText(series, index, total);
    // Returns before a box is remembered, so a mark without text does not keep others away.
    if (text.isEmpty())
        return;
    const QFont font = ChartFont(*marks.Font());
    const QFontMetrics metrics(font, m_painter.device());
    // Two pixels on each side and one above and below the text. marksRoom in the renderer reserves
    // this same height.
    const QSize size(metrics.horizontalAdvance(text) + 4, metrics.height() + 2);
    const double length = std::max(0, marks.ArrowLength());
    // The arrow runs straight up from the point and the box sits on its tip. For a point at (100,
    // 80), an arrow of 8 and a box of 40 by 15 the tip is (100, 72) and the box starts at (80,
    // 57).
    const QPointF tip(at.x(), at.y() - length);
    QRectF box(tip.x() - size.width() / 2.0, tip.y() - size.height(), size.width(), size.height());
    // A mark near a side of the plot is moved in rather than over the axis.
    if (!series.AsPie()) {
        const QRectF plot = m_view ? QRectF(m_view->Bounds()) : QRectF(m_area);
        // A box wider than the plot stays where it is, since clamp needs its lower limit not to
        // exceed the upper. Only the sideways position is corrected.
        if (box.width() < plot.width())
            box.moveLeft(std::clamp(box.left(), plot.left(), plot.right() - box.width()));
    }
    // Whoever comes first keeps the place: the box is compared after its move, and the arrow goes
    // with it when it is left out.
    if (std::any_of(m_markBoxes.begin(), m_markBoxes.end(), [&box](const QRectF &other) { return other.intersects(box); }))
        return;
    m_markBoxes.push_back(box);
    m_painter.save();
    // In 3D the caller has already left the area's clip.
    if (!marks.Clip() && !m_view)
        m_painter.setClipRect(m_panel);
    // Any clip set just above replaces the plot's clip with the panel, so the mark may reach over
    // the axes; the restore at the end brings the plot's clip back.
    m_painter.setPen(ChartPen(*marks.Arrow()));
    if (length > 0)
        m_painter.drawLine(at, tip);
    m_painter.setPen(ChartPen(*marks.Frame()));
    m_painter.setBrush(marks.Transparent() ? QBrush(Qt::NoBrush) : QBrush(ChartColor(marks.BackColor(), Qt::yellow)));
    m_painter.drawRect(box);
    m_painter.setFont(font);
    m_painter.setPen(ChartFontColor(*marks.Font()));
    m_painter.drawText(box, Qt::AlignCenter, text);
    m_painter.restore();
}

std::vector<QPolygonF> ChartSeriesPainter::lineRuns(const TCustomSeries &series) const
{
    // Answers the page's points in pixels, cut into runs wherever a point is not finite. There is
    // at least one run, and the last may be empty or hold a single point, so callers check the
    // size.
    const ChartAxisScale &h = horizontal(series);
    const ChartAxisScale &v = vertical(series);
    const ChartPageSpan span = ChartPagePoints(m_chart, series.Count());
    std::vector<QPolygonF> runs(1);
    for (int i = span.First; i <= span.Last; ++i) {
        if (!finitePoint(series, i)) {
            // A new run starts only when the current one has points, so several gaps in a row do
            // not leave empty runs behind.
            if (!runs.back().isEmpty())
                runs.emplace_back();
            continue;
        }
        const QPointF p(h.ToPixel(series.XValue(i)), v.ToPixel(series.YValue(i)));
        QPolygonF &run = runs.back();
        if (series.Stairs() && !run.isEmpty()) {
            const QPointF prev = run.last();
            // A step needs a corner between two points. From (10, 50) to (20, 30) it is (20, 50),
            // across first; inverted stairs go up first, by way of (10, 30). A run's first point
            // has no corner, so no step bridges a gap.
            run << (series.InvertedStairs() ? QPointF(prev.x(), p.y()) : QPointF(p.x(), prev.y()));
        }
        run << p;
    }
    return runs;
}

void ChartSeriesPainter::drawLineFamily(const TCustomSeries &series) const
{
    const ChartAxisScale &v = vertical(series);
    const QColor color = SeriesDrawColor(series);
    const std::vector<QPolygonF> runs = lineRuns(series);
    if (series.DrawArea()) {
        const double floor = areaFloor(v);
        // An area without its own colour takes the series', turned back into a TColor so that both
        // cases pass through the same conversion below.
        const TColor areaColor = series.AreaColor() == clTeeColor ? QColorToColor(color) : series.AreaColor();
        for (const QPolygonF &run : runs) {
            if (run.size() < 2)
                continue;
            QPolygonF shape = run;
            // The run goes from first to last point, then down to the floor and back below the
            // first, which makes a closed shape. Each run is closed by itself, so gaps in the data
            // stay open down to the floor.
            shape << QPointF(run.last().x(), floor) << QPointF(run.first().x(), floor);
            QPainterPath path;
            path.addPolygon(shape);
            path.closeSubpath();
            FillChartShape(m_painter, path, styledBrush(ChartColor(areaColor, color), series.AreaBrush()));
            const QPen lines = ChartPen(*series.AreaLinesPen());
            if (lines.style() != Qt::NoPen && series.AreaLinesPen()->Visible()) {
                // One line down to the floor for each point in the run, the corners of stairs
                // included.
                m_painter.setPen(lines);
                for (const QPointF &p : run)
                    m_painter.drawLine(p, QPointF(p.x(), floor));
            }
        }
    }
    // Over an area the line is its outline and keeps the pen's own colour; without an area it is
    // the series itself and takes the series' colour.
    const QPen linePen = series.DrawArea() ? ChartPen(*series.LinePen()) : seriesLinePen(*series.LinePen(), color);
    if (linePen.style() != Qt::NoPen) {
        m_painter.setPen(linePen);
        for (const QPolygonF &run : runs)
            if (run.size() > 1)
                m_painter.drawPolyline(run);
    }
    // A depth of 0 keeps the pointers flat. Pointers and then marks come last so that line and
    // area do not cover them.
    drawPointers(series, 0, 0);
    drawMarks(series);
}

double ChartSeriesPainter::areaFloor(const ChartAxisScale &v) const
{
    // Areas stand on zero, or on the axis end nearest to it when zero is out of range: an axis
    // from 20 to 100 gives 20, one from -50 to 50 gives 0. The pixel is then held within the plot.
    const double base = std::clamp(v.ToPixel(std::max(v.Minimum(), std::min(v.Maximum(), 0.0))),
                                   double(m_area.top()), double(m_area.bottom() + 1));
    // A logarithmic axis has no zero, so the floor is the plot's edge at the low end, which is the
    // top when the axis is inverted.
    return v.Logarithmic() ? (v.Inverted() ? m_area.top() : m_area.bottom() + 1) : base;
}

void ChartSeriesPainter::drawPointers(const TCustomSeries &series, double z0, double depth) const
{
    const ChartAxisScale &h = horizontal(series);
    const ChartAxisScale &v = vertical(series);
    const ChartPageSpan span = ChartPagePoints(m_chart, series.Count());
    const QColor color = SeriesDrawColor(series);
    const TSeriesPointer &pointer = *series.Pointer();
    if (!pointer.Visible())
        return;
    // Half sizes, at least 1, so that a pointer set to 0 still shows.
    const double hx = std::max(1, pointer.HorizSize());
    const double hy = std::max(1, pointer.VertSize());
    const bool lineOnly = pointer.Style() == psCross || pointer.Style() == psDiagCross || pointer.Style() == psStar;
    // Draw3D makes solids of the square and both triangles only.
    const bool solid = m_view && depth > 0 && pointer.Draw3D() &&
                       (pointer.Style() == psRectangle || pointer.Style() == psTriangle || pointer.Style() == psDownTriangle);
    // Flat pointers are drawn on their plane; solids project themselves.
    m_painter.save();
    // The plane's transform is set once for all points. Solids must not have it, or they would be
    // projected twice.
    if (m_view && !solid)
        m_painter.setTransform(m_view->Plane(z0), true);
    for (int i = span.First; i <= span.Last; ++i) {
        if (!finitePoint(series, i))
            continue;
        const QPointF p(h.ToPixel(series.XValue(i)), v.ToPixel(series.YValue(i)));
        // A brush without its own colour follows the point's colour, so pointers match bars or
        // lines coloured point by point.
        const QColor pointColor = pointer.Brush()->Color() == clTeeColor ? PointDrawColor(series, i)
                                                                          : ChartColor(pointer.Brush()->Color(), color);
        const QPainterPath shape = pointerShape(pointer.Style(), p, hx, hy);
        if (lineOnly) {
            // These shapes have no fill, so the point's colour goes into the stroke and the
            // pointer's own pen is not used.
            m_painter.strokePath(shape, QPen(pointColor));
            continue;
        }
        const QPen pen = ChartPen(*pointer.Pen());
        if (solid) {
            // As deep as the pointer is wide, but no deeper than its slot: a half width of 4 in a
            // slot of 20 gives 8. The depth starts at the slot's front plane.
            ChartSolidPainter(m_painter, *m_view, series.Dark3D())
                .Extrude(shape.toFillPolygon(), z0, z0 + std::min(depth, 2 * hx),
                         styledBrush(pointColor, pointer.Brush()->Style()), pen);
            continue;
        }
        FillChartShape(m_painter, shape, styledBrush(pointColor, pointer.Brush()->Style()));
        if (pen.style() != Qt::NoPen)
            m_painter.strokePath(shape, pen);
    }
    m_painter.restore();
}

void ChartSeriesPainter::drawMarks(const TCustomSeries &series) const
{
    if (!series.Marks()->Visible())
        return;
    const ChartAxisScale &h = horizontal(series);
    const ChartAxisScale &v = vertical(series);
    const ChartPageSpan span = ChartPagePoints(m_chart, series.Count());
    // One total for the whole series, worked out before the loop and handed to each mark for its
    // percentage.
    const double total = SeriesValueTotal(series);
    for (int i = span.First; i <= span.Last; ++i)
        if (finitePoint(series, i))
            drawMark(series, i, QPointF(h.ToPixel(series.XValue(i)), v.ToPixel(series.YValue(i))), total);
}

void ChartSeriesPainter::drawLineFamily3D(const TCustomSeries &series, double z0, double z1) const
{
    const ChartAxisScale &v = vertical(series);
    const QColor color = SeriesDrawColor(series);
    const std::vector<QPolygonF> runs = lineRuns(series);
    const ChartSolidPainter solids(m_painter, *m_view, series.Dark3D());
    // In depth the pen keeps its own colour and outlines the faces; the series' colour goes into
    // the brush.
    const QPen outline = ChartPen(*series.LinePen());
    if (series.DrawArea()) {
        const double floor = areaFloor(v);
        const TColor areaColor = series.AreaColor() == clTeeColor ? QColorToColor(color) : series.AreaColor();
        const QBrush brush = styledBrush(ChartColor(areaColor, color), series.AreaBrush());
        for (const QPolygonF &run : runs) {
            if (run.size() < 2)
                continue;
            QPolygonF shape = run;
            shape << QPointF(run.last().x(), floor) << QPointF(run.first().x(), floor);
            // The same closed shape as in the flat chart, drawn out through the slot's full depth.
            solids.Extrude(shape, z0, z1, brush, outline);
        }
    } else if (outline.style() != Qt::NoPen) {
        // A hidden line pen means no line at all, as when flat, so the band is left out and not
        // merely its outline.
        const QBrush brush = styledBrush(color, series.LineBrush());
        // One ribbon piece for each pair of neighbours. The test adds to k instead of subtracting
        // from the size, and a run of no or one point draws nothing.
        for (const QPolygonF &run : runs)
            for (qsizetype k = 0; k + 1 < run.size(); ++k)
                solids.Band(run[k], run[k + 1], z0, z1, brush, outline);
    }
    // Pointers come after the whole ribbon or area, at the front of the slot, so they stay
    // visible.
    drawPointers(series, z0, z1 - z0);
    m_markDepth = z0;
    drawMarks(series);
}

void ChartSeriesPainter::drawFastLine(const TFastLineSeries &series) const
{
    const ChartAxisScale &h = horizontal(series);
    const ChartAxisScale &v = vertical(series);
    const ChartPageSpan span = ChartPagePoints(m_chart, series.Count());
    QPolygonF run;
    run.reserve(span.Last - span.First + 1);
    m_painter.setPen(seriesLinePen(*series.LinePen(), SeriesDrawColor(series)));
    // Draws what has been gathered and empties it for the next stretch. A single point between two
    // gaps makes no line and disappears.
    const auto flush = [&] {
        if (run.size() > 1)
            m_painter.drawPolyline(run);
        run.clear();
    };
    for (int i = span.First; i <= span.Last; ++i) {
        if (!finitePoint(series, i)) {
            flush();
            continue;
        }
        run << QPointF(h.ToPixel(series.XValue(i)), v.ToPixel(series.YValue(i)));
    }
    // The last stretch has no gap after it to end it.
    flush();
    if (series.Marks()->Visible()) {
        const double total = SeriesValueTotal(series);
        // A second pass, so that the marks lie over the finished line.
        for (int i = span.First; i <= span.Last; ++i)
            if (finitePoint(series, i))
                drawMark(series, i, QPointF(h.ToPixel(series.XValue(i)), v.ToPixel(series.YValue(i))), total);
    }
}

double ChartSeriesPainter::stackBase(const TCustomBarSeries &series, int index, double &total) const
{
    // Adds up the values at the same index in the active bar series of the same direction. The
    // result is the sum of those before this series in the list, and total the sum of them all.
    // Points are matched by index and not by category value.
    double base = 0;
    total = 0;
    bool below = true;
    for (const TChartSeries *other : m_chart.SeriesList()) {
        const auto *bar = other->AsBars();
        // A series too short to have this index adds nothing.
        if (!bar || !bar->Active() || bar->YMandatory() != series.YMandatory() || index >= bar->Count())
            continue;
        const double value = bar->YMandatory() ? bar->YValue(index) : bar->XValue(index);
        if (!std::isfinite(value))
            continue;
        // Cleared before the sum, so the series' own value counts in total but not in its base.
        // With 10, 20 and 30 in three series, the third gets base 30 and total 60.
        if (bar == &series)
            below = false;
        if (below)
            base += value;
        total += value;
    }
    return base;
}

void ChartSeriesPainter::drawBars(const TCustomBarSeries &series, double z0, double z1) const
{
    const bool vertical = series.YMandatory();
    const ChartAxisScale &h = horizontal(series);
    const ChartAxisScale &v = this->vertical(series);
    // The rest of the method works with a value and a category scale, so upright and sideways bars
    // share one calculation; only the rectangles and corners differ.
    const ChartAxisScale &valueScale = vertical ? v : h;
    const ChartAxisScale &categoryScale = vertical ? h : v;
    const ChartPageSpan span = ChartPagePoints(m_chart, series.Count());
    // At least 1, as the width of a place is divided by it.
    const int shown = std::max(1, span.Last - span.First + 1);
    // The side-by-side place of this series among the chart's bars.
    int sideCount = 0;
    // Counts the active side-by-side series of this direction; the count reached at this series is
    // its place from the left, starting at 0.
    int sideIndex = 0;
    for (const TChartSeries *other : m_chart.SeriesList()) {
        const auto *bar = other->AsBars();
        if (!bar || !bar->Active() || bar->YMandatory() != vertical || bar->MultiBar() != mbSide)
            continue;
        if (bar == &series)
            sideIndex = sideCount;
        ++sideCount;
    }
    const bool side = series.MultiBar() == mbSide;
    const bool stacked = series.MultiBar() == mbStacked || series.MultiBar() == mbStacked100;
    const double extent = vertical ? m_area.width() : m_area.height();
    const double slot = extent / (series.SideMargins() ? shown : std::max(1, shown - 1) + 1);
    // Side-by-side series share the place of one category: with a slot of 60, 70 percent and two
    // series each bar is 21 wide. Others take the full 42, and no bar gets thinner than a pixel.
    const double width = std::max(1.0, slot * std::clamp(series.BarWidthPercent(), 1, 100) / 100.0 /
                                           (side ? std::max(1, sideCount) : 1));
    // Spreads the bars evenly about the category's position: two bars of 21 move by -10.5 and
    // 10.5, a single one not at all. The series' own offset is a percentage of the bar's width.
    const double offset = (side ? (sideIndex - (sideCount - 1) / 2.0) * width : 0) +
                          width * series.OffsetPercent() / 100.0;
    // Without an origin of their own, bars grow from the low end of the axis; stacked ones replace
    // this by the sum below them.
    const double origin = series.UseYOrigin() ? series.YOrigin() : valueScale.Minimum();
    const double markTotal = series.Marks()->Visible() ? SeriesValueTotal(series) : 0;
    for (int i = span.First; i <= span.Last; ++i) {
        if (!finitePoint(series, i))
            continue;
        double value = vertical ? series.YValue(i) : series.XValue(i);
        const double category = vertical ? series.XValue(i) : series.YValue(i);
        double base = origin;
        if (stacked) {
            double total = 0;
            base = stackBase(series, i, total);
            if (series.MultiBar() == mbStacked100) {
                // Base and value are scaled by the same total: base 30 and value 30 of 60 become
                // 50 and 50, and adding the base puts the bar's end at 100. A total of 0 gives an
                // empty bar at 0.
                base = total != 0 ? base * 100 / total : 0;
                value = total != 0 ? value * 100 / total : 0;
            }
            value += base;
        }
        const double c = categoryScale.ToPixel(category) + offset;
        const double a = valueScale.ToPixel(base);
        const double b = valueScale.ToPixel(value);
        // Pixels run downwards, values may be negative and axes inverted, so base and value come
        // in either order; min and max keep the rectangle's sides positive.
        const QRectF bar = vertical ? QRectF(QPointF(c - width / 2, std::min(a, b)), QPointF(c + width / 2, std::max(a, b)))
                                    : QRectF(QPointF(std::min(a, b), c - width / 2), QPointF(std::max(a, b), c + width / 2));
        const QColor color = PointDrawColor(series, i);
        QPainterPath shape;
        switch (series.BarStyle()) {
        case bsPyramid:
        case bsInvPyramid:
        case bsArrow: {
            const bool inverted = series.BarStyle() == bsInvPyramid;
            // The tip is at the value's end, and at the base for the inverted pyramid. Upright
            // with b above a, a pyramid compares false with true and so takes the top; inverted,
            // true with true gives the bottom. Sideways bars test b > a for the same purpose, and
            // the corners s1 and s2 take the opposite end.
            const QPointF tip = vertical ? QPointF(bar.center().x(), inverted == (b < a) ? bar.bottom() : bar.top())
                                         : QPointF(inverted == (b > a) ? bar.left() : bar.right(), bar.center().y());
            const QPointF s1 = vertical ? (inverted == (b < a) ? bar.topLeft() : bar.bottomLeft())
                                        : (inverted == (b > a) ? bar.topRight() : bar.topLeft());
            const QPointF s2 = vertical ? (inverted == (b < a) ? bar.topRight() : bar.bottomRight())
                                        : (inverted == (b > a) ? bar.bottomRight() : bar.bottomLeft());
            shape.addPolygon(QPolygonF({s1, tip, s2, s1}));
            break;
        }
        case bsEllipse: shape.addEllipse(bar); break;
        // The corner height is limited to half the bar's, so a short bar keeps its outline.
        case bsCilinder: shape.addRoundedRect(bar, width / 2, std::min(width / 4, bar.height() / 2)); break;
        case bsRectangle:
        case bsRectGradient: shape.addRect(bar); break;
        }
        if (m_view) {
            // A tenth of the place in depth clear in front and behind.
            const double margin = (z1 - z0) / 10;
            QBrush brush = styledBrush(color, series.BarBrush()->Style());
            if (series.BarStyle() == bsRectGradient) {
                // White at the top or left, full colour at the other end, whichever way the bar
                // grows.
                QLinearGradient gradient(bar.topLeft(), vertical ? bar.bottomLeft() : bar.topRight());
                gradient.setColorAt(0, Qt::white);
                gradient.setColorAt(1, color);
                brush = QBrush(gradient);
            }
            ChartSolidPainter(m_painter, *m_view, series.Dark3D())
                .Extrude(shape.toFillPolygon(), z0 + margin, z1 - margin, brush, ChartPen(*series.BarPen()));
            // Marks stand on the bar's front face, which the margin has moved back from the slot's
            // front plane.
            m_markDepth = z0 + margin;
            // The mark's point is the upper end of an upright bar and the right end of a sideways
            // one, for negative values too.
            if (series.Marks()->Visible())
                drawMark(series, i, vertical ? QPointF(c, std::min(a, b)) : QPointF(std::max(a, b), c), markTotal);
            continue;
        }
        if (series.BarStyle() == bsRectGradient) {
            QLinearGradient gradient(bar.topLeft(), vertical ? bar.bottomLeft() : bar.topRight());
            gradient.setColorAt(0, Qt::white);
            gradient.setColorAt(1, color);
            FillChartShape(m_painter, shape, QBrush(gradient));
        } else {
            FillChartShape(m_painter, shape, styledBrush(color, series.BarBrush()->Style()));
        }
        // Stroked after the fill, so the outline is not half covered.
        const QPen pen = ChartPen(*series.BarPen());
        if (pen.style() != Qt::NoPen)
            m_painter.strokePath(shape, pen);
        if (series.Marks()->Visible())
            drawMark(series, i, vertical ? QPointF(c, std::min(a, b)) : QPointF(std::max(a, b), c), markTotal);
    }
}

void ChartSeriesPainter::drawPie(const TPieSeries &series) const
{
    struct Slice {
        int Index;
        double Value;
        QString Text;
    };
    const ChartPageSpan span = ChartPagePoints(m_chart, series.Count());
    // Negative values count by their size, so the slices of the page always make up the full
    // circle.
    double total = 0;
    for (int i = span.First; i <= span.Last; ++i)
        if (std::isfinite(series.YValue(i)))
            total += std::abs(series.YValue(i));
    // Written as a negation so that a NaN is refused as well; no division by total happens before
    // this test.
    if (!(total > 0) || !std::isfinite(total))
        return;
    std::vector<Slice> slices;
    double other = 0;
    const TPieOtherSlice &grouping = *series.OtherSlice();
    for (int i = span.First; i <= span.Last; ++i) {
        const double value = std::abs(series.YValue(i));
        // Zero slices are left out, but the rest keep their point's index, so their colours do not
        // shift.
        if (!std::isfinite(value) || value == 0)
            continue;
        // With a total of 200 a value of 6 is 3 percent and goes into the common slice when the
        // limit is 5. A value exactly on the limit stays on its own.
        const bool small = (grouping.Style() == poBelowPercent && value * 100 / total < grouping.Value()) ||
                           (grouping.Style() == poBelowValue && value < grouping.Value());
        if (small)
            other += value;
        else
            slices.push_back({i, value, QString()});
    }
    // Put last and given index -1, as no single point stands behind it: it takes a palette colour
    // by its place and gets no mark.
    if (other > 0)
        slices.push_back({-1, other, grouping.Text()});
    // Room for the marks around the pie.
    const int markRoom = series.Marks()->Visible() ? QFontMetrics(ChartFont(*series.Marks()->Font()), m_painter.device()).height() +
                                                         std::max(0, series.Marks()->ArrowLength())
                                                   : 0;
    double rx = std::max(1.0, m_area.width() / 2.0 - markRoom);
    double ry = std::max(1.0, m_area.height() / 2.0 - markRoom);
    // A radius set in the series wins over the one fitted to the area, and leaves the marks' room
    // out of account.
    if (series.CustomXRadius() > 0)
        rx = series.CustomXRadius();
    if (series.CustomYRadius() > 0)
        ry = series.CustomYRadius();
    // Done before the disc is flattened for 3D, so a round pie is still round when seen from
    // above.
    if (series.Circled())
        rx = ry = std::min(rx, ry);
    QPointF centre = QRectF(m_area).center();
    // In 3D a disc seen from above: flatter, and as thick as the chart's
    // depth within what the area leaves.
    double thickness = 0;
    if (m_view) {
        ry *= m_view->PieFlatness;
        // The rim is at most 0.6 of the flattened half height, so 30 for 50. Moving the centre up
        // by half the rim keeps disc and rim together in the middle of the area.
        thickness = std::clamp(m_view->Depth * m_view->PieRim, 0.0, std::max(1.0, ry * 0.6));
        centre.ry() -= thickness / 2;
    }
    // The first of equal slices wins, and the common slice can be the biggest too.
    int biggest = -1;
    for (size_t k = 0; k < slices.size(); ++k)
        if (biggest < 0 || slices[k].Value > slices[size_t(biggest)].Value)
            biggest = int(k);
    const auto sliceCentre = [&](size_t k, double angle, double sweep) {
        QPointF c = centre;
        if (int(k) == biggest && series.ExplodeBiggest() > 0) {
            // Moves the slice along its middle angle by a share of the radii: 20 percent of a
            // radius of 100 moves a slice facing right by 20. The sine is negated because Qt's
            // angles run anticlockwise while y grows downwards.
            const double mid = (angle + sweep / 2) * std::numbers::pi / 180;
            const double shift = series.ExplodeBiggest() / 100.0;
            c += QPointF(std::cos(mid) * rx * shift, -std::sin(mid) * ry * shift);
        }
        return c;
    };
    const auto sliceBrush = [&](size_t k) {
        const int index = slices[k].Index;
        const QColor color = index >= 0 ? PointDrawColor(series, index) : ChartPaletteColor(int(k));
        // The six hatch styles from bsHorizontal on are used in turn, so the seventh slice starts
        // again with the first.
        return styledBrush(color, series.UsePatterns() ? TBrushStyle(bsHorizontal + int(k) % 6) : bsSolid);
    };
    const QPen pen = ChartPen(*series.PiePen());
    if (thickness > 0) {
        // The rim shows under the front half of the disc.
        const ChartSolidPainter solids(m_painter, *m_view, series.Dark3D());
        // Goes through the slices with an angle of its own before the discs are drawn, since the
        // discs have to cover the upper edge of the rims.
        double angle = series.RotationAngle();
        for (size_t k = 0; k < slices.size(); ++k) {
            const double sweep = slices[k].Value * 360 / total;
            const QPointF c = sliceCentre(k, angle, sweep);
            const QRectF box(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
            // Brought into 0 to 360 for the comparison with the front half; -30 becomes 330.
            double from = std::fmod(angle, 360.0);
            if (from < 0)
                from += 360;
            // The front half lies from 180 to 360 degrees and, for a slice that runs past a full
            // turn, again from 540 to 720. A slice from 330 over 240 degrees ends at 570 and shows
            // two pieces, 330 to 360 and 540 to 570.
            for (const double half : {180.0, 540.0}) {
                const double lo = std::max(from, half);
                const double hi = std::min(from + sweep, half + 180);
                if (!(hi > lo))
                    continue;
                QPainterPath rim;
                // Along the disc's edge, then back along the same arc lowered by the thickness;
                // arcTo and closeSubpath add the two upright sides.
                rim.arcMoveTo(box, lo);
                rim.arcTo(box, lo, hi - lo);
                rim.arcTo(box.translated(0, thickness), hi, lo - hi);
                rim.closeSubpath();
                FillChartShape(m_painter, rim, solids.Shaded(sliceBrush(k), QPointF(1, 0)));
                if (pen.style() != Qt::NoPen)
                    m_painter.strokePath(rim, pen);
            }
            angle += sweep;
        }
    }
    // Lies over the rims and under the slices, so it shows where a slice has moved out.
    if (series.CircleBackColor() != clTeeColor) {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(ChartColor(series.CircleBackColor(), Qt::white));
        m_painter.drawEllipse(centre, rx, ry);
    }
    double angle = series.RotationAngle();
    const double markTotal = series.Marks()->Visible() ? SeriesValueTotal(series) : 0;
    for (size_t k = 0; k < slices.size(); ++k) {
        const Slice &slice = slices[k];
        const double sweep = slice.Value * 360 / total;
        const QPointF c = sliceCentre(k, angle, sweep);
        const QRectF box(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
        // Starting at the centre makes arcTo draw the first straight side, and closing the path
        // draws the second.
        QPainterPath path(c);
        path.arcTo(box, angle, sweep);
        path.closeSubpath();
        FillChartShape(m_painter, path, sliceBrush(k));
        if (pen.style() != Qt::NoPen)
            m_painter.strokePath(path, pen);
        if (series.Marks()->Visible() && slice.Index >= 0) {
            const double mid = (angle + sweep / 2) * std::numbers::pi / 180;
            // The mark points at the middle of the slice's arc, and moves out with the slice
            // because c already holds the shift.
            drawMark(series, slice.Index, c + QPointF(std::cos(mid) * rx, -std::sin(mid) * ry), markTotal);
        }
        angle += sweep;
    }
}
