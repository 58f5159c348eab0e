/*
 * Finds the report part of a chart series through one table of classes, and builds the property
 * routines on that lookup. Readers and writers go through rgReportSeries, whose null result
 * selects the neutral answer or skips the write. Questions about the surrounding report climb from
 * the series to its chart control and on to the report chart that holds it. CopySeriesProperties
 * stands apart: it works on plain chart series and needs no lookup.
 */
#include "RGGraTools.h"

#include "reportg/charts/model/TCustomChart.h"
#include "TRGAreaSeries.h"
#include "TRGFastLineSeries.h"
#include "TRGHorizBarSeries.h"
#include "TRGLineSeries.h"
#include "TRGPieSeries.h"
#include "TRGPointSeries.h"
#include "TRGVertBarSeries.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/core/TRGCustomControl.h"
#include "reportg/model/base/RGOfClass.h"

#include <algorithm>
#include <array>

namespace {

// One row of the lookup table: how to get a report series class, and how to reach the report part
// of a series of that class. The two must name the same class, because part casts without
// checking.
struct ReportSeriesKind
{
    const TClass *(*cls)();
    TRGReportSeries *(*part)(TChartSeries *);
};

// The cast goes down to T and then up to TRGReportSeries, which lets the compiler adjust the
// pointer between the two bases. It is valid only for a series that is a T, so kindOf must have
// matched it first.
template <class T>
TRGReportSeries *reportPart(TChartSeries *series)
{
    return static_cast<T *>(series);
}

// The class test order.
const std::array<ReportSeriesKind, 7> &reportSeriesKinds()
{
    // InheritsFrom accepts descendants as well, so if one listed class derived from another it
    // would have to stand before it to be found.
    static const std::array<ReportSeriesKind, 7> kinds = {{
        {&TRGAreaSeries::StaticClass, &reportPart<TRGAreaSeries>},
        {&TRGFastLineSeries::StaticClass, &reportPart<TRGFastLineSeries>},
        {&TRGHorizBarSeries::StaticClass, &reportPart<TRGHorizBarSeries>},
        {&TRGLineSeries::StaticClass, &reportPart<TRGLineSeries>},
        {&TRGPieSeries::StaticClass, &reportPart<TRGPieSeries>},
        {&TRGPointSeries::StaticClass, &reportPart<TRGPointSeries>},
        {&TRGVertBarSeries::StaticClass, &reportPart<TRGVertBarSeries>},
    }};
    return kinds;
}

// Returns a row of the static table, so the pointer stays valid and the caller frees nothing. A
// null series gives null, which spares the routines below a test of their own.
const ReportSeriesKind *kindOf(const TChartSeries *series)
{
    if (!series)
        return nullptr;
    for (const ReportSeriesKind &kind : reportSeriesKinds())
        if (series->InheritsFrom(kind.cls()))
            return &kind;
    return nullptr;
}

// The report chart whose chart control shows the series.
TRGCustomControl *reportChartOf(const TChartSeries *series)
{
    // The lookup comes first because it also rejects a null series before ParentChart is called.
    if (!rgReportSeries(series) || !series->ParentChart())
        return nullptr;
    // The parent may be missing or some other control; the cast then gives null. The class is
    // tested by name, so TRGChart's own header is not needed here.
    auto *chart = dynamic_cast<TRGCustomControl *>(series->ParentChart()->Parent());
    return chart && chart->InheritsFrom(QStringLiteral("TRGChart")) ? chart : nullptr;
}

} // namespace

TRGReportSeries *rgReportSeries(const TChartSeries *Series)
{
    const ReportSeriesKind *kind = kindOf(Series);
    // The const is cast away so that one lookup serves readers and writers; the readers take the
    // result back as a const pointer.
    return kind ? kind->part(const_cast<TChartSeries *>(Series)) : nullptr;
}

