#pragma once
// Text of any length.
#include "TBlobField.h"

class TMemoField : public TBlobField
{
public:
    TMemoField() : TBlobField(ftMemo) {}
};
