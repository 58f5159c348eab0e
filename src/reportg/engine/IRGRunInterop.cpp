#include "IRGRunInterop.h"

namespace {

TRGRunInteropFactory &runInteropFactory()
{
    static TRGRunInteropFactory factory;
    return factory;
}

} // namespace

void rgSetRunInteropFactory(TRGRunInteropFactory factory)
{
    runInteropFactory() = std::move(factory);
}

bool rgRunInteropAvailable()
{
    return bool(runInteropFactory());
}

std::unique_ptr<IRGRunInterop> rgCreateRunInterop(TRGRun *run, const QString &assemblyName, const QString &className)
{
    if (!runInteropFactory())
        return nullptr;
    return runInteropFactory()(run, assemblyName, className);
}
