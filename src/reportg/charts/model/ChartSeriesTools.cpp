/*
 * Builds series from class references and moves the content of one series into another. Creation
 * goes through createSeries, which checks the class before making anything. New objects stay in a
 * unique_ptr until they are complete, so an exception on the way frees them. ChangeSeriesType only
 * makes the replacement; TakeOverSeries does the transfer and frees the old series.
 */
#include "ChartSeriesTools.h"

#include "EChartException.h"
#include "TChartSeries.h"
#include "TCustomChart.h"
#include "TTeeFunction.h"
#include "platform/component/Class.h"
#include "reportg/model/fields/RGFieldLookup.h"

#include <memory>

namespace {

// The inheritance test is what makes the static_cast below valid. A null class is refused too,
// shown as "(aucune)" in the message.
std::unique_ptr<TChartSeries> createSeries(TComponent *owner, const TClass *seriesClass)
{
    if (!seriesClass || !seriesClass->InheritsFrom(TChartSeries::StaticClass()) || !seriesClass->canCreate())
        throw EChartException(QStringLiteral("La classe %1 n'est pas un type de série")
                                  .arg(seriesClass ? seriesClass->ClassName() : QStringLiteral("(aucune)")));
    return std::unique_ptr<TChartSeries>(static_cast<TChartSeries *>(seriesClass->Create(owner)));
}

} // namespace

TChartSeries *CreateNewSeries(TComponent *owner, TCustomChart *chart, const TClass *seriesClass,
                              const TClass *functionClass)
{
    // Checked before the series is made, so a wrong function class leaves no half-built series in
    // the owner.
    if (functionClass
        && (!functionClass->InheritsFrom(TTeeFunction::StaticClass()) || !functionClass->canCreate()))
        throw EChartException(QStringLiteral("La classe %1 n'est pas une fonction").arg(functionClass->ClassName()));
    std::unique_ptr<TChartSeries> series = createSeries(owner, seriesClass);
    if (owner)
        rgSetClassBasedName(series.get());
    if (functionClass) {
        std::unique_ptr<TTeeFunction> function(static_cast<TTeeFunction *>(functionClass->Create(owner)));
        if (owner)
            rgSetClassBasedName(function.get());
        series->SetFunctionType(function.release());
    }
    // The chart comes last, so it receives a series that already has its name and function.
    series->SetParentChart(chart);
    return series.release();
}

TChartSeries *CloneChartSeries(const TChartSeries &source)
{
    std::unique_ptr<TChartSeries> clone = createSeries(source.Owner(), source.ClassType());
    if (clone->Owner())
        rgSetClassBasedName(clone.get());
    clone->Assign(&source);
    clone->AssignValues(source);
    if (source.ParentChart()) {
        clone->SetParentChart(source.ParentChart());
        // A clone set its colour already; the source's stands.
        clone->SetSeriesColor(source.SeriesColor());
    }
    return clone.release();
}

void ChangeSeriesType(TChartSeries *&series, const TClass *newClass)
{
    if (!series || series->ClassType() == newClass)
        return;
    // createSeries throws for a wrong class before TakeOverSeries starts, which leaves the old
    // series as it was.
    TakeOverSeries(series, createSeries(series->Owner(), newClass).release());
}

void TakeOverSeries(TChartSeries *&series, TChartSeries *replacement)
{
    if (!series || !replacement || replacement == series)
        return;
    TChartSeries *old = series;
    std::unique_ptr<TChartSeries> owned(replacement);
    replacement->Assign(old);
    replacement->TakeOverFrom(*old);
    replacement->AssignValues(*old);
    // Iterates over a copy, as redirecting a dependant may change the old series' own list.
    for (TChartSeries *dependant : QList<TChartSeries *>(old->Dependants()))
        dependant->ReplaceDataSource(old, replacement);
    for (TChartSeries *source : old->DataSources())
        replacement->AddDataSource(source);
    old->MoveFunctionTo(replacement);
    if (TCustomChart *chart = old->ParentChart()) {
        // The place is read while the old series is still in the chart, then given to the
        // replacement once it has joined.
        const int place = chart->SeriesIndexOf(old);
        replacement->SetParentChart(chart);
        replacement->SetSeriesColor(old->SeriesColor());
        chart->SetSeriesIndex(replacement, place);
    }
    // Name and index are read before the delete and set after it, so the two series never bear the
    // same name at once.
    const QString name = old->Name();
    const int index = old->ComponentIndex();
    delete old;
    series = owned.release();
    series->SetName(name);
    series->SetComponentIndex(index);
}
