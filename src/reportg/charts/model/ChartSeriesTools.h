#pragma once
// Creating, cloning and replacing series, as the gallery and the feeding
// of iterative series do.
class TClass;
class TComponent;
class TCustomChart;
class TChartSeries;

// A new series of seriesClass (a TChartSeries class), owned by owner, named
// after its class with the first free number, in chart; with a new
// function of functionClass when given. Raise EChartException for a class
// that is no series or function.
TChartSeries *CreateNewSeries(TComponent *owner, TCustomChart *chart, const TClass *seriesClass,
                              const TClass *functionClass = nullptr);
// A series of the same class in the same chart and owner, with the
// source's display settings and points (Assign, AssignValues), a new name,
// no sources and no function.
TChartSeries *CloneChartSeries(const TChartSeries &source);
// Replaces series by a new one of newClass: it takes the settings (a
// report series' value sources too, TakeOverFrom), the
// points, the data sources, the function, the place in the chart and the
// name, and the series computed from the old one now use the new one; the
// old one is freed and series points to the new one. Nothing happens for
// the series' own class. Raise EChartException for a class that is no
// series; series is then untouched.
void ChangeSeriesType(TChartSeries *&series, const TClass *newClass);
// The same with a replacement made already (by the gallery, in the chart
// or not): it takes everything over from series and the old one is freed.
// Nothing for a null series or replacement, or the series itself.
void TakeOverSeries(TChartSeries *&series, TChartSeries *replacement);
