// A word-processing control met in the walk: its document is generated on
// first meeting from the report's fields, iterations and conditions by
// name, then printed one page per report page.
#include "TRGLayoutControls.h"

#include "TRGPrint.h"
#include "TRGWPRichTextParser.h"
#include "TRGWordProcessingControl.h"
#include "reportg/model/core/TRGCustomControl.h"
#include "reportg/model/core/TRGGraphicControl.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/export/TRGExport.h"

namespace {

// Every control under container but keep is done: the document replaces them.
void wpMarkOthersDone(TWinControl *container, const TControl *keep)
{
    // Children of keep are not visited either, because the skip comes before the descent below.
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl *control = container->Controls(i);
        if (control == keep)
            continue;
        if (auto *custom = dynamic_cast<TRGCustomControl *>(control))
            custom->SetGenerationState(rgsGenerated);
        else if (auto *graphic = dynamic_cast<TRGGraphicControl *>(control))
            graphic->SetGenerationState(rgsGenerated);
        // This is a separate test, not another else: a container marked above still needs its
        // children marked, and a container of neither kind is entered as well.
        if (auto *inner = dynamic_cast<TWinControl *>(control))
            wpMarkOthersDone(inner, keep);
    }
}

// Each callback holds print by reference and passes the parser's request on by name, so print must
// outlive the parser. The caller ensures this with a parser local to its generating block.
void wpWire(TRGWPRichTextParser &parser, TRGPrint &print)
{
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

// The generation state carries the work from one call to the next. For a three-page document, the
// first call generates it, draws page one and returns Stop; the second finds rgsContinues and only
// draws page two; the third draws page three, marks the control generated and releases the
// document.
TRGWalk TRGLayoutControls::LayoutWordProcessingControl(TRGStructurePass &pass, TRGLayoutChild &child)
{
    TRGPrint &print = pass.Print;
    auto *control = dynamic_cast<TRGWordProcessingControl *>(child.Control);
    if (!control)
        return TRGWalk::Continue;
    if (control->ParentReport() != print.Report() || control->GenerationState() == rgsGenerated) {
        control->SetGenerationState(rgsGenerated);
        return TRGWalk::Continue;
    }
    if (control->GenerationState() == rgsNotGenerated) {
        // The lists exist only while the document is generated, so both the normal path and the
        // catch block free them. After an exception this method has not moved the state on from
        // rgsNotGenerated.
        print.BuildWordProcessingLists();
        try {
            TRGWPRichTextParser parser;
            wpWire(parser, print);
            control->GenerateDocument(parser);
        } catch (...) {
            print.FreeWordProcessingLists();
            throw;
        }
        print.SetConditionsState(rgsGenerated);
        print.SetNewPagesState(rgsGenerated);
        print.FreeWordProcessingLists();
        // The marking starts at the whole structure of the pass, so controls outside this one's
        // own container are covered too.
        wpMarkOthersDone(&pass.Structure, control);
        // Set before drawing, so that a later call for the next page does not generate the
        // document again.
        control->SetGenerationState(rgsContinues);
    }
    control->Draw(print.Canvas(), nullptr, 0, 0, 0, 0, 100);
    pass.CountItem();
    // Asked after Draw, since it decides whether this control is finished or must be met again.
    if (control->NextPage()) {
        // The next page of the document goes on the next report page.
        pass.RaiseLimit(child.Top);
        return TRGWalk::Stop;
    }
    control->SetGenerationState(rgsGenerated);
    TRGReport *report = print.Report();
    // The RTF is fetched once, after the last page, and before ReleaseDocument below.
    if (print.RunMode() == 2 && report && report->Export()) {
        QString rtf;
        control->GetGeneratedRTF(rtf);
        report->Export()->AppendData(rtf);
    }
    control->ReleaseDocument();
    return TRGWalk::Continue;
}
