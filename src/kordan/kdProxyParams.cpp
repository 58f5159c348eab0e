/*
 * Works out the proxy server, user name and password from two sources. The environment variables
 * are read first, but an existing ProxyParams.ini replaces their result completely, even to switch
 * the proxy off. The INI reader and the Boolean conversion are local helpers of that second step.
 */
#include "kdProxyParams.h"

#include "kdProgramFolder.h"
#include "platform/rtl/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace {

// Reads one section of an INI file (keys without case). A stand-in until the
// platform's TMemIniFile is available: replace the caller's use of it then.
QHash<QString, QString> readIniSection(const QString &fileName, const QString &section)
{
    QHash<QString, QString> values;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    bool inSection = false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = CodePage::cp1252().decode(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines outside the section, without "=" or with nothing before it.
        if (!inSection || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        // The first of several equal keys wins. Only the whole line was trimmed, so "Key = x"
        // stores " x" with its leading space.
        if (!values.contains(key))
            values.insert(key, line.mid(eq + 1));
    }
    return values;
}

// The platform's Boolean INI value: an integer, non-zero for on; anything
// else gives the default.
bool iniBool(const QHash<QString, QString> &values, const QString &key, bool defaultValue)
{
    bool ok = false;
    const int v = values.value(key.toLower()).trimmed().toInt(&ok);
    // A missing key reads as an empty string, which is no integer, and so also gives the default.
    return ok ? v != 0 : defaultValue;
}

} // namespace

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
    // From here on nothing of the environment's answer survives. A file that cannot be opened or
    // has no ProxyEnable gives false and three empty strings.
    server.clear();
    userName.clear();
    password.clear();
    const QHash<QString, QString> params = readIniSection(ini, QStringLiteral("Params"));
    useProxy = iniBool(params, QStringLiteral("ProxyEnable"), false);
    if (useProxy) {
        server = params.value(QStringLiteral("proxyserver")).trimmed();
        userName = params.value(QStringLiteral("proxyusername"));
        password = params.value(QStringLiteral("proxypassword"));
    }
    return useProxy;
}
