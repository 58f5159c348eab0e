#include "RTShiftShapes.h"

#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/controls/TRGShape.h"

namespace {

// Only these cross a band boundary and stretch with it; an oblique line
// keeps its slope and so its size.
bool rtStretchesAcross(const TRGCustomShape *shape)
{
    if (auto *line = dynamic_cast<const TRGLine *>(shape))
        return line->Line() == rgltVertical;
    if (auto *box = dynamic_cast<const TRGShape *>(shape))
        return box->Shape() == rgstRectangle;
    return false;
}

} // namespace

void rtShiftShapes(TWinControl *form, int y, int h)
{
    if (!form)
        return;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto *shape = dynamic_cast<TRGCustomShape *>(form->Components(i));
        if (!shape)
            continue;
        const int top = shape->Top();
        if (top >= y)
            shape->SetBounds(shape->Left(), top + h, shape->Width(), shape->Height());
        else if (top + shape->Height() > y && rtStretchesAcross(shape))
            shape->SetBounds(shape->Left(), top, shape->Width(), shape->Height() + h);
    }
}
