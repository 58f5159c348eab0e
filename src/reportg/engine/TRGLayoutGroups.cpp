// Group headers and footers inside an iteration: a header prints when its
// break value changes, a footer when the next occurrence (fetched ahead)
// breaks; footers may be fixed at the bottom of the page or printed there
// when an occurrence continues on the next page.
#include "TRGLayoutControls.h"

#include "TRGPrint.h"
#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGTotalField.h"

#include <algorithm>

namespace {

// While a footer is laid out after the next occurrence was fetched ahead,
// the fields of its iteration hold the next occurrence: the iteration's
// previous-values flag makes them (and the totals it updates) answer the
// occurrence the footer closes. The flag is cleared when the footer is
// laid out, also when an exception passes.
class FooterPreviousValues
{
public:
    FooterPreviousValues(TRGGroup *group, TRGIteration *iteration)
        : m_iteration(group->GroupType() == rggtLowGroup && iteration && iteration->RunState().LookAheadFetched
                          ? iteration
                          : nullptr)
    {
        if (m_iteration)
            m_iteration->SetPreviousValues(true);
    }
    ~FooterPreviousValues()
    {
        if (m_iteration)
            m_iteration->SetPreviousValues(false);
    }
    FooterPreviousValues(const FooterPreviousValues &) = delete;
    FooterPreviousValues &operator=(const FooterPreviousValues &) = delete;

private:
    TRGIteration *m_iteration;
};

// Tells the totals reset at a break that the iteration's next occurrence
// was already read, for the time of the reset.
class OccurrenceReadAhead
{
public:
    explicit OccurrenceReadAhead(TRGIteration *iteration)
        : m_iteration(iteration->RunState().LookAheadFetched ? iteration : nullptr)
    {
        if (m_iteration)
            m_iteration->SetOccurrencePending(true);
    }
    ~OccurrenceReadAhead()
    {
        if (m_iteration)
            m_iteration->SetOccurrencePending(false);
    }
    OccurrenceReadAhead(const OccurrenceReadAhead &) = delete;
    OccurrenceReadAhead &operator=(const OccurrenceReadAhead &) = delete;

private:
    TRGIteration *m_iteration;
};

bool groupsIsFooter(const TControl *control)
{
    auto *group = rgOfClass<TRGGroup>(control);
    return group && group->GroupType() == rggtLowGroup;
}

// The break field is brought up to date for the occurrence fetched ahead.
void groupsRefreshBreakField(TRGPrint &print, TRGGroup *group, TRGIteration *iteration)
{
    TRGCustomField *field = group->CustomField();
    if (!field)
        return;
    if (field->IsCalculated()) {
        TRGIterationRunState &run = iteration->RunState();
        const bool fetched = run.LookAheadFetched;
        run.LookAheadFetched = true;
        field->Calculate(&print);
        run.LookAheadFetched = false;
        field->Calculate(&print);
        run.LookAheadFetched = fetched;
    }
    if (group->GroupType() != rggtLowGroup || !field->Changed())
        return;
    // A calculated or total break field breaks only when its value before
    // the occurrence fetched ahead was known.
    if (auto *calculated = rgOfClass<TRGCalculField>(field))
        field->SetChanged(!rgIsNullData(field->DataType(), calculated->PreviousValue()));
    else if (auto *total = rgOfClass<TRGTotalField>(field))
        field->SetChanged(!rgIsNullData(field->DataType(), total->PreviousValue()));
}

} // namespace

