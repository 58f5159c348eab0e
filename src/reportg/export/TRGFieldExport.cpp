#include "TRGFieldExport.h"

#include "reportg/model/controls/TRGCustomFieldExportControl.h"

TRGCustomFieldExportControl *TRGFieldExport::ExportedField(TControl &control) const
{
    // The table answers this kind for field controls only.
    return static_cast<TRGCustomFieldExportControl *>(&control);
}
