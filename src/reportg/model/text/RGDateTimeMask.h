#pragma once
// Date and time formats of fields edited in the preview.
#include "platform/rtl/FormatSettings.h"

#include <QString>

// The edit mask for a date-and-time display format: "!", a "99" or "9999"
// per day, month, year, hour, minute and second, the separators and quoted
// text as literals, then ";1;_". An empty format is the short date; "c" the
// short date and long time; "t" the short time; "tt" the long time. The
// first run of "m" is the month, a run right after ":" the minutes.
QString rgDateTimeFormatToEditMask(const QString &Format, const TFormatSettings &fs = FormatSettings());
// True when the framework's date reader refuses Text with Format.
bool rgIsDateTimeInvalid(const QString &Text, const QString &Format);
