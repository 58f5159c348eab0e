#pragma once
// The framework's string list: a string list with the size limit, in KB, that
// the error-log writer applies to the file the list is appended to.
#include "platform/rtl/StringList.h"

class TKDStringList : public TStringList
{
public:
    using TStringList::TStringList;

    // Size limit in KB of the file the list is appended to; 0 = no limit.
    int MaxSize = 0;
};
