#include "ComponentTreeVersion.h"

namespace {
// Components live on the thread of the user interface.
std::uint64_t g_version = 0;
} // namespace

std::uint64_t ComponentTree::version()
{
    return g_version;
}

void ComponentTree::noteChanged()
{
    ++g_version;
}
