/*
 * Shows a fixed text as a blue underlined label and runs OnClick for a left click on it.
 */
#include "TLienDocumentation.h"

#include <QMouseEvent>

TLienDocumentation::TLienDocumentation(const QString &Nom, QWidget *parent)
    : QLabel(QStringLiteral("Documentation complémentaire"), parent)
{
    setObjectName(Nom);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(p);
}

void TLienDocumentation::mouseReleaseEvent(QMouseEvent *event)
{
    // The release decides, so dragging off the label before letting go cancels the click. An unset
    // OnClick is skipped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
    QLabel::mouseReleaseEvent(event);
}

void TLienDocumentation::enterEvent(QEnterEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void TLienDocumentation::leaveEvent(QEvent *event)
{
    unsetCursor();
    QLabel::leaveEvent(event);
}
