#include "kdErrorFormData.h"

#include "kdMessages.h"

TKDErrorFormData::TKDErrorFormData(const QStringList &lines, const QString &report, const QString &displayName,
                                   bool terminateOnError)
    : m_lines(lines), m_report(report)
{
    m_caption = displayName.isEmpty() ? kdLoadResString(1011)
                                      : kdLoadResString(1010).replace(QLatin1String("%s"), displayName);
    m_quitCaption = QStringLiteral("OK");
    if (terminateOnError) {
        m_quitCaption = kdLoadResString(1004);
        if (m_quitCaption.isEmpty())
            m_quitCaption = QStringLiteral("&Quitter");
    }
}

QStringList TKDErrorFormData::PrintLines() const
{
    QStringList out = m_lines;
    if (!m_report.isEmpty()) {
        out << QString() << QString();
        out += m_report.split(QStringLiteral("\r\n"));
    }
    return out;
}
