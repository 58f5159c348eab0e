#pragma once
// How a kind of report control draws itself on a page of the run, where its
// drawing is more than the control's own Draw: a chart fed and drawn whole,
// cut to the part the page shows; a word-processing document page by page.
// The layout has placed the control; the answer draws it.
#include <QRect>

class TControl;
class TRGCanvas;

class IRGControlDraw
{
public:
    virtual ~IRGControlDraw() = default;
    // Draws control on canvas in area (device pixels of the page); a control
    // cut by the page shows only its top shownHeight device rows (-1: whole,
    // not clipped).
    // scale: device pixels per design pixel, down the page.
    virtual void Draw(TControl &control, TRGCanvas &canvas, const QRect &area, int shownHeight, double scale) = 0;
};
