#pragma once
// 16-bit integer field (-32768 to 32767).
#include "TIntegerField.h"

class TSmallintField : public TIntegerField
{
public:
    TSmallintField() : TIntegerField(ftSmallint, -32768, 32767) {}
};
