/*
 * Keeps the open brackets as a stack linked through m_outer with g_innermost as its top, so
 * brackets must close in the reverse of the order they were opened.
 */
#include "GlobalLoading.h"

#include "Component.h"

#include <utility>

namespace {
TGlobalLoading *g_innermost = nullptr;
}

TGlobalLoading::TGlobalLoading() : m_outer(g_innermost)
{
    g_innermost = this;
}

TGlobalLoading::~TGlobalLoading()
{
    g_innermost = m_outer;
    // Notify empties the list, so this reaches just the components it did not take.
    for (TComponent *component : std::as_const(m_loaded))
        component->CancelLoading();
}

void TGlobalLoading::Notify()
{
    // Loaded may read further streams: take the list first.
    const QList<TComponent *> loaded = std::exchange(m_loaded, {});
    for (TComponent *component : loaded)
        component->Loaded();
}

bool TGlobalLoading::isOpen()
{
    return g_innermost != nullptr;
}

void TGlobalLoading::collect(const QList<TComponent *> &components)
{
    if (!g_innermost)
        return;
    for (TComponent *component : components)
        if (!g_innermost->m_loaded.contains(component))
            g_innermost->m_loaded.append(component);
}
