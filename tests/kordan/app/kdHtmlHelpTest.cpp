// The help viewer's shut-down: its windows are closed only when the help
// system was initialised, then the system is shut down and released, once;
// the help file stays; the application object's end shuts down a viewer
// still open.
#include "kordan/app/kdAppli.h"
#include "kordan/app/kdHtmlHelp.h"
#include "kordan/TestAppli.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class RecordingHelp : public IKDHtmlHelp
{
public:
    RecordingHelp(bool initialized, QStringList &calls) : m_initialized(initialized), m_calls(calls) {}
    ~RecordingHelp() override { m_calls << QStringLiteral("released"); }
    bool IsInitialized() const override { return m_initialized; }
    void CloseAll() override { m_calls << QStringLiteral("CloseAll"); }
    void ShutDown() override { m_calls << QStringLiteral("ShutDown"); }

private:
    bool m_initialized;
    QStringList &m_calls;
};

TEST(HtmlHelp, ClosesItsWindowsOnlyWhenInitialisedThenShutsDownOnce)
{
    const struct
    {
        bool initialized;
        QStringList calls;
    } cases[] = {
        {true, {"CloseAll", "ShutDown", "released"}},
        // Help never shown: no window to close.
        {false, {"ShutDown", "released"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.initialized);
        kdtest::BareAppli application;
        TKDAppli &appli = application.appli;
        QStringList calls;
        appli.RegisterHtmlHelp(QStringLiteral("QUENOR.CHM"), std::make_unique<RecordingHelp>(c.initialized, calls));
        kdCloseHtmlHelp();
        EXPECT_EQ(calls, c.calls);
        kdCloseHtmlHelp();
        EXPECT_EQ(calls, c.calls);
        QString file;
        appli.GetHelpFile(file);
        EXPECT_EQ(file, QStringLiteral("QUENOR.CHM"));
    }
}

TEST(HtmlHelp, TheApplicationsEndShutsDownAViewerStillOpen)
{
    QStringList calls;
    {
        kdtest::BareAppli application;
        application.appli.RegisterHtmlHelp(QStringLiteral("QUENOR.CHM"), std::make_unique<RecordingHelp>(true, calls));
    }
    EXPECT_EQ(calls, (QStringList{"CloseAll", "ShutDown", "released"}));
    // Without an application object there is nothing to close.
    kdCloseHtmlHelp();
}

} // namespace
