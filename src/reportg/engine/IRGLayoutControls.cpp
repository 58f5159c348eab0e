#include "IRGLayoutControls.h"

namespace {

TRGLayoutControlsFactory &layoutControlsFactory()
{
    static TRGLayoutControlsFactory factory;
    return factory;
}

} // namespace

void rgSetLayoutControlsFactory(TRGLayoutControlsFactory factory)
{
    layoutControlsFactory() = std::move(factory);
}

std::unique_ptr<IRGLayoutControls> rgCreateLayoutControls()
{
    return layoutControlsFactory() ? layoutControlsFactory()() : nullptr;
}
