#pragma once
// The platform's conversion routines between numbers, dates and text.
#include "Currency.h"
#include "DateTime.h"
#include "FormatSettings.h"

#include <QString>

// Shortest text of up to 15 significant digits; exponent form when needed.
QString FloatToStr(long double value, const TFormatSettings &fs = FormatSettings());
QString CurrToStr(Currency value, const TFormatSettings &fs = FormatSettings());
// Raise EConvertError "'%s' n'est pas une valeur en virgule flottante correcte".
long double StrToFloat(const QString &text, const TFormatSettings &fs = FormatSettings());
bool TryStrToFloat(const QString &text, long double &value, const TFormatSettings &fs = FormatSettings());

// Short date, then long time when the value has a time part.
QString DateTimeToStr(TDateTime value, const TFormatSettings &fs = FormatSettings());
bool TryStrToDateTime(const QString &text, TDateTime &value, const TFormatSettings &fs = FormatSettings());
