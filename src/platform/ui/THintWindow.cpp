/*
 * Measures, places and paints a tool-tip window. CalcHintRect gives a size at 0, 0 while
 * ActivateHint expects screen coordinates, so the rectangle has to be moved in between; painting
 * relies on the same font, wrapping and margins as measuring.
 */
#include "THintWindow.h"

#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>

namespace {
// Space between the text and the border, in pixels.
constexpr int HintTextMargin = 2;
} // namespace

THintWindow::THintWindow(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), m_canvasFont(QToolTip::font())
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    setPalette(QToolTip::palette());
}

THintWindow::~THintWindow() = default;

QRect THintWindow::CalcHintRect(int maxWidth, const QString &hint)
{
    const QFontMetrics metrics(m_canvasFont);
    const QRect text = metrics.boundingRect(QRect(0, 0, std::max(1, maxWidth), 0),
                                            Qt::AlignLeft | Qt::TextWordWrap, hint);
    // A text of 50 x 14 gives 58 x 20. paintEvent takes 4 pixels off the left and 2 off each other
    // side, leaving 52 x 16 for it.
    return QRect(0, 0, text.width() + 2 * HintTextMargin + 4, text.height() + 2 * HintTextMargin + 2);
}

void THintWindow::ActivateHint(const QRect &rect, const QString &hint)
{
    m_hint = hint;
    setGeometry(rect);
    show();
    raise();
    // A window already visible at the same place would not repaint for a new text by itself.
    update();
}

void THintWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(m_canvasFont);
    painter.drawText(rect().adjusted(HintTextMargin + 2, HintTextMargin, -HintTextMargin, -HintTextMargin),
                     Qt::AlignLeft | Qt::TextWordWrap, m_hint);
}

QString GetShortHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}
