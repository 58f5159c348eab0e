#pragma once
// A custom field holds a value for the time of a scope (ChangeData), and
// gets its own back at the end (RestoreData), also when an exception
// passes. A null field is left alone.
#include "reportg/model/fields/TRGCustomField.h"

class RGHeldFieldValue
{
public:
    RGHeldFieldValue(TRGCustomField *field, const TRGData &value) : m_field(field)
    {
        if (m_field)
            m_field->ChangeData(value);
    }
    ~RGHeldFieldValue()
    {
        if (m_field)
            m_field->RestoreData();
    }
    RGHeldFieldValue(const RGHeldFieldValue &) = delete;
    RGHeldFieldValue &operator=(const RGHeldFieldValue &) = delete;

private:
    TRGCustomField *m_field;
};
