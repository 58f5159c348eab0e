#pragma once
// The process-wide list of series types a user can pick: a series class,
// or a function class computed into a series, with the description and
// gallery page that show it. The gallery empties and refills it.
#include <QString>

#include <vector>

class TClass;

struct TTeeSeriesType
{
    // Null for a function type (shown through a line series).
    const TClass *SeriesClass = nullptr;
    // Null for a plain series type.
    const TClass *FunctionClass = nullptr;
    QString Description;
    QString GalleryPage;
    // Series drawn in the type's miniature, at least 1.
    int GallerySeries = 1;
};

// Registry order. An entry whose series class and function class are both
// registered already is not added again.
void RegisterTeeSeriesType(const TTeeSeriesType &type);
void ClearTeeSeriesTypes();
const std::vector<TTeeSeriesType> &TeeSeriesTypes();
// The first entry with that series class and no function class; null
// when none.
const TTeeSeriesType *FindTeeSeriesType(const TClass *seriesClass);
