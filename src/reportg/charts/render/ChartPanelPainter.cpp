/*
 * Paints the chart's background and its titles. DrawPanel fills the panel, then draws border and
 * bevels from the outside in, shrinking a rectangle at each step, and returns what is left for the
 * contents. TitleHeight and DrawTitle share font metrics and padding, so a band of the height the
 * first returns holds the lines the second draws. Titles and back image set their clips between
 * save and restore, which leaves the painter's own clip as it was.
 */
#include "ChartPanelPainter.h"

#include "ChartQtStyles.h"
#include "reportg/charts/model/TChartGradient.h"
#include "reportg/charts/model/TChartTitle.h"
#include "reportg/charts/model/TCustomChart.h"
#include "platform/graphics/TImageGraphic.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace {

constexpr int kTitlePad = 2;

// Returns a pointer to whichever of the caller's two gradients it filled, so both must live until
// the brush is made from it.
QGradient *makeGradient(const TChartGradient &g, const QRectF &r, QLinearGradient &linear, QRadialGradient &radial)
{
    QPointF from;
    QPointF to;
    switch (g.Direction()) {
    case gdTopBottom: from = r.topLeft(), to = r.bottomLeft(); break;
    case gdBottomTop: from = r.bottomLeft(), to = r.topLeft(); break;
    case gdLeftRight: from = r.topLeft(), to = r.topRight(); break;
    case gdRightLeft: from = r.topRight(), to = r.topLeft(); break;
    case gdFromTopLeft: from = r.topLeft(), to = r.bottomRight(); break;
    case gdFromBottomLeft: from = r.bottomLeft(), to = r.topRight(); break;
    case gdFromCenter:
        // The end colour at the centre, the start colour at the edges.
        radial = QRadialGradient(r.center(), std::max(r.width(), r.height()) / 2);
        radial.setColorAt(0, ChartColor(g.EndColor(), Qt::white));
        radial.setColorAt(1, ChartColor(g.StartColor(), Qt::white));
        return &radial;
    }
    linear = QLinearGradient(from, to);
    linear.setColorAt(0, ChartColor(g.StartColor(), Qt::white));
    linear.setColorAt(1, ChartColor(g.EndColor(), Qt::white));
    return &linear;
}

} // namespace

// Takes the bevel's width off rect, also for bvSpace, which draws nothing. A width of 2 draws two
// rings and leaves rect 4 pixels narrower and lower.
void ChartPanelPainter::drawBevel(QRect &rect, int kind) const
{
    if (kind == bvNone)
        return;
    const int width = std::max(0, m_chart.BevelWidth());
    if (kind != bvSpace) {
        const QColor light(Qt::white);
        const QColor dark(Qt::gray);
        const QColor &topLeft = kind == bvRaised ? light : dark;
        const QColor &bottomRight = kind == bvRaised ? dark : light;
        for (int i = 0; i < width && rect.width() > 1 && rect.height() > 1; ++i) {
            const QRect r = rect.adjusted(i, i, -i, -i);
            m_painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
            m_painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
            // Drawn after the top and left edges, so the bottom and right colour wins in the two
            // corners they share.
            m_painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
            m_painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
        }
    }
    rect.adjust(width, width, -width, -width);
}

