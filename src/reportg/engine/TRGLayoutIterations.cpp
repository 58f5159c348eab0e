// Iterations met in the walk: occurrences asked from the host and laid out
// one after the other down the page, in the fixed slots of a fixed
// iteration (stacked, or side by side when vertical), or in the cells of a
// label sheet; what does not fit goes to the next page.
#include "TRGLayoutControls.h"

#include "TRGPrint.h"
#include "TRGPrinter.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGLabelLayout.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/printer/RGPrinter.h"

#include <algorithm>

namespace {

// A report without an export object answers false, so callers need no check of their own.
bool iterationIsXMLExport(const TRGPrint &print)
{
    const TRGReport *report = print.Report();
    return print.RunMode() == 2 && report && report->Export() && report->Export()->FileType() == rgeftXML;
}

void iterationCloseXMLContext(TRGPrint &print, TRGIteration *iteration)
{
    // The check is needed because LayoutIteration also comes here in run mode 2 when items were
    // printed and the export is not XML.
    if (TRGExport *exporter = print.Report()->Export())
        exporter->CloseContainer(iteration, true);
}

// The first child of the occurrence, by Top then Left, is a graphic control
// not yet started.
bool iterationStartsWithNewGraphic(const TRGIteration *iteration)
{
    // One scan replaces a sort. Of two children with the same Top and Left, the one met first is
    // kept.
    const TControl *first = nullptr;
    for (int i = 0; i < iteration->ControlCount(); ++i) {
        const TControl *control = iteration->Controls(i);
        if (!first || control->Top() < first->Top()
            || (control->Top() == first->Top() && control->Left() < first->Left()))
            first = control;
    }
    auto *graphic = rgOfClass<TRGGraphicControl>(first);
    return graphic && graphic->GenerationState() == rgsNotGenerated;
}

} // namespace

// Walks the sorted children from the bottom up and stops at the first one that is not a group. For
// field, footer A, field, footer B it returns B alone; a header between two footers is passed over
// without ending the search.
std::vector<TRGGroup *> TRGLayoutControls::TrailingLowGroups(const TRGIteration *iteration)
{
    std::vector<const TControl *> children;
    for (int i = 0; i < iteration->ControlCount(); ++i)
        children.push_back(iteration->Controls(i));
    std::stable_sort(children.begin(), children.end(), [](const TControl *a, const TControl *b) {
        return a->Top() < b->Top() || (a->Top() == b->Top() && a->Left() < b->Left());
    });
    std::vector<TRGGroup *> groups;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto *group = rgOfClass<TRGGroup>(const_cast<TControl *>(*it));
        if (!group)
            break;
        // Inserted at the front, since the walk goes upwards and callers expect the footers from
        // top to bottom.
        if (group->GroupType() == rggtLowGroup)
            groups.insert(groups.begin(), group);
    }
    return groups;
}

// Takes the room of the footers with Option out of the page before the occurrence is laid out.
// With 500 available and footers of 30 and 20, 450 remain and 50 are noted as reserved.
// LayoutGroup and PrintLowGroups give a footer's share back when they reach it.
void TRGLayoutControls::reserveLowGroups(TRGStructurePass &pass, TRGIteration *iteration)
{
    for (TRGGroup *group : TrailingLowGroups(iteration)) {
        // A footer that is continuing is passed over: it is already being printed and needs no
        // reservation.
        const TRGGenerationState state = group->GenerationState();
        if (state != rgsNotGenerated && !(state == rgsGenerated && group->Option()))
            continue;
        if (!group->Option())
            continue;
        // A footer done for the previous occurrence is reopened along with its contents, otherwise
        // LayoutGroup would skip it as generated.
        if (state == rgsGenerated) {
            group->SetGenerationState(rgsNotGenerated);
            pass.Print.Services().ResetGenerationState(group, false);
        }
        pass.AvailableHeight -= group->Height();
        pass.LowGroupsReservedHeight += group->Height();
    }
}

// Returns in one go whatever the footers have not yet taken back, so AvailableHeight is again what
// it was before the reservation.
void TRGLayoutControls::releaseReservedLowGroups(TRGStructurePass &pass, TRGIteration *)
{
    pass.AvailableHeight += pass.LowGroupsReservedHeight;
    pass.LowGroupsReservedHeight = 0;
}

