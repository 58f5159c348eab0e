#pragma once
// The design grid behind a report control. Grid columns lie at form
// x = trunc(k x sx) and rows at form y = trunc(n x sy), s being the step in
// centimetres at the design resolution, so the points line up across the
// controls of a form: each control draws the ones that fall inside it.
#include <QList>
#include <QRect>

class DrawingCanvas;
class TRGGrid;

// Positions inside a control, from 0 to length - 1, of the grid lines of
// step s pixels, for a control whose form position along that axis is t.
// A step under one pixel gives every position.
QList<int> rgGridPositions(int t, int length, long double s);

// Draws the grid for a control whose form rectangle is formRect, in the
// control's coordinates: a point at each crossing when both steps are set,
// vertical lines when StepY is 0, horizontal lines when StepX is 0, nothing
// when both are 0. The canvas's pen is put back.
void rgDrawDesignGrid(DrawingCanvas &canvas, const TRGGrid &grid, const QRect &formRect);
