#pragma once
// What every report object that can reference fields answers: the fields
// themselves, the report, the report controls and the graphic controls. A
// field rename goes through ReplaceReference on every such object of the form.
#include <cstdint>

class TRGCustomField;
class TRGRefCustomFields;

class IRGRefCustomField
{
public:
    virtual ~IRGRefCustomField() = default;
    // The number of field references the object holds; -1 for an object
    // that cannot hold any.
    virtual int CountReferences() = 0;
    // Makes every reference to OldField point to NewField; true when
    // something was replaced. Flag goes to the expressions' identifier
    // replacement.
    virtual bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) = 0;
    // The fields the object references, in a list the object owns and
    // refills at each call; null when it references none.
    virtual TRGRefCustomFields *GetReferencedFields() = 0;
};
