#pragma once
// Walking the text field controls of a form.
#include <QString>

class TComponent;
class TRGCustomField;
class TRGField;

// The next TRGField after Cursor (from the start when Cursor is null) among
// Owner's components in order, descending into what each component owns,
// that shows Field (any when Field is null) and is not named ExcludedName;
// null at the end. The caller passes the last result back as Cursor.
TRGField *rgNextFieldControl(TRGCustomField *Field, const QString &ExcludedName, TComponent *Owner,
                             TRGField *Cursor);
