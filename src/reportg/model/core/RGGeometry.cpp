/*
 * Does the coordinate arithmetic for report controls and finds the form above them. Conversions
 * follow the parent links and stop at the form, whose own position is left out, so results are
 * relative to the form. Empty results are given as four zero coordinates.
 */
#include "RGGeometry.h"

#include "platform/controls/THeadlessForm.h"

namespace {

bool isForm(const TComponent *component)
{
    return component && component->InheritsFrom(THeadlessForm::StaticClass());
}

QRect allZero()
{
    // A default QRect has right and bottom at -1, so the zeros must be set explicitly.
    QRect r;
    r.setCoords(0, 0, 0, 0);
    return r;
}

} // namespace

int rgMin(int A, int B)
{
    return A < B ? A : B;
}

int rgMax(int A, int B)
{
    return A > B ? A : B;
}

QRect rgGetControlRect(const TControl *Control)
{
    return QRect(Control->Left(), Control->Top(), Control->Width(), Control->Height());
}

QRect rgClientRectToForm(const TControl *Control, const QRect &Rect)
{
    if (!Control)
        return allZero();
    QRect result = Rect;
    // A control at 5,5 in a panel at 10,20 moves a rectangle by 15,25. Without a form, the topmost
    // parent's position is counted as well.
    for (const TControl *c = Control; c && !isForm(c); c = c->Parent())
        result.translate(c->Left(), c->Top());
    return result;
}

QRect rgFormRectToClient(const TControl *Control, const QRect &Rect)
{
    if (!Control)
        return allZero();
    QRect result = Rect;
    for (const TControl *c = Control; c && !isForm(c); c = c->Parent())
        result.translate(-c->Left(), -c->Top());
    return result;
}

bool rgSameRect(const QRect &R1, const QRect &R2)
{
    return R1.left() == R2.left() && R1.top() == R2.top() && R1.right() == R2.right() && R1.bottom() == R2.bottom();
}

bool rgIsRectEmpty(const QRect &R)
{
    return (R.left() == 0 && R.top() == 0 && R.right() == 0 && R.bottom() == 0) || R.right() < R.left()
           || R.bottom() < R.top();
}

bool rgIntersectRect(QRect &Dest, const QRect &R1, const QRect &R2)
{
    // The result is built in a local because Dest may be the same object as R1 or R2. Edges are
    // inclusive: 0 to 9 and 9 to 20 share column 9, while 0 to 9 and 10 to 20 give 10 to 9, which
    // is empty.
    QRect r;
    r.setCoords(rgMax(R1.left(), R2.left()), rgMax(R1.top(), R2.top()), rgMin(R1.right(), R2.right()),
                rgMin(R1.bottom(), R2.bottom()));
    if (r.right() < r.left() || r.bottom() < r.top()) {
        Dest = allZero();
        return false;
    }
    Dest = r;
    return true;
}

void rgOffsetRect(QRect &Rect, int DX, int DY)
{
    Rect.translate(DX, DY);
}

// High is the last index, not a count: three points are passed with High 2. The right and bottom
// edges lie on the outermost points themselves.
QRect rgPointsBoundingRect(const QPoint *Points, int High)
{
    if (High < 0 || !Points)
        return allZero();
    int left = Points[0].x(), right = left;
    int top = Points[0].y(), bottom = top;
    for (int i = 1; i <= High; ++i) {
        left = rgMin(left, Points[i].x());
        right = rgMax(right, Points[i].x());
        top = rgMin(top, Points[i].y());
        bottom = rgMax(bottom, Points[i].y());
    }
    QRect r;
    r.setCoords(left, top, right, bottom);
    return r;
}

TWinControl *rgGetParentForm(const TControl *Control)
{
    for (const TControl *c = Control; c; c = c->Parent())
        if (isForm(c))
            return static_cast<TWinControl *>(const_cast<TControl *>(c));
    return nullptr;
}

// Follows owners rather than parents, so it also serves components that are not controls and have
// no parent, such as data fields.
TWinControl *rgGetOwnerForm(const TComponent *Component)
{
    for (const TComponent *c = Component; c; c = c->Owner())
        if (isForm(c))
            return static_cast<TWinControl *>(const_cast<TComponent *>(c));
    return nullptr;
}
