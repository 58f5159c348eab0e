#pragma once
// What a report's iterations and fields ask of the application's design
// interface: the iterations and fields it describes. The report hands it out
// (TRGReport::InterfaceLookup); the design interface answers it.
#include "reportg/model/base/TRGInterfaceField.h"

class IRGInterfaceLookup
{
public:
    virtual ~IRGInterfaceLookup() = default;
    // The application field described by Field (kind, Name) in Iteration;
    // true fills Field with the application's description, false clears
    // Field.Name. Homonym: several fields bear the name.
    virtual bool FindFieldInIteration(TRGInterfaceIteration &Iteration, TRGInterfaceField &Field, bool Homonym) = 0;
    // The application iteration named by Iteration.ApplicationName; true
    // fills the record, false clears its IterationName.
    virtual bool FindIteration(TRGInterfaceIteration &Iteration) = 0;
};
