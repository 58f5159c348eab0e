#pragma once
// Where the pop-ups of the framework edit (calculator, calendar, the lookup's
// drop-down) go on the screen.
#include <QPoint>
#include <QRect>
#include <QSize>

// Under the edit with the left edges aligned; above it when the popup would
// come within 25 pixels of the screen's bottom; right-aligned with the edit
// when it would pass the screen's right edge. All rectangles in screen pixels.
QPoint kdPopupPosition(const QRect &editOnScreen, const QSize &popup, const QRect &screen);

class QWidget;
// The position of popup for edit, on the screen that shows the edit.
QPoint kdPopupPositionFor(const QWidget *edit, const QSize &popup);
