#pragma once
// A report control that shows a field: the field tells it when the value's
// size, text or type change.
#include "reportg/model/base/RGDataType.h"

class TRGCustomField;

class IRGFieldBoundControl
{
public:
    virtual ~IRGFieldBoundControl() = default;
    // The field shown, null when none.
    virtual TRGCustomField *BoundField() const = 0;
    // Measures and repaints the control again.
    virtual void RefreshFromField() = 0;
    // The field took another data type.
    virtual void FieldDataTypeChanged(TRGDataType type) = 0;
};
