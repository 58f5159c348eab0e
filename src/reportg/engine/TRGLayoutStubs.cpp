// Minimal handlers standing in until each kind of control is laid out in
// full: fields and graphic controls are placed where they stand and
// counted, groups and conditions lay out their children as plain
// containers, page breaks are done, frames are not painted and the detail
// and array hooks decline. Each real handler removes its stand-in here.
#include "TRGLayoutControls.h"

#include "TRGPrint.h"
#include "reportg/model/core/TRGCustomControl.h"
#include "reportg/model/core/TRGGraphicControl.h"
#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"

#include <algorithm>

namespace {

// A leaf put at its design place on the current line, deferred whole when
// it does not fit.
TRGWalk layoutStubPlaceLeaf(TRGLayoutControls &layout, TRGStructurePass &pass, TRGLayoutChild &child)
{
    auto *control = dynamic_cast<TRGGraphicControl *>(child.Control);
    TRGPrint &print = pass.Print;
    if (!control || control->ParentReport() != print.Report() || control->GenerationState() == rgsGenerated) {
        if (control)
            control->SetGenerationState(rgsGenerated);
        return TRGWalk::Continue;
    }
    if (control->GenerationState() == rgsContinues && !pass.ShiftAnchored) {
        pass.ApplyPendingShift();
        pass.Shift = -child.Top;
        pass.ShiftAnchored = true;
    }
    layout.EnterLine(pass, child);
    const int height = control->Height();
    if (pass.AvailableHeight < child.Line + height && !pass.PlaceAnyway) {
        control->SetGenerationState(rgsContinues);
        pass.RaiseLimit(child.Top);
        print.SetCurrentY(std::max(pass.PageTop, pass.PageTop + child.Line));
        return TRGWalk::Stop;
    }
    print.SetCurrentY(std::max(pass.PageTop, pass.PageTop + child.Line));
    control->SetGenerationState(rgsGenerated);
    if (!print.EvaluateCondition(false, control->Condition(), control))
        return TRGWalk::Continue;
    pass.CountItem();
    pass.RaiseUsedHeight(child.Line + height);
    TRGReport *report = print.Report();
    if (TRGInterfaceGenerating *host = report ? report->InterfaceGenerating() : nullptr;
        host && host->OnNotifyFieldGenerated)
        host->OnNotifyFieldGenerated(host, &print, control,
                                     print.XToDevice(print.LeftWaste() + child.X + print.OffsetX),
                                     print.YToDevice(print.TopWaste() + print.CurrentY));
    if (!pass.HasPendingShift())
        print.SetCurrentY(print.CurrentY + height);
    return TRGWalk::Continue;
}

} // namespace

TRGWalk TRGLayoutControls::LayoutChart(TRGStructurePass &pass, TRGLayoutChild &child)
{
    return layoutStubPlaceLeaf(*this, pass, child);
}
