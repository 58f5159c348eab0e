#include "ParadoxLanguageDriver.h"

namespace {

// The drivers whose header bytes are known from tables the engine of the
// application wrote, then those known by their code page only.
const ParadoxLanguageDriver Drivers[] = {
    {"ascii", 0x00, 437},
    {"china", 0x03, 936},
    {"ANSII850", 0x11, 1252},
    {"BLROM800", 0x14, 0},
    {"DBWINWE0", 0x40, 1252},
    {"DBWINUS0", 0x4C, 1252},
    {"intl850", -1, 850},
    {"intl", -1, 437},
};

} // namespace

const ParadoxLanguageDriver *ParadoxLanguageDriver::find(const QString &name)
{
    for (const ParadoxLanguageDriver &driver : Drivers)
        if (name.compare(QLatin1String(driver.name), Qt::CaseInsensitive) == 0)
            return &driver;
    return nullptr;
}
