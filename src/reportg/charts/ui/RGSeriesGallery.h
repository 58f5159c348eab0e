#pragma once
// The series gallery's routines: the type description of a series, and the
// modal gallery run to pick a series type, to add a series of that type to
// a chart or to change a series' class.
#include <QString>

class TChartSeries;
class TClass;
class TComponent;
class TCustomChart;
struct TTeeSeriesType;

// The first registry entry, in registry order, of SeriesClass with no
// function class; false when there is none (SeriesType untouched).
bool rgFindGalleryType(const TClass *SeriesClass, TTeeSeriesType &SeriesType);
// The description of that entry for the series' class; else the class name.
QString rgGallerySeriesDescription(const TChartSeries *Series);
// Runs the gallery, Series' type preselected (Series may be null) and the
// "&3D" box on View3D; without AllowFunctions there is no "Fonctions" tab.
// True when confirmed with a miniature selected: its series class, function
// class (null for none) and 3D choice are then given back.
bool rgRunSeriesGallery(TComponent *Owner, TChartSeries *Series, bool AllowFunctions, const TClass *&FunctionClass,
                        bool &View3D, const TClass *&SeriesClass);
// A new series of the type picked, in Chart, owned by Owner (Chart when
// null); the 3D choice goes to Chart. Null when cancelled, and when
// retyping (Series given, no functions) to the class Series already has.
TChartSeries *rgNewSeriesFromGallery(TComponent *Owner, TChartSeries *Series, TCustomChart *Chart,
                                     bool AllowFunctions);
// Replaces Series by a series of the class picked, which takes over its
// settings, sources, links and name; the old one is freed. Series is kept
// when cancelled or unchanged.
void rgRetypeSeriesFromGallery(TComponent *Owner, TChartSeries *&Series);
