#include "RGEditAreaGeometry.h"

#include <algorithm>

QRect rgFieldEditArea(const RGEditAreaInput &input)
{
    int left = input.X + input.OffsetX;
    int top = input.PageTop + input.Line;
    int width = input.DesignWidth;
    int height = input.DesignHeight;
    if (input.KeepSize) {
        height += 2;
        left -= 1;
    } else {
        height += 8;
        width += 8;
        left -= 5;
        top -= 4;
    }
    if (input.MarginLeft >= 0)
        left += input.MarginLeft - input.LeftWaste;
    if (input.MarginTop >= 0)
        top += input.MarginTop - input.TopWaste;
    return QRect(left + input.LeftWaste, top + input.TopWaste, width, height);
}

QRect rgControlEditArea(const RGEditAreaInput &input)
{
    return QRect(input.X + input.OffsetX + input.LeftWaste, input.PageTop + input.Line + input.TopWaste,
                 input.DesignWidth, input.DesignHeight);
}

int rgFieldFit(int room, int printedHeight, int lineHeight, bool exactCut, bool placeAnyway, int height)
{
    const bool byLines = !exactCut && lineHeight > 0;
    int fit = byLines ? (room / lineHeight) * lineHeight : room;
    if (fit <= printedHeight && placeAnyway)
        fit = byLines ? printedHeight + lineHeight : height;
    return std::clamp(fit, std::min(printedHeight, height), height);
}
