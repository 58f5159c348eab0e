#include "RTIterationSortFields.h"

#include "reportg/model/TRGInterfaceGenerating.h"
#include "reportg/model/TRGIteration.h"

std::vector<TRTSortField> rtIterationSortFields(TObject *Sender, const TRGInterfaceIteration &Iteration)
{
    std::vector<TRTSortField> fields;
    auto *interface = dynamic_cast<TRGInterfaceGenerating *>(Sender);
    if (!interface || !interface->Owner())
        return fields;
    // The report iteration is the component of the interface's owner named
    // by the description's IterationId.
    auto *control = dynamic_cast<TRGIteration *>(interface->Owner()->FindComponent(Iteration.IterationId));
    if (!control)
        return fields;
    for (int index = 1; index <= 3; ++index) {
        const QString name = control->SortFieldName(index);
        if (name.isEmpty())
            break;
        fields.push_back({name, control->SortFieldKind(index)});
    }
    return fields;
}
