#pragma once
// Where the preview puts an editor over an editable control, and how much
// of a field that does not fit goes on the current page. Pure arithmetic
// in design pixels, kept apart from the layout walk so it can be checked
// case by case.
#include <QRect>

// What the edit area of a control depends on. Margins below 0 mean the
// printer's own margins (nothing added).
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
