/*
 * Keeps, for one form at a time, a list of the components that pass each class's cast. A lookup
 * first drops the lists of a changed form, then returns the class's list, filling it if its slot
 * is empty.
 */
#include "TRGPrintComponentIndex.h"

#include "platform/component/Component.h"

// Numbers run from 0 in order of first use and index m_lists directly.
int TRGPrintComponentIndex::nextKind()
{
    static int kinds = 0;
    return kinds++;
}

bool TRGPrintComponentIndex::formChanged(const TComponent *form) const
{
    const int count = form->ComponentCount();
    return form != m_form || count != m_count || (count > 0 && (form->Components(0) != m_first
                                                                || form->Components(count - 1) != m_last));
}

std::shared_ptr<const std::vector<void *>> TRGPrintComponentIndex::listOf(const TComponent *form, int kind,
                                                                          Cast cast)
{
    if (formChanged(form)) {
        m_lists.clear();
        m_form = form;
        m_count = form->ComponentCount();
        m_first = m_count > 0 ? form->Components(0) : nullptr;
        m_last = m_count > 0 ? form->Components(m_count - 1) : nullptr;
    }
    if (size_t(kind) >= m_lists.size())
        m_lists.resize(size_t(kind) + 1);
    std::shared_ptr<const std::vector<void *>> &slot = m_lists[size_t(kind)];
    // A null slot means not yet made; a class without components gets an empty list, so the form
    // is not searched again.
    if (!slot) {
        auto list = std::make_shared<std::vector<void *>>();
        for (int i = 0; i < m_count; ++i)
            if (void *component = cast(form->Components(i)))
                list->push_back(component);
        slot = std::move(list);
    }
    return slot;
}
