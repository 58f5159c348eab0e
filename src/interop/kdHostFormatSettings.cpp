/*
 * Gives one constant settings object, built at the first call; C++ guarantees a single
 * construction even when threads race for it.
 */
#include "kdHostFormatSettings.h"

const TFormatSettings &HostFormatSettings()
{
    static const TFormatSettings settings = [] {
        TFormatSettings fs = TFormatSettings::French();
        fs.DecimalSeparator = QLatin1Char('.');
        return fs;
    }();
    return settings;
}
