#pragma once
// Uniform access to the report properties of any chart series: the seven
// report series share no chart class, so each routine finds out which one
// a series is (in the order area, fast line, horizontal bar, line, pie,
// point, vertical bar; the first match decides) and reads or writes its
// report properties. For any other series, or null, the routines answer a
// neutral value and write nothing.
#include "RGSeriesTypes.h"
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/base/RGValueKinds.h"

#include <QString>

class TClass;
class TComponent;
class TChartSeries;
class TWinControl;
class TRGReport;
class TRGSeriesValue;
class TRGReportSeries;
struct TRGInterfaceField;
struct TRGInterfaceIteration;

// The report part of a report series; null otherwise.
TRGReportSeries *rgReportSeries(const TChartSeries *Series);

// The report series class to clone Series as; null otherwise.
const TClass *ReportSeriesClass(const TChartSeries *Series);
// 2, 1 for a pie; -1 otherwise.
int GetSeriesValueCount(const TChartSeries *Series);
// The axis source at Index (0 X, 1 Y); null otherwise. Raise EListError for
// an index outside the report series' list.
TRGSeriesValue *GetSeriesValue(const TChartSeries *Series, int Index);
TRGSeriesValue *GetSeriesLabelValues(const TChartSeries *Series);
// dsStyle_NoData otherwise.
TTeeDataSourceStyle GetSeriesSourceType(const TChartSeries *Series);
void SetSeriesSourceType(TChartSeries *Series, TTeeDataSourceStyle Value);
// rgfcReportCurrency otherwise.
TRGFieldCurrency GetSeriesCurrency(const TChartSeries *Series);
void SetSeriesCurrency(TChartSeries *Series, TRGFieldCurrency Value);
bool IsIterativeSeries(const TChartSeries *Series);
// The base iteration (alias, description, name; the rest empty); an empty
// record otherwise.
void GetSeriesBaseIteration(const TChartSeries *Series, TRGInterfaceIteration &Iteration);
// The title field (type, description, iteration path, name; the rest
// empty or zero); an empty record otherwise.
void GetSeriesTitleField(const TChartSeries *Series, TRGInterfaceField &Field);
// The nine iterative settings; outputs untouched otherwise.
void GetSeriesIterativeSettings(const TChartSeries *Series, bool &IterativeSerie, QString &ISAlias,
                                QString &ISDescription, QString &ISName, TRGDataType &ISFDataType,
                                QString &ISFDescription, QString &ISFIterationPath, QString &ISFName);
void SetSeriesIterativeSettings(TChartSeries *Series, bool IterativeSerie, const QString &ISAlias,
                                const QString &ISDescription, const QString &ISName, TRGDataType ISFDataType,
                                const QString &ISFDescription, const QString &ISFIterationPath,
                                const QString &ISFName);
// The control the report chart showing the series is placed in; null when
// the series' chart is not inside a report chart.
TWinControl *GetSeriesChartParent(const TChartSeries *Series);
// The owner of the series' chart (the report form).
TComponent *GetSeriesChartOwner(const TChartSeries *Series);
// ParentReport of the report chart showing the series.
TRGReport *GetSeriesParentReport(const TChartSeries *Series);

// Prepares Dest as a clone of Source (any series): Tag, Dest's sources
// cleared, the value lists after X and Y, Source's function moved when
// Dest has none, marks and display settings, and the line family's lines,
// area and pointer. Never the report properties. Nothing for a null one.
void CopySeriesProperties(TChartSeries *Source, TChartSeries *Dest);