TRGWalk TRGLayoutControls::LayoutGroup(TRGStructurePass &pass, TRGLayoutChild &child)
{
    auto *group = static_cast<TRGGroup *>(child.Control);
    TRGPrint &print = pass.Print;
    int &paintedTo = *child.PaintedTo;
    const int line = child.Top;
    const int height = group->Height();
    child.Line = line;
    auto *iteration = rgOfClass<TRGIteration>(child.Container);
    const bool footer = group->GroupType() == rggtLowGroup;
    const bool iterationContinues = iteration && iteration->GenerationState() == rgsContinues;

    const bool doneHeaderAgain = group->GenerationState() == rgsGenerated && !footer && iterationContinues
                                 && group->Option();
    if (!iteration || group->ParentReport() != print.Report()
        || (group->GenerationState() == rgsGenerated && !doneHeaderAgain)) {
        if (group->GenerationState() != rgsGenerated || !iterationContinues)
            pass.Shift -= height;
        group->SetGenerationState(rgsGenerated);
        return TRGWalk::Continue;
    }
    TRGIterationRunState &run = iteration->RunState();
    const bool continuing = group->GenerationState() == rgsContinues;

    // Re-entry.
    pass.ApplyPendingShift();
    if (continuing) {
        pass.Shift = std::max(pass.Shift, -line);
        if (footer && !pass.LowGroupPrinted)
            pass.Shift = -line;
        print.SetCurrentY(pass.PageTop);
    }

    // First meeting: a footer fetches the next occurrence to know whether
    // the break comes.
    if (group->GenerationState() == rgsNotGenerated) {
        PaintBandDownTo(pass, child.Container, paintedTo, line);
        paintedTo = line;
        if (footer && !run.LookAheadFetched) {
            const std::vector<TControl *> ordered = GetOrderedControls(pass, iteration);
            const int at = int(std::find(ordered.begin(), ordered.end(), group) - ordered.begin());
            if (at == 0 || !groupsIsFooter(ordered[at - 1])) {
                for (int i = at; i < int(ordered.size()) && groupsIsFooter(ordered[i]); ++i)
                    print.Exports().CheckGroupFile(static_cast<TRGGroup *>(ordered[i]), true);
                run.AskedAtPageStart = run.OccurrencesAsked;
                run.LookAheadFetched = print.NextOccurrence(iteration);
                run.LookAheadSaved = run.LookAheadFetched;
                if (!run.LookAheadFetched) {
                    if (TRGCustomField *field = group->CustomField())
                        field->SetChanged(true);
                    iteration->SetGenerationState(rgsGenerated);
                }
            }
        }
        groupsRefreshBreakField(print, group, iteration);
        print.SetCurrentY(std::max(pass.PageTop, pass.PageTop + pass.Shift + line));
    }

    // A footer with Option had its room reserved under the occurrence.
    if (footer && group->Option()) {
        if (print.CurrentY >= pass.AvailableHeight + pass.PageTop) {
            pass.Shift = pass.AvailableHeight - line;
            print.SetCurrentY(pass.AvailableHeight + pass.PageTop);
        }
        if (pass.LowGroupsReservedHeight >= height) {
            pass.AvailableHeight += height;
            pass.LowGroupsReservedHeight -= height;
        }
    }

    // Whether it prints.
    TRGCustomField *breakField = group->CustomField();
    const bool breaks = !breakField || breakField->Changed() || run.OccurrencesAsked == 1;
    bool prints = false;
    if (continuing)
        prints = true;
    else if (doneHeaderAgain)
        prints = print.EvaluateCondition(false, group->Condition(), group);
    else if (!footer)
        prints = breaks;
    else if (!run.LookAheadFetched)
        prints = !(group->ReserveHeight() && !pass.LowGroupsReserved);
    else
        prints = breaks && (pass.LowGroupsReserved || !group->ReserveHeight());
    if (prints && !continuing)
        prints = print.EvaluateCondition(false, group->Condition(), group);
    if (!prints) {
        pass.Shift -= height;
        group->SetGenerationState(rgsGenerated);
        paintedTo = height + line;
        return TRGWalk::Continue;
    }

    // A header that breaks may start a new file, always on a new page.
    if (!footer && !continuing) {
        if (doneHeaderAgain)
            print.Services().ResetGenerationState(group, false);
        print.Exports().CheckGroupFile(group, false);
        const bool newFile = print.Exports().FileChange == 1 && pass.ItemCount > 0;
        if ((!breakField || breakField->Changed())
            && (newFile
                || (!pass.PlaceAnyway && pass.AvailableHeight + pass.PageTop < print.CurrentY + height))) {
            pass.RaiseLimit(line);
            paintedTo = height + line;
            group->SetGenerationState(rgsContinues);
            return TRGWalk::Stop;
        }
    }

    // A footer not mobile is fixed at the bottom of the area.
    if (footer && group->LowMode() != rglmMobile) {
        pass.LimitY = rgNoLimit;
        paintedTo = std::min(paintedTo, line);
        if (!pass.LowGroupsFixed) {
            const std::vector<TControl *> ordered = GetOrderedControls(pass, iteration);
            auto at = std::find(ordered.begin(), ordered.end(), group);
            int following = 0;
            bool allOption = true;
            for (auto it = at == ordered.end() ? at : at + 1; it != ordered.end(); ++it) {
                auto *structure = rgOfClass<TRGCustomStructure>(*it);
                if (structure && structure->Option())
                    continue;
                allOption = false;
                following += (*it)->Height();
            }
            const int gapTop = print.CurrentY;
            const int footerTop = pass.PageTop + pass.AvailableHeight - height - following;
            pass.Shift = std::max(pass.Shift, pass.AvailableHeight - line - height - following);
            if (allOption)
                pass.LowGroupsFixed = true;
            if (group->LowMode() == rglmFixFrame)
                PaintGroupShapes(pass, group, gapTop - 4, footerTop);
        }
    }

    {
        FooterPreviousValues previous(group, iteration);
        LayoutControls(pass, group, paintedTo, rgNoShift);
        pass.ApplyPendingShift();
    }
    if (!rgAllControlsGenerated(group)) {
        group->SetGenerationState(rgsContinues);
        return TRGWalk::Stop;
    }
    PaintBandDownTo(pass, child.Container, paintedTo, height + line);
    if (group->ResetPageNumber())
        print.PageNumber = 0;
    {
        // An occurrence read ahead belongs to the run the reset starts.
        OccurrenceReadAhead pending(iteration);
        print.Services().ResetTotals(rgrGroup, group);
    }
    if (footer) {
        print.Exports().CheckGroupFile(group, false);
        pass.LowGroupPrinted = true;
    }
    // A header printed again over an occurrence going on from the page
    // before: what goes on starts under it, not at the page top over it.
    if (doneHeaderAgain && !pass.ShiftAnchored)
        pass.ContinueFloor = pass.Shift + line + height;
    group->SetGenerationState(rgsGenerated);
    return TRGWalk::Continue;
}

