#pragma once
// The export answer of the field controls (text fields, check boxes, list
// boxes, bar codes and their array forms): the control itself is the field
// the export files and bookmarks write.
#include "reportg/model/core/IRGControlExport.h"

class TRGFieldExport final : public IRGControlExport
{
public:
    TRGCustomFieldExportControl *ExportedField(TControl &control) const override;
};
