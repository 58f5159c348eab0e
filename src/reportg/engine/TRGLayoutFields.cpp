// Text fields on the page: where each goes, how one that grows pushes the
// lines below it down, how one that does not fit is cut after whole lines
// (rich text at the exact room) and goes on at the top of the next page,
// and what a produced field gives in each run mode.
#include "RGDesignBoundsGuard.h"
#include "TRGLayoutControls.h"

#include "RGControlOutput.h"
#include "RGEditAreaGeometry.h"
#include "TRGPrint.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGCustomField.h"

#include <algorithm>

namespace {

// The part of a field produced on this page, design pixels.
struct FieldPart
{
    // Height reached from the field's own top, pages before included.
    int Reached = 0;
    // The field is finished on this page.
    bool Done = true;
};

bool fieldHelpWantedFor(const TRGPrint &print, const TRGField &field)
{
    if (!field.LinkName().isEmpty())
        return true;
    const TRGCustomField *custom = field.CustomField();
    if (!print.FieldHelpWanted || !custom)
        return false;
    const TRGFieldKind kind = custom->FieldKind();
    return kind == rgfkUnique || kind == rgfkDetail || kind == rgfkArray;
}

// A growth pushes the next line down by what reaches below the line's
// bottom; a line that already reaches lower absorbs it. On a page anchored
// for something going on from the page before, the pending value replaces
// Shift when applied, so it carries the anchored Shift with it.
void raiseFieldGrowth(TRGStructurePass &pass, const TRGLayoutChild &child, int growth)
{
    const int value = pass.LineBottom > child.Bottom ? child.Bottom + growth - pass.LineBottom : growth;
    if (value <= 0)
        return;
    pass.RaisePendingShift(pass.ShiftAnchored ? pass.Shift + value : value);
}

} // namespace

