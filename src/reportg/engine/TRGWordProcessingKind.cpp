// A word-processing control met in the walk. The document replaces the
// structure's other controls: they are done once it is generated.
#include "TRGWordProcessingKind.h"

#include "TRGLayoutControls.h"

#include "TRGPrint.h"
#include "reportg/wordprocessing/TRGWPRichTextParser.h"
#include "reportg/wordprocessing/TRGWordProcessingControl.h"
#include "reportg/model/core/TRGCustomControl.h"
#include "reportg/model/core/TRGGraphicControl.h"
#include "reportg/model/controls/TRGCanvas.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/export/TRGExport.h"

namespace {

// Every control under container but keep is done: the document replaces them.
void wpMarkOthersDone(TWinControl *container, const TControl *keep)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl *control = container->Controls(i);
        // Skipping keep also skips whatever it contains, so neither its own state nor that of its
        // children is touched here.
        if (control == keep)
            continue;
        if (auto *custom = rgOfClass<TRGCustomControl>(control))
            custom->SetGenerationState(rgsGenerated);
        else if (auto *graphic = rgOfClass<TRGGraphicControl>(control))
            graphic->SetGenerationState(rgsGenerated);
        // Descends even into a container that was just marked, because marking it does not change
        // the state of the controls inside it.
        if (auto *inner = rgOfClass<TWinControl>(control))
            wpMarkOthersDone(inner, keep);
    }
}

void wpWire(TRGWPRichTextParser &parser, TRGPrint &print)
{
    // The handlers hold print by reference and answer through their reference parameters, so print
    // must outlive the parser. LayOut ensures this by keeping the parser local to its try block.
    parser.OnFieldText = [&print](TRGWPRichTextParser &, const QString &name, QString &value) {
        print.GetWPFieldText(name, value);
    };
    parser.OnFieldValue = [&print](TRGWPRichTextParser &, const QString &name, bool &isIteration, QString &value) {
        print.GetWPIterationFieldText(name, isIteration, value);
    };
    parser.OnNextOccurrence = [&print](TRGWPRichTextParser &, const QString &name, bool &has, quint32 &counter) {
        print.WPNextOccurrence(name, has, counter);
    };
    parser.OnResetIteration = [&print](TRGWPRichTextParser &, const QString &name) { print.WPResetIteration(name); };
    parser.OnCondition = [&print](TRGWPRichTextParser &, const QString &name, bool &result) {
        print.WPEvaluateCondition(name, result);
    };
    parser.OnIsBlankIteration = [&print](TRGWPRichTextParser &, const QString &name, bool &result) {
        print.WPIsBlankIteration(name, result);
    };
}

} // namespace

TRGWalk TRGWordProcessingKind::LayOut(IRGLayoutWalk &walk)
{
    TRGLayoutStep &step = TRGLayoutStep::Of(walk);
    TRGStructurePass &pass = step.Pass;
    TRGPrint &print = pass.Print;
    // The table answers this kind for word-processing controls only.
    auto *control = static_cast<TRGWordProcessingControl *>(step.Control());
    // A control that belongs to another report, or is already done, is passed over without
    // counting an item or stopping the walk.
    if (control->ParentReport() != print.Report() || control->GenerationState() == rgsGenerated) {
        control->SetGenerationState(rgsGenerated);
        return TRGWalk::Continue;
    }
    // Generation happens on the first visit only. A document for which NextPage answers true,
    // true, then false takes three visits: the first generates and draws, the second and third
    // find rgsContinues and just draw, and the third finishes it.
    if (control->GenerationState() == rgsNotGenerated) {
        print.BuildWordProcessingLists();
        try {
            TRGWPRichTextParser parser;
            wpWire(parser, print);
            control->GenerateDocument(parser);
        } catch (...) {
            // The lists are freed on both paths. After an exception the lines below are not
            // reached, so the other controls are not marked done and this one is not moved to
            // rgsContinues.
            print.FreeWordProcessingLists();
            throw;
        }
        print.SetConditionsState(rgsGenerated);
        print.SetNewPagesState(rgsGenerated);
        print.FreeWordProcessingLists();
        wpMarkOthersDone(&pass.Structure, control);
        control->SetGenerationState(rgsContinues);
    }
    // Without a canvas nothing is drawn, but the item is still counted and the document still
    // advances, so paging does not depend on painting.
    if (IRGControlDraw *draw = RGControlKindTable::Find(control).draw; draw && print.Canvas())
        draw->Draw(*control, *print.Canvas(), QRect(), -1, print.Geometry().ScaleY);
    // Each page of the document counts as one item, which also clears PlaceAnyway.
    pass.CountItem();
    if (control->NextPage()) {
        // The next page of the document goes on the next report page.
        pass.RaiseLimit(step.Child.Top);
        return TRGWalk::Stop;
    }
    control->SetGenerationState(rgsGenerated);
    TRGReport *report = print.Report();
    // Reached only after the last page, so a document spread over several pages is handed to the
    // export once, whole.
    if (print.RunMode() == 2 && report && report->Export()) {
        QString rtf;
        control->GetGeneratedRTF(rtf);
        report->Export()->AppendData(rtf);
    }
    // Must stay after GetGeneratedRTF, which reads the RTF from the control.
    control->ReleaseDocument();
    return TRGWalk::Continue;
}

void TRGWordProcessingKind::Draw(TControl &control, TRGCanvas &canvas, const QRect &, int, double)
{
    // The rectangle, height and scale passed by the caller are ignored. The cast relies on the
    // kind table giving this class word-processing controls only.
    static_cast<TRGWordProcessingControl &>(control).Draw(&canvas, nullptr, 0, 0, 0, 0, 100);
}
