#pragma once
// Rectangles and positions of report controls, and the forms above them.
// Rectangles are inclusive: QRect's left, top, right and bottom are the
// platform's Left, Top, Right and Bottom (Right = Left + Width - 1).
#include <QPoint>
#include <QRect>

class TComponent;
class TControl;
class TWinControl;

int rgMin(int A, int B);
int rgMax(int A, int B);

// The control's inclusive rectangle in its parent.
QRect rgGetControlRect(const TControl *Control);
// Rect moved by the Left and Top of Control and of each parent below the
// form. All zero when Control is null.
QRect rgClientRectToForm(const TControl *Control, const QRect &Rect);
// The inverse; it stops where the chain of parents ends without a form.
QRect rgFormRectToClient(const TControl *Control, const QRect &Rect);

bool rgSameRect(const QRect &R1, const QRect &R2);
// All four coordinates 0, or Right < Left, or Bottom < Top.
bool rgIsRectEmpty(const QRect &R);
// Dest: the larger Left and Top, the smaller Right and Bottom. When that is
// empty (Right < Left or Bottom < Top), Dest is all zero and the answer false.
bool rgIntersectRect(QRect &Dest, const QRect &R1, const QRect &R2);
void rgOffsetRect(QRect &Rect, int DX, int DY);
// The smallest rectangle holding Points[0..High]; all zero when High is -1.
QRect rgPointsBoundingRect(const QPoint *Points, int High);

// The first report form met following the parent links from Control,
// Control included; null when there is none.
TWinControl *rgGetParentForm(const TControl *Control);
// The first report form met following the owner links from Component,
// Component included; null when there is none.
TWinControl *rgGetOwnerForm(const TComponent *Component);
