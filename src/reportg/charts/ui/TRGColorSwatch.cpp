#include "TRGColorSwatch.h"

#include "platform/ui/Colors.h"

#include <QMouseEvent>

TRGColorSwatch::TRGColorSwatch(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(32, 18);
    SetColor(clWhite);
}

void TRGColorSwatch::SetColor(TColor value)
{
    m_color = value;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(value));
    setPalette(colours);
}

void TRGColorSwatch::Click()
{
    if (OnClick)
        OnClick();
}

void TRGColorSwatch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
    QFrame::mouseReleaseEvent(event);
}
