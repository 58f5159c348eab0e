#include "RTIterationSortFields.h"

#include "reportg/model/core/TRGInterfaceGenerating.h"

std::vector<TRTSortField> rtIterationSortFields(TObject *Sender, const TRGInterfaceIteration &Iteration)
{
    std::vector<TRTSortField> fields;
    auto *interface = dynamic_cast<TRGInterfaceGenerating *>(Sender);
    if (!interface)
        return fields;
    for (int index = 1; index <= 3; ++index) {
        TRTSortField field;
        if (!interface->GetIterationSortField(Iteration, index, field.Kind, field.Name) || field.Name.isEmpty())
            break;
        fields.push_back(field);
    }
    return fields;
}
