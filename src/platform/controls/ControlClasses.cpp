/*
 * Passes the static class descriptors to RegisterClasses in one list and keeps no state of its
 * own.
 */
#include "ControlClasses.h"

#include "TGraphicControl.h"
#include "THeadlessForm.h"
#include "platform/component/ClassRegistry.h"

void RegisterControlClasses()
{
    RegisterClasses({TControl::StaticClass(), TWinControl::StaticClass(), TGraphicControl::StaticClass(),
                     THeadlessForm::StaticClass()});
}