void TRGLayoutControls::PrintLowGroups(TRGStructurePass &pass, TRGIteration *iteration, int &paintedTo, int line)
{
    if (pass.GroupBreakPending)
        return;
    TRGPrint &print = pass.Print;
    const int savedLimit = pass.LimitY;
    const bool iterationContinues = iteration->GenerationState() == rgsContinues;
    int reserved = 0;
    for (TControl *control : GetOrderedControls(pass, iteration)) {
        auto *group = rgOfClass<TRGGroup>(control);
        if (!group || group->GroupType() != rggtLowGroup)
            continue;
        const int top = StructureTop(group, 0);
        const int height = group->Height();
        const bool conditionHolds = print.EvaluateCondition(false, group->Condition(), group);
        if (!group->Option() || group->ReserveHeight() || group->GenerationState() != rgsNotGenerated
            || !conditionHolds) {
            reserved += height;
            if (group->ReserveHeight()) {
                paintedTo = std::max(paintedTo, top + height);
                pass.Shift -= reserved;
                pass.AvailableHeight += height;
            }
            if (!conditionHolds)
                paintedTo = std::max(paintedTo, top + height);
            continue;
        }
        pass.LimitY = rgNoLimit;
        paintedTo = std::min(paintedTo, top);
        if (group->LowMode() == rglmMobile) {
            if (pass.MobileFooterPlaced) {
                pass.Shift = std::min(print.MaxY - pass.PageTop, pass.AvailableHeight) - top;
                pass.MobileFooterPlaced = false;
            }
        } else {
            pass.Shift = pass.AvailableHeight - top - (iterationContinues ? 0 : reserved + height);
        }
        if (pass.LowGroupsReservedHeight >= height) {
            pass.AvailableHeight += height;
            pass.LowGroupsReservedHeight -= height;
        }
        if (group->LowMode() == rglmFixFrame)
            PaintGroupShapes(pass, group, print.MaxY, pass.PageTop + pass.Shift + top);
        if (print.NewPagePending || print.KeepTogetherOverflow)
            paintedTo = top;
        {
            FooterPreviousValues previous(group, iteration);
            LayoutControls(pass, group, paintedTo, rgNoShift);
        }
        PaintBandDownTo(pass, iteration, paintedTo, top + height);
        paintedTo = top + height;
        if (group->GenerationState() != rgsContinues)
            print.Services().ResetGenerationState(group, false);
        pass.LowGroupPrinted = true;
    }
    paintedTo = line + iteration->Height();
    pass.LimitY = savedLimit;
}
