// Controls that shape the page rather than carry data: condition shapes
// that take their room away, conditional areas, and forced page breaks.
#include "TRGLayoutControls.h"

#include "TRGPageInfo.h"
#include "TRGPrint.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/expr/TRGParser.h"

#include <algorithm>

namespace {

// False without a report or an export, so a caller that got true may use print.Report()->Export()
// without testing either.
bool conditionsAreXMLExport(const TRGPrint &print)
{
    const TRGReport *report = print.Report();
    return print.RunMode() == 2 && report && report->Export() && report->Export()->FileType() == rgeftXML;
}

// A control of neither family counts as generated, so a test for a continuing container fails for
// it.
TRGGenerationState conditionsStateOf(const TControl *control)
{
    if (auto *custom = rgOfClass<TRGCustomControl>(control))
        return custom->GenerationState();
    if (auto *graphic = rgOfClass<TRGGraphicControl>(control))
        return graphic->GenerationState();
    return rgsGenerated;
}

} // namespace

// A false condition shape pulls up what follows by lowering Shift; nothing is drawn for the shape
// itself. Whatever the condition gives, the shape ends as generated and the walk goes on.
TRGWalk TRGLayoutControls::LayoutConditionShape(TRGStructurePass &pass, TRGLayoutChild &child)
{
    auto *shape = static_cast<TRGConditionShape *>(child.Control);
    TRGPrint &print = pass.Print;
    if (shape->ConditionResult() == rgcrIgnore && !print.EvaluateCondition(false, shape->Condition(), nullptr)) {
        int &paintedTo = *child.PaintedTo;
        const QRect shapeRect = rgControlFormRect(shape);
        const int bottom = child.Top + shape->Height();
        if (paintedTo < child.Top) {
            PaintBandDownTo(pass, child.Container, paintedTo, child.Top);
            paintedTo = bottom;
        }
        // Only what lies below the part of the page already completed can
        // still be taken away.
        const int removed = shapeRect.top() < print.ProgressBottom
                                ? std::max(0, shapeRect.bottom() + 1 - print.ProgressBottom)
                                : shape->Height();
        // With a shape covering 100 to 139 and ProgressBottom at 120, only 20 are removed; with
        // ProgressBottom at 150 the result is held at 0.
        pass.Shift -= removed;
        print.ProgressBottom = shapeRect.bottom() + 1;
        // A fixed iteration keeps its size, so the removed height is totalled here and
        // LayoutControls gives it back to Shift on leaving a vertical one.
        if (TRGIteration *iteration = GetControlIteration(child.Container); iteration && iteration->Fixed())
            pass.ShapeRemovedHeight += removed;
    }
    shape->SetGenerationState(rgsGenerated);
    return TRGWalk::Continue;
}

// Ends in one of three ways: a true condition lays out its contents through LayoutControls, a
// false one either keeps an empty frame or gives up its height. The generation state carries an
// unfinished condition over to the next page.
TRGWalk TRGLayoutControls::LayoutCondition(TRGStructurePass &pass, TRGLayoutChild &child)
{
    auto *condition = static_cast<TRGCondition *>(child.Control);
    TRGPrint &print = pass.Print;
    int &paintedTo = *child.PaintedTo;
    const int line = child.Top;
    const int height = condition->Height();
    if (condition->ParentReport() != print.Report()) {
        condition->SetGenerationState(rgsGenerated);
        return TRGWalk::Continue;
    }
    if (condition->GenerationState() == rgsGenerated) {
        // A condition finished earlier is still in the walk when its container resumes: its height
        // is taken out and nothing is laid out again.
        if (conditionsStateOf(child.Container) == rgsContinues) {
            pass.Shift -= height;
            paintedTo = std::max(paintedTo, line + height);
        }
        return TRGWalk::Continue;
    }
    const bool continuing = condition->GenerationState() == rgsContinues;

    // A push left by the line above comes first. Without one, a resumed condition takes Shift to
    // -line, which puts its top at PageTop.
    if (pass.HasPendingShift())
        pass.ApplyPendingShift();
    else if (continuing && !pass.ShiftAnchored)
        pass.Shift = -line;
    child.Line = line;
    print.SetCurrentY(std::max(pass.PageTop, pass.PageTop + pass.Shift + line));

    // Deferring a kept-together condition left paintedTo below its bottom, so on the next page it
    // is brought back to the top before the contents are laid out.
    if ((!continuing && paintedTo < line) || (continuing && condition->KeepTogether())) {
        PaintBandDownTo(pass, child.Container, paintedTo, line);
        paintedTo = line;
    }

    // On a later page the last answer is reused: evaluating again could change the outcome halfway
    // through the contents.
    const bool produced = continuing ? condition->Condition()->LastResultAsBoolean()
                                     : print.EvaluateCondition(false, condition->Condition(), condition);
    if (produced) {
        // An exact fit already counts as too tall: with PageTop 50, 700 available and a height of
        // 100, a condition at 650 is deferred and one at 649 is not. PlaceAnyway stops the
        // deferral while a resumed structure has placed nothing yet.
        if (condition->KeepTogether() && !continuing && !pass.PlaceAnyway
            && print.CurrentY + height >= pass.AvailableHeight + pass.PageTop) {
            condition->SetGenerationState(rgsContinues);
            paintedTo = line + height;
            return TRGWalk::Stop;
        }
        LayoutControls(pass, condition, paintedTo, rgNoShift);
        // The page number reset and the closing of the XML container wait until the last control
        // is done, so they happen once even when the contents spread over pages.
        if (rgAllControlsGenerated(condition)) {
            if (condition->ResetPageNumber())
                print.PageNumber = 0;
            if (conditionsAreXMLExport(print))
                print.Report()->Export()->CloseContainer(condition, true);
            condition->SetGenerationState(rgsGenerated);
        } else {
            condition->SetGenerationState(rgsContinues);
        }
        return TRGWalk::Continue;
    }

    if (condition->ConditionResult() == rgcrFrameOnly) {
        // The frame keeps its room, page after page if need be.
        const int used = print.CurrentY - pass.PageTop;
        // With 700 available, 600 used and a frame of 250, 100 are printed here and 150 remain.
        // The limit is then set at line + 100, the structure offset where this page ends.
        if (pass.AvailableHeight < used + height - condition->PrintedHeight()) {
            condition->SetPrintedHeight(condition->PrintedHeight() + pass.AvailableHeight - used);
            condition->SetGenerationState(rgsContinues);
            pass.RaiseLimit(pass.AvailableHeight + line - used);
        } else {
            if (continuing)
                pass.Shift += height - condition->PrintedHeight();
            // Cleared so that the next time round starts from the full height.
            condition->SetPrintedHeight(0);
            condition->SetGenerationState(rgsGenerated);
        }
        return TRGWalk::Continue;
    }
    // The whole height disappears: what follows moves up, paintedTo skips the band, and
    // RemovedHeight is reported by LayoutStructure as HiddenHeight.
    pass.Shift -= height;
    pass.RemovedHeight += height;
    paintedTo += height;
    condition->SetGenerationState(rgsGenerated);
    // A condition shape overlapping this area can then only take away what lies below it, so the
    // same height is not removed twice.
    print.ProgressBottom = rgControlFormRect(condition).bottom() + 1;
    return TRGWalk::Continue;
}

