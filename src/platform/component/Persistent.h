#pragma once
// An object that copies itself from another through Assign. A class that
// knows how to copy from a source overrides Assign; one that knows how to
// copy itself into a destination overrides AssignTo. When neither knows,
// the assignment fails with EConvertError.
#include "Object.h"

class TPersistent : public TObject
{
    DECLARE_CLASS(TPersistent, TObject)
public:
    // Null source is refused like an unknown one.
    virtual void Assign(const TPersistent *source);

protected:
    virtual void AssignTo(TPersistent *dest) const;
    // Raise EConvertError "Impossible d'assigner un <source> à un <this>".
    [[noreturn]] void AssignError(const TPersistent *source) const;
};
