/*
 * Checks how the library takes the application down, with a scripted manager in place of the real
 * one. The teardown asks the manager whether it exists and whether a modal loop runs, and then
 * hides and frees the forms, only notes that termination is pending, or does nothing.
 * DoneApplicationBool, the finalize list and the end of the application all lead to it, and
 * release the host's window handle before the forms are freed.
 */
#include "interop/kdLibraryStart.h"
#include "interop/kdLibraryTermination.h"
#include "interop/quenor_interop.h"
#include "kordan/app/kdHostedMode.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/HintController.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

// The manager as the teardown asks it, and what it was told.
struct ScriptedManager
{
    bool exists = true;
    bool modalLoop = false;
    int pendingNoted = 0;
    int formsFreed = 0;
    // Starts at 1 so that a later 0 must have been read while the forms were being freed.
    std::uintptr_t handleWhenFreeing = 1;

    // The functions point back at this object, so it has to outlive any call made through them.
    THostedModeAnswers answers()
    {
        THostedModeAnswers a;
        a.NativeFormManagerExists = [this] { return exists; };
        a.NativeModalLoopRunning = [this] { return modalLoop; };
        a.NativeFormManagerSetTerminationPending = [this] { ++pendingNoted; };
        a.NativeFormManagerFreeForms = [this] {
            ++formsFreed;
            handleWhenFreeing = TApplication::Handle();
        };
        return a;
    }
};

// The answers, the handle and the hint switch belong to the whole process, so each test puts them
// back.
class LibraryTermination : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SetHostedModeAnswers({});
        TApplication::SetHandle(0);
        HintController::SetShowHint(false);
    }
};

TEST_F(LibraryTermination, TheTeardownTakesDownOnlyWithTheManagerAndOutsideModalLoops)
{
    const struct
    {
        const char *why;
        bool manager, modalLoop;
        bool formStaysVisible, hintsStayOn;
        int pendingNoted, formsFreed;
    } cases[] = {
        {"no manager: a program's or a bare library's windows stay", false, false, true, true, 0, 0},
        {"a modal loop runs: the manager ends the application after it", true, true, true, true, 1, 0},
        {"the manager and no modal loop: windows hidden, hints off, forms freed", true, false, false, false, 0, 1},
    };
    // In the modal loop row nothing is hidden or freed; the teardown only notes the pending end
    // once and leaves the rest to the manager.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedManager manager;
        manager.exists = c.manager;
        manager.modalLoop = c.modalLoop;
        SetHostedModeAnswers(manager.answers());
        TForm form;
        form.show();
        HintController::SetShowHint(true);
        LibraryTeardown();
        EXPECT_EQ(form.isVisible(), c.formStaysVisible);
        EXPECT_EQ(HintController::ShowHint(), c.hintsStayOn);
        EXPECT_EQ(manager.pendingNoted, c.pendingNoted);
        EXPECT_EQ(manager.formsFreed, c.formsFreed);
    }
}

TEST_F(LibraryTermination, DoneApplicationBoolReleasesTheHostsWindowAndNeverFails)
{
    ScriptedManager manager;
    SetHostedModeAnswers(manager.answers());
    TApplication::SetHandle(0x2A);
    EXPECT_TRUE(DoneApplicationBool());
    EXPECT_EQ(manager.formsFreed, 1);
    EXPECT_EQ(TApplication::Handle(), 0u);

    // A failure stops the rest and goes to the debugger, not to the caller.
    THostedModeAnswers failing = manager.answers();
    // This question comes before the handle is released, so the exception leaves 0x2B in place, as
    // the last check shows.
    failing.NativeModalLoopRunning = []() -> bool { throw EInvalidOperation(QStringLiteral("boucle perdue")); };
    SetHostedModeAnswers(failing);
    TApplication::SetHandle(0x2B);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(DoneApplicationBool());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error in DoneApplicationBool : boucle perdue\n");
    EXPECT_EQ(TApplication::Handle(), 0x2Bu);
}

TEST_F(LibraryTermination, FinalizeReleasesTheHandleBeforeTheTeardownAndTheEndOfTheApplicationRunsBoth)
{
    ASSERT_EQ(InitializeLibraryOnce(), QUENOR_S_OK);
    ScriptedManager manager;
    SetHostedModeAnswers(manager.answers());
    TApplication::SetHandle(0x2C);
    // Stands for the library being finalized. The manager must find the handle already at 0 when
    // it frees the forms.
    RunFinalizeList();
    EXPECT_EQ(manager.formsFreed, 1);
    EXPECT_EQ(manager.handleWhenFreeing, 0u);

    // The native application ends: terminating, then DoneApplicationBool.
    TApplication::SetHandle(0x2D);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    QApplication::exec();
    EXPECT_TRUE(LibraryTerminating());
    // The count goes from 1 to 2: the end of the application runs the teardown again, on its own.
    EXPECT_EQ(manager.formsFreed, 2);
    EXPECT_EQ(TApplication::Handle(), 0u);
}

} // namespace
