#include "kdEditPaste.h"

#include "platform/rtl/SysUtils.h"

namespace {

bool convertsFor(TKDEditValueKind kind, const QString &text, const TFormatSettings &fs)
{
    using K = TKDEditValueKind;
    switch (kind) {
    case K::Smallint: case K::Integer: case K::Word: case K::Largeint: {
        int value = 0;
        return TryStrToInt(text, value);
    }
    case K::Float: case K::Currency: {
        long double value = 0;
        return TryStrToFloat(QString(text).remove(fs.ThousandSeparator), value, fs);
    }
    case K::Date: case K::Time: case K::DateTime: {
        TDateTime value = 0;
        return TryStrToDateTime(text, value, fs);
    }
    default:
        return true;
    }
}

} // namespace

TKDPasteVerdict kdCheckPaste(TKDEditValueKind Kind, const QString &Text, const QString &FilterChars,
                             TEditCharCase CharCase, const TFormatSettings &Fs)
{
    if (!convertsFor(Kind, Text, Fs))
        return TKDPasteVerdict::Incompatible;
    if (FilterChars.isEmpty())
        return TKDPasteVerdict::Allowed;
    const QString inCase = CharCase == ecUpperCase ? AnsiUpperCase(Text)
                         : CharCase == ecLowerCase ? AnsiLowerCase(Text) : Text;
    for (const QChar ch : inCase) {
        if (!FilterChars.contains(ch))
            return TKDPasteVerdict::Filtered;
    }
    return TKDPasteVerdict::Allowed;
}
