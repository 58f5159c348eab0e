#include "RGEditorRelease.h"

namespace {

RGEditorReleaseHooks &installedHooks()
{
    static RGEditorReleaseHooks hooks;
    return hooks;
}

} // namespace

void rgSetEditorReleaseHooks(RGEditorReleaseHooks hooks)
{
    installedHooks() = std::move(hooks);
}

const RGEditorReleaseHooks &rgEditorReleaseHooks()
{
    return installedHooks();
}
