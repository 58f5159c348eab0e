#pragma once
// A series the user sets to "Valeurs aléatoires" in the chart editors.
class TChartSeries;

// SourceType dsStyle_Random, no data source nor function, and the usual
// count of sample values in place of its points.
void rgFillSeriesWithSampleValues(TChartSeries *Series);
