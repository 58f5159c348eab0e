#pragma once
// String helpers of the framework.
#include "platform/data/DataTypes.h"
#include "platform/rtl/Variant.h"

#include <QString>

// S without any occurrence of Ch.
QString kdRemoveChar(const QString &S, QChar Ch);

// S holds no letter and no digit: a masked text holding nothing but its
// separators and blanks is empty.
bool kdOnlySeparatorsAndBlanks(const QString &S);
// S holds at least one digit.
bool kdHasDigit(const QString &S);

// Digits that a number format shows for Value: with WantDecimals the
// characters after the first DecimalSeparator of the section Value uses,
// otherwise the characters before it (less one for "," when ThousandsAware).
// Sections: one for all; two: Value >= 0 and below; three: above, below and at 0.
// The section's text up to its first "-" is dropped. An empty format or "-" gives 0.
int kdFormatDigits(const QString &Format, bool ThousandsAware, QChar DecimalSeparator, long double Value,
                   bool WantDecimals);

// Text of an edit control's value of the given field type: through the edit
// mask for strings, DisplayFormat when given, else the settings' formats
// adjusted to the mask (two- or four-digit years, one- or two-digit hours).
// Integers outside their type's range raise EOverflow. A null value gives an
// empty text; types without a rule leave Text as it was.
void kdFormatVariant(const Variant &Value, TFieldType DataType, const QString &Mask, QString &Text,
                     int Precision, const QString &DisplayFormat);
