#include "TKDHardWare.h"

#include <QSysInfo>

bool TKDHardWare::Is64BitOS() const
{
    const QString arch = QSysInfo::currentCpuArchitecture();
    return arch == QLatin1String("x86_64") || arch == QLatin1String("ia64");
}

TKDHardWare &kdHardWare()
{
    static TKDHardWare hardware;
    return hardware;
}
