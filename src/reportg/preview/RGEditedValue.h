#pragma once
// The value an editor of the page hands over, from what it shows and the
// value generated for its field. Pure, so the whole table is checked case
// by case; the editors are read into a TRGEditorReading first.
#include "reportg/editors/RGEditorReading.h"
#include "reportg/model/base/TRGData.h"

enum class TRGEditedControl { Field, CheckBox, ListBox };

// The new value; stored is the value generated, of the field's type, and
// customText the custom field's current text (a check box left unticked on
// a "N..." text keeps it).
TRGData rgEditedValue(TRGEditedControl control, const TRGData &stored, const QString &customText,
                      const TRGEditorReading &editor);

// The plain text of a cell or field text: rich text read as such, any other
// text as it is.
QString rgCellPlainText(const QString &text);
