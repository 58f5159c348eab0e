#include "RGInputGridGeometry.h"

#include <algorithm>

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
