#pragma once
// The fill and number rules of a field's text in export files. A fill goes
// after the text for left alignment, before it for right alignment, and for
// centring half of it (rounded down) before and the rest after. A #0 fill,
// decimal or XML decimal character means "not set".
#include "platform/controls/TAlignment.h"
#include "platform/rtl/FormatSettings.h"

#include <QString>

class RGExportTextFormat
{
public:
    // text with count fill characters placed by alignment; count <= 0 gives
    // text unchanged.
    static QString Fill(const QString &text, int count, QChar fillChar, TAlignment alignment);
    // An alphanumeric value filled up to size; a longer one stays whole.
    static QString FillAlphanumeric(const QString &text, int size, QChar fillChar, TAlignment alignment);
    // Width a number of that display format takes in a text export: the
    // length of its first section, 13 for the currency format "$".
    static int NumericWidth(const QString &displayFormat);
    // A formatted number for a text export: without thousands separators,
    // filled by as many characters as the width exceeded its length before
    // they were removed (so it ends short by their number, which files read
    // by other programs may rely on), its first decimal separator replaced
    // by decimalChar.
    static QString NumericForText(const QString &text, const QString &displayFormat, QChar fillChar,
                                  QChar decimalChar, TAlignment alignment, const TFormatSettings &settings);
    // A number for an XML export: the general float text, its first decimal
    // separator replaced by xmlDecimalChar.
    static QString NumberForXML(long double value, QChar xmlDecimalChar, const TFormatSettings &settings);
};
