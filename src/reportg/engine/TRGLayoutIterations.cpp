#include "TRGLayoutControls.h"

#include "TRGPrint.h"
#include "reportg/model/TRGGroup.h"
#include "reportg/model/TRGIteration.h"

TRGWalk TRGLayoutControls::LayoutIteration(TRGStructurePass &, TRGLayoutChild &)
{
    return TRGWalk::Continue;
}

void TRGLayoutControls::DeferOccurrence(TRGStructurePass &, TRGLayoutChild &, TRGOccurrenceLoop &) {}

std::vector<TRGGroup *> TRGLayoutControls::TrailingLowGroups(const TRGIteration *)
{
    return {};
}
