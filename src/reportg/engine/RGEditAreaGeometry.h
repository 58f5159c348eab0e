#pragma once
// Where the preview puts an editor over an editable control or an input
// grid over an array, and how much of a field that does not fit goes on the
// current page. Pure arithmetic in design pixels, kept apart from the
// layout walk so it can be checked case by case.


#include <QRect>

struct RGEditAreaInput
{
    int X = 0;           // structure-relative left of the control
    int OffsetX = 0;     // label column or margin correction
    int PageTop = 0;     // page Y of the structure
    int Line = 0;        // page-relative top of the control
    int DesignWidth = 0;
    int DesignHeight = 0;
    bool KeepSize = false;
    int MarginLeft = -1;
    int MarginTop = -1;
    int LeftWaste = 0;
    int TopWaste = 0;
};

// The editor of a text field: with KeepSize 2 pixels taller and 1 to the
// left of the design rectangle; otherwise 8 pixels larger each way, 5 to
// the left and 4 up. The report's margins, when set, and the printer's
// unprintable margins move it onto the physical page.
QRect rgFieldEditArea(const RGEditAreaInput &input);

// The editor of a check box or list box: the design rectangle moved by the
// printer's unprintable margins only.
QRect rgControlEditArea(const RGEditAreaInput &input);

// The height a field reaches on this page, counted from its own top (what
// was printed on earlier pages included). room is what the area leaves
// below the field's page top plus what was printed already. Plain text is
// cut after whole lines; rich text, or a line height that is not positive,
// at the exact room. When nothing new would fit and placeAnyway is set
// (the field opens a fresh area, so the next page gives no more room), the
// field takes one line, or its whole height when it cannot be cut by
// lines. Never more than height.
int rgFieldFit(int room, int printedHeight, int lineHeight, bool exactCut, bool placeAnyway, int height);

// Where an input grid stands on its page and how many rows it shows.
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
