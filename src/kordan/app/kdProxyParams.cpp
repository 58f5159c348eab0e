#include "kdProxyParams.h"

#include "kdProgramFolder.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MemIniFile.h"

#include <QFileInfo>
#include <QUrl>

bool kdGetIEProxy(QString &host, int &port, QString *userName, QString *password)
{
    host.clear();
    port = 80;
    QString text = qEnvironmentVariable("http_proxy");
    if (text.isEmpty())
        text = qEnvironmentVariable("HTTP_PROXY");
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    if (!text.contains(QStringLiteral("://")))
        text.prepend(QStringLiteral("http://"));
    const QUrl url(text);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    host = url.host();
    port = url.port(80);
    if (userName)
        *userName = url.userName();
    if (password)
        *password = url.password();
    return true;
}

bool kdGetProxyParams(QString &server, QString &userName, QString &password, const QString &folder)
{
    server.clear();
    userName.clear();
    password.clear();
    QString host;
    int port = 80;
    bool useProxy = kdGetIEProxy(host, port, &userName, &password);
    if (useProxy)
        server = host + QLatin1Char(':') + QString::number(port);

    const QString ini = kdFileBesideProgram(QStringLiteral("ProxyParams.ini"), folder);
    if (!QFileInfo::exists(ini))
        return useProxy;
    server.clear();
    userName.clear();
    password.clear();
    // A file that cannot be read, or is not an INI file, turns the proxy off:
    // the program goes on without one.
    try {
        const TMemIniFile params(ini);
        const QString section = QStringLiteral("Params");
        useProxy = params.ReadBool(section, QStringLiteral("ProxyEnable"), false);
        if (useProxy) {
            server = params.ReadString(section, QStringLiteral("ProxyServer"), QString());
            userName = params.ReadString(section, QStringLiteral("ProxyUserName"), QString());
            password = params.ReadString(section, QStringLiteral("ProxyPassword"), QString());
        }
    } catch (const EIniFileException &) {
        useProxy = false;
    } catch (const EFOpenError &) {
        useProxy = false;
    }
    return useProxy;
}
