#pragma once
// The services the parts of the report generator plug into one another's
// seams (the model never includes the engine, the engine never includes the
// preview or the table tools), installed in one place and in the one order
// they need:
//  1. the printer object's factory: everything after may reach the printer;
//  2. the class registries of report and table-builder streams (the input
//     grid's cell editors with them), what each control kind does in the
//     rooms above the model, and the chart editors made by name;
//  3. the page generator and its layout of controls;
//  4. the export generators that write files, for reports made after;
//  5. the standard preview, for reports without a preview of their own;
//  6. the design view's text measurer, then rich-text layout over it;
//  7. the release of the framework's grids used as page editors;
//  8. the user interface of messages and choices.
// Removal goes the other way. The GUI application must exist.
#include "reportg/model/printer/RGPrinter.h"

#include <memory>

class IRGReportUserInterface;
class TextMeasurer;

struct RGServiceChoices
{
    // Empty: the program's printers (system queues and the PDF printer),
    // with the test switches of its command line.
    TRGPrinterFactory printerFactory;
    // Null: the fonts pages are drawn with, at the design resolution.
    std::shared_ptr<const TextMeasurer> designMeasurer;
    // Not owned; null: dialogs over the program's windows.
    IRGReportUserInterface *userInterface = nullptr;
};

void rgInstallServices(RGServiceChoices choices = {});
// Removes what rgInstallServices installed; each seam is back to its default.
void rgRemoveServices();

// Installs the services for as long as it lives.
class RGInstalledServices
{
public:
    explicit RGInstalledServices(RGServiceChoices choices = {}) { rgInstallServices(std::move(choices)); }
    ~RGInstalledServices() { rgRemoveServices(); }
    RGInstalledServices(const RGInstalledServices &) = delete;
    RGInstalledServices &operator=(const RGInstalledServices &) = delete;
};