TRGWalk TRGLayoutControls::LayoutField(TRGStructurePass &pass, TRGLayoutChild &child)
{
    auto *field = rgOfClass<TRGField>(child.Control);
    if (!field)
        return TRGWalk::Continue;
    TRGPrint &print = pass.Print;
    const bool ofReport = field->ParentReport() == print.Report();

    // A field printed on every page comes again on a page where it was
    // already done, unless the line it belongs to was printed before.
    if (ofReport && field->WhereGenerate() == rgwgAllPages && field->GenerationState() == rgsGenerated
        && child.Bottom >= pass.LineBottom) {
        field->SetGenerationState(rgsNotGenerated);
        field->SetPrintedHeight(0);
        pass.ShiftAnchored = true;
    }

    // The occurrence's graphic style gives its font.
    if (pass.GraphicStyle && pass.GraphicStyle->isFontAssigned() && pass.GraphicStyle->Font()) {
        field->SetFont(pass.GraphicStyle->Font());
        field->AdjustBounds(nullptr);
        child.X = StructureLeft(field, 0);
        child.Bottom = child.Top + field->Height() - 1;
    }

    if (!ofReport || field->GenerationState() == rgsGenerated) {
        field->SetGenerationState(rgsGenerated);
        field->SetPrintedHeight(0);
        return TRGWalk::Continue;
    }

    if (auto *iteration = rgOfClass<TRGIteration>(child.Container);
        iteration && iteration->GenerationState() == rgsContinues)
        iteration->SetGenerationState(rgsNotGenerated);
    if (print.ForceAutoSize && !field->WordWrap())
        field->SetAutoSize(true);
    print.PageOutput().ManageDisplayFormat(field);

    const RGDesignBoundsGuard restoreDesign(field);
    const QRect design = restoreDesign.Design();

    // Position.
    if (field->GenerationState() == rgsContinues && field->WhereGenerate() == rgwgAllPages && pass.ContinueTop > 0
        && child.Top > pass.ContinueTop) {
        // Under a field that goes on from the page before: it starts over.
        if (!pass.ShiftAnchored)
            pass.Shift = -child.Line;
        field->SetGenerationState(rgsNotGenerated);
        field->SetPrintedHeight(0);
    }
    if (field->GenerationState() == rgsContinues) {
        AnchorContinuation(pass, child);
        child.Line = child.Top - pass.ContinueTop;
        *child.PaintedTo = 0;
        TRGParser *condition = field->Condition();
        if (condition && condition->HasExprTree() && !print.IgnoreConditions && !condition->LastResultAsBoolean()) {
            field->SetGenerationState(rgsNotGenerated);
            field->SetPrintedHeight(0);
        }
    } else if (EnterLineOrDefer(pass, child, field, field->PrintedHeight())) {
        return TRGWalk::Stop;
    }

    const bool isNew = field->GenerationState() == rgsNotGenerated;
    if (TRGCustomField *custom = field->CustomField(); custom && custom->IsCalculated())
        custom->Calculate(&print);
    if (!field->AutoSize() && !field->WordWrap())
        field->BuildLines();
    const int printed = field->PrintedHeight();
    print.SetCurrentY(std::max(pass.PageTop, pass.PageTop + child.Line - printed));

    TRGWalk walk = TRGWalk::Continue;
    if (TakeOverField(pass, child, field, walk) || PrepareDetailField(pass, child, field, walk))
        return walk;
    if (!print.EvaluateCondition(!isNew, field->Condition(), field))
        return SkipNotProduced(pass, child, field, design.height());

    // Size and split.
    field->AdjustBounds(nullptr);
    int height = field->Height();
    if (print.InputGridMode() && field->Edit() && field->WordWrap())
        height = std::max(printed, std::min(height, pass.AvailableHeight - child.Line));
    const int growth = height - printed - (isNew ? design.height() : 0);
    const bool grewBeyondDesign = height > design.height() && field->Angle() == 0;
    const bool rich = field->IsRichText();
    FieldPart part;
    part.Reached = height;
    if (pass.AvailableHeight < child.Line + height - printed) {
        const int room = pass.AvailableHeight + printed - child.Line;
        part.Reached = rgFieldFit(room, printed, field->LineHeight(), rich, pass.PlaceAnyway, height);
        part.Done = part.Reached >= height;
    }
    if (!part.Done) {
        if (grewBeyondDesign)
            raiseFieldGrowth(pass, child, part.Reached);
        field->SetGenerationState(rgsContinues);
        pass.RaiseLimit(child.Bottom);
    } else if (grewBeyondDesign && growth > 0) {
        raiseFieldGrowth(pass, child, growth);
    }
    const int partHeight = part.Reached - printed;
    // A value counts on the page where its text is printed, whatever is
    // left of its field's box for the next page: the text ends with its
    // last line.
    const int textHeight = rich ? 0 : int(field->Lines().size()) * field->LineHeight();
    const bool textPrintedBefore = textHeight > 0 && printed >= textHeight;
    bool textPrintedHere = false;

    // Frames beside the field: its line's band, once per design height
    // of what it produced here.
    const int designHeight = std::max(design.height(), 1);
    const int formTop = FormTop(field, 0);
    const int fieldPageTop = pass.PageTop + child.Line;
    for (int covered = 0; covered < std::max(partHeight, 1); covered += designHeight) {
        int bandHeight = std::min(designHeight, std::max(partHeight, 1) - covered);
        if (child.BottomLimit != rgNoShift)
            bandHeight = std::min(bandHeight, child.BottomLimit - (fieldPageTop + covered));
        if (bandHeight <= 0 || child.Line + covered >= pass.AvailableHeight)
            break;
        PaintBand(pass, QRect(0, formTop, print.Geometry().TotalPageWidth, bandHeight), fieldPageTop + covered - formTop);
    }
    const int unusedDesign = std::max(0, design.height() - height);
    *child.PaintedTo = std::max(*child.PaintedTo, child.Bottom - unusedDesign);

    // Output. A field of which not one whole line fits shows nothing here:
    // it prints, and is counted, on the next page.
    // An export takes it whole at once, and an edit area keeps its place.
    const bool nothingFits = !part.Done && partHeight <= 0 && !rich && print.RunMode() != 2
                             && !rgTakesEditArea(print, *field);
    if (rgGivesOutput(print, *field) && !nothingFits) {
        RGControlPlace place{child.X, pass.PageTop, child.Line, field->Width(), partHeight};
        if (rgTakesEditArea(print, *field)) {
            RGControlPlace editPlace = place;
            editPlace.Width = design.width();
            editPlace.Height = design.height();
            field->SetBounds(field->Left(), field->Top(), design.width(), design.height());
            rgAddEditArea(print, *field, editPlace, true);
        } else {
            // A plain field with no whole line on this page draws nothing here.
            if (rich || partHeight > 0) {
                rgDrawOnPage(print, *field, place, rich ? partHeight : part.Reached);
                textPrintedHere = textHeight > 0 && !textPrintedBefore && part.Reached >= textHeight;
            }
            // Rich text that came out whole is done even when the room was
            // short by less than a line; otherwise the layout decides.
            if (rich && field->GenerationState() == rgsGenerated)
                part.Done = true;
            field->SetGenerationState(part.Done ? rgsGenerated : rgsContinues);
            if (part.Done)
                field->SetRichTextPosition(0);
            if (print.RunMode() == 2) {
                const bool hasSomething = rich ? !field->Lines().isEmpty() : height >= 1;
                // A total printed above its detail lines stays out of XML.
                const bool xmlTotalOnTop = print.Report()->Export()
                                           && print.Report()->Export()->FileType() == rgeftXML
                                           && IsDetailTotalOnTopControl(field);
                if ((part.Done || hasSomething) && !xmlTotalOnTop)
                    rgExportControl(print, *field, design.height());
                // An export never goes on with a field on the next page.
                part.Done = true;
                field->SetGenerationState(rgsGenerated);
                field->SetRichTextPosition(0);
            } else if (print.RunMode() == 1) {
                rgBookmarkControl(print, *field, place);
            } else if (fieldHelpWantedFor(print, *field)) {
                rgAddHelpArea(print, *field, place, field->Alignment() != taLeftJustify, field->LinkName());
            }
        }
    }
    if (part.Done) {
        field->SetGenerationState(rgsGenerated);
        rgControlDone(print, *field, child.X, true, textPrintedBefore);
    } else if (textPrintedHere) {
        rgCountPrintedValue(print, *field);
    }
    pass.CountItem();
    pass.RaiseUsedHeight(child.Line + partHeight);
    field->SetPrintedHeight(part.Done ? 0 : part.Reached);
    if (!pass.HasPendingShift())
        print.SetCurrentY(print.CurrentY + part.Reached);
    return TRGWalk::Continue;
}
