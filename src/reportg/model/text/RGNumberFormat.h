#pragma once
// Rounding, currency conversion and number formatting of report fields.
#include "reportg/model/base/RGValueKinds.h"

#include "platform/rtl/FormatSettings.h"

#include <QString>

// kdRound with the mode of the round kind.
long double rgRound(TRGRoundKind RoundKind, int Digits, long double Value);

// Value moved from one currency to the other: national towards euro divides
// by Rate, euro towards national multiplies; the result is rounded to 2
// decimals, halves away from zero. The same currency gives Value unchanged.
// rgfcReportCurrency is euro unless ReportCurrency is rgrcNational,
// rgfcAntiReportCurrency the other one. A zero Rate towards euro raises
// EZeroDivide "Division par zéro".
long double rgConvertCurrency(TRGFieldCurrency Source, TRGFieldCurrency Target, TRGReportCurrency ReportCurrency,
                              long double Value, long double Rate);

// Text conversions with "." as decimal separator, whatever the settings
// (which stay untouched). rgStrToFloatPoint raises EConvertError as StrToFloat.
QString rgFloatToStrPoint(long double Value);
long double rgStrToFloatPoint(const QString &S);

// Format without what comes before its first "0" or "#" and after its last.
QString rgTrimNumericFormat(const QString &Format);

// A numeric or currency value as a field shows it. "$": rounded to the
// settings' currency decimals and written in their currency format. "$$":
// the amount in words, in euro when Currency is rgrcEuro. Any other format:
// rounded to the decimals of the section the value uses (positive; negative;
// zero, an empty one falling back to the first), then formatted by
// FormatFloat. A section with an exponent ("E+", "e-" ...) is not rounded
// first: the count of its decimals would take in the exponent's digits.
QString rgFormatFloat(const QString &DisplayFormat, TRGRoundKind RoundKind, TRGReportCurrency Currency,
                      long double Value, const TFormatSettings &fs = FormatSettings());
