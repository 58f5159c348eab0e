/*
 * Walks the tree of owned components and passes a change of a field to the controls that show it.
 * Both entry points share one recursive walk and differ in the call made on each control.
 */
#include "RGFieldControlRefresh.h"

#include "IRGFieldBoundControl.h"
#include "platform/component/Component.h"

#include <functional>

namespace {

// Every bound control among owner's components, in component order,
// descending into what each component owns.
void forEachBoundControl(TComponent *owner, TRGCustomField *field, const std::function<void(IRGFieldBoundControl *)> &act)
{
    if (!owner)
        return;
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        TComponent *component = owner->Components(i);
        if (auto *control = dynamic_cast<IRGFieldBoundControl *>(component))
            if (!field || control->BoundField() == field)
                act(control);
        // The component is used again after act, so act must not free it.
        forEachBoundControl(component, field, act);
    }
}

} // namespace

void rgRefreshFieldControls(TRGCustomField *Field, TComponent *Owner)
{
    forEachBoundControl(Owner, Field, [](IRGFieldBoundControl *control) { control->RefreshFromField(); });
}

void rgSetFieldControlsDataType(TRGCustomField *Field, TComponent *Owner, TRGDataType Type)
{
    // A null Field would match every bound control in the walk, and all would take the type; hence
    // the test here.
    if (Field)
        forEachBoundControl(Owner, Field, [Type](IRGFieldBoundControl *control) { control->FieldDataTypeChanged(Type); });
}
