#pragma once
// The HTTP proxy the program uses: the user's environment (http_proxy), or
// the file "ProxyParams.ini" beside the program, which replaces it entirely
// when present, also when it turns the proxy off.
#include <QString>

// The environment's proxy: True when one is to be used. Host empty and Port
// 80 otherwise; a port that does not read as a number gives 80.
bool kdGetIEProxy(QString &host, int &port, QString *userName = nullptr, QString *password = nullptr);

// The proxy to use. server is "host:port". folder: where "ProxyParams.ini" is
// looked for (beside the program when empty).
bool kdGetProxyParams(QString &server, QString &userName, QString &password, const QString &folder = QString());
