#pragma once
// Telling the controls that show a field about its changes.
#include "reportg/model/base/RGDataType.h"

class TComponent;
class TRGCustomField;

// Every IRGFieldBoundControl among Owner's components, at any depth, bound to
// Field (every bound control when Field is null) is refreshed.
void rgRefreshFieldControls(TRGCustomField *Field, TComponent *Owner);
// Every control bound to Field takes its new type.
void rgSetFieldControlsDataType(TRGCustomField *Field, TComponent *Owner, TRGDataType Type);
