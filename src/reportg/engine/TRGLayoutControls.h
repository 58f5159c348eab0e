#pragma once
// The recursive layout of a structure: walks the tree of report controls
// of a structure and puts each control at its page position, growing,
// repeating, splitting or deferring what the data requires. One class,
// spread over files by responsibility: the walk and the iterations, text
// fields and graphic controls, groups, conditions, page breaks and frame
// painting, detail and array fields. Every handler works on the one
// structure pass state shared by all levels of the recursion. The walk
// asks each child's kind how it is laid out (RGControlKindTable): the
// handlers below answer for the kinds the layout knows itself; charts and
// word-processing controls answer in their own classes.
#include "IRGLayoutControls.h"
#include "reportg/model/base/RGOfClass.h"
#include "TRGStructurePass.h"
#include "reportg/model/core/IRGControlLayout.h"

#include <QRect>

#include <memory>
#include <vector>

class TControl;
class TRGConditionShape;
class TRGCondition;
class TRGCustomControl;
class TRGCustomFieldControl;
class TRGCustomShape;
class TRGField;
class TRGGraphicControl;
class TRGGroup;
class TRGIteration;
class TRGNewPage;
class TRGParser;
class TWinControl;

// One child met in the walk, as every handler sees it.
struct TRGLayoutChild
{
    // The container being walked and the child.
    TWinControl *Container = nullptr;
    TControl *Control = nullptr;
    // Position of the child in the ordered list of the container.
    int Index = 0;
    // Structure-relative top, left and bottom (Top + Height - 1).
    int Top = 0;
    int X = 0;
    int Bottom = 0;
    // Page-relative top: Top, then Top + Shift once the handler placed it.
    int Line = 0;
    // Container-relative Y down to which frames are painted (the caller's).
    int *PaintedTo = nullptr;
    // rgNoShift, or inside a fixed iteration the page Y of its bottom.
    int BottomLimit = rgNoShift;
    // The walk's ordered list of the container. A handler may put a control
    // it made for the page into it, or take one out (InsertIntoWalk,
    // RemoveFromWalk); Index then still gives the child's place.
    std::vector<TControl *> *Walk = nullptr;
};

// What the detail and array hooks say at the end of a detail line or array
// row: go on, stop the walk, or go back to the line's first control (the
// index given back).
enum class TRGLineEnd { Continue, Stop, Repeat };

// The occurrence loop of one iteration on one page.
struct TRGOccurrenceLoop
{
    TRGIteration *Iteration = nullptr;
    // Occurrences placed on this page.
    int PageOccurrences = 0;
    // Page-break limit of a new occurrence.
    int Limit = 0;
    // Shift when the iteration was met, and the lowest one reached by the
    // occurrences of a vertical iteration.
    int RowShift = 0;
    int LowestShift = 0;
    bool LowestShiftSet = false;
    // The occurrence was started although it did not fit (fresh area).
    bool Forced = false;
    // Footers with Option were printed under a kept-together occurrence
    // that reached the bottom: the next occurrence goes to the next page.
    bool KeptFootersPrinted = false;
};

class TRGLayoutControls : public IRGLayoutControls
{
public:
    TRGStructureLayout LayoutStructure(TRGPrint &print, TRGStructure &structure, int y, int available) override;

