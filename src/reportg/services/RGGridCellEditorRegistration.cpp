#include "RGGridCellEditorRegistration.h"

#include "reportg/editors/RGGridEditorClasses.h"
#include "reportg/engine/RGRunClasses.h"

void rgInstallGridCellEditorClasses()
{
    rgSetGridCellEditorClasses({rgIsGridEditorClass, rgRegisterGridEditorClass, rgUnregisterGridEditorClass});
}
