#pragma once
// The label formats of an axis as its property page shows and stores them.
// A values format is stored with "," for thousands and "." for decimals
// whatever the user's settings, and shown with the user's separators.
#include <QString>

struct TFormatSettings;

// The stored format shown with fs's separators; empty reads "#,##0.###".
QString rgShownValuesFormat(const QString &stored, const TFormatSettings &fs);
// What the user typed with fs's separators turned back into "," and ".".
QString rgStoredValuesFormat(const QString &shown, const TFormatSettings &fs);
// The date-time format that suits labels of an axis spanning span days.
QString rgDefaultDateTimeFormat(double span);
