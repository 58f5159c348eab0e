/*
 * Registers the form classes of the chart editors so that they can be created by class name.
 * Registering the chart editor covers the series-type forms too.
 */
#include "RGSeriesEditorForms.h"

#include "TRGGraAreaSeriesEditorForm.h"
#include "TRGGraBarSeriesEditorForm.h"
#include "TRGGraChartEditorForm.h"
#include "TRGGraCustomSeriesEditorForm.h"
#include "TRGGraFastLineSeriesEditorForm.h"
#include "TRGGraPieSeriesEditorForm.h"
#include "TRGGraSeriesPointerEditorForm.h"
#include "kordan/forms/kdFormClassRegistry.h"

void RegisterSeriesTypeEditorForms()
{
    // A series gives its form as a string, such as "TRGGraBarSeriesEditorForm" for vertical bars,
    // so a new series-type form needs its entry here.
    kdRegisterFormClass<TRGGraAreaSeriesEditorForm>();
    kdRegisterFormClass<TRGGraFastLineSeriesEditorForm>();
    kdRegisterFormClass<TRGGraSeriesPointerEditorForm>();
    kdRegisterFormClass<TRGGraCustomSeriesEditorForm>();
    kdRegisterFormClass<TRGGraBarSeriesEditorForm>();
    kdRegisterFormClass<TRGGraPieSeriesEditorForm>();
}

void RegisterChartEditorForms()
{
    RegisterSeriesTypeEditorForms();
    kdRegisterFormClass<TRGGraChartEditorForm>();
}
