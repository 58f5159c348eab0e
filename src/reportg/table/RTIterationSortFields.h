#pragma once
// The sort fields a report asks of an iteration, as the generation
// interface gives them.
#include "reportg/model/base/RGValueKinds.h"
#include "reportg/model/base/TRGInterfaceField.h"

#include <QString>

#include <vector>

class TObject;

struct TRTSortField
{
    QString Name;
    TRGSortFieldKind Kind = rgsfkAscending;
};

// Sort fields 1 to 3 of the iteration, up to the first without a name;
// none unless Sender is a generation interface.
std::vector<TRTSortField> rtIterationSortFields(TObject *Sender, const TRGInterfaceIteration &Iteration);
