#pragma once
// Whether the computer can reach the Internet: a default route, then an
// HTTP "HEAD" request on the caller's address and, when that fails, on a
// fixed public site. Never raises: every failure reads as not connected.
#include "platform/rtl/Exception.h"

#include <QString>

// A dial-up connection this object opened could not be hung up; code is
// the system's error number (-1 when it gave none).
class EITCMDisconnectionFailed : public Exception
{
public:
    explicit EITCMDisconnectionFailed(int code);
    RTL_EXCEPTION_NAMES(EITCMDisconnectionFailed, Exception)

    int ErrorCode() const { return m_code; }

private:
    int m_code;
};

class TITConnectionManager
{
public:
    TITConnectionManager();

    // The address tested first; empty tests only the fixed site.
    QString URL;
    // True answers at once, without any request.
    bool ForceConnected = false;

    bool IsConnected();
    // Status of the last request IsConnected made; 0 when none answered.
    int LastStatus() const { return m_lastStatus; }
    // No dial-up connection is ever opened here: always -1.
    int DialConnection() const { return -1; }
    // Hangs up the dial-up connection this object opened, when there is one
    // and it is still up (a failure would raise EITCMDisconnectionFailed
    // with the code -1). None is ever opened: it does nothing, never raises.
    void Disconnect() {}

    // Settings, with their defaults: the fixed site is taken from the
    // environment variable KD_CONNECTIVITY_URL, else "http://www.example.com/";
    // the routing table is /proc/net/route; each request times out after 10 s;
    // "ProxyParams.ini" is looked for beside the program.
    void SetFixedSiteUrl(const QString &url) { m_fixedSite = url; }
    const QString &FixedSiteUrl() const { return m_fixedSite; }
    void SetRouteTableFile(const QString &fileName) { m_routeTable = fileName; }
    void SetTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    void SetProxyFolder(const QString &folder) { m_proxyFolder = folder; }

private:
    bool hasDefaultRoute() const;
    bool head(const QString &url);

    QString m_fixedSite;
    QString m_routeTable;
    QString m_proxyFolder;
    int m_timeoutMs = 10000;
    int m_lastStatus = 0;
};
