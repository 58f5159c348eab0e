#pragma once
// Report objects that rgSetUniqueName names with a prefix of their own
// ("I" iterations, "C" conditions, "G" groups), each counted from 0 among
// the owner's components. Others are named "_O" and the report's counter.
#include <QString>

class IRGUniqueNamePrefix
{
public:
    virtual ~IRGUniqueNamePrefix() = default;
    virtual QString UniqueNamePrefix() const = 0;
};
