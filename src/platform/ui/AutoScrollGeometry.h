#pragma once
// The arithmetic of a form's automatic scroll bars, apart from any widget.
// All values are pixels.
#include <QSize>

// The range of one bar: the extent of what the form holds along it, at least
// the form's answer to the constraint message, plus the margin the bar keeps
// past the content.
int AutoScrollRange(int childrenExtent, int constraintAnswer, int margin);

struct AutoScrollFit {
    bool horizontal = false;
    bool vertical = false;
    // What stays visible once the bars shown take their room.
    QSize client;
};

// The bars a form of the given size shows for content of the given range:
// a bar shows when the range is larger than the room left along it, and a
// bar shown narrows the room of the other (verticalBarWidth across,
// horizontalBarHeight down).
AutoScrollFit FitScrollBars(QSize size, QSize range, int verticalBarWidth, int horizontalBarHeight);

// The farthest a bar scrolls: nothing when the content fits.
inline int MaxScrollPosition(int range, int client)
{
    return range > client ? range - client : 0;
}
