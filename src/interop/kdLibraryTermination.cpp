/*
 * Takes the native windows out of sight and lets the hosted forms go, when the application quits
 * through DoneApplicationBool or when the host finalises the library, where the same two steps run
 * in the opposite order.
 */
#include "kdLibraryTermination.h"

#include "platform/rtl/DebugOutput.h"

#include "kordan/app/kdAppli.h"
#include "kordan/app/kdHostedMode.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/HintController.h"
#include "platform/ui/TApplication.h"

#include <QApplication>
#include <QWidget>

#include <exception>

bool DoneApplicationBool()
{
    // This runs from a Qt signal handler at quit, and Qt does not support exceptions leaving one.
    try {
        if (g_Appli)
            g_Appli->CloseWelcomeForm();
        LibraryTeardown();
        ReleaseApplicationHandle();
    } catch (const Exception &e) {
        OutputDebugString(QStringLiteral("Error in DoneApplicationBool : ") + e.Message());
    } catch (const std::exception &e) {
        OutputDebugString(QStringLiteral("Error in DoneApplicationBool : ") + QString::fromUtf8(e.what()));
    } catch (...) {
        OutputDebugString(QStringLiteral("Error in DoneApplicationBool : "));
    }
    return true;
}

void ReleaseApplicationHandle()
{
    if (QCoreApplication::instance() && TApplication::Handle() != 0)
        TApplication::SetHandle(0);
}

void LibraryTeardown()
{
    if (!NativeFormManagerExists())
        return;
    // Freeing forms now would pull them from under the running modal loop. The manager's modal-end
    // handler finds the pending flag and terminates then.
    if (NativeModalLoopRunning()) {
        NativeFormManagerSetTerminationPending();
        return;
    }
    // The host's windows stay; ours go out of its sight first.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->hide();
    HintController::SetShowHint(false);
    NativeFormManagerFreeForms();
}
