#pragma once
// Where an input grid stands on its page and how many rows it shows. Pure
// arithmetic in design pixels, apart from the layout walk.
#include <QRect>

struct RGInputGridInput
{
    // The first array control's left and the array's page top.
    int FirstLeft = 0;
    int ArrayTop = 0;
    // The report's margins; below 0 the printer's own (nothing added).
    int MarginLeft = -1;
    int MarginTop = -1;
    int LeftWaste = 0;
    int TopWaste = 0;
    int GridWidth = 0;
    // Rows shown (at least two are room for), the grid's row height and the
    // title row's height.
    int RowCount = 0;
    int GridRowHeight = 1;
    int TitleHeight = 0;
    bool TitlesHidden = false;
};

// The grid's rectangle: two pixels up and left of the array, moved by the
// report's margins when set; rows of the grid row height less two, plus
// the frame and, when shown, the title row.
QRect rgInputGridRect(const RGInputGridInput &input);

// The rows a grid shows when it takes the room left: what remains once
// the frame (and the title row) are counted, in grid rows; never below 0.
int rgInputGridDisplayCount(int room, int gridRowHeight, int titleHeight, bool titlesHidden);
