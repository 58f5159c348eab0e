/*
 * Fills the series-type registry with the choices of a report chart. Each entry carries either a
 * series class or a function class, the other being null, together with a caption and a page name.
 * The registry is emptied first, so a second call rebuilds the same fourteen entries in the order
 * of the calls instead of adding to them.
 */
#include "RGReportSeriesTypes.h"

#include "reportg/charts/model/ChartSeriesRegistry.h"
#include "TRGAreaSeries.h"
#include "TRGFastLineSeries.h"
#include "TRGHorizBarSeries.h"
#include "TRGLineSeries.h"
#include "TRGPieSeries.h"
#include "TRGPointSeries.h"
#include "TRGVertBarSeries.h"
#include "reportg/charts/model/TTeeFunction.h"

void rgRegisterReportSeriesTypes()
{
    // Has to come before the registrations, which it would otherwise wipe. Types that other code
    // registered earlier go too, so an extra type must be registered after this function has run.
    ClearTeeSeriesTypes();
    const QString standard = QStringLiteral("Standard");
    RegisterTeeSeriesType({TRGLineSeries::StaticClass(), nullptr, QStringLiteral("Ligne"), standard, 2});
    RegisterTeeSeriesType({TRGVertBarSeries::StaticClass(), nullptr, QStringLiteral("Histogramme"), standard, 2});
    RegisterTeeSeriesType(
        {TRGHorizBarSeries::StaticClass(), nullptr, QStringLiteral("Histogramme horiz."), standard, 2});
    RegisterTeeSeriesType({TRGAreaSeries::StaticClass(), nullptr, QStringLiteral("Aire"), standard, 2});
    RegisterTeeSeriesType({TRGPointSeries::StaticClass(), nullptr, QStringLiteral("Point"), standard, 2});
    RegisterTeeSeriesType({TRGPieSeries::StaticClass(), nullptr, QStringLiteral("Sectoriel"), standard, 1});
    RegisterTeeSeriesType({TRGFastLineSeries::StaticClass(), nullptr, QStringLiteral("Ligne rapide"), standard, 2});
    const QString functions = QStringLiteral("Fonctions");
    // Function entries have a null series class, so code that reads the registry must test which
    // of the two classes is set.
    RegisterTeeSeriesType({nullptr, TAddTeeFunction::StaticClass(), QStringLiteral("Ajouter"), functions, 2});
    RegisterTeeSeriesType({nullptr, TSubtractTeeFunction::StaticClass(), QStringLiteral("Soustraire"), functions, 2});
    RegisterTeeSeriesType({nullptr, TMultiplyTeeFunction::StaticClass(), QStringLiteral("Multiplier"), functions, 2});
    RegisterTeeSeriesType({nullptr, TDivideTeeFunction::StaticClass(), QStringLiteral("Diviser"), functions, 2});
    RegisterTeeSeriesType({nullptr, THighTeeFunction::StaticClass(), QStringLiteral("Haut"), functions, 2});
    RegisterTeeSeriesType({nullptr, TLowTeeFunction::StaticClass(), QStringLiteral("Bas"), functions, 2});
    RegisterTeeSeriesType({nullptr, TAverageTeeFunction::StaticClass(), QStringLiteral("Moyenne"), functions, 2});
}
