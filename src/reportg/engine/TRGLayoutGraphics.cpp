// Images, check boxes, list boxes and bar codes on the page: placed like a
// text field but never grown nor cut. One that does not fit goes whole to
// the next page, except as the first item of a fresh area, where the next
// page would offer no more room: it is then drawn clipped to the area.
#include "RGDesignBoundsGuard.h"
#include "TRGLayoutControls.h"

#include "RGControlOutput.h"
#include "TRGPrint.h"
#include "reportg/model/core/TRGCustomControl.h"
#include "reportg/model/controls/TRGBarCode.h"
#include "reportg/model/controls/TRGCheckBox.h"
#include "reportg/model/controls/TRGCheckBoxArray.h"
#include "reportg/model/controls/TRGImage.h"
#include "reportg/model/controls/TRGListBox.h"
#include "reportg/model/controls/TRGListBoxArray.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/fields/TRGCustomField.h"

#include <algorithm>

namespace {

// The array classes are ruled out by name because InheritsFrom also accepts descendants. An
// array's check box or list box is therefore drawn on the page instead of becoming an edit area.
bool graphicIsEditable(const TRGCustomFieldControl &control)
{
    return (control.InheritsFrom(TRGCheckBox::StaticClass()) || control.InheritsFrom(TRGListBox::StaticClass()))
           && !control.InheritsFrom(TRGCheckBoxArray::StaticClass())
           && !control.InheritsFrom(TRGListBoxArray::StaticClass());
}

bool graphicIsExported(const TRGCustomFieldControl &control)
{
    return control.InheritsFrom(TRGCheckBox::StaticClass()) || control.InheritsFrom(TRGListBox::StaticClass())
           || control.InheritsFrom(TRGBarCode::StaticClass());
}

// Consulted last in LayoutGraphicControl, when the run mode is neither 1 nor 2. A control without
// a custom field gets no help area.
bool graphicHelpWanted(const TRGPrint &print, const TRGCustomFieldControl &control)
{
    const TRGCustomField *custom = control.CustomField();
    if (!print.FieldHelpWanted || !custom)
        return false;
    const TRGFieldKind kind = custom->FieldKind();
    return kind == rgfkUnique || kind == rgfkDetail || kind == rgfkArray;
}

} // namespace

void TRGLayoutControls::holdStraddledLine(TRGStructurePass &pass, const TRGLayoutChild &child, int designHeight)
{
    // Concerns a control that begins on the current line and ends below it. With LineBottom 40,
    // Top 30 and a design height of 20, its last row is 49, so LineBottom and the limit move to
    // 50. A control ending at 40 or above changes nothing.
    if (child.Top <= pass.LineBottom && child.Top + designHeight - 1 > pass.LineBottom) {
        pass.LineBottom = child.Top + designHeight;
        pass.RaiseLimit(pass.LineBottom);
    }
}

// The control counts as done although nothing was drawn; left in another state, it would keep its
// container from being complete and hold the occurrence open for the next page.
TRGWalk TRGLayoutControls::SkipNotProduced(TRGStructurePass &pass, const TRGLayoutChild &child,
                                           TRGGraphicControl *control, int designHeight)
{
    holdStraddledLine(pass, child, designHeight);
    control->SetGenerationState(rgsGenerated);
    control->SetPrintedHeight(0);
    return TRGWalk::Continue;
}

TRGWalk TRGLayoutControls::SkipNotProduced(TRGStructurePass &pass, const TRGLayoutChild &child,
                                           TRGCustomControl *control, int designHeight)
{
    holdStraddledLine(pass, child, designHeight);
    control->SetGenerationState(rgsGenerated);
    control->SetPrintedHeight(0);
    return TRGWalk::Continue;
}

void TRGLayoutControls::AnchorContinuation(TRGStructurePass &pass, const TRGLayoutChild &child)
{
    if (!pass.ShiftAnchored) {
        pass.ContinueTop = child.Top - pass.ContinueFloor;
        // A shift still pending takes precedence, so Shift is left as it stands.
        if (!pass.HasPendingShift())
            pass.Shift = pass.ContinueFloor - child.Line;
        pass.ShiftAnchored = true;
        pass.ContinueFloor = 0;
    }
    pass.LineBottom = std::max(pass.LineBottom, child.Bottom);
}

