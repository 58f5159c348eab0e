/*
 * Tracks how far down one page a structure's layout has reached. Growth of a line gathers in
 * PendingShift and moves Shift and CurrentY only when applied.
 */
#include "TRGStructurePass.h"

#include "TRGPrint.h"
#include "reportg/model/core/TRGStructure.h"

#include <algorithm>

TRGStructurePass::TRGStructurePass(TRGPrint &print, TRGStructure &structure, int pageTop, int availableHeight)
    : Print(print), Structure(structure), PageTop(pageTop), AvailableHeight(availableHeight),
      Shift(-structure.ResumeOffset())
{
}

void TRGStructurePass::ApplyPendingShift()
{
    if (!HasPendingShift())
        return;
    // With Shift -200 and 30 pending, the result is -170, or 30 when anchored; CurrentY moves by
    // 30 either way, before the sentinel replaces the value.
    if (ShiftAnchored)
        Shift = PendingShift;
    else
        Shift += PendingShift;
    Print.SetCurrentY(Print.CurrentY + PendingShift);
    PendingShift = rgNoShift;
}

void TRGStructurePass::RaisePendingShift(int value)
{
    // The first value is taken even when negative: -5 is kept, a later -8 changes nothing, 12
    // replaces it.
    if (!HasPendingShift() || value > PendingShift)
        PendingShift = value;
}

void TRGStructurePass::RaiseLimit(int y)
{
    LimitY = LimitY == rgNoLimit ? y : std::max(LimitY, y);
}

void TRGStructurePass::CountItem(int count)
{
    // A count of 0 leaves PlaceAnyway set.
    ItemCount += count;
    if (count > 0)
        PlaceAnyway = false;
}

void TRGStructurePass::RaiseUsedHeight(int bottom)
{
    UsedHeight = std::max(UsedHeight, bottom);
}
