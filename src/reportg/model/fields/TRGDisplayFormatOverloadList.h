#pragma once
// The overloads the host gives for one run. The list does not own them:
// whoever fills it frees them.
#include "TRGDisplayFormatOverload.h"
#include "platform/component/ObjectList.h"

class TRGDisplayFormatOverloadList : public TObjectList<TRGDisplayFormatOverload>
{
public:
    TRGDisplayFormatOverloadList() : TObjectList(false) {}
    // Raise EListError for an index out of range.
    TRGDisplayFormatOverload *GetItem(int index) const { return Items(index); }
};
