/*
 * Reports a record change only when it can touch the code or wording shown.
 */
#include "TRGListBoxEditDataLink.h"

#include "platform/data/TField.h"

void TRGListBoxEditDataLink::SetFieldNo(int value)
{
    if (value == m_fieldNo)
        return;
    m_fieldNo = value;
    RecordChanged(nullptr);
}

void TRGListBoxEditDataLink::RecordChanged(TField *field)
{
    // With a field number of 3 the code has index 2 and the wording index 3; a null field stands
    // for the whole record.
    if ((!field || field->Index() == m_fieldNo || field->Index() == m_fieldNo - 1) && OnRecordChanged)
        OnRecordChanged(this);
}
