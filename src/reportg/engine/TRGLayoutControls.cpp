/*
 * Lays out one report structure on one page and remembers where to go on when it does not fit.
 * LayoutStructure opens a pass and LayoutControls walks a container's children from top to bottom,
 * handing each to the layout registered for its kind; container layouts call LayoutControls again
 * for their contents. The pass carries the state they share: Shift turns structure offsets into
 * page offsets, a pending shift holds the push of the current line until the next one starts, and
 * a limit ends the walk. Generation states and the resume offset survive the pass, so the next
 * page picks up from them. A factory must be installed before rgCreateLayoutControls can return
 * anything.
 */
#include "TRGLayoutControls.h"

#include "TRGPrint.h"
#include "reportg/model/core/IRGRun.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "platform/rtl/Exception.h"
#include "reportg/wordprocessing/TRGWordProcessingControl.h"

#include <algorithm>
#include <memory>

namespace {

// Null gives false, so the static casts made after this test need no null check of their own.
bool layoutIs(const TControl *control, const TClass *cls)
{
    return control && control->InheritsFrom(cls);
}

bool layoutIsStructure(const TControl *control)
{
    return layoutIs(control, TRGStructure::StaticClass());
}

// Null and controls of neither family count as generated, so they cannot hold back a footer.
TRGGenerationState layoutStateOf(const TControl *control)
{
    if (layoutIs(control, TRGCustomControl::StaticClass()))
        return static_cast<const TRGCustomControl *>(control)->GenerationState();
    if (layoutIs(control, TRGGraphicControl::StaticClass()))
        return static_cast<const TRGGraphicControl *>(control)->GenerationState();
    return rgsGenerated;
}

// Controls of neither family have no state to set and are left as they are.
void layoutMarkDone(TControl *control)
{
    if (layoutIs(control, TRGCustomControl::StaticClass()))
        static_cast<TRGCustomControl *>(control)->SetGenerationState(rgsGenerated);
    else if (layoutIs(control, TRGGraphicControl::StaticClass()))
        static_cast<TRGGraphicControl *>(control)->SetGenerationState(rgsGenerated);
}

// The graphic style of an iteration's current occurrence; null when the
// host gives none or fails (the identifier is then dropped).
std::unique_ptr<TRGGraphicStyle> layoutOccurrenceStyle(TRGPrint &print, TRGIteration *iteration)
{
    TRGReport *report = print.Report();
    TRGInterfaceGenerating *host = report ? report->InterfaceGenerating() : nullptr;
    const QString styleId = iteration->OccurrenceGraphicStyleId();
    if (!host || styleId.isEmpty())
        return nullptr;
    auto style = std::make_unique<TRGGraphicStyle>(nullptr);
    bool found = false;
    // A failing host costs the occurrence its style, not the whole layout.
    try {
        found = host->NeedGraphicStyle(report->Run() ? report->Run()->GraphicStyles() : nullptr, styleId,
                                       style.get());
    } catch (const Exception &) {
        found = false;
    }
    if (!found) {
        // With the identifier emptied, the next call returns at the test above without asking the
        // host again.
        iteration->SetOccurrenceGraphicStyleId(QString());
        return nullptr;
    }
    return style;
}

} // namespace

// --- the state of one structure pass -----------------------------------------

TRGStructurePass::TRGStructurePass(TRGPrint &print, TRGStructure &structure, int pageTop, int availableHeight)
    : Print(print), Structure(structure), PageTop(pageTop), AvailableHeight(availableHeight),
      Shift(-structure.ResumeOffset())
{
}

// Turns the push gathered on a line into a real move, once: the pending value is cleared, so a
// second call does nothing. CurrentY moves by the same amount in both cases.
void TRGStructurePass::ApplyPendingShift()
{
    if (!HasPendingShift())
        return;
    // With Shift at -200 and a push of 30, an anchored pass ends at 30 and any other at -170.
    if (ShiftAnchored)
        Shift = PendingShift;
    else
        Shift += PendingShift;
    Print.SetCurrentY(Print.CurrentY + PendingShift);
    PendingShift = rgNoShift;
}

// The largest push of a line wins: 20, 45 and 30 leave 45. The unset case is tested apart, so that
// even a negative first value is taken.
void TRGStructurePass::RaisePendingShift(int value)
{
    if (!HasPendingShift() || value > PendingShift)
        PendingShift = value;
}

// The first call sets the limit and later ones can only move it down: 300 then 200 stays at 300.
void TRGStructurePass::RaiseLimit(int y)
{
    LimitY = LimitY == rgNoLimit ? y : std::max(LimitY, y);
}