// The occurrence has already been read from the host. Marking the iteration as continuing makes
// LayoutIteration lay it out on the next page without asking for another one, which would lose it.
void TRGLayoutControls::DeferOccurrence(TRGStructurePass &pass, TRGLayoutChild &child, TRGOccurrenceLoop &loop)
{
    TRGIteration *iteration = loop.Iteration;
    TRGIterationRunState &run = iteration->RunState();
    // The children still carry the states of the occurrence printed before on this page and have
    // to be reopened. When none was printed here there is nothing to reopen.
    if (loop.PageOccurrences > 0)
        pass.Print.Services().ResetGenerationState(iteration, true);
    run.LookAheadFetched = false;
    run.LookAheadSaved = false;
    run.AskedAtPageStart = run.OccurrencesAsked;
    iteration->SetGenerationState(rgsContinues);
    pass.RaiseLimit(child.Line + (iteration->Fixed() ? iteration->Height() : 0));
    // PrintLowGroups reads this flag to restart the painting at the top of a footer.
    if (iteration->KeepTogether() && pass.Print.CurrentY + iteration->Height() >= loop.Limit)
        pass.Print.KeepTogetherOverflow = true;
}

// Finds the cell from the number of labels already on the sheet, left to right and then down. With
// 3 columns and 4 cells used, the next label goes to row 4 / 3 = 1 and column 4 % 3 = 1, both
// counted from 0.
void TRGLayoutControls::positionLabel(TRGStructurePass &pass, TRGLayoutChild &child, TRGOccurrenceLoop &loop,
                                      bool &sheetFull)
{
    TRGPrint &print = pass.Print;
    const TRGReport *report = print.Report();
    const TRGLabelLayout *labels = report->LabelLayout();
    const int columns = labels ? labels->HorizontalNumber() : 0;
    const int rows = labels ? labels->VerticalNumber() : 0;
    // A report without a label layout also ends here, as both counts are then 0. The check must
    // precede the divisions by columns and cells below.
    if (columns <= 0 || rows <= 0)
        throw ERGReportError(QStringLiteral(
            "La planche d'étiquettes doit compter au moins une colonne et une ligne (%1 x %2).")
                                 .arg(columns)
                                 .arg(rows));
    const int cells = columns * rows;
    pass.Shift = 0;
    int skipped = 0;
    if (print.SkippedLabels > 0) {
        // Skips beyond one sheet are brought back within it: 30 skipped on a sheet of 24 cells
        // leave 6.
        if (print.SkippedLabels > cells)
            print.SkippedLabels %= cells;
        skipped = print.SkippedLabels;
        // Skipped cells count as used while the cell is computed and are taken off again below, so
        // that PageOccurrences keeps counting real occurrences.
        loop.PageOccurrences += skipped;
    }
    const bool overlap = loop.Iteration->OverlapOccurrences();
    // PageTop moves with the row of labels. With a top margin of 20, a TopWaste of 5, and labels
    // 100 high with a gap of 10, row 1 starts at 15 + 110 = 125.
    pass.PageTop = report->MarginTop() < 0 ? 0 : report->MarginTop() - print.Geometry().TopWaste;
    if (!overlap)
        pass.PageTop += (loop.PageOccurrences / columns) * (labels->Height() + labels->VerticalGap());
    print.OffsetX = (report->MarginLeft() < 0 ? 0 : report->MarginLeft() - print.Geometry().LeftWaste)
                    + (loop.PageOccurrences % columns) * (labels->Width() + labels->HorizontalGap());
    print.SetCurrentY(pass.PageTop + child.Line);
    // With 24 cells, the 25th label finds 24 used and 24 % 24 = 0: the sheet is full. The test for
    // more than 0 keeps an empty sheet from passing as full.
    if (!overlap && loop.PageOccurrences > 0 && loop.PageOccurrences % cells == 0) {
        sheetFull = true;
        print.CurrentY = pass.AvailableHeight;
    }
    loop.PageOccurrences -= skipped;
    // The skip applies to the sheet just filled; the next one starts at its first cell.
    if (sheetFull)
        print.SkippedLabels = 0;
}