    // --- the walk (TRGLayoutControls.cpp) ----------------------------------
    // Lays out the children of container on the current page; the items
    // produced by this call (already counted in pass.ItemCount). paintedTo: container-relative Y down to which frames were
    // painted (a structure's ResumeOffset). bottomLimit: rgNoShift, or the
    // page Y of a fixed iteration's bottom.
    int LayoutControls(TRGStructurePass &pass, TWinControl *container, int &paintedTo, int bottomLimit);
    // The children by Top then Left, condition shapes slotted in.
    std::vector<TControl *> GetOrderedControls(TRGStructurePass &pass, TWinControl *container) const;
    // x (y) plus the Left (Top) of the control and of each parent below the
    // enclosing structure; FormTop goes up to the form.
    static int StructureLeft(const TControl *control, int x);
    static int StructureTop(const TControl *control, int y);
    static int FormTop(const TControl *control, int y);
    // Minus the Top of the first graphic child (by Top, then Left) that
    // continues; else 0.
    static int FirstContinuingTop(const TWinControl *container);
    // The control itself when an iteration, else its nearest iteration.
    static TRGIteration *GetControlIteration(const TControl *control);
    // Line bookkeeping before a control: a new line applies the pending
    // growth and starts at the control's bottom; a control on the line
    // raises it and takes what it covers off the pending growth. True for
    // a new line. Line becomes page-relative.
    bool EnterLine(TRGStructurePass &pass, TRGLayoutChild &child);
    // EnterLine for a text field or graphic control that does not go on from
    // the page before. On its line it first paints the band above it; on a
    // new line below the page's room it goes to the next page, where it
    // continues (its printed height already counted): true then, and the
    // walk stops there.
    bool EnterLineOrDefer(TRGStructurePass &pass, TRGLayoutChild &child, TRGGraphicControl *control,
                          int printedHeight);
    bool EnterLineOrDefer(TRGStructurePass &pass, TRGLayoutChild &child, TRGCustomControl *control,
                          int printedHeight);
    // Puts control into the child's walk just before the child; the walk
    // goes on after the child.
    static void InsertIntoWalk(TRGLayoutChild &child, TControl *control);
    // Takes control out of the child's walk; false when it is not in it.
    static bool RemoveFromWalk(TRGLayoutChild &child, TControl *control);

    // --- iterations (TRGLayoutIterations.cpp) -------------------------------
    TRGWalk LayoutIteration(TRGStructurePass &pass, TRGLayoutChild &child);
    // Sends the iteration's next occurrence to the next page.
    void DeferOccurrence(TRGStructurePass &pass, TRGLayoutChild &child, TRGOccurrenceLoop &loop);
    // Footer groups at the end of the iteration (the trailing run of groups).
    static std::vector<TRGGroup *> TrailingLowGroups(const TRGIteration *iteration);

    // --- text fields and graphic controls (TRGLayoutFields.cpp,
    //     TRGLayoutGraphics.cpp) --------------------------------------------
    TRGWalk LayoutField(TRGStructurePass &pass, TRGLayoutChild &child);
    // Images, check boxes, list boxes and bar codes.
    TRGWalk LayoutGraphicControl(TRGStructurePass &pass, TRGLayoutChild &child);
    // A field, graphic control or chart whose condition is false: done
    // without output, its design height still holding the line it
    // straddles.
    static TRGWalk SkipNotProduced(TRGStructurePass &pass, const TRGLayoutChild &child,
                                   TRGGraphicControl *control, int designHeight);
    static TRGWalk SkipNotProduced(TRGStructurePass &pass, const TRGLayoutChild &child,
                                   TRGCustomControl *control, int designHeight);
    // A control going on from the page before: the first one anchors the
    // page's shift at its top, and the line reaches its bottom.
    static void AnchorContinuation(TRGStructurePass &pass, const TRGLayoutChild &child);