// The first item really placed ends the right of a resumed structure to place one that does not
// fit; a count of 0 leaves that right alone.
void TRGStructurePass::CountItem(int count)
{
    ItemCount += count;
    if (count > 0)
        PlaceAnyway = false;
}

void TRGStructurePass::RaiseUsedHeight(int bottom)
{
    UsedHeight = std::max(UsedHeight, bottom);
}

// --- the walk ----------------------------------------------------------------

TRGStructureLayout TRGLayoutControls::LayoutStructure(TRGPrint &print, TRGStructure &structure, int y, int available)
{
    // Shift starts at minus the resume offset: if the last page stopped at 500, a control at 520
    // lands 20 below the top of this one.
    TRGStructurePass pass(print, structure, y, available);
    pass.ClipRect = QRect(QPoint(0, print.YToDevice(y)),
                          QPoint(print.XToDevice(structure.Width()), print.YToDevice(y + available)));
    // A structure resuming from an earlier page starts a fresh area: its
    // first item goes in even when it does not fit, since the next page
    // would offer it no more room.
    pass.PlaceAnyway = structure.GenerationState() == rgsContinues;
    // Where painting stops is where the next page resumes.
    int paintedTo = structure.ResumeOffset();
    LayoutControls(pass, &structure, paintedTo, rgNoShift);
    // Kept on the structure because the pass ends with this call; the next page starts its Shift
    // and its painting from here.
    structure.SetResumeOffset(paintedTo);

    TRGStructureLayout result;
    result.Done = rgAllControlsGenerated(&structure);
    if (result.Done) {
        // The last line has no following line to apply its push, so it is done here, before the
        // rest of the background is painted down to the structure's bottom.
        pass.ApplyPendingShift();
        const int formTop = FormTop(&structure, 0);
        int cutAt = 0;
        PaintBand(pass,
                  QRect(QPoint(0, formTop + paintedTo), QPoint(print.Geometry().TotalPageWidth, formTop + structure.Height() - 1)),
                  pass.Shift + y - structure.Top(), &cutAt);
        result.CutAt = cutAt;
    }
    result.Items = pass.ItemCount;
    // PageTop starts equal to y, so the difference counts only if a layout has moved it: from 100
    // to 130 with 400 used gives 430.
    result.HeightUsed = pass.PageTop - y + pass.UsedHeight;
    result.HiddenHeight = pass.RemovedHeight;
    return result;
}

