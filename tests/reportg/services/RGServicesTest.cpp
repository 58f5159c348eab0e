// The report generator's services: every seam the program relies on is
// filled by the one installer, and each is back to its default once they
// are removed.
#include "platform/component/ClassRegistry.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "platform/print/support/ScriptedPrinterBackend.h"
#include "reportg/engine/IRGLayoutControls.h"
#include "reportg/editors/RGAreaEditorWidget.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/export/TRGExportTextGenerator.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/TRGPreview.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/model/design/ui/TRGDialogUserInterface.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/export/TRGExportGeneratorFactory.h"
#include "reportg/model/export/TRGExportRecordingGenerator.h"
#include "reportg/model/text/RGRichTextDocument.h"
#include "reportg/model/text/RGRichTextFactory.h"
#include "reportg/preview/TRGStandardPreview.h"
#include "reportg/services/RGServices.h"
#include "support/ScriptedReportUi.h"

#include <gtest/gtest.h>

namespace {

// Gives a factory, so each call builds a new printer. The scripted backend inside lists no
// printers, so the PDF entry the test looks for comes from the backend wrapped around it and not
// from the machine's own printers.
TRGPrinterFactory pdfOnly()
{
    return [] {
        return std::make_unique<TRGPrinter>(
            std::make_unique<ProgramPrinterBackend>(std::make_unique<ScriptedPrinterBackend>(QStringList(), QString()),
                                                    true),
            QStringList());
    };
}

} // namespace

TEST(RGServices, EverySeamIsFilledThenPutBack)
{
    // The interface and the measurer are declared outside the block because they must outlive the
    // services, and because both are compared again once these are removed.
    testsupport::ScriptedReportUi ui;
    auto measurer = std::make_shared<FixedAdvanceMeasurer>(7, 16);
    {
        RGServiceChoices choices;
        choices.printerFactory = pdfOnly();
        choices.designMeasurer = measurer;
        choices.userInterface = &ui;
        // The services last as long as this object: the end of the block removes them, and the
        // second half of the test relies on that.
        const RGInstalledServices services(std::move(choices));

        EXPECT_TRUE(rgPrinter().GetPrinters().contains(QStringLiteral("PDF")));
        EXPECT_NE(GetClass(QStringLiteral("TRGReport")), nullptr) << "report streams";
        EXPECT_NE(rgCreateLayoutControls(), nullptr);
        TRGPreview *preview = rgCreateStandardPreview();
        // The next line goes through the pointer, so a null one ends the test here.
        ASSERT_NE(preview, nullptr);
        delete dynamic_cast<TRGStandardPreview *>(preview->Form());
        EXPECT_EQ(rgDesignTextMeasurer(), measurer);
        // The document is a temporary, freed at the end of the statement; the cast pointer is only
        // compared with null.
        EXPECT_NE(dynamic_cast<RGRichTextDocument *>(RGRichTextFactories::Create(rgrtkRichEdit, measurer).get()),
                  nullptr)
            << "rich text laid out with its formatting";
        EXPECT_TRUE(rgEditorReleaseHooks().detach && rgEditorReleaseHooks().free) << "the framework's grids";
        EXPECT_EQ(&rgUserInterface(), &ui);
        EXPECT_NE(dynamic_cast<TRGExportTextGenerator *>(rgCreateExportGenerator(rgeftText, nullptr).get()), nullptr)
            << "export files";
    }
    // The defaults take three forms. The printer, the print and the preview throw; the layout
    // controls and the editor hooks come back null; the measurer, the interface and the export
    // generator are answered by another object.
    EXPECT_THROW(rgPrinter(), ERGException);
    EXPECT_EQ(rgCreateLayoutControls(), nullptr);
    EXPECT_THROW(rgCreatePrint(nullptr, false, TRGGenerateParams()), ERGException);
    EXPECT_THROW(rgCreateStandardPreview(), ERGException);
    EXPECT_NE(rgDesignTextMeasurer(), measurer);
    // The cast is null both for no document and for one of another class, so this only shows that
    // the formatted kind is no longer made.
    EXPECT_EQ(dynamic_cast<RGRichTextDocument *>(RGRichTextFactories::Create(rgrtkRichEdit, measurer).get()),
              nullptr);
    EXPECT_FALSE(rgEditorReleaseHooks().detach);
    EXPECT_NE(&rgUserInterface(), &ui);
    // The same call with the same arguments gave a TRGExportTextGenerator while the services were
    // installed.
    EXPECT_NE(dynamic_cast<TRGExportRecordingGenerator *>(rgCreateExportGenerator(rgeftText, nullptr).get()), nullptr);
}

TEST(RGServices, WithoutAnInterfaceOfItsOwnTheProgramAsksInDialogs)
{
    const RGInstalledServices services;
    // The address is cast rather than the reference, so an interface of another class shows as
    // null instead of throwing std::bad_cast.
    EXPECT_NE(dynamic_cast<TRGDialogUserInterface *>(&rgUserInterface()), nullptr);
}
