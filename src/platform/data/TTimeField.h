#pragma once
// Time-of-day field: the date is dropped on write.
#include "TDateTimeField.h"

class TTimeField : public TDateTimeField
{
public:
    TTimeField() : TDateTimeField(ftTime) {}

protected:
    int defaultWidth() const override { return 10; }
};
