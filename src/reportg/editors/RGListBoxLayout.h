#pragma once
// Where the list-box editor puts its code, its wording and its choice button
// on a panel of a given width: a pure function of the list box's display
// mode and alignment and of the text widths, so that the rules are tested
// without a window. All values in pixels; widths are never negative.
#include "reportg/model/controls/TRGListBox.h"

struct TRGListBoxPlacement
{
    bool CodeVisible = false;
    bool LabelVisible = false;
    int CodeLeft = 0;
    int CodeWidth = 0;
    int ButtonLeft = 0;
    int ButtonWidth = 0;
    int LabelLeft = 0;
    int LabelWidth = 0;
};

// CodeTextWidth and LabelTextWidth: the widths of the code and the wording
// in the list box's font. The shown texts plus 18 make the content, placed
// right or centred in the panel by Alignment; the button is 20 wide.
TRGListBoxPlacement rgListBoxLayout(TRGDisplayGeneration Mode, TAlignment Alignment, int PanelWidth,
                                    int CodeTextWidth, int LabelTextWidth);