// Returns the number of items placed by this container and those nested in it, as the growth of
// the pass's count. paintedTo is shared with the nested calls, so the background is painted on
// from where the contents stopped.
int TRGLayoutControls::LayoutControls(TRGStructurePass &pass, TWinControl *container, int &paintedTo, int bottomLimit)
{
    TRGPrint &print = pass.Print;
    const int itemsBefore = pass.ItemCount;
    // An array begun in another container is not carried into this one.
    pass.CurrentArray = nullptr;
    const int structureFormTop = FormTop(&pass.Structure, 0);
    const QRect formRect = rgControlFormRect(container);
    const int savedProgressBottom = print.ProgressBottom;
    // Condition shapes measure what they may still remove from here, so the count starts at this
    // container's top.
    print.ProgressBottom = formRect.top();

    auto *iteration =
        layoutIs(container, TRGIteration::StaticClass()) ? static_cast<TRGIteration *>(container) : nullptr;
    // Declared before exitActions on purpose: locals are destroyed in reverse order, so the pass
    // gets its former style back before this one is freed.
    std::unique_ptr<TRGGraphicStyle> style;
    TRGGraphicStyle *savedStyle = pass.GraphicStyle;
    const int savedShapeRemoved = pass.ShapeRemovedHeight;
    if (iteration) {
        style = layoutOccurrenceStyle(print, iteration);
        pass.GraphicStyle = style.get();
        if (iteration->Fixed())
            pass.ShapeRemovedHeight = 0;
    }

    // Exit actions, also when an exception passes.
    struct ExitActions
    {
        TRGStructurePass &pass;
        TWinControl *container;
        TRGIteration *iteration;
        QRect formRect;
        int savedProgressBottom;
        TRGGraphicStyle *savedStyle;
        int savedShapeRemoved;
        // A fixed container takes the same room whatever was removed inside, so the outer
        // ProgressBottom returns. For a vertical fixed iteration Shift is restored too: a shape
        // that removed 40 inside does not pull up what follows. Other iterations, groups and
        // conditions leave ProgressBottom at their own bottom.
        ~ExitActions()
        {
            TRGPrint &print = pass.Print;
            if (iteration) {
                if (iteration->Fixed()) {
                    print.ProgressBottom = savedProgressBottom;
                    if (iteration->Vertical())
                        pass.Shift += pass.ShapeRemovedHeight;
                    pass.ShapeRemovedHeight = savedShapeRemoved;
                } else {
                    print.ProgressBottom = formRect.bottom();
                }
            } else if (layoutIs(container, TRGGroup::StaticClass())) {
                TRGIteration *parent = GetControlIteration(container->Parent());
                if (parent && parent->Fixed())
                    print.ProgressBottom = savedProgressBottom;
                else
                    print.ProgressBottom = formRect.bottom();
            } else if (layoutIs(container, TRGCondition::StaticClass())) {
                print.ProgressBottom = formRect.bottom();
            }
            pass.GraphicStyle = savedStyle;
        }
    } exitActions{pass, container, iteration, formRect, savedProgressBottom, savedStyle, savedShapeRemoved};

    std::vector<TControl *> ordered = GetOrderedControls(pass, container);
    for (int i = 0; i < int(ordered.size()); ++i) {
        TControl *control = ordered[i];
        if (pass.IterationsOnly && !layoutIs(control, TRGIteration::StaticClass())) {
            // Skipped controls must still count as generated, or the structure would never be
            // done.
            layoutMarkDone(control);
            continue;
        }
        if (auto *group = layoutIs(control, TRGGroup::StaticClass()) ? static_cast<TRGGroup *>(control) : nullptr;
            group && group->GroupType() == rggtLowGroup
                                                                && !group->Option()) {
            // A footer waits while something above it continues.
            const bool earlierContinues = std::any_of(ordered.begin(), ordered.begin() + i, [](TControl *c) {
                return layoutStateOf(c) == rgsContinues;
            });
            // Only the footer is passed over. Its state is untouched, so it is met again on the
            // next page.
            if (earlierContinues)
                continue;
        }
        TRGLayoutChild child;
        child.Container = container;
        child.Control = control;
        child.Index = i;
        child.PaintedTo = &paintedTo;
        child.BottomLimit = bottomLimit;
        child.Walk = &ordered;
        // A condition shape may belong to another parent than the container walked, so its top is
        // taken from form coordinates and not from the parent chain.
        if (layoutIs(control, TRGConditionShape::StaticClass()))
            child.Top = rgControlFormRect(control).top() - structureFormTop;
        else
            child.Top = StructureTop(control, 0);
        child.Line = child.Top;
        child.X = StructureLeft(control, 0);
        // Inclusive: a control at 100 with a height of 20 ends at 119.
        child.Bottom = child.Top + control->Height() - 1;
        // The walk is ordered by top, so the controls after this one are no higher up; they wait
        // for a later page with their state unchanged.
        if (pass.IsBeyondLimit(child.Top))
            break;
        // Frames are painted band by band, not as children; one placed
        // inside a container, as any control of a kind without a layout,
        // must not keep it from being done.
        IRGControlLayout *layout = RGControlKindTable::Find(control).layout;
        if (!layout) {
            layoutMarkDone(control);
        } else {
            TRGLayoutStep step(*this, pass, child);
            if (layout->LayOut(step) == TRGWalk::Stop)
                break;
        }
        // A handler may have put controls into the walk or taken them out.
        i = child.Index;
        int index = i;
        TRGLineEnd end = EndOfDetailLine(pass, child, index);
        // EndOfLine is asked only when the detail line has nothing to say. The index is read again
        // first, as the walk may have changed meanwhile.
        if (end == TRGLineEnd::Continue) {
            i = child.Index;
            index = i;
            end = EndOfLine(pass, child, ordered, index);
        }
        if (end == TRGLineEnd::Stop)
            break;
        // The loop adds one, so stepping back to index - 1 makes the control at index the next one
        // laid out.
        if (end == TRGLineEnd::Repeat)
            i = index - 1;
    }
    return pass.ItemCount - itemsBefore;
}