const TClass *ReportSeriesClass(const TChartSeries *Series)
{
    const ReportSeriesKind *kind = kindOf(Series);
    // Answers the class from the table, not the series' own: a descendant of TRGPieSeries gives
    // TRGPieSeries.
    return kind ? kind->cls() : nullptr;
}

int GetSeriesValueCount(const TChartSeries *Series)
{
    const TRGReportSeries *report = rgReportSeries(Series);
    // -1 keeps a series of another kind apart from a report series with an empty list, which gives
    // 0.
    return report ? report->RGSeriesValueList().Count() : -1;
}

TRGSeriesValue *GetSeriesValue(const TChartSeries *Series, int Index)
{
    const TRGReportSeries *report = rgReportSeries(Series);
    // Index is passed on unchecked, and is not looked at when the series has no report part.
    return report ? report->RGSeriesValueList().Items(Index) : nullptr;
}

TRGSeriesValue *GetSeriesLabelValues(const TChartSeries *Series)
{
    const TRGReportSeries *report = rgReportSeries(Series);
    return report ? report->RGLabelValues() : nullptr;
}

TTeeDataSourceStyle GetSeriesSourceType(const TChartSeries *Series)
{
    const TRGReportSeries *report = rgReportSeries(Series);
    return report ? report->SourceType() : dsStyle_NoData;
}

void SetSeriesSourceType(TChartSeries *Series, TTeeDataSourceStyle Value)
{
    if (TRGReportSeries *report = rgReportSeries(Series))
        report->SetSourceType(Value);
}

TRGFieldCurrency GetSeriesCurrency(const TChartSeries *Series)
{
    const TRGReportSeries *report = rgReportSeries(Series);
    // The neutral answer is also a valid setting; a caller who must tell the two apart asks
    // rgReportSeries.
    return report ? report->Currency() : rgfcReportCurrency;
}

void SetSeriesCurrency(TChartSeries *Series, TRGFieldCurrency Value)
{
    if (TRGReportSeries *report = rgReportSeries(Series))
        report->SetCurrency(Value);
}

bool IsIterativeSeries(const TChartSeries *Series)
{
    const TRGReportSeries *report = rgReportSeries(Series);
    return report && report->IterativeSerie();
}

void GetSeriesBaseIteration(const TChartSeries *Series, TRGInterfaceIteration &Iteration)
{
    // Reset first, so nothing from an earlier use of the record survives, whether or not the
    // series has a report part.
    Iteration = TRGInterfaceIteration();
    if (const TRGReportSeries *report = rgReportSeries(Series)) {
        Iteration.IterationAlias = report->ISAlias();
        Iteration.Description = report->ISDescription();
        Iteration.IterationName = report->ISName();
    }
}

void GetSeriesTitleField(const TChartSeries *Series, TRGInterfaceField &Field)
{
    // Cleared before filling for the same reason: a reused record must not keep another series'
    // title field.
    Field = TRGInterfaceField();
    if (const TRGReportSeries *report = rgReportSeries(Series)) {
        Field.DataType = report->ISFDataType();
        Field.Description = report->ISFDescription();
        Field.IterationPath = report->ISFIterationPath();
        Field.Name = report->ISFName();
    }
}

void GetSeriesIterativeSettings(const TChartSeries *Series, bool &IterativeSerie, QString &ISAlias,
                                QString &ISDescription, QString &ISName, TRGDataType &ISFDataType,
                                QString &ISFDescription, QString &ISFIterationPath, QString &ISFName)
{
    const TRGReportSeries *report = rgReportSeries(Series);
    // Unlike the two record routines above, this leaves the outputs as they were, so the caller
    // must give them values beforehand.
    if (!report)
        return;
    IterativeSerie = report->IterativeSerie();
    ISAlias = report->ISAlias();
    ISDescription = report->ISDescription();
    ISName = report->ISName();
    ISFDataType = report->ISFDataType();
    ISFDescription = report->ISFDescription();
    ISFIterationPath = report->ISFIterationPath();
    ISFName = report->ISFName();
}

