#include "platform/ui/AutoScrollGeometry.h"

#include <algorithm>

int AutoScrollRange(int childrenExtent, int constraintAnswer, int margin)
{
    return std::max(childrenExtent, constraintAnswer) + margin;
}

AutoScrollFit FitScrollBars(QSize size, QSize range, int verticalBarWidth, int horizontalBarHeight)
{
    AutoScrollFit fit;
    int width = size.width();
    int height = size.height();
    // Each bar taken narrows the other direction, which may then need its
    // bar too; two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        if (!fit.horizontal && range.width() > width) {
            fit.horizontal = true;
            height -= horizontalBarHeight;
        }
        if (!fit.vertical && range.height() > height) {
            fit.vertical = true;
            width -= verticalBarWidth;
        }
    }
    fit.client = QSize(std::max(width, 0), std::max(height, 0));
    return fit;
}