// Builds the walk from the container's children by insertion, then slips in the condition shapes
// that lie over it. The result is a fresh vector, so layouts may change it without touching the
// container.
std::vector<TControl *> TRGLayoutControls::GetOrderedControls(TRGStructurePass &pass, TWinControl *container) const
{
    TRGPrint &print = pass.Print;
    const TRGReport *report = print.Report();
    const bool wordProcessing = report && report->Kind() == rgrkWordProcessing;
    // A word-processing report prints its document and nothing beside it.
    const TClass *wordProcessingControl = TRGWordProcessingControl::StaticClass();
    std::vector<TControl *> ordered;
    ordered.reserve(container->ControlCount());
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl *control = container->Controls(i);
        if (wordProcessing && !layoutIs(control, wordProcessingControl))
            continue;
        // After every child with a smaller Top; at the same Top, after
        // those whose Left is not greater.
        auto at = std::find_if(ordered.begin(), ordered.end(), [control](const TControl *placed) {
            return placed->Top() > control->Top()
                   || (placed->Top() == control->Top() && placed->Left() > control->Left());
        });
        ordered.insert(at, control);
    }

    const std::vector<TRGConditionShape *> &shapes = print.Services().ConditionShapes();
    if (shapes.empty())
        return ordered;
    const QRect structureRect = rgControlFormRect(&pass.Structure);
    const QRect containerRect = rgControlFormRect(container);
    for (TRGConditionShape *shape : shapes) {
        const QRect shapeRect = rgControlFormRect(shape);
        if (!shapeRect.intersects(structureRect))
            continue;
        // Both ends are excluded: for a container covering 100 to 199, a shape starting at 101 is
        // taken and one starting at 100 is not. The shape's bottom is free to reach below the
        // container.
        if (shapeRect.top() <= containerRect.top() || shapeRect.top() >= containerRect.bottom())
            continue;
        // A shape that is a direct child is already in the walk and would otherwise be laid out
        // twice.
        if (std::find(ordered.begin(), ordered.end(), shape) != ordered.end())
            continue;
        auto at = std::find_if(ordered.begin(), ordered.end(), [&shapeRect](const TControl *placed) {
            // Before the first child, shape or not, whose top is not above it.
            return rgControlFormRect(placed).top() >= shapeRect.top();
        });
        ordered.insert(at, shape);
    }
    return ordered;
}

// Adds up the Left of the control and its parents, leaving out the structure's own: a field at 10
// in a group at 30 gives 40, plus x.
int TRGLayoutControls::StructureLeft(const TControl *control, int x)
{
    for (const TControl *c = control; c && !layoutIsStructure(c); c = c->Parent())
        x += c->Left();
    return x;
}

// The same sum for Top; passing the structure itself gives y back.
int TRGLayoutControls::StructureTop(const TControl *control, int y)
{
    for (const TControl *c = control; c && !layoutIsStructure(c); c = c->Parent())
        y += c->Top();
    return y;
}

// Climbs past the structure to the outermost parent, whose own Top is not added, so the result
// matches form coordinates.
int TRGLayoutControls::FormTop(const TControl *control, int y)
{
    for (const TControl *c = control; c && c->Parent(); c = c->Parent())
        y += c->Top();
    return y;
}

// Gives the shift that brings the highest continuing graphic child to the top: with children
// continuing at 80 and 120 the result is -80. Nested controls are not searched, and 0 is returned
// when none continues.
int TRGLayoutControls::FirstContinuingTop(const TWinControl *container)
{
    const TControl *first = nullptr;
    for (int i = 0; i < container->ControlCount(); ++i) {
        const TControl *control = container->Controls(i);
        if (!layoutIs(control, TRGGraphicControl::StaticClass())
            || static_cast<const TRGGraphicControl *>(control)->GenerationState() != rgsContinues)
            continue;
        if (!first || control->Top() < first->Top()
            || (control->Top() == first->Top() && control->Left() < first->Left()))
            first = control;
    }
    return first ? -first->Top() : 0;
}

// The control itself counts, so a caller that wants the enclosing iteration must start from the
// parent. Null in gives null out.
TRGIteration *TRGLayoutControls::GetControlIteration(const TControl *control)
{
    for (const TControl *c = control; c; c = c->Parent())
        if (layoutIs(c, TRGIteration::StaticClass()))
            return static_cast<TRGIteration *>(const_cast<TControl *>(c));
    return nullptr;
}

// A control starts a new line only when its top is below the lowest bottom met so far: after a
// line from 100 to 119, a top of 119 still joins it and 120 does not. Returns whether a line was
// started.
bool TRGLayoutControls::EnterLine(TRGStructurePass &pass, TRGLayoutChild &child)
{
    const bool newLine = child.Top > pass.LineBottom;
    if (newLine) {
        pass.ApplyPendingShift();
        if (child.PaintedTo && *child.PaintedTo < child.Top)
            PaintBandDownTo(pass, child.Container, *child.PaintedTo, child.Top);
        pass.LineBottom = child.Bottom;
    } else if (child.Bottom > pass.LineBottom) {
        // The taller control already takes part of the room the push was for: a push of 30 becomes
        // 20 when the line grows by 10, and is dropped when it grows by 40.
        if (pass.HasPendingShift()) {
            pass.PendingShift -= child.Bottom - pass.LineBottom;
            if (pass.PendingShift < 0)
                pass.PendingShift = rgNoShift;
        }
        pass.LineBottom = child.Bottom;
    }
    // Computed last, since a new line has just changed Shift.
    child.Line = child.Top + pass.Shift;
    return newLine;
}

