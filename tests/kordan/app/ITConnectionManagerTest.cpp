#include "kordan/QStringPrint.h"
#include "kordan/app/ITConnectionManager.h"
#include "kordan/app/itHTTP.h"
#include "kordan/app/kdProxyParams.h"
#include "support/TestFiles.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// An HTTP server on the loopback address that answers each connection with
// a status line, or stays silent when told to.
class LoopbackServer
{
public:
    // status 0: accept, read, never answer.
    explicit LoopbackServer(int status) : m_status(status)
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_requests += socket->readAll();
                    if (!m_requests.endsWith("\r\n\r\n") || m_status == 0)
                        return;
                    socket->write("HTTP/1.0 " + QByteArray::number(m_status) + " Texte\r\nContent-Length: 0\r\n\r\n");
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString &path = QStringLiteral("/doc")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    QString hostPort() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    const QByteArray &requests() const { return m_requests; }

private:
    QTcpServer m_server;
    int m_status;
    QByteArray m_requests;
};

class ConnectivityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // No proxy from the environment running the tests.
        for (const char *name : {"http_proxy", "HTTP_PROXY"}) {
            saved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        writeRoutes(true);
        manager.SetRouteTableFile(dir.filePath(QStringLiteral("route")));
        manager.SetProxyFolder(dir.path());
        manager.SetTimeout(2000);
    }
    void TearDown() override
    {
        for (const auto &[name, value] : saved) {
            if (!value.isNull())
                qputenv(name, value);
        }
    }
    void writeRoutes(bool withDefault)
    {
        QByteArray table = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                           "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
        if (withDefault)
            table += "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
        testsupport::writeAll(dir.filePath(QStringLiteral("route")), table);
    }

    QTemporaryDir dir;
    std::vector<std::pair<const char *, QByteArray>> saved;
    TITConnectionManager manager;
};

TEST_F(ConnectivityTest, StatusOfTheDocumentationThenTheFixedSite)
{
    struct Case
    {
        int docStatus;  // 0: silent server
        int siteStatus;
        bool connected;
        int lastStatus;
        bool siteAsked;
    };
    const Case cases[] = {
        {200, 500, true, 200, false},
        {302, 500, true, 302, false}, // a redirection counts as reachable
        {399, 500, true, 399, false},
        {404, 200, true, 200, true},  // the fixed site is asked next
        {404, 503, false, 503, true},
        {0, 204, true, 204, true},    // a silent server times out
        {0, 0, false, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.docStatus << " then " << c.siteStatus);
        LoopbackServer doc(c.docStatus);
        LoopbackServer site(c.siteStatus);
        manager.URL = doc.url();
        manager.SetFixedSiteUrl(site.url(QStringLiteral("/")));
        if (c.docStatus == 0)
            manager.SetTimeout(200);
        EXPECT_EQ(manager.IsConnected(), c.connected);
        EXPECT_EQ(manager.LastStatus(), c.lastStatus);
        EXPECT_TRUE(doc.requests().startsWith("HEAD /doc HTTP/1.0\r\nHost: 127.0.0.1:")) << doc.requests().constData();
        EXPECT_EQ(site.requests().startsWith("HEAD / HTTP/1.0\r\n"), c.siteAsked);
        manager.SetTimeout(2000);
    }
}

TEST_F(ConnectivityTest, NoRequestWithoutADefaultRouteOrWhenForced)
{
    LoopbackServer site(200);
    manager.SetFixedSiteUrl(site.url());
    writeRoutes(false);
    EXPECT_FALSE(manager.IsConnected());
    EXPECT_EQ(manager.LastStatus(), 0);

    manager.ForceConnected = true;
    EXPECT_TRUE(manager.IsConnected());
    EXPECT_EQ(manager.LastStatus(), 0);
    EXPECT_TRUE(site.requests().isEmpty());

    // An unreadable table counts as a route.
    manager.ForceConnected = false;
    manager.SetRouteTableFile(dir.filePath(QStringLiteral("absent")));
    EXPECT_TRUE(manager.IsConnected());
}

