/*
 * Holds the single factory that the whole process uses to create export generators, and falls back
 * to recording generators while none is registered.
 */
#include "TRGExportGeneratorFactory.h"

#include "TRGExportRecordingGenerator.h"

namespace {

TRGExportGeneratorFactory &registeredFactory()
{
    // Built on first use, so a registration made during static initialisation finds it ready.
    static TRGExportGeneratorFactory factory;
    return factory;
}

} // namespace

void rgSetExportGeneratorFactory(TRGExportGeneratorFactory factory)
{
    registeredFactory() = std::move(factory);
}

std::unique_ptr<TRGExportCustomGenerator> rgCreateExportGenerator(TRGExportFileType type, TRGExport *export_)
{
    if (registeredFactory())
        return registeredFactory()(type, export_);
    return std::make_unique<TRGExportRecordingGenerator>(type, export_);
}