void SetSeriesIterativeSettings(TChartSeries *Series, bool IterativeSerie, const QString &ISAlias,
                                const QString &ISDescription, const QString &ISName, TRGDataType ISFDataType,
                                const QString &ISFDescription, const QString &ISFIterationPath,
                                const QString &ISFName)
{
    TRGReportSeries *report = rgReportSeries(Series);
    if (!report)
        return;
    // Takes the settings in the order GetSeriesIterativeSettings gives them, so the two calls
    // together carry them from one report series to another.
    report->SetIterativeSerie(IterativeSerie);
    report->SetISAlias(ISAlias);
    report->SetISDescription(ISDescription);
    report->SetISName(ISName);
    report->SetISFDataType(ISFDataType);
    report->SetISFDescription(ISFDescription);
    report->SetISFIterationPath(ISFIterationPath);
    report->SetISFName(ISFName);
}

TWinControl *GetSeriesChartParent(const TChartSeries *Series)
{
    const TRGCustomControl *chart = reportChartOf(Series);
    // Climbs one level past the report chart: series, chart control, report chart, then the
    // control holding that.
    return chart ? chart->Parent() : nullptr;
}

TComponent *GetSeriesChartOwner(const TChartSeries *Series)
{
    // Needs a chart but not a report chart around it, so it can answer where GetSeriesChartParent
    // gives null.
    return rgReportSeries(Series) && Series->ParentChart() ? Series->ParentChart()->Owner() : nullptr;
}

TRGReport *GetSeriesParentReport(const TChartSeries *Series)
{
    const TRGCustomControl *chart = reportChartOf(Series);
    return chart ? chart->ParentReport() : nullptr;
}

void CopySeriesProperties(TChartSeries *Source, TChartSeries *Dest)
{
    // Copying a series onto itself must stop here, or ClearDataSources would drop its own sources.
    if (!Source || !Dest || Source == Dest)
        return;
    Dest->SetTag(Source->Tag());
    Dest->ClearDataSources();
    // Lists 0 and 1, X and Y, are left out. The smaller count bounds the loop: with 4 lists in
    // Source and 3 in Dest, only list 2 is copied.
    const int lists = std::min(Source->ValueListCount(), Dest->ValueListCount());
    for (int i = 2; i < lists; ++i)
        Dest->ValueList(i)->Assign(Source->ValueList(i));
    // The function is moved, not copied, so Source gives it up; this is why Source is not const. A
    // function Dest already has is kept.
    if (Source->FunctionType() && !Dest->FunctionType())
        Source->MoveFunctionTo(Dest);
    Dest->SetMarks(Source->Marks());
    Dest->SetColorEachPoint(Source->ColorEachPoint());
    Dest->SetTitle(Source->Title());
    Dest->SetValueFormat(Source->ValueFormat());
    Dest->SetPercentFormat(Source->PercentFormat());
    Dest->SetActive(Source->Active());
    Dest->SetHorizAxis(Source->HorizAxis());
    Dest->SetVertAxis(Source->VertAxis());
    Dest->SetRecalcOptions(Source->RecalcOptions());
    Dest->SetCursor(Source->Cursor());
    Dest->SetShowInLegend(Source->ShowInLegend());
    const auto *from = rgOfClass<TCustomSeries>(Source);
    auto *to = rgOfClass<TCustomSeries>(Dest);
    // Both ends must belong to the TCustomSeries family; otherwise the copy ends with the common
    // settings above.
    if (from && to) {
        to->SetAreaBrush(from->AreaBrush());
        to->SetAreaColor(from->AreaColor());
        to->SetAreaLinesPen(from->AreaLinesPen());
        to->SetDark3D(from->Dark3D());
        to->SetDrawArea(from->DrawArea());
        to->SetInvertedStairs(from->InvertedStairs());
        to->SetLinePen(from->LinePen());
        to->SetLineBrush(from->LineBrush());
        to->SetPointer(from->Pointer());
        to->SetStairs(from->Stairs());
    }
}
