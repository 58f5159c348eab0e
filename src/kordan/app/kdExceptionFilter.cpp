#include "kdExceptionFilter.h"

#include "platform/rtl/Exception.h"

#include <QFile>

void TKDExceptionFilter::LoadFromFile(const QString &fileName)
{
    m_names.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Class names are ASCII; any other byte simply never matches.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QString name = QString::fromLatin1(line).trimmed();
        if (!name.isEmpty())
            m_names.append(name);
    }
}

bool TKDExceptionFilter::IsExceptionTraced(const Exception &e) const
{
    if (m_suspended > 0)
        return false;
    for (const QString &name : m_names) {
        if (e.InheritsFrom(name))
            return false;
    }
    return true;
}
