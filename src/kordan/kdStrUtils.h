#pragma once
// String helpers of the framework.
#include <QString>

// S without any occurrence of Ch.
QString kdRemoveChar(const QString &S, QChar Ch);

// Digits that a number format shows for Value: with WantDecimals the
// characters after the first DecimalSeparator of the section Value uses,
// otherwise the characters before it (less one for "," when ThousandsAware).
// Sections: one for all; two: Value >= 0 and below; three: above, below and at 0.
// The section's text up to its first "-" is dropped. An empty format or "-" gives 0.
int kdFormatDigits(const QString &Format, bool ThousandsAware, QChar DecimalSeparator, long double Value,
                   bool WantDecimals);
