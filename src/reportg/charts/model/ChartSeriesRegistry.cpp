/*
 * Keeps one vector of series types, reached through registry(), which registration appends to and
 * lookups scan from the front. References and pointers handed out point into that vector, so a
 * later registration or clearing can invalidate them.
 */
#include "ChartSeriesRegistry.h"

#include <algorithm>

namespace {

std::vector<TTeeSeriesType> &registry()
{
    static std::vector<TTeeSeriesType> types;
    return types;
}

} // namespace

void RegisterTeeSeriesType(const TTeeSeriesType &type)
{
    std::vector<TTeeSeriesType> &types = registry();
    const bool known = std::any_of(types.begin(), types.end(), [&type](const TTeeSeriesType &t) {
        return t.SeriesClass == type.SeriesClass && t.FunctionClass == type.FunctionClass;
    });
    if (known)
        return;
    TTeeSeriesType entry = type;
    // A count of 0 or less becomes 1; 3 stays 3.
    entry.GallerySeries = std::max(entry.GallerySeries, 1);
    types.push_back(entry);
}

void ClearTeeSeriesTypes()
{
    registry().clear();
}

const std::vector<TTeeSeriesType> &TeeSeriesTypes()
{
    return registry();
}

const TTeeSeriesType *FindTeeSeriesType(const TClass *seriesClass)
{
    for (const TTeeSeriesType &type : registry())
        if (type.SeriesClass == seriesClass && !type.FunctionClass)
            return &type;
    return nullptr;
}
