/*
 * Runs the modal series gallery and turns the pick into a class, a new series or a replacement for
 * an existing one. The routines are layered: retyping calls rgNewSeriesFromGallery, which calls
 * rgRunSeriesGallery. Each stops when the inner step yields nothing, so a cancelled dialog leaves
 * the chart and the series as they were.
 */
#include "RGSeriesGallery.h"

#include "TRGGalleryChart.h"
#include "TRGGraGaleryEditorForm.h"
#include "TTeeGalleryPanel.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/charts/model/ChartSeriesRegistry.h"
#include "reportg/charts/model/ChartSeriesTools.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TTeeFunction.h"
#include "reportg/charts/model/TChartSeries.h"
#include "platform/component/Class.h"

#include <QCheckBox>

bool rgFindGalleryType(const TClass *SeriesClass, TTeeSeriesType &SeriesType)
{
    const TTeeSeriesType *found = FindTeeSeriesType(SeriesClass);
    if (!found)
        return false;
    SeriesType = *found;
    return true;
}

QString rgGallerySeriesDescription(const TChartSeries *Series)
{
    if (!Series)
        return QString();
    TTeeSeriesType type;
    return rgFindGalleryType(Series->ClassType(), type) ? type.Description : Series->ClassType()->ClassName();
}

bool rgRunSeriesGallery(TComponent *, TChartSeries *Series, bool AllowFunctions, const TClass *&FunctionClass,
                        bool &View3D, const TClass *&SeriesClass)
{
    TRGGraGaleryEditorForm form;
    form.CB3D->setChecked(View3D);
    form.GalleryPanel->CurrentSeries = Series;
    if (!AllowFunctions)
        form.RemoveFunctions();
    if (form.ShowModal() != mrOk)
        return false;
    // The form can be confirmed with no miniature selected. The output arguments are written only
    // after this check, so on false they keep the caller's values.
    const TRGGalleryChart *selected = form.GalleryPanel->SelectedChart();
    if (!selected || selected->Chart()->SeriesCount() == 0)
        return false;
    const TChartSeries *first = selected->Chart()->Series(0);
    SeriesClass = first->ClassType();
    FunctionClass = first->FunctionType() ? first->FunctionType()->ClassType() : nullptr;
    // Read from the selected miniature's chart, not from the check box.
    View3D = selected->Chart()->View3D();
    return true;
}

TChartSeries *rgNewSeriesFromGallery(TComponent *Owner, TChartSeries *Series, TCustomChart *Chart,
                                     bool AllowFunctions)
{
    if (!Chart)
        throw EAssertionFailed(QStringLiteral("rgNewSeriesFromGallery : argument 'Chart' cannot be null"));
    bool view3D = Chart->View3D();
    const TClass *functionClass = nullptr;
    const TClass *seriesClass = nullptr;
    if (!rgRunSeriesGallery(Owner, Series, AllowFunctions, functionClass, view3D, seriesClass))
        return nullptr;
    // Applied before the class comparison, so picking the type the series already has still
    // updates the chart's 3D setting.
    Chart->SetView3D(view3D);
    // Only retyping stops here; when adding, with functions allowed or no Series given, a second
    // series of the same class is legitimate.
    if (Series && !AllowFunctions && Series->ClassType() == seriesClass)
        return nullptr;
    return CreateNewSeries(Owner ? Owner : Chart, Chart, seriesClass, functionClass);
}

void rgRetypeSeriesFromGallery(TComponent *Owner, TChartSeries *&Series)
{
    // The chart is checked first because rgNewSeriesFromGallery throws on a null one.
    if (!Series || !Series->ParentChart())
        return;
    if (TChartSeries *replacement = rgNewSeriesFromGallery(Owner, Series, Series->ParentChart(), false))
        TakeOverSeries(Series, replacement);
}
