#pragma once
// One item of a TRGRefCustomFields list: a field, counted when its list is.
#include "TRGFieldReference.h"

class TRGRefCustomField
{
public:
    explicit TRGRefCustomField(bool counted) : m_field(counted) {}

    bool Counted() const { return m_field.Counted(); }
    // Null once the field went away.
    TRGCustomField *Field() const { return m_field.Field(); }
    // Counted items release the old field and count the new one.
    void SetField(TRGCustomField *field) { m_field.Set(field); }

private:
    TRGFieldReference m_field;
};
