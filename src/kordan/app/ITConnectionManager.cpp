#include "ITConnectionManager.h"

#include "itHTTP.h"

#include <QFile>

EITCMDisconnectionFailed::EITCMDisconnectionFailed(int code)
    : Exception(QStringLiteral("La déconnexion a échoué. (Erreur n° %1)").arg(code)), m_code(code)
{
}

TITConnectionManager::TITConnectionManager()
    : m_fixedSite(qEnvironmentVariable("KD_CONNECTIVITY_URL", QStringLiteral("http://www.example.com/"))),
      m_routeTable(QStringLiteral("/proc/net/route"))
{
}

bool TITConnectionManager::IsConnected()
{
    m_lastStatus = 0;
    if (ForceConnected)
        return true;
    if (!hasDefaultRoute())
        return false;
    // The system keeps no "offline" switch of its own: that stage always passes.
    if (!URL.isEmpty() && head(URL))
        return true;
    return head(m_fixedSite);
}

bool TITConnectionManager::hasDefaultRoute() const
{
    QFile file(m_routeTable);
    // A table that cannot be read is taken as holding a route.
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Columns: interface, destination (hexadecimal), gateway, ...; the first line names them.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> columns = lines[i].simplified().split(' ');
        if (columns.size() >= 2 && columns[1] == "00000000")
            return true;
    }
    return false;
}

bool TITConnectionManager::head(const QString &url)
{
    TItHTTP http(m_proxyFolder);
    http.SetTimeout(m_timeoutMs);
    m_lastStatus = http.Request(QStringLiteral("HEAD"), QUrl(url));
    return m_lastStatus >= 200 && m_lastStatus <= 399;
}