// Computes where the occurrence would go before it is known whether there is one. Shift is left
// alone here; LayoutIteration moves it by the same step once the occurrence is accepted.
void TRGLayoutControls::positionOccurrence(TRGStructurePass &pass, TRGLayoutChild &child, TRGOccurrenceLoop &loop)
{
    TRGPrint &print = pass.Print;
    TRGIteration *iteration = loop.Iteration;
    const int height = iteration->Height();
    print.SetCurrentY(pass.PageTop + pass.Shift + child.Line);
    const bool keptVertical = iteration->Vertical() && iteration->KeepTogether()
                              && print.CurrentY + height > loop.Limit;
    // With Limit 800, CurrentY 700 and slots of 120, the slot would end at 820, so CurrentY is set
    // to 800 and the room test in LayoutIteration fails.
    const bool slotTooLow = iteration->Fixed() && !iteration->Vertical()
                            && print.CurrentY + iteration->OccurrenceSize() > loop.Limit;
    // Sends the occurrence to the next page.
    if (keptVertical || slotTooLow)
        print.CurrentY = loop.Limit;
    // Shift still points at the previous occurrence, hence the extra step of one height or one
    // slot. Vertical fixed slots lie side by side and share the same Y, so they add nothing.
    if (iteration->GenerationState() == rgsNotGenerated) {
        if (loop.PageOccurrences == 0 || iteration->OverlapOccurrences()) {
            if (pass.HasPendingShift())
                print.CurrentY += pass.PendingShift;
        } else if (!iteration->Fixed()) {
            print.CurrentY += height;
        } else if (!iteration->Vertical()) {
            print.CurrentY += iteration->OccurrenceSize();
        }
    }
    print.CurrentY = std::max(print.CurrentY, pass.PageTop);
    // MaxY keeps the lowest position reached; PrintLowGroups places mobile footers by it.
    print.MaxY = std::max(print.MaxY, print.CurrentY);
}

// Reopens the all-pages fields that come after the iteration and lie within its height, so that
// they print again beside the part that continues.
void TRGLayoutControls::resetAllPagesFieldsBeside(TRGLayoutChild &child)
{
    const TControl *iteration = child.Control;
    const int top = iteration->Top();
    // The bottom is the last row inside. For Top 100 and Height 50 it is 149: a field at 140 with
    // height 10 qualifies, with height 11 it does not.
    const int bottom = top + iteration->Height() - 1;
    TWinControl *container = child.Container;
    for (int i = 0; i < container->ControlCount(); ++i) {
        auto *field = rgOfClass<TRGField>(container->Controls(i));
        if (!field || field->WhereGenerate() != rgwgAllPages)
            continue;
        const bool follows = field->Top() > top || (field->Top() == top && field->Left() > iteration->Left());
        if (follows && field->Top() >= top && field->Top() + field->Height() - 1 <= bottom)
            field->SetGenerationState(rgsNotGenerated);
    }
}