// True means the control is put off to the next page and its layout must print nothing now; the
// continuing state brings it back there.
bool TRGLayoutControls::EnterLineOrDefer(TRGStructurePass &pass, TRGLayoutChild &child, TRGGraphicControl *control,
                                         int printedHeight)
{
    if (!enterLineOrDeferred(pass, child, control, control->Condition(), printedHeight))
        return false;
    control->SetGenerationState(rgsContinues);
    return true;
}

bool TRGLayoutControls::EnterLineOrDefer(TRGStructurePass &pass, TRGLayoutChild &child, TRGCustomControl *control,
                                         int printedHeight)
{
    if (!enterLineOrDeferred(pass, child, control, control->Condition(), printedHeight))
        return false;
    control->SetGenerationState(rgsContinues);
    return true;
}

// Only the control that starts a line is tested for room; the others on the line stay with it.
// Unlike EnterLine, this needs child.PaintedTo to be set.
bool TRGLayoutControls::enterLineOrDeferred(TRGStructurePass &pass, TRGLayoutChild &child, const TControl *control,
                                            TRGParser *condition, int printedHeight)
{
    const bool newLine = EnterLine(pass, child);
    if (!newLine) {
        if (*child.PaintedTo < child.Top)
            PaintBandDownTo(pass, child.Container, *child.PaintedTo, child.Top);
        return false;
    }
    // A line starting exactly at the available height still stays. Clearing the anchor makes later
    // pushes add to Shift instead of replacing it.
    if (pass.AvailableHeight >= child.Line) {
        pass.ShiftAnchored = false;
        return false;
    }
    // Painting goes down to the page's end, put back into structure offsets: a control at 900 with
    // Shift -150 falls at 750, and with 700 available the band stops at 850.
    TRGPrint &print = pass.Print;
    *child.PaintedTo = std::max(*child.PaintedTo, child.Top + pass.AvailableHeight - child.Line);
    ArrayDeferHook(pass, child);
    print.SetCurrentY(std::max(pass.PageTop, pass.PageTop + child.Line - printedHeight));
    pass.RaiseLimit(child.Top);
    // Known on the next page, where the control starts over when false.
    print.EvaluateCondition(false, condition, control);
    return true;
}

// The new control goes in just before the current one, and Index follows the current one: with
// Index 2, the new control is at 2 and the current one at 3. The walk does not visit the new one
// unless the line is repeated.
void TRGLayoutControls::InsertIntoWalk(TRGLayoutChild &child, TControl *control)
{
    child.Walk->insert(child.Walk->begin() + child.Index, control);
    ++child.Index;
}

// Taking out an earlier control moves the current one down a place, so Index follows. False when
// the control is not in the walk.
bool TRGLayoutControls::RemoveFromWalk(TRGLayoutChild &child, TControl *control)
{
    auto at = std::find(child.Walk->begin(), child.Walk->end(), control);
    if (at == child.Walk->end())
        return false;
    if (at - child.Walk->begin() < child.Index)
        --child.Index;
    child.Walk->erase(at);
    return true;
}

IRGPrint &TRGLayoutStep::Print()
{
    return Pass.Print;
}

namespace {

// The layout below installs itself here; tests put their own.
TRGLayoutControlsFactory &layoutControlsFactory()
{
    // Created on first use, so it can be set during static initialisation; it holds no function
    // until one is installed.
    static TRGLayoutControlsFactory factory;
    return factory;
}

} // namespace

// The last factory set wins, and setting an empty one makes rgCreateLayoutControls return null
// again.
void rgSetLayoutControlsFactory(TRGLayoutControlsFactory factory)
{
    layoutControlsFactory() = std::move(factory);
}

// Null means that no factory is installed, so the caller has to test the result.
std::unique_ptr<IRGLayoutControls> rgCreateLayoutControls()
{
    return layoutControlsFactory() ? layoutControlsFactory()() : nullptr;
}

// Has to run before the first rgCreateLayoutControls; from then on each creation makes a new
// object owned by the caller.
void rgInstallLayoutControls()
{
    rgSetLayoutControlsFactory([] { return std::make_unique<TRGLayoutControls>(); });
}
