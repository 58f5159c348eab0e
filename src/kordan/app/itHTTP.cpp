#include "itHTTP.h"

#include "kdProxyParams.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

TItHTTP::TItHTTP(const QString &proxyFolder)
{
    QString server, user, password;
    if (kdGetProxyParams(server, user, password, proxyFolder))
        SetProxy(server, user, password);
}

void TItHTTP::SetProxy(const QString &server, const QString &userName, const QString &password)
{
    const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
    m_proxyHost = (colon < 0 ? server : server.left(colon)).trimmed();
    bool ok = false;
    m_proxyPort = colon < 0 ? 80 : server.mid(colon + 1).trimmed().toInt(&ok);
    if (colon >= 0 && (!ok || m_proxyPort <= 0 || m_proxyPort > 65535))
        m_proxyPort = 80;
    m_proxyUser = userName;
    m_proxyPassword = password;
}

int TItHTTP::Request(const QString &method, const QUrl &url)
{
    m_error.clear();
    if (!url.isValid() || url.host().isEmpty()) {
        m_error = QStringLiteral("Adresse incorrecte");
        return 0;
    }
    const int port = url.port(80);
    QString target = url.path(QUrl::FullyEncoded);
    if (target.isEmpty())
        target = QStringLiteral("/");
    if (url.hasQuery())
        target += QLatin1Char('?') + url.query(QUrl::FullyEncoded);

    QByteArray request;
    const QString hostHeader = port == 80 ? url.host() : url.host() + QLatin1Char(':') + QString::number(port);
    if (UsesProxy()) {
        // A proxy takes the absolute address.
        request = method.toLatin1() + ' ' + "http://" + hostHeader.toLatin1() + target.toLatin1() + " HTTP/1.0\r\n";
        if (!m_proxyUser.isEmpty())
            request += "Proxy-Authorization: Basic " + (m_proxyUser + QLatin1Char(':') + m_proxyPassword).toUtf8().toBase64() + "\r\n";
    } else {
        request = method.toLatin1() + ' ' + target.toLatin1() + " HTTP/1.0\r\n";
    }
    request += "Host: " + hostHeader.toLatin1() + "\r\n\r\n";

    QTcpSocket socket;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QByteArray answer;
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        answer += socket.readAll();
        if (answer.contains('\n'))
            loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError) { loop.quit(); });

    timer.start(m_timeoutMs);
    if (UsesProxy())
        socket.connectToHost(m_proxyHost, quint16(m_proxyPort));
    else
        socket.connectToHost(url.host(), quint16(port));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    answer += socket.readAll();
    socket.abort();

    const qsizetype end = answer.indexOf('\n');
    const QList<QByteArray> parts = answer.left(end < 0 ? answer.size() : end).trimmed().split(' ');
    bool ok = false;
    const int status = parts.size() >= 2 && parts[0].startsWith("HTTP/") ? parts[1].toInt(&ok) : 0;
    if (ok && status > 0)
        return status;
    m_error = timedOut ? QStringLiteral("Délai de connexion dépassé")
                       : (socket.error() != QAbstractSocket::UnknownSocketError ? socket.errorString()
                                                                               : QStringLiteral("Réponse HTTP incorrecte"));
    return 0;
}
