#include "TRGLayoutControls.h"

#include "TRGPrint.h"
#include "reportg/model/TRGIteration.h"
#include "reportg/model/TRGStructure.h"

TRGStructureLayout TRGLayoutControls::LayoutStructure(TRGPrint &print, TRGStructure &structure, int y, int available)
{
    TRGStructurePass pass(print, structure, y, available);
    int resumeOffset = structure.ResumeOffset();
    TRGStructureLayout result;
    result.Items = LayoutControls(pass, &structure, resumeOffset, rgNoShift);
    result.HeightUsed = pass.PageTop - y + pass.UsedHeight;
    result.HiddenHeight = pass.RemovedHeight;
    return result;
}

int TRGLayoutControls::LayoutControls(TRGStructurePass &pass, TWinControl *, int &, int)
{
    return pass.ItemCount;
}

std::vector<TControl *> TRGLayoutControls::GetOrderedControls(TRGStructurePass &, TWinControl *) const
{
    return {};
}

int TRGLayoutControls::StructureLeft(const TControl *, int x)
{
    return x;
}

int TRGLayoutControls::StructureTop(const TControl *, int y)
{
    return y;
}

int TRGLayoutControls::FormTop(const TControl *, int y)
{
    return y;
}

int TRGLayoutControls::FirstContinuingTop(const TWinControl *)
{
    return 0;
}

TRGIteration *TRGLayoutControls::GetControlIteration(const TControl *)
{
    return nullptr;
}

bool TRGLayoutControls::EnterLine(TRGStructurePass &pass, TRGLayoutChild &child)
{
    child.Line = child.Top + pass.Shift;
    return true;
}

TRGWalk TRGLayoutControls::layOutChild(TRGStructurePass &, TRGLayoutChild &)
{
    return TRGWalk::Continue;
}

void rgInstallLayoutControls()
{
    rgSetLayoutControlsFactory([] { return std::make_unique<TRGLayoutControls>(); });
}
