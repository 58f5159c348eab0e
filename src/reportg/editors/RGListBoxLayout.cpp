/*
 * Computes the places of code, button and wording in two steps. The width of the shown texts and
 * the alignment give a left offset, then the display mode lays the parts out from that offset.
 * Parts a mode does not show keep the zero defaults of the placement.
 */
#include "RGListBoxLayout.h"

#include <algorithm>

namespace {
constexpr int ButtonWidth = 20;
// The button and the gap after it.
constexpr int ButtonSpan = 22;
constexpr int ContentMargin = 18;
} // namespace

TRGListBoxPlacement rgListBoxLayout(TRGDisplayGeneration Mode, TAlignment Alignment, int PanelWidth,
                                    int CodeTextWidth, int LabelTextWidth)
{
    int content = 0;
    switch (Mode) {
    case rgdgAll: content = LabelTextWidth + CodeTextWidth + ContentMargin; break;
    case rgdgCode: content = CodeTextWidth + ContentMargin; break;
    case rgdgWording: content = LabelTextWidth + ContentMargin; break;
    }
    int offset = 0;
    // Panel 200, code 50, wording 80, both shown: content is 148, so the offset is 52 to the right
    // and 26 centred.
    if (Alignment == taRightJustify)
        offset = PanelWidth - content;
    else if (Alignment == taCenter)
        offset = (PanelWidth - content) / 2;
    // Content wider than the panel starts at its left edge.
    offset = std::max(0, offset);

    TRGListBoxPlacement p;
    p.ButtonWidth = ButtonWidth;
    // A panel too narrow for the button would make a width negative: 10 - 0 - 22 = -12 becomes 0.
    const auto width = [](int w) { return std::max(0, w); };
    switch (Mode) {
    case rgdgAll:
        p.CodeVisible = p.LabelVisible = true;
        p.CodeLeft = offset;
        // With offset 0, panel 200 and code text 50, min(52, 180) gives 52: the button starts at
        // 52, the wording at 74.
        p.CodeWidth = width(std::min(CodeTextWidth + 2, PanelWidth - offset - ButtonWidth));
        p.ButtonLeft = p.CodeLeft + p.CodeWidth;
        p.LabelLeft = p.CodeLeft + p.CodeWidth + ButtonSpan;
        p.LabelWidth = width(PanelWidth - offset - p.CodeWidth - ButtonWidth);
        break;
    case rgdgCode:
        p.CodeVisible = true;
        p.CodeLeft = offset;
        // The code takes the room left over, not its text width.
        p.CodeWidth = width(PanelWidth - offset - ButtonSpan);
        p.ButtonLeft = p.CodeLeft + p.CodeWidth;
        break;
    case rgdgWording:
        p.LabelVisible = true;
        p.ButtonLeft = offset;
        p.LabelLeft = offset + ButtonSpan;
        p.LabelWidth = width(PanelWidth - offset - ButtonWidth);
        break;
    }
    return p;
}
