#pragma once
// Stored dates and times as ISO text: "yyyy-MM-dd", "HH:mm:ss" (with
// ".zzz" when the milliseconds are not zero), or both with a space between.
// Written from the value's own fields (DecodeDate, DecodeTime): a TDateTime
// has no time zone, so none is asked, and a wall-clock time that a local
// zone skips (a daylight-saving change) stays as stored.
#include "DateTime.h"

#include <QString>

enum class IsoDateTimePart { Date, Time, DateAndTime };

// The most characters writeIsoDateTime writes.
constexpr int IsoDateTimeMaxLength = 23;

// Writes the text at out and returns its end. A date outside 0001-01-01 ..
// 9999-12-31 has no text: nothing for a date alone, nothing at all for a
// date and time (a time alone is always written).
char *writeIsoDateTime(char *out, TDateTime value, IsoDateTimePart part);
QString IsoDateTimeText(TDateTime value, IsoDateTimePart part);
