#pragma once
// Integer field numbered by the store: a new record left Null at post gets
// the next number.
#include "TIntegerField.h"

class TAutoIncField : public TIntegerField
{
public:
    TAutoIncField() : TIntegerField(ftAutoInc, INT32_MIN, INT32_MAX) {}
};
