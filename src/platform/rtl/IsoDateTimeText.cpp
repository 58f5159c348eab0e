#include "IsoDateTimeText.h"

namespace {

char *writeDigits(char *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

} // namespace

char *writeIsoDateTime(char *out, TDateTime value, IsoDateTimePart part)
{
    if (part != IsoDateTimePart::Time) {
        int year = 0, month = 0, day = 0;
        DecodeDate(value, year, month, day);
        if (year == 0) // outside the days a date can name
            return out;
        out = writeDigits(out, year, 4);
        *out++ = '-';
        out = writeDigits(out, month, 2);
        *out++ = '-';
        out = writeDigits(out, day, 2);
        if (part == IsoDateTimePart::Date)
            return out;
        *out++ = ' ';
    }
    int hour = 0, min = 0, sec = 0, msec = 0;
    DecodeTime(value, hour, min, sec, msec);
    out = writeDigits(out, hour, 2);
    *out++ = ':';
    out = writeDigits(out, min, 2);
    *out++ = ':';
    out = writeDigits(out, sec, 2);
    if (msec != 0) {
        *out++ = '.';
        out = writeDigits(out, msec, 3);
    }
    return out;
}

QString IsoDateTimeText(TDateTime value, IsoDateTimePart part)
{
    char text[IsoDateTimeMaxLength];
    return QString::fromLatin1(text, writeIsoDateTime(text, value, part) - text);
}