// Each turn of the loop positions one occurrence, accepts or defers it, and lays out its children.
// The iteration's state carries over between pages: continuing means an occurrence is already read
// and waits to be started or finished, not generated means the next one must be asked for.
TRGWalk TRGLayoutControls::LayoutIteration(TRGStructurePass &pass, TRGLayoutChild &child)
{
    auto *iteration = static_cast<TRGIteration *>(child.Control);
    TRGPrint &print = pass.Print;
    TRGReport *report = print.Report();
    if (iteration->ParentReport() != report) {
        // The height comes off the shift so that what follows closes up over the iteration.
        pass.Shift -= iteration->Height();
        iteration->SetGenerationState(rgsGenerated);
        return TRGWalk::Continue;
    }
    const bool fixed = iteration->Fixed();
    const bool vertical = iteration->Vertical();
    const bool labelReport = report->Kind() == rgrkLabel;
    const int height = iteration->Height();
    // With no slot size, successive occurrences would all land in the same place.
    if (fixed && iteration->OccurrenceSize() <= 0)
        throw ERGReportError(
            QStringLiteral("L'itération fixe %1 a une taille d'occurrence nulle.").arg(iteration->Name()));
    int &paintedTo = *child.PaintedTo;
    TRGIterationRunState &run = iteration->RunState();

    // Preparation.
    TRGOccurrenceLoop loop;
    loop.Iteration = iteration;
    print.CurrentIteration = iteration;
    // The outermost blank iteration switches the pass to iterations only and is remembered, so
    // that a nested one does not end that mode too early.
    if (!pass.IterationsOnly && iteration->BlankGeneration()) {
        pass.IterationsOnly = true;
        pass.BlankIteration = iteration;
    }
    pass.ContinueTop = 0;
    pass.ContinueFloor = 0;
    print.KeepTogetherOverflow = false;
    pass.LowGroupsFixed = false;
    pass.LowGroupPrinted = false;
    pass.LowGroupsReserved = true;
    pass.ApplyPendingShift();
    // The shift of the first slot, to which vertical columns and fixed iterations come back.
    loop.RowShift = pass.Shift;
    // The iteration's Line stays structure-relative: its page Y is
    // PageTop + Shift + Line.
    child.Line = child.Top;
    const int line = child.Line;
    const bool wasContinuing = iteration->GenerationState() == rgsContinues;

    // First encounter: the band above it is painted; a fixed iteration's
    // whole box waits for its first occurrence to be known.
    int bottomLimit = child.BottomLimit;
    bool fixedBandPending = false;
    if (iteration->GenerationState() == rgsNotGenerated && run.OccurrencesAsked == 0
        && (!pass.IterationsOnly || pass.BlankIteration == iteration)) {
        if (fixed) {
            if (paintedTo < height + line) {
                fixedBandPending = true;
                bottomLimit = pass.PageTop + pass.Shift + height + line - 1;
            }
        } else {
            PaintBandDownTo(pass, child.Container, paintedTo, line);
        }
    }
    // Called from the branch without data and from the one with an occurrence; the flag makes the
    // painting happen once.
    auto paintFixedBand = [&] {
        if (!fixedBandPending)
            return;
        fixedBandPending = false;
        PaintBandDownTo(pass, child.Container, paintedTo, height + line);
        paintedTo = height + line;
    };

    const int savedOffsetX = print.OffsetX;
    const int lineBottomBefore = pass.LineBottom;
    while (iteration->GenerationState() != rgsGenerated) {
        // On a label sheet PageTop moves with the rows, so adding it would push the limit down
        // with each row.
        loop.Limit = labelReport ? pass.AvailableHeight : pass.AvailableHeight + pass.PageTop;
        const bool continuing = iteration->GenerationState() != rgsNotGenerated;
        if (continuing && vertical)
            pass.Shift -= pass.ContinueTop;
        // A graphic is not split, so when the occurrence goes on with an unstarted one, the
        // iteration is placed at the page top and the fields beside it are printed again.
        if (continuing && iterationStartsWithNewGraphic(iteration) && !pass.ShiftAnchored) {
            pass.Shift = -line;
            resetAllPagesFieldsBeside(child);
        }
        bool sheetFull = false;
        if (!labelReport || fixed)
            positionOccurrence(pass, child, loop);
        else
            positionLabel(pass, child, loop, sheetFull);
        if (continuing) {
            paintedTo = line;
            if (!pass.ShiftAnchored)
                pass.Shift = -line;
        } else {
            // A new occurrence.
            if (!run.LookAheadFetched && !print.NextOccurrence(iteration)) {
                // Without any occurrence a fixed iteration still shows its box, left empty.
                paintFixedBand();
                iteration->SetGenerationState(rgsGenerated);
                if (iterationIsXMLExport(print))
                    iterationCloseXMLContext(print, iteration);
                break;
            }
            // Closes the context of the occurrence before, so the first one has nothing to close.
            if (print.RunMode() == 2 && run.OccurrenceNumber > 1 && (iterationIsXMLExport(print) || pass.ItemCount > 0))
                iterationCloseXMLContext(print, iteration);
            print.NoOccurrenceYet = false;
            paintFixedBand();

            const int maxPerPage = fixed ? iteration->GetMaxOccurrencesPerPage() : 0;
            // Used-up slots or a full sheet defer the occurrence even in a fresh area; Forced
            // overrides a lack of height and nothing else.
            const bool slotsUsed = (fixed && loop.PageOccurrences == maxPerPage) || sheetFull;
            // For an occurrence kept together, an exact fit counts as no room: CurrentY 700 and
            // height 100 reach a limit of 800. Footers already printed for a kept occurrence close
            // the page as well.
            const bool noRoom = (!sheetFull && print.CurrentY >= loop.Limit)
                                || (iteration->KeepTogether() && !vertical
                                    && print.CurrentY + height >= loop.Limit)
                                || loop.KeptFootersPrinted;
            // In a fresh area the first item goes in whatever its size: it
            // is split rather than sent to every next page.
            loop.Forced = noRoom && !slotsUsed && pass.PlaceAnyway;
            if (slotsUsed || (noRoom && !loop.Forced)) {
                DeferOccurrence(pass, child, loop);
                break;
            }
            // The occurrence fetched ahead becomes the current one. With the flag left set, the
            // loop would take the same occurrence for a new one on its next turn.
            run.LookAheadFetched = false;
            run.LookAheadSaved = false;
            run.AskedAtPageStart = run.OccurrencesAsked;
            if (!fixed)
                paintedTo = line;
            // The line reached by the previous occurrence must not weigh on the children of this
            // one.
            pass.LineBottom = lineBottomBefore;
            // Without this the children would still be marked generated from the previous
            // occurrence and would be skipped.
            print.Services().ResetGenerationState(iteration, true);
            // The first occurrence stays where the iteration stands. Later ones move by the step
            // positionOccurrence tested: slots of 120 give shifts of 0, 120 and 240. Labels move
            // neither value here, since positionLabel has already set PageTop and OffsetX.
            if (loop.PageOccurrences == 0 || iteration->OverlapOccurrences()) {
                pass.ApplyPendingShift();
            } else if (!pass.IterationsOnly) {
                if (fixed && vertical)
                    print.OffsetX += iteration->OccurrenceSize();
                else if (fixed)
                    pass.Shift += iteration->OccurrenceSize();
                else if (!labelReport)
                    pass.Shift += height;
            }
        }

        // Producing the occurrence.
        pass.ShiftAnchored = false;
        // Counted before the layout, so an occurrence that breaks off at the page end still counts
        // as present on this page.
        ++loop.PageOccurrences;
        // Must follow the reset of the children's states, on which the choice of footers depends.
        reserveLowGroups(pass, iteration);
        if (iteration->PrintsShapeForEachOccurence()) {
            const QRect formRect = rgControlFormRect(iteration);
            QRect slot = formRect;
            if (vertical)
                slot.setWidth(iteration->OccurrenceSize());
            else
                slot.setHeight(iteration->OccurrenceSize());
            int offset = pass.PageTop + pass.Shift - pass.Structure.Top();
            if (vertical && continuing)
                offset += FirstContinuingTop(iteration);
            PaintBand(pass, slot, offset, nullptr, true);
        }
        {
            // The box of a fixed iteration is painted as a whole, so the depth its slots report is
            // dropped.
            const int savedPaintedTo = paintedTo;
            LayoutControls(pass, iteration, paintedTo, bottomLimit);
            if (fixed)
                paintedTo = savedPaintedTo;
        }
        // A nested iteration has put itself here while the children were laid out.
        print.CurrentIteration = iteration;
        pass.ApplyPendingShift();

        // After the occurrence.
        if (!rgAllControlsGenerated(iteration)) {
            // The occurrence is unfinished: the loop ends and the next page resumes it. Whether a
            // following occurrence was already fetched is noted in LookAheadSaved.
            iteration->SetGenerationState(rgsContinues);
            run.LookAheadSaved = run.LookAheadFetched;
            if (fixed)
                pass.RaiseLimit(height + line - 1);
            // Footers already fixed at the bottom need nothing more. Otherwise they are printed
            // under the unfinished occurrence, or their reserved room is given back.
            if (!pass.LowGroupsFixed) {
                if (pass.LowGroupsReserved) {
                    PrintLowGroups(pass, iteration, paintedTo, line);
                } else {
                    pass.LowGroupsReserved = true;
                    releaseReservedLowGroups(pass, iteration);
                }
            }
            if (vertical) {
                loop.LowestShift = loop.LowestShiftSet ? std::max(loop.LowestShift, pass.Shift) : pass.Shift;
                loop.LowestShiftSet = true;
            }
            break;
        }
        // The rest of the band waits while footer room is still reserved, and is left alone inside
        // a fixed parent iteration.
        if (paintedTo < height + line && pass.LowGroupsReservedHeight == 0
            && !(iteration->GetParentIteration() && iteration->GetParentIteration()->Fixed())) {
            if (!pass.IterationsOnly)
                PaintBandDownTo(pass, child.Container, paintedTo, height + line);
            paintedTo = height + line;
        }
        if (iteration->ResetPageNumber())
            print.PageNumber = 0;
        // When a further occurrence of this height would not fit, the footers are printed now,
        // under the last one on the page. KeptFootersPrinted then sends the next occurrence to the
        // following page.
        if (iteration->KeepTogether() && print.CurrentY + height >= loop.Limit && pass.LowGroupsReserved) {
            bool noted = false;
            for (TRGGroup *group : TrailingLowGroups(iteration)) {
                if (!group->Option())
                    continue;
                noted = true;
                TRGCustomField *breakField = group->CustomField();
                // PrintLowGroups passes over footers not in the not-generated state, so one that
                // was closed without a break is reopened first.
                if (group->GenerationState() == rgsGenerated && (!breakField || !breakField->Changed()))
                    group->SetGenerationState(rgsNotGenerated);
            }
            PrintLowGroups(pass, iteration, paintedTo, line);
            loop.KeptFootersPrinted = noted;
        }
        if (print.RunMode() == 1)
            if (auto *printer = dynamic_cast<TRGPrinter *>(&rgPrinter()))
                printer->CloseBookmarkLevel(iteration->Name());
        // LayoutGroup marks the iteration generated when its look-ahead finds no more data. That
        // state must survive so that the loop ends; any other is set back to ask for the next
        // occurrence.
        if (iteration->GenerationState() != rgsGenerated)
            iteration->SetGenerationState(rgsNotGenerated);
        if (!run.TraceLine.isEmpty()) {
            if (TRGInterfaceGenerating *host = report->InterfaceGenerating())
                host->WriteTraceLine(run.TraceLine);
            run.TraceLine.clear();
        }
        // The next column starts again at the row's shift, while the deepest end is kept. Columns
        // ending at shifts 40 and 70 leave 70 for what follows the iteration.
        if (vertical) {
            loop.LowestShift = loop.LowestShiftSet ? std::max(loop.LowestShift, pass.Shift) : pass.Shift;
            loop.LowestShiftSet = true;
            pass.Shift = loop.RowShift;
        }
    }

    // After the loop.
    print.OffsetX = savedOffsetX;
    // Hands the current iteration back to the one around the container.
    print.CurrentIteration = GetControlIteration(child.Container);
    const TRGGenerationState state = iteration->GenerationState();
    // Nothing was placed on this page, so the iteration's height is taken out and what follows
    // moves up. A fixed iteration gets its shift back just below and so keeps its room.
    if (loop.PageOccurrences == 0 && !pass.IterationsOnly)
        pass.Shift -= height;
    if (state != rgsContinues)
        paintedTo = height + line;
    if (fixed)
        pass.Shift = loop.RowShift;
    // Must come after the fixed case, which would otherwise overwrite the depth of the longest
    // column.
    if (vertical && state == rgsGenerated && loop.LowestShiftSet)
        pass.Shift = loop.LowestShift;
    // Ends the blank mode in the iteration that began it and removes that iteration's height from
    // the page.
    if (pass.BlankIteration == iteration) {
        pass.IterationsOnly = false;
        pass.BlankIteration = nullptr;
        pass.Shift -= height;
    }
    // The columns that continued are finished, so their anchor is dropped and a later continuing
    // control can set its own.
    if (vertical && wasContinuing && state == rgsGenerated) {
        pass.ContinueTop = 0;
    pass.ContinueFloor = 0;
        pass.ShiftAnchored = false;
    }
    return TRGWalk::Continue;
}
