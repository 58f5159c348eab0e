#pragma once
// A framework control that holds a pending value for a field (the edit, the
// check box): kdCommitActiveControl writes that value through UpdateRecord.
class IKDRecordControl
{
public:
    virtual ~IKDRecordControl() = default;
    // Writes the pending value to the record; raises when the field refuses it.
    virtual void UpdateRecord() = 0;
};
