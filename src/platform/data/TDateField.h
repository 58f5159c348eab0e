#pragma once
// Date-only field: the time of day is dropped on write.
#include "TDateTimeField.h"

class TDateField : public TDateTimeField
{
public:
    TDateField() : TDateTimeField(ftDate) {}

protected:
    int defaultWidth() const override { return 10; }
};
