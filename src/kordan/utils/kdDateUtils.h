#pragma once
// Date arithmetic of the framework's date edits and the reader of dates typed
// against a display format (which also takes the French "j" for day and "a"
// for year).
#include "platform/rtl/DateTime.h"

#include <QString>

// The edits' IncrementDateKind.
enum TKDIncDateKind { kdidDay, kdidMonth, kdidMonthEnd, kdidYear };

// Date moved by Amount days (time kept), months or years (a whole date: the
// time is dropped). A day that the target month lacks becomes its last day;
// kdidMonthEnd always lands on the last day. Any other kind: Date itself.
TDateTime kdIncDate(int Amount, int Kind, TDateTime Date);
// The month's last day number. Raise EConvertError for a month outside 1..12.
int kdDaysInMonth(int Year, int Month);

// Quoted parts kept; outside them "j" becomes "D" and an "a" that does not
// begin AMPM, AM/PM or A/P becomes "Y" (jj/mm/aaaa reads as DD/mm/YYYY).
QString kdNormalizeDateFormat(const QString &Format);

// The framework's two-digit years: below the pivot they belong to the
// century after Century (with 19 and 60: 00-59 are 2000-2059, 60-99 are
// 1960-1999), whatever the current year.
constexpr int kdDefaultCentury = 19;
constexpr int kdDefaultCenturyPivot = 60;

// Reads Text token by token against Format (the settings' short date, a blank
// and long time when Format is empty). A blank text gives 0. Raise
// EKDWarning with "Erreur de conversion de '%s' avec le format '%s'" (logged)
// when the text does not follow the format, and the platform's conversion error
// for a missing number or an impossible date. Day 30 of February reads as 28.
TDateTime kdStrToDateTime(const QString &Text, const QString &Format);
TDateTime kdStrToDateTime(const QString &Text, const QString &Format, int Century, int CenturyPivot);
