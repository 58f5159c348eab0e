#pragma once
// The list into which parsers collect the fields they refer to (the
// report's reference list implements it). Entries may hold no field.
class IRGExpressionField;

class IRGFieldReferenceList
{
public:
    virtual ~IRGFieldReferenceList() = default;
    // Index of the first entry holding field, -1 when none.
    virtual int IndexOf(const IRGExpressionField *field) const = 0;
    virtual void Add(IRGExpressionField *field) = 0;
};