TRGWalk TRGLayoutControls::LayoutGraphicControl(TRGStructurePass &pass, TRGLayoutChild &child)
{
    auto *control = rgOfClass<TRGCustomFieldControl>(child.Control);
    if (!control)
        return TRGWalk::Continue;
    TRGPrint &print = pass.Print;
    const bool draftImage = print.Draft && control->InheritsFrom(TRGImage::StaticClass());
    // A control of another report, one already done and an image in draft mode take the same way
    // out: marked generated with no printed height, before any position or condition is worked
    // out.
    if (control->ParentReport() != print.Report() || control->GenerationState() == rgsGenerated || draftImage) {
        control->SetGenerationState(rgsGenerated);
        control->SetPrintedHeight(0);
        return TRGWalk::Continue;
    }

    // Taken before AdjustBounds can change the control: the line and band computations below need
    // the design height, not the adjusted one.
    const RGDesignBoundsGuard restoreDesign(control);
    const QRect design = restoreDesign.Design();

    // Position.
    if (control->GenerationState() == rgsContinues) {
        // A control sent over from the page before starts at the top of this one, so both its line
        // and the painted depth restart at 0.
        AnchorContinuation(pass, child);
        child.Line = 0;
        *child.PaintedTo = 0;
    } else if (EnterLineOrDefer(pass, child, control, 0)) {
        return TRGWalk::Stop;
    }
    // A negative Line is held at the page top.
    print.SetCurrentY(std::max(pass.PageTop, pass.PageTop + child.Line));
    // Calculated ahead of the condition and of AdjustBounds, so that both work with the field's
    // value for this occurrence.
    if (TRGCustomField *custom = control->CustomField(); custom && custom->IsCalculated())
        custom->Calculate(&print);
    // An array's check box or list box prints its array's title and rows.
    if (TRGWalk walk = TRGWalk::Continue; PrepareArrayFields(pass, child, control, walk))
        return walk;

    const bool continuing = control->GenerationState() == rgsContinues;
    if (!print.EvaluateCondition(continuing, control->Condition(), control))
        return SkipNotProduced(pass, child, control, design.height());

    control->AdjustBounds(nullptr);
    const int height = control->Height();
    const int printed = control->PrintedHeight();
    int shown = height - printed;
    if (pass.AvailableHeight < child.Line + height - printed) {
        if (!pass.PlaceAnyway) {
            // Whole on the next page; nothing of it on this one.
            control->SetGenerationState(rgsContinues);
            // The walk goes on instead of stopping, so the children that follow are still visited;
            // the raised limit tells them where the page was left.
            pass.RaiseLimit(child.Bottom);
            return TRGWalk::Continue;
        }
        // It can never fit: drawn clipped to the area rather than sent to
        // every next page.
        shown = std::max(0, pass.AvailableHeight - child.Line);
    }
    control->SetGenerationState(rgsGenerated);

    const int formTop = FormTop(control, 0);
    const int pageTop = pass.PageTop + child.Line;
    // The band behind the control follows the design height, with at least one row so that a
    // control of no height still gives a valid rectangle.
    PaintBand(pass, QRect(0, formTop, print.Geometry().TotalPageWidth, std::max(design.height(), 1)), pageTop - formTop);
    *child.PaintedTo = std::max(*child.PaintedTo, child.Bottom);

    if (rgGivesOutput(print, *control)) {
        RGControlPlace place{child.X, pass.PageTop, child.Line, control->Width(), shown};
        if (graphicIsEditable(*control) && rgTakesEditArea(print, *control)) {
            // The edit area is added with the control back at its design bounds, undoing what
            // AdjustBounds did; the place keeps the adjusted width and the shown height.
            control->SetBounds(design.left(), design.top(), design.width(), design.height());
            rgAddEditArea(print, *control, place, false);
        } else {
            rgDrawOnPage(print, *control, place, height);
            // The control has been drawn by now in whichever mode. Mode 2 also exports it, mode 1
            // also bookmarks it, and help areas are left to the remaining modes. An image in mode
            // 2 is drawn without being passed to the export.
            if (print.RunMode() == 2) {
                if (graphicIsExported(*control))
                    rgExportControl(print, *control, design.height());
            } else if (print.RunMode() == 1) {
                rgBookmarkControl(print, *control, place);
            } else if (graphicHelpWanted(print, *control)) {
                rgAddHelpArea(print, *control, place, false, QString());
            }
        }
    }

    // Reached also when the control gives no output: it still counts as an item and still takes
    // its room on the page.
    rgControlDone(print, *control, child.X, false);
    pass.CountItem();
    pass.RaiseUsedHeight(child.Line + shown);
    // Cleared so that the next occurrence measures the control from its full height again.
    control->SetPrintedHeight(0);
    if (!pass.HasPendingShift())
        print.SetCurrentY(print.CurrentY + height);
    return TRGWalk::Continue;
}
