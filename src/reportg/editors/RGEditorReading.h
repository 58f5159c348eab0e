#pragma once
// What an editor of a generated page shows, read for the value of its field
// (IRGEditorValue::Read), before the preview works out the value handed on.
#include "platform/rtl/DateTime.h"

#include <QString>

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