TEST_F(ConnectivityTest, ProxyFromTheIniFileWithBasicAuthentication)
{
    LoopbackServer proxy(200);
    testsupport::writeAll(dir.filePath(QStringLiteral("ProxyParams.ini")),
                          "[Params]\r\nProxyEnable=1\r\nProxyServer=" + proxy.hostPort().toLatin1()
                              + "\r\nProxyUserName=martin\r\nProxyPassword=s\xe9same\r\n");
    // The address is only named to the proxy, never contacted.
    manager.URL = QStringLiteral("http://documentation.invalid/aide/tva.html");
    manager.SetFixedSiteUrl(QStringLiteral("http://site.invalid/"));
    EXPECT_TRUE(manager.IsConnected());
    EXPECT_EQ(proxy.requests(), QByteArray("HEAD http://documentation.invalid/aide/tva.html HTTP/1.0\r\n"
                                           "Proxy-Authorization: Basic ")
                                    + QByteArray("martin:s\xc3\xa9same").toBase64()
                                    + "\r\nHost: documentation.invalid\r\n\r\n");
}

TEST_F(ConnectivityTest, ProxySettingsSources)
{
    struct Case
    {
        const char *name;
        const char *env;     // http_proxy, nullptr for none
        const char *ini;     // ProxyParams.ini, nullptr for none
        bool useProxy;
        const char *server;
        const char *user;
    };
    const Case cases[] = {
        {"nothing", nullptr, nullptr, false, "", ""},
        {"environment", "http://proxy.lan:3128/", nullptr, true, "proxy.lan:3128", ""},
        {"environment without scheme or port", "proxy.lan", nullptr, true, "proxy.lan:80", ""},
        {"ini turns the proxy off", "http://proxy.lan:3128/", "[Params]\nProxyEnable=0\nProxyServer=p:1\n", false, "", ""},
        {"ini without its section", "http://proxy.lan:3128/", "[Autre]\nProxyEnable=1\n", false, "", ""},
        {"ini with a word for a Boolean", nullptr, "[Params]\nProxyEnable=oui\nProxyServer=p:1\n", false, "", ""},
        {"ini on", nullptr, "[params]\nproxyenable=1\nProxyServer = p:8080 \nProxyUserName=u\n", true, "p:8080", "u"},
        {"ini rubbish", nullptr, "\xff\xfe\x00\x01=\n[Params\nProxyEnable", false, "", ""},
    };
    const QString ini = dir.filePath(QStringLiteral("ProxyParams.ini"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.env)
            qputenv("http_proxy", c.env);
        else
            qunsetenv("http_proxy");
        QFile::remove(ini);
        if (c.ini)
            testsupport::writeAll(ini, QByteArray(c.ini));
        QString server, user, password;
        EXPECT_EQ(kdGetProxyParams(server, user, password, dir.path()), c.useProxy);
        EXPECT_EQ(server, QString::fromLatin1(c.server));
        EXPECT_EQ(user, QString::fromLatin1(c.user));
    }
    qunsetenv("http_proxy");
}

TEST(ItHttp, FailureTextsNeverShowThePassword)
{
    TItHTTP http(QStringLiteral("/nonexistent-folder"));
    http.SetProxy(QStringLiteral("127.0.0.1:1"), QStringLiteral("u"), QStringLiteral("motdepasse"));
    http.SetTimeout(2000);
    EXPECT_EQ(http.Request(QStringLiteral("HEAD"), QUrl(QStringLiteral("http://site.invalid/"))), 0);
    EXPECT_FALSE(http.Error().isEmpty());
    EXPECT_FALSE(http.Error().contains(QStringLiteral("motdepasse")));
}

} // namespace

TEST(ConnectionManagerDisconnect, NothingOpenedNothingRaisedAndTheFailureNamesItsCode)
{
    TITConnectionManager manager;
    EXPECT_EQ(manager.DialConnection(), -1);
    EXPECT_NO_THROW(manager.Disconnect());
    EXPECT_EQ(manager.DialConnection(), -1);

    const EITCMDisconnectionFailed failure(-1);
    EXPECT_EQ(failure.Message(), QStringLiteral("La déconnexion a échoué. (Erreur n° -1)"));
    EXPECT_EQ(failure.ErrorCode(), -1);
    EXPECT_TRUE(failure.InheritsFrom(QStringLiteral("EITCMDisconnectionFailed")));
}
