#include "RGServices.h"

#include "RGControlKindRegistration.h"
#include "RGGridCellEditorRegistration.h"

#include "platform/print/QtTextMeasurer.h"
#include "reportg/charts/ui/RGSeriesEditorForms.h"
#include "reportg/charts/ui/TRGChartDialogUserInterface.h"
#include "reportg/editors/RGAreaEditorWidget.h"
#include "reportg/engine/IRGLayoutControls.h"
#include "reportg/engine/RGRunClasses.h"
#include "reportg/engine/TRGLayoutControls.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/export/RGExportGenerators.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/core/TRGPreview.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/model/export/TRGExportGeneratorFactory.h"
#include "reportg/model/text/RGRichTextDocument.h"
#include "reportg/model/text/RGRichTextFactory.h"
#include "reportg/model/text/RGWordProcessingDocument.h"
#include "reportg/preview/TRGStandardPreview.h"
#include "reportg/table/RTBuilderClasses.h"
#include "reportg/table/gridprint/GridEditorRelease.h"

namespace {

// The dialogs, when the caller brings no interface of its own.
std::unique_ptr<TRGChartDialogUserInterface> &dialogs()
{
    static std::unique_ptr<TRGChartDialogUserInterface> ui;
    return ui;
}

} // namespace

void rgInstallServices(RGServiceChoices choices)
{
    if (choices.printerFactory)
        rgSetPrinterFactory(std::move(choices.printerFactory));
    else
        rgInstallPrinter();
    rgInstallGridCellEditorClasses();
    RegisterRunClasses();
    rgRegisterControlKinds();
    RegisterTableBuilderClasses();
    RegisterChartEditorForms();
    rgInstallPrintFactory();
    rgInstallLayoutControls();
    rgInstallExportGenerators();
    rgRegisterControlKinds();
    rgInstallStandardPreview();
    rgSetDesignTextMeasurer(choices.designMeasurer ? std::move(choices.designMeasurer)
                                                   : QtTextMeasurer::forResolution(96));
    RGRichTextDocument::Install();
    RGWordProcessingDocument::Install();
    rgInstallGridEditorRelease();
    if (!choices.userInterface) {
        dialogs() = std::make_unique<TRGChartDialogUserInterface>();
        choices.userInterface = dialogs().get();
    }
    rgSetUserInterface(choices.userInterface);
}

void rgRemoveServices()
{
    rgSetUserInterface(nullptr);
    dialogs().reset();
    rgSetEditorReleaseHooks({});
    RGRichTextFactories::Set(rgrtkRichEdit, {});
    RGRichTextFactories::Set(rgrtkWordProcessing, {});
    rgSetDesignTextMeasurer(nullptr);
    rgSetStandardPreviewFactory(nullptr);
    rgSetExportGeneratorFactory({});
    RGControlKindTable::Clear();
    rgSetLayoutControlsFactory(nullptr);
    rgSetPrintFactory(nullptr);
    UnRegisterTableBuilderClasses();
    RGControlKindTable::Clear();
    UnRegisterRunClasses();
    rgSetGridCellEditorClasses({});
    rgSetPrinterFactory(nullptr);
}
