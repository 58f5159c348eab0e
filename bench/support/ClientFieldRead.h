#pragma once
// A field read as a client reads it, in its own type: text, date or number.
// The scans that serve as yardsticks read every field this way.
#include "platform/data/TField.h"

#include <benchmark/benchmark.h>

namespace bench {

inline void readAsClient(const TField &field)
{
    switch (field.DataType()) {
    case ftString: benchmark::DoNotOptimize(field.AsString()); break;
    case ftDate:
    case ftTime:
    case ftDateTime: benchmark::DoNotOptimize(field.AsDateTime()); break;
    case ftSmallint:
    case ftInteger:
    case ftAutoInc: benchmark::DoNotOptimize(field.AsInteger()); break;
    default: benchmark::DoNotOptimize(field.AsFloat()); break;
    }
}

} // namespace bench
