#pragma once
// How a kind of report control gives its value to an export file and to the
// PDF bookmarks: the field whose text, format and XML names they write. A
// control whose kind has no answer exports nothing.
class TControl;
class TRGCustomFieldExportControl;

class IRGControlExport
{
public:
    virtual ~IRGControlExport() = default;
    // The exported field control shows; null when it exports nothing.
    virtual TRGCustomFieldExportControl *ExportedField(TControl &control) const = 0;
};