    // --- groups, conditions, page breaks, frames (TRGLayoutGroups.cpp,
    //     TRGLayoutConditions.cpp, TRGLayoutFrames.cpp) ---------------------
    TRGWalk LayoutConditionShape(TRGStructurePass &pass, TRGLayoutChild &child);
    TRGWalk LayoutCondition(TRGStructurePass &pass, TRGLayoutChild &child);
    TRGWalk LayoutNewPage(TRGStructurePass &pass, TRGLayoutChild &child);
    TRGWalk LayoutGroup(TRGStructurePass &pass, TRGLayoutChild &child);
    // Prints the footer groups of iteration at the bottom of the page.
    void PrintLowGroups(TRGStructurePass &pass, TRGIteration *iteration, int &paintedTo, int line);
    // Paints the frames of a form band; offset maps form Y to page Y. When
    // given and the area's bottom cut a frame, outBottom becomes that
    // structure-relative Y (left as is otherwise: 0 means nothing cut).
    void PaintBand(TRGStructurePass &pass, const QRect &formBand, int offset, int *outBottom = nullptr,
                   bool wholeShapes = false);
    void PaintBandExcept(TRGStructurePass &pass, const QRect &formBand, int offset, int *outBottom,
                         const QRect &exclude, bool wholeShapes);
    // Paints the band of a container from paintedTo down to y
    // (container-relative), then paintedTo := y; nothing when it lies below.
    void PaintBandDownTo(TRGStructurePass &pass, TWinControl *container, int &paintedTo, int y);
    // Stretches the frames crossing a footer between page Y fromY and toY;
    // the number drawn.
    int PaintGroupShapes(TRGStructurePass &pass, TRGGroup *group, int fromY, int toY);
    // Draws one frame at form Y + offset within device rows [clipTop,
    // clipBottom), cut around the room that false condition shapes remove.
    void PaintShapeIn(TRGStructurePass &pass, TRGCustomShape *shape, int offset, int clipTop, int clipBottom);
    // The frames of the report: shapes lying on the form, condition shapes
    // excepted.
    static std::vector<TRGCustomShape *> FramesOfForm(const TRGStructurePass &pass);

    // --- detail and array hooks (TRGLayoutDetails.cpp,
    //     TRGLayoutArrays.cpp) ----------------------------------------------
    // Input mode: the grid of array at the control's line, its display
    // rows and its area on the page; false when it does not fit there.
    bool PlaceInputGrid(TRGStructurePass &pass, TRGLayoutChild &child, struct TRGLayoutArray &array);
    // A field deferred to the next page inside an array row.
    void ArrayDeferHook(TRGStructurePass &pass, TRGLayoutChild &child);
    // True when the detail or array layout took the field over; walk tells
    // how the walk goes on then.
    bool TakeOverField(TRGStructurePass &pass, TRGLayoutChild &child, TRGField *field, TRGWalk &walk);
    // After each child: at the end of a detail line or array row, whether
    // the line repeats (index set back to its first control) or the walk
    // stops.
    TRGLineEnd EndOfLine(TRGStructurePass &pass, TRGLayoutChild &child, const std::vector<TControl *> &ordered,
                         int &index);
    // An array control (field, check box or list box) met in the walk: the
    // array of its line is built (its rows asked) or selected; true when it
    // took the control over (its title printed in its place, or its row
    // deferred to the next page).
    bool PrepareArrayFields(TRGStructurePass &pass, TRGLayoutChild &child, TRGCustomFieldControl *control,
                            TRGWalk &walk);
    // After the last control of an array row: the next row (the walk goes
    // back to the row's first control) or the end of the rows.
    TRGLineEnd NextArrayRow(TRGStructurePass &pass, TRGLayoutChild &child, const std::vector<TControl *> &ordered,
                            int &index);
    static void StoreArrayGeometryOf(TRGPrint &print, TRGField *field);
    // The arrays met during the generation.
    std::shared_ptr<struct TRGLayoutArrays> m_arrays;

