#include "kdDisplayWidth.h"

int kdDisplayWidthPixels(int displayWidth, TFieldType dataType)
{
    switch (dataType) {
    case ftString: {
        static constexpr int widths[] = {19, 19, 26, 32, 40, 50, 55, 60, 65};
        if (displayWidth >= 0 && displayWidth <= 8)
            return widths[displayWidth];
        break;
    }
    case ftSmallint:
    case ftInteger:
    case ftFloat:
    case ftCurrency: {
        // 3 is wider than 4: the framework's table has always read so.
        static constexpr int widths[] = {19, 19, 19, 34, 32, 40};
        if (displayWidth >= 0 && displayWidth <= 5)
            return widths[displayWidth];
        break;
    }
    case ftDate:
    case ftTime:
        return 60;
    case ftDateTime:
        return 90;
    default:
        break;
    }
    return displayWidth * 7;
}
