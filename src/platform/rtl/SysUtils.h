#pragma once
// The platform's conversion routines between numbers, dates and text.
#include "Currency.h"
#include "DateTime.h"
#include "FormatSettings.h"

#include "Variant.h"

#include <QString>
#include <initializer_list>

// The platform's float formats: general (shortest of fixed and scientific),
// scientific, fixed, fixed with thousands separators, and currency.
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Shortest text of up to 15 significant digits; exponent form when needed.
QString FloatToStr(long double value, const TFormatSettings &fs = FormatSettings());
QString CurrToStr(Currency value, const TFormatSettings &fs = FormatSettings());
// Precision: significant digits (at most 18); digits: decimals for ffFixed,
// ffNumber and ffCurrency, least exponent digits for ffGeneral and ffExponent.
QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &fs = FormatSettings());
QString CurrToStrF(Currency value, TFloatFormat format, int digits, const TFormatSettings &fs = FormatSettings());
// Raise EConvertError "'%s' n'est pas une valeur en virgule flottante correcte".
long double StrToFloat(const QString &text, const TFormatSettings &fs = FormatSettings());
bool TryStrToFloat(const QString &text, long double &value, const TFormatSettings &fs = FormatSettings());

// Short date, then long time when the value has a time part.
QString DateTimeToStr(TDateTime value, const TFormatSettings &fs = FormatSettings());
QString DateToStr(TDateTime value, const TFormatSettings &fs = FormatSettings());
QString TimeToStr(TDateTime value, const TFormatSettings &fs = FormatSettings());
bool TryStrToDateTime(const QString &text, TDateTime &value, const TFormatSettings &fs = FormatSettings());

// Format picture with up to three sections (positive;negative;zero), "0", "#",
// ".", ",", "E+", "E-", quoted text; other characters are copied. An empty
// picture or first section gives the general format with 15 digits.
QString FormatFloat(const QString &format, long double value, const TFormatSettings &fs = FormatSettings());
QString FormatCurr(const QString &format, Currency value, const TFormatSettings &fs = FormatSettings());
// Every specifier of the platform ("dd/mm/yy", "ddmmyy@hhmmss", "am/pm", quoted text ...).
QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &fs = FormatSettings());
// The platform's Format: %[index:][-][width][.precision]type, "*" taking a
// number from the arguments. %d %u %x %p take integers, %e %f %g %n %m
// extended, date or Currency values, %s strings; any other argument, a
// missing one or an unknown type raises EConvertError
// "Format '%s' incorrect ou incompatible avec l'argument".
QString Format(const QString &format, std::initializer_list<Variant> args, const TFormatSettings &fs = FormatSettings());

// Decimal or "$" hexadecimal, leading blanks allowed; raise EConvertError
// "'%s' n'est pas une valeur entière correcte".
int StrToInt(const QString &text);
bool TryStrToInt(const QString &text, int &value);
// Day, month and year in the order of ShortDateFormat, separated by the date
// separator; a missing year is the current one, a year of one or two digits
// goes through the two-digit-year window. Times are h[:n[:s[.z]]] with an
// optional AM/PM mark. Raise EConvertError "'%s' n'est pas une date correcte",
// "... une heure correcte" or "... une date et heure correcte".
TDateTime StrToDate(const QString &text, const TFormatSettings &fs = FormatSettings());
TDateTime StrToTime(const QString &text, const TFormatSettings &fs = FormatSettings());
TDateTime StrToDateTime(const QString &text, const TFormatSettings &fs = FormatSettings());
bool TryStrToDate(const QString &text, TDateTime &value, const TFormatSettings &fs = FormatSettings());
bool TryStrToTime(const QString &text, TDateTime &value, const TFormatSettings &fs = FormatSettings());

// Case rules of CP1252 text, as the platform applies them ("é" <-> "É";
// "ß" and "µ" have no capital).
QString AnsiUpperCase(const QString &text);
QString AnsiLowerCase(const QString &text);
// -1, 0 or 1 in French alphabetical order ("é" sorts between "e" and "f"),
// ignoring case or not.
int AnsiCompareText(const QString &a, const QString &b);
int AnsiCompareStr(const QString &a, const QString &b);