QRect ChartPanelPainter::DrawPanel(const QRect &panel) const
{
    if (panel.isEmpty())
        return panel;
    const TChartGradient &gradient = *m_chart.Gradient();
    if (gradient.Visible()) {
        QLinearGradient linear;
        QRadialGradient radial;
        m_painter.fillRect(panel, QBrush(*makeGradient(gradient, panel, linear, radial)));
    } else {
        m_painter.fillRect(panel, ChartColor(m_chart.Color(), Qt::white));
    }
    // The image comes before border and bevels, so they are painted over its edges.
    if (!m_chart.BackImageInside())
        DrawBackImage(panel);
    QRect inner = panel;
    if (m_chart.BorderStyle() == bsSingle) {
        m_painter.setPen(QPen(Qt::black));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(inner.adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
    }
    drawBevel(inner, m_chart.BevelOuter());
    const int border = std::max(0, m_chart.BorderWidth());
    inner.adjust(border, border, -border, -border);
    drawBevel(inner, m_chart.BevelInner());
    // A single border, two bevels of 1 and a BorderWidth of 2 take 1 + 1 + 2 + 1 = 5 pixels off
    // each side: 200 by 100 leaves 190 by 90.
    return inner;
}

void ChartPanelPainter::DrawBackImage(const QRect &rect) const
{
    // The cast gives null both for no graphic and for one of another class; either way nothing is
    // drawn.
    const auto *graphic = dynamic_cast<const TImageGraphic *>(m_chart.BackImage()->Graphic());
    if (!graphic || graphic->Empty() || rect.isEmpty())
        return;
    const QImage &image = graphic->Image();
    m_painter.save();
    m_painter.setClipRect(rect, Qt::IntersectClip);
    switch (m_chart.BackImageMode()) {
    case pbmStretch: m_painter.drawImage(rect, image); break;
    case pbmCenter:
        // An image larger than rect gets a negative offset and is cut evenly on both sides by the
        // clip: 140 pixels in 100 start 20 left of it.
        m_painter.drawImage(QPoint(rect.left() + (rect.width() - image.width()) / 2,
                                   rect.top() + (rect.height() - image.height()) / 2),
                            image);
        break;
    case pbmTile:
        m_painter.drawTiledPixmap(rect, QPixmap::fromImage(image));
        break;
    }
    m_painter.restore();
}

int ChartPanelPainter::TitleHeight(const TChartTitle &title) const
{
    if (!title.Visible() || title.Text()->Text().trimmed().isEmpty())
        return 0;
    const QFontMetrics metrics(ChartFont(*title.Font()), m_painter.device());
    // Two lines in a font 15 pixels high take 2 * 15 + 2 * 2 = 34.
    return title.Text()->Count() * metrics.height() + 2 * kTitlePad;
}

void ChartPanelPainter::DrawTitle(const TChartTitle &title, const QRect &band) const
{
    if (band.isEmpty() || TitleHeight(title) == 0)
        return;
    const QFont font = ChartFont(*title.Font());
    const QFontMetrics metrics(font, m_painter.device());
    int textWidth = 0;
    for (const QString &line : title.Text()->Lines())
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const Qt::Alignment align = title.Alignment() == taLeftJustify ? Qt::AlignLeft
                                : title.Alignment() == taRightJustify ? Qt::AlignRight
                                                                        : Qt::AlignHCenter;
    // AdjustFrame: the frame and fill fit the text; else the whole band.
    QRect box = band;
    if (title.AdjustFrame()) {
        // A text 96 wide takes a box of 100; centred in a band of 300 it starts 100 from the left.
        // A wider text is held to the band's width.
        const int width = std::min(band.width(), textWidth + 2 * kTitlePad);
        const int left = align == Qt::AlignLeft    ? band.left()
                         : align == Qt::AlignRight ? band.right() + 1 - width
                                                   : band.left() + (band.width() - width) / 2;
        box = QRect(left, band.top(), width, band.height());
    }
    m_painter.save();
    m_painter.setPen(ChartPen(*title.Frame()));
    m_painter.setBrush(ChartBrush(*title.Brush()));
    if (title.Brush()->Style() != bsClear || title.Frame()->Visible())
        m_painter.drawRect(box.adjusted(0, 0, -1, -1));
    // Intersecting keeps a clip the caller has set in force; lines beyond the band's height are
    // cut.
    m_painter.setClipRect(band, Qt::IntersectClip);
    m_painter.setFont(font);
    m_painter.setPen(ChartFontColor(*title.Font()));
    int y = band.top() + kTitlePad;
    for (const QString &line : title.Text()->Lines()) {
        m_painter.drawText(QRect(box.left() + kTitlePad, y, box.width() - 2 * kTitlePad, metrics.height()),
                           align | Qt::AlignVCenter, line);
        y += metrics.height();
    }
    m_painter.restore();
}
