#pragma once
// The value an editor of the page hands over, from what it shows and the
// value generated for its field. Pure, so the whole table is checked case
// by case; the editors are read into a TRGEditorReading first.
#include "reportg/model/base/TRGData.h"

enum class TRGEditedControl { Field, CheckBox, ListBox };

// What an editor shows.
struct TRGEditorReading
{
    // A rich-text editor: Rich is its rich text, Text its plain text.
    bool RichEditor = false;
    QString Text;
    QString Rich;
    // The editor's number, the date it reads (DateInvalid when the text is
    // no date of the field's format) and the text read as a currency.
    long double Number = 0;
    TDateTime DateTime = 0;
    bool DateInvalid = false;
    long double Currency = 0;
    bool Checked = false;
    QString Code;
    QString Label;
};

// The new value; stored is the value generated, of the field's type, and
// customText the custom field's current text (a check box left unticked on
// a "N..." text keeps it).
TRGData rgEditedValue(TRGEditedControl control, const TRGData &stored, const QString &customText,
                      const TRGEditorReading &editor);

// The plain text of a cell or field text: rich text read as such, any other
// text as it is.
QString rgCellPlainText(const QString &text);
