/*
 * Checks where exceptions end up in a hosted library, with and without the framework's application
 * object. Without it, failures from host commands and event handlers must reach the error output
 * and open no modal box; with it, a warning reaches that application's user interface. Each test
 * initializes the library and runs the finalize list afterwards.
 */
#include "interop/kdLibraryStart.h"
#include "interop/kdObjectFactory.h"
#include "interop/quenor_interop.h"
#include "kordan/TestAppli.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdHostedMode.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/TApplication.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

// A box would wait for a click that no host gives: the guard notes it and
// closes it.
class ModalBoxGuard
{
public:
    // A modal box runs its own event loop, where this timer still fires; every 20 ms it closes the
    // active box, so a failing test ends instead of hanging.
    ModalBoxGuard()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                shown = true;
                box->close();
            }
        });
        m_timer.start();
    }
    bool shown = false;

private:
    QTimer m_timer;
};

// What the platform application does with an exception leaving an event
// handler.
template <class E>
void failInAnEventHandler(const E &e)
{
    // HandleException receives no exception argument, so it is called inside the catch block,
    // while the exception is still the current one.
    try {
        throw e;
    } catch (...) {
        TApplication::HandleException(nullptr);
    }
}

class ApplicationExceptionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(InitializeLibraryOnce(), QUENOR_S_OK); }
    void TearDown() override
    {
        RunFinalizeList();
        // Puts back empty answers so that hosted mode settings don't carry over to the next test.
        SetHostedModeAnswers({});
    }
};

TEST_F(ApplicationExceptionTest, WithoutTheFrameworksApplicationAFailureGoesToTheDebuggerNotToABox)
{
    // The premise of this test: an application object left by another one would take the failures
    // instead.
    ASSERT_EQ(g_Appli, nullptr);
    ModalBoxGuard guard;
    TKDManagedWorldConnector connector(nullptr);
    connector.OnCommand = [](TObject *, const QString &, const QString &, QString &, InteropBusinessResult *) {
        throw EConvertError(QStringLiteral("Valeur refusee"));
    };
    QString business, result;
    testing::internal::CaptureStderr();
    // The handler's exception must stop inside RunHostCommand and not reach its caller.
    EXPECT_NO_THROW(RunHostCommand(&connector, QStringLiteral("Close"), {}, {}, business, result));
    failInAnEventHandler(EKDAppli(QStringLiteral("Panne du clic")));
    const std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_NE(lines.find("EConvertError : Valeur refusee"), std::string::npos) << lines;
    EXPECT_NE(lines.find("Panne du clic"), std::string::npos) << lines;
    // Gives a box that was only queued the chance to open and be noted before the check.
    QApplication::processEvents();
    EXPECT_FALSE(guard.shown);
}

TEST_F(ApplicationExceptionTest, TheFrameworksApplicationHandlesWhatEventHandlersLetOut)
{
    // Lives only for this test, and its ui records warnings instead of showing them.
    kdtest::TestAppli<> app;
    failInAnEventHandler(EKDWarning(QStringLiteral("Saisie incomplete")));
    EXPECT_EQ(app.ui.warnings, QStringList{QStringLiteral("Saisie incomplete")});
}

} // namespace
