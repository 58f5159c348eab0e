/*
 * Maps an export file type to a newly built text, RTF or XML generator, bound to the TRGExport
 * passed in and owned by the caller.
 */
#include "RGExportGenerators.h"

#include "TRGExportRTFGenerator.h"
#include "TRGExportTextGenerator.h"
#include "TRGExportXMLGenerator.h"

#include "reportg/model/export/TRGExportGeneratorFactory.h"

void rgInstallExportGenerators()
{
    rgSetExportGeneratorFactory(
        [](TRGExportFileType type, TRGExport *export_) -> std::unique_ptr<TRGExportCustomGenerator> {
            switch (type) {
            case rgeftText:
                return std::make_unique<TRGExportTextGenerator>(export_);
            case rgeftRTF:
                return std::make_unique<TRGExportRTFGenerator>(export_);
            case rgeftXML:
                return std::make_unique<TRGExportXMLGenerator>(export_);
            default:
                // Other types yield null, so a new writer needs its own case here.
                return nullptr;
            }
        });
}