// A break takes two calls. The first, on the page being ended, raises NewPagePending and leaves
// the control continuing; the second, on the next page, moves the following controls to the top
// and finishes it.
TRGWalk TRGLayoutControls::LayoutNewPage(TRGStructurePass &pass, TRGLayoutChild &child)
{
    auto *newPage = static_cast<TRGNewPage *>(child.Control);
    TRGPrint &print = pass.Print;
    TRGReport *report = print.Report();
    const TRGStructure *structure = &pass.Structure;
    const bool inHighDocument = structure == report->HighDocument();
    const bool inLowDocument = structure == report->LowDocument();
    auto *group = rgOfClass<TRGGroup>(child.Container);

    bool inert = print.IgnoreConditions || newPage->ParentReport() != report
                 || newPage->GenerationState() == rgsGenerated || structure == report->HighPage()
                 || structure == report->LowPage()
                 || ((inHighDocument || inLowDocument) && pass.Structure.PrintToAllPage());
    // In a group, only a footer, a group not started yet, or a break that
    // is not the group's first child breaks the page.
    if (!inert && group && group->GroupType() != rggtLowGroup && group->GenerationState() != rgsNotGenerated) {
        // First is decided by position, Top then Left, not by the order in which the children were
        // added.
        const std::vector<TControl *> ordered = GetOrderedControls(pass, group);
        inert = !ordered.empty() && ordered.front() == newPage;
    }
    if (inert) {
        newPage->SetGenerationState(rgsGenerated);
        print.NewPagePending = false;
        return TRGWalk::Continue;
    }

    int &paintedTo = *child.PaintedTo;
    const int line = child.Top;
    // This layout does not go through EnterLine, so the push from the line above has to be applied
    // here before the position is computed.
    pass.ApplyPendingShift();
    print.SetCurrentY(std::max(pass.PageTop, pass.PageTop + pass.Shift + line));
    const bool continuing = newPage->GenerationState() == rgsContinues;
    if (!print.EvaluateCondition(continuing, newPage->Condition(), newPage)) {
        newPage->SetGenerationState(rgsGenerated);
        return TRGWalk::Continue;
    }
    if (!continuing) {
        // What lies above the break belongs to the page being ended and is painted before the walk
        // stops.
        PaintBandDownTo(pass, child.Container, paintedTo, line);
        paintedTo = line;
        print.NewPagePending = true;
        print.NewPageInHighDocument = inHighDocument;
        print.NewPageInLowDocument = inLowDocument;
        if (group)
            pass.GroupBreakPending = true;
        // The continuing state keeps the structure unfinished so that it is laid out again, and
        // the limit at line holds back the controls further down.
        newPage->SetGenerationState(rgsContinues);
        pass.CountItem();
        pass.RaiseLimit(line);
        return TRGWalk::Continue;
    }
    // The next page: what follows resumes at the top.
    if (group && group->GroupType() == rggtLowGroup && group->LowMode() != rglmMobile)
        pass.Shift = pass.AvailableHeight - StructureTop(group, 0) - 2 * group->Height();
    else if (!pass.ShiftAnchored)
        pass.Shift = -line;
    // The band above the break was painted on the page before, so painting restarts at the break.
    paintedTo = line;
    newPage->SetGenerationState(rgsGenerated);
    print.NewPagePending = false;
    report->SetFirstPageTitle(newPage->NewPageTitle());
    if (TRGPageInfo *page = print.GetCurrentPageInfo())
        page->PageTitle = newPage->NewPageTitle();
    // In an XML export the resumed break itself counts as an item, which also ends PlaceAnyway.
    if (conditionsAreXMLExport(print))
        pass.CountItem();
    return TRGWalk::Continue;
}
