#pragma once
// The data link of the input grid's list-box editor: it tells the editor
// when the record changes as a whole or in the code or wording field of the
// list box it shows (TField::Index FieldNo - 1 or FieldNo).
#include "platform/data/TDataLink.h"

#include <functional>

class TRGListBoxEditDataLink : public TDataLink
{
public:
    // The code field's number counted from 1 (its index plus one), which is
    // the wording's index: the wording follows the code. -1 while no list
    // box is shown.
    int FieldNo() const { return m_fieldNo; }
    // A new number runs the record-changed step at once.
    void SetFieldNo(int value);

    std::function<void(TRGListBoxEditDataLink *sender)> OnRecordChanged;

protected:
    void RecordChanged(TField *field) override;

private:
    int m_fieldNo = -1;
};
