#include "RTComponentSearch.h"

#include "reportg/model/core/TRGIteration.h"

TComponent *rtFindComponentOfClass(const TComponent *form, const TClass *cls)
{
    if (!form || !cls)
        return nullptr;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent *component = form->Components(i);
        if (component->InheritsFrom(cls))
            return component;
    }
    return nullptr;
}

TRGIteration *rtFindIterationByName(TComponent *component, const QString &name)
{
    if (!component)
        return nullptr;
    if (auto *iteration = dynamic_cast<TRGIteration *>(component))
        if (iteration->Name().compare(name, Qt::CaseInsensitive) == 0)
            return iteration;
    for (int i = 0; i < component->ComponentCount(); ++i)
        if (TRGIteration *found = rtFindIterationByName(component->Components(i), name))
            return found;
    return nullptr;
}
