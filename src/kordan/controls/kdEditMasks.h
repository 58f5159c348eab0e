#pragma once
// Default edit masks and display formats of the framework's date and time edits.
#include "kdEditTypes.h"

#include "platform/rtl/FormatSettings.h"

#include <QString>

// The framework's time mask (its message 3111).
inline QString kdTimeEditMask() { return QStringLiteral("!99:99;1;_"); }

struct TKDDefaultEditMask
{
    // Empty for a type that has no default mask.
    QString EditMask;
    // The short date format with every one-letter run doubled (d/M/yyyy gives
    // dd/MM/yyyy); empty when no run needed it.
    QString PaddedDateFormat;
};

// The mask an edit of Kind builds when it has none: for dates "!" + the short
// date format + ";1;_" with each d, m or y turned into "9" (a lone one into
// "99"); for times the framework's time mask; for both, the date mask, a
// blank and the time mask.
TKDDefaultEditMask kdDefaultEditMask(TKDEditValueKind Kind, const TFormatSettings &Fs = FormatSettings());

// The display format a date edit takes with its default mask: the padded
// date format when the current one is empty and the padding changed the
// short date format; otherwise the current one. Date-and-time edits keep
// theirs: a date-only format would hide their time.
QString kdDefaultDisplayFormat(TKDEditValueKind Kind, const QString &CurrentDisplayFormat,
                               const TFormatSettings &Fs = FormatSettings());

// Format of a date shown without a display format: the short date format with
// its year widened to "yyyy" when the mask has four year places ("9999" or
// "0000"), narrowed to "yy" otherwise.
QString kdDateFormatForMask(const QString &EditMask, const TFormatSettings &Fs = FormatSettings());
// Format of a time shown without a display format: the short time format with
// its hour as one or two letters, as many as the mask's first run of "9".
QString kdTimeFormatForMask(const QString &EditMask, const TFormatSettings &Fs = FormatSettings());
