/*
 * Paints a fixed-size outlined patch of one colour and passes a left button released inside it on
 * to OnClick.
 */
#include "TRGColorSwatch.h"

#include "reportg/charts/render/ChartQtStyles.h"

#include <QMouseEvent>
#include <QPainter>

TRGColorSwatch::TRGColorSwatch(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(24, 16);
}

void TRGColorSwatch::SetColor(TColor value)
{
    m_color = value;
    update();
}

void TRGColorSwatch::Click()
{
    if (isEnabled() && OnClick)
        OnClick();
}

void TRGColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(ChartColor(m_color, palette().color(QPalette::Window)));
    // An outline of one pixel is drawn one pixel beyond the rectangle's width and height, so 24 by
    // 16 needs 23 by 15.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TRGColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}
