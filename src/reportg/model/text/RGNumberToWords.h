#pragma once
// The report's amounts in words: the "$$" display format.
#include "platform/rtl/FormatSettings.h"

#include <QString>

// The amount in words in the settings' language, in euro names when Euro is
// set. When the language is not supported or the amount cannot be written
// in words (too large, NaN, infinite, negative in Spanish, euro in
// Italian), the plain number as FloatToStr writes it.
QString rgAmountInWords(bool Euro, long double Value, const TFormatSettings &fs = FormatSettings());
