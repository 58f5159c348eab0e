#pragma once
// Creates the export generator of each export type. The engine registers the
// text, XML and RTF generators at start-up (the model never includes the
// engine); until it does, each type gets a recording generator.
#include "reportg/model/base/RGReportTypes.h"

#include <functional>
#include <memory>

class TRGExport;
class TRGExportCustomGenerator;

using TRGExportGeneratorFactory =
    std::function<std::unique_ptr<TRGExportCustomGenerator>(TRGExportFileType type, TRGExport *export_)>;

// An empty factory puts the recording generators back.
void rgSetExportGeneratorFactory(TRGExportGeneratorFactory factory);
std::unique_ptr<TRGExportCustomGenerator> rgCreateExportGenerator(TRGExportFileType type, TRGExport *export_);
