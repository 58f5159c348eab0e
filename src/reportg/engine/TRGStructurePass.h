#pragma once
// The state of one structure laid out on one page. One object is shared by
// every level of the recursive layout and by every handler of it; the
// layout creates it for each structure and page (its few routines live with
// the walk, in TRGLayoutControls.cpp).
#include <QRect>

#include <memory>
#include <vector>

class TControl;
class TRGArrayProperty;
class TRGCustomShape;
class TRGGraphicStyle;
class TRGIteration;
class TRGPrint;
class TRGStructure;

// No pending value (the smallest integer plus one).
inline constexpr int rgNoShift = -2147483647;
// No limit (the smallest integer); kept distinct from rgNoShift.
inline constexpr int rgNoLimit = -2147483647 - 1;

class TRGStructurePass
{
public:
    TRGStructurePass(TRGPrint &print, TRGStructure &structure, int pageTop, int availableHeight);

    TRGPrint &Print;
    TRGStructure &Structure;
    // Page Y where the structure starts; moved down as fixed-height parts
    // (groups) are consumed.
    int PageTop;
    int AvailableHeight;
    // Page Y of a control = PageTop + Shift + its structure-relative Y.
    int Shift;
    // Growth of the current line not yet applied to Shift.
    int PendingShift = rgNoShift;
    // Shift was re-anchored on this page for something continuing.
    bool ShiftAnchored = false;
    // Structure-relative Y below which controls wait for the next page.
    int LimitY = rgNoLimit;
    // Structure-relative bottom of the current line of controls.
    int LineBottom = -1;
    // Design Top of the field continuing from the previous page.
    int ContinueTop = 0;
    // Page line under which a continuation anchors (a header printed again).
    int ContinueFloor = 0;
    // Height removed by false conditions that give their room away.
    int RemovedHeight = 0;
    // Largest bottom produced, relative to PageTop.
    int UsedHeight = 0;
    // Items produced: the layout's result.
    int ItemCount = 0;
    // A blank-generation iteration is produced: only iterations count.
    bool IterationsOnly = false;
    TRGIteration *BlankIteration = nullptr;
    // Footer-group bookkeeping, reset for each iteration met.
    bool LowGroupsFixed = false;
    bool LowGroupPrinted = false;
    bool LowGroupsReserved = true;
    // Room taken off AvailableHeight for the footer groups with Option of
    // the occurrence being produced; a footer met in the walk gives its
    // height back (and takes it off here).
    int LowGroupsReservedHeight = 0;
    // Height removed by condition shapes inside the fixed iteration being
    // produced; a vertical fixed iteration gives it back when it ends.
    int ShapeRemovedHeight = 0;
    // A page break was met inside a group.
    bool GroupBreakPending = false;
    // The first mobile footer of the page may still be placed.
    bool MobileFooterPlaced = true;
    // The array being laid out; null outside one (reset at each call).
    TRGArrayProperty *CurrentArray = nullptr;
    // Clip of the structure, device pixels; its top is where frames were
    // painted down to.
    QRect ClipRect;
    // The graphic style of the current occurrence (owned by the walk).
    TRGGraphicStyle *GraphicStyle = nullptr;

    // Set where the next item starts a fresh area (after the header groups
    // repeated on a page, or a structure resuming from an earlier page):
    // that item is placed even when it does not fit (an occurrence or group
    // is split, a control clipped, a field given one line), so that a
    // too-tall item cannot send itself to every next page. Cleared as soon
    // as an item is produced (CountItem).
    bool PlaceAnyway = false;

    // The frames of the form, found on the first band painted and found
    // again once the form's children changed (count or last child). A list
    // being walked stays alive when it is found again meanwhile.
    mutable std::shared_ptr<const std::vector<TRGCustomShape *>> Frames;
    mutable int FramesControlCount = -1;
    mutable const TControl *FramesLastControl = nullptr;

    bool HasPendingShift() const { return PendingShift != rgNoShift; }
    // Shift takes the pending growth (or becomes it when anchored), CurrentY
    // moves by it and nothing is pending any more.
    void ApplyPendingShift();
    // The pending growth becomes value unless it is already larger.
    void RaisePendingShift(int value);
    // LimitY := max(LimitY, y).
    void RaiseLimit(int y);
    // A control whose top lies below LimitY waits for the next page.
    bool IsBeyondLimit(int top) const { return LimitY != rgNoLimit && LimitY < top; }
    // One item produced; the fresh-area guard is spent.
    void CountItem(int count = 1);
    // UsedHeight := max(UsedHeight, bottom).
    void RaiseUsedHeight(int bottom);
};
