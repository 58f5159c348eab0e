#include "FormatSettings.h"

TFormatSettings &FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

int TwoDigitYearWindowForPivot(int pivot, int currentYear)
{
    const int yy = currentYear % 100;
    return (pivot >= yy ? yy + 100 : yy) - pivot;
}

int ExpandTwoDigitYear(int year, const TFormatSettings &fs, int currentYear)
{
    const int window = fs.TwoDigitYearCenturyWindow > 0 ? fs.TwoDigitYearCenturyWindow
                                                        : TwoDigitYearWindowForPivot(CenturyPivot, currentYear);
    const int start = currentYear - window;
    year += start / 100 * 100;
    if (window > 0 && year < start)
        year += 100;
    return year;
}
