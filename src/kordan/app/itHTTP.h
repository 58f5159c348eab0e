#pragma once
// A minimal HTTP/1.0 client for the connectivity check: one request, the
// status line of the answer, through the program's proxy when one is set.
// While it waits it keeps the event loop running, as the check must let the
// program repaint.
#include <QString>
#include <QUrl>

class TItHTTP
{
public:
    // Applies the program's proxy (kdGetProxyParams); proxyFolder is where
    // "ProxyParams.ini" is looked for (beside the program when empty).
    explicit TItHTTP(const QString &proxyFolder = QString());

    // server "host:port" (port 80 when absent); empty for a direct connection.
    void SetProxy(const QString &server, const QString &userName, const QString &password);
    bool UsesProxy() const { return !m_proxyHost.isEmpty(); }

    // Time-out for the whole request, in milliseconds (10 s by default).
    void SetTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int Timeout() const { return m_timeoutMs; }

    // Sends "method url HTTP/1.0" and returns the answer's status code, or 0
    // when no status line came (no connection, time-out, not HTTP). The port
    // is 80 unless the address names one. error() tells why after a 0; it
    // never contains the proxy password.
    int Request(const QString &method, const QUrl &url);
    const QString &Error() const { return m_error; }

private:
    QString m_proxyHost;
    int m_proxyPort = 80;
    QString m_proxyUser;
    QString m_proxyPassword;
    int m_timeoutMs = 10000;
    QString m_error;
};
