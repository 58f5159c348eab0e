#include "RTFileTools.h"

#include <QFile>
#include <QFileInfo>

void rtClearReadOnly(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() || !info.isFile())
        return;
    QFile::setPermissions(fileName, QFile::permissions(fileName) | QFileDevice::WriteOwner);
}
