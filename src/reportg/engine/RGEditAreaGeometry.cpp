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

namespace {

// A row height of 2 or less would leave no room per row: one pixel then.
int inputGridRowStep(int gridRowHeight)
{
    return std::max(1, gridRowHeight - 2);
}

} // namespace

QRect rgInputGridRect(const RGInputGridInput &in)
{
    int left = in.FirstLeft - 2;
    if (in.MarginLeft >= 0)
        left += in.MarginLeft - in.LeftWaste;
    int top = in.ArrayTop - 2;
    if (in.MarginTop >= 0)
        top += in.MarginTop - in.TopWaste;
    const int rows = std::max(in.RowCount, 2) * inputGridRowStep(in.GridRowHeight);
    const int height = in.TitlesHidden ? rows + 3 : rows + in.TitleHeight + 6;
    return QRect(left, top, in.GridWidth, height);
}

int rgInputGridDisplayCount(int room, int gridRowHeight, int titleHeight, bool titlesHidden)
{
    const int left = titlesHidden ? room - 3 : room - titleHeight - 6;
    return std::max(0, left / inputGridRowStep(gridRowHeight));
}