    // A detail field met in the walk, not going on from the page before
    // and with no detail line in progress: the detail is set up (its
    // wording label put into the walk before it) and its controls are taken
    // over on this first pass; true when it took the field over.
    bool PrepareDetailField(TRGStructurePass &pass, TRGLayoutChild &child, TRGField *field, TRGWalk &walk);
    // After each child: at the end of the detail line, the next line, the
    // total or "Autres comptes" (index set back to the line's first
    // control), the end of the page when the line goes on there, or the end
    // of the detail.
    TRGLineEnd EndOfDetailLine(TRGStructurePass &pass, TRGLayoutChild &child, int &index);
    // The next line asked from the host, or the end of the detail.
    TRGLineEnd NextDetailLine(TRGStructurePass &pass, TRGLayoutChild &child, int &index);
    // True when every control of the current detail line is done, or no
    // line is in progress.
    bool DetailLineDone(const TRGStructurePass &pass) const;
    // Asks the host the values of the detail fields of the line; with reset
    // (or a total pending) the controls of the line start over.
    void RefreshDetailValues(TRGStructurePass &pass, bool reset);
    // Puts the controls of the line back in the container's layout order;
    // ERGReportError when one is no longer among its children.
    void ReorderDetailControls(TRGStructurePass &pass, TRGLayoutChild &child);
    // Paints the frames of the detail line's band over height, one line
    // height apart, from page Y pageY.
    void PaintDetailFrames(TRGStructurePass &pass, int pageY, int height);
    // Width of the wording: from the label's right edge (the wording's left
    // without a label) to the nearest vertical frame stroke on the line, or
    // else to the detail field.
    int GetWordingWidth(TRGStructurePass &pass, const TRGField *label, const TRGField *wording) const;
    // The field belongs to a detail line printed first as its total (not
    // exported to XML).
    bool IsDetailTotalOnTopControl(const TRGField *field) const;
    // The detail being laid out.
    std::shared_ptr<struct TRGLayoutDetail> m_detail;

private:
    // EnterLineOrDefer but the control's state: true when it goes to the
    // next page (the caller marks it continuing).
    bool enterLineOrDeferred(TRGStructurePass &pass, TRGLayoutChild &child, const TControl *control,
                             TRGParser *condition, int printedHeight);
    // The line a skipped control straddles reaches its design bottom.
    static void holdStraddledLine(TRGStructurePass &pass, const TRGLayoutChild &child, int designHeight);
    // Steps of an iteration met in the walk.
    void positionOccurrence(TRGStructurePass &pass, TRGLayoutChild &child, TRGOccurrenceLoop &loop);
    // The cell of a label sheet; sheetFull when the sheet has no cell left.
    void positionLabel(TRGStructurePass &pass, TRGLayoutChild &child, TRGOccurrenceLoop &loop, bool &sheetFull);
    // The all-pages fields beside a continuing iteration print again.
    static void resetAllPagesFieldsBeside(TRGLayoutChild &child);
    void reserveLowGroups(TRGStructurePass &pass, TRGIteration *iteration);
    void releaseReservedLowGroups(TRGStructurePass &pass, TRGIteration *iteration);
};

// The walk at one child, as the layout hands it to the child's kind.
class TRGLayoutStep final : public IRGLayoutWalk
{
public:
    TRGLayoutStep(TRGLayoutControls &layout, TRGStructurePass &pass, TRGLayoutChild &child)
        : Layout(layout), Pass(pass), Child(child)
    {
    }
    IRGPrint &Print() override;
    TControl *Control() const override { return Child.Control; }
    // Every walk a kind is handed comes from the layout: this step.
    static TRGLayoutStep &Of(IRGLayoutWalk &walk) { return static_cast<TRGLayoutStep &>(walk); }

    TRGLayoutControls &Layout;
    TRGStructurePass &Pass;
    TRGLayoutChild &Child;
};

// The answer of a kind that one of the layout's handlers lays out; one
// shared object per handler.
template <TRGWalk (TRGLayoutControls::*Handler)(TRGStructurePass &, TRGLayoutChild &)>
IRGControlLayout *rgLayoutBy()
{
    struct ByHandler final : IRGControlLayout
    {
        TRGWalk LayOut(IRGLayoutWalk &walk) override
        {
            TRGLayoutStep &step = TRGLayoutStep::Of(walk);
            return (step.Layout.*Handler)(step.Pass, step.Child);
        }
    };
    static ByHandler answer;
    return &answer;
}

// Registers the recursive layout with the page generator.
void rgInstallLayoutControls();
