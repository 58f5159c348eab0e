#pragma once
// Routines on report containers that the layout engine and the graphic
// controls use: generation-state queries, bottoms, form rectangles and
// repainting.
#include <QRect>
#include <QString>

class TControl;
class TWinControl;

// The control's rectangle in the coordinates of the form holding it.
QRect rgControlFormRect(const TControl *control);

// True when every report control and graphic control directly in container
// is generated (state 2); true for an empty container.
bool rgAllControlsGenerated(const TWinControl *container);
// True when some report control inside container, depth first, continues on
// the next page (state 1).
bool rgHasContinuingControl(const TWinControl *container);
// Top + Height - 1.
int rgCustomControlBottom(const TControl *control);
int rgGraphicControlBottom(const TControl *control);
// Repaints each report control directly in container whose form rectangle
// meets rect; nothing for an empty rect.
void rgInvalidateControlsInRect(const TWinControl *container, const QRect &rect);
// False when control or one of its report containers is not exported;
// otherwise context becomes the report's XMLContextForm followed by the
// relative context of each container from the form down to control, then
// what context held.
bool rgGetXMLContext(const TControl *control, QString &context);
