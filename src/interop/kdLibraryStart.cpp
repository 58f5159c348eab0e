#include "kdLibraryStart.h"

#include "kdApplicationException.h"
#include "kdExportGuard.h"
#include "kdInteropBusinessResult.h"
#include "kdXSGuid.h"
#include "RGInterop.h"
#include "kdLastException.h"
#include "kdLibraryTermination.h"
#include "kdNativeFormManager.h"
#include "kdObjectFactory.h"
#include "kdProcList.h"
#include "kdSwitchRoutines.h"
#include "quenor_interop.h"

#include "kordan/app/kdHostedMode.h"
#include "reportg/charts/ui/RGSeriesEditorForms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ScreenNotices.h"
#include "platform/ui/TApplication.h"

#include <QThread>

#include <memory>

namespace {

bool g_initialized = false;
// FinalizeLibrary ran since the last InitializeLibrary.
bool g_finalized = false;
bool g_terminating = false;

// The application the library made for a host that had none.
std::unique_ptr<TApplication> &ownApplication()
{
    static std::unique_ptr<TApplication> application;
    return application;
}

// Qt's own globals go before a library's at process exit: the application
// the library made is freed by FinalizeLibrary, or left to the end of the
// process.
void freeApplication()
{
    ownApplication().reset();
}

void makeApplication()
{
    if (QCoreApplication::instance())
        return;
    // QApplication keeps references to both for its whole life.
    static int argc = 1;
    static char name[] = "quenor_interop";
    static char *argv[] = {name, nullptr};
    ownApplication() = std::make_unique<TApplication>(argc, argv);
}

// What the framework asks of the bridge before the host initialises the
// library, and after.
THostedModeAnswers libraryAnswers()
{
    THostedModeAnswers answers;
    answers.ModuleIsLibrary = [] { return true; };
    answers.NativeFormManager = []() -> IKDNativeFormManager * { return TNativeFormManager::GetInstance(); };
    answers.NativeFormManagerExists = [] { return TNativeFormManager::Exists(); };
    answers.NativeFormManagerForceCloseQuery = [] { return TNativeFormManager::ForceCloseQuery(); };
    answers.NativeModalLoopRunning = [] {
        const TNativeFormManager *manager = TNativeFormManager::GetInstance();
        return manager && manager->InModal();
    };
    answers.NativeFormManagerSetTerminationPending = [] {
        if (TNativeFormManager *manager = TNativeFormManager::GetInstance())
            manager->SetTerminatePending(true);
    };
    answers.NativeFormManagerFreeForms = [] {
        if (TNativeFormManager *manager = TNativeFormManager::GetInstance())
            manager->ReleaseAllChildren();
    };
    return answers;
}

void LibraryInitializeProc()
{
    makeApplication();
    static bool watchingTermination = false;
    if (!watchingTermination) {
        // The platform's terminate procedures, the last registered first.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
            LibraryTerminateProc();
            DoneApplicationBool();
        });
        watchingTermination = true;
    }
    // Before anything the host sends can fail: no message box over its windows.
    InstallApplicationExceptionHandler();
    // A hosted report run with both managed names set exchanges its data
    // with its counterpart.
    InstallRunInterop();
    g_initialized = true;
    g_finalized = false;
    THostedModeAnswers answers = libraryAnswers();
    answers.IsLibraryInitialized = [] { return g_initialized; };
    answers.AddFinalizeProc = [](TFinalizeProc proc) { FinalizeProcs().Add(std::move(proc)); };
    SetHostedModeAnswers(std::move(answers));
    CallSwitchRoutine(TSwitchRoutine::InDllInterop, 1);
    CallSwitchRoutine(TSwitchRoutine::ControlsInDllInterop, 1);
}

// The library's own part of the unit's start and end.
struct TInteropUnit
{
    TInteropUnit()
    {
        // What the end below touches is made first, so that it outlives it.
        SetHostedModeAnswers(libraryAnswers());
        ClearLastException();
        FreeObjectFactory();
        // Made now, so that the run's factory outlives the end below.
        RemoveRunInterop();
        FinalizeProcs().Clear();
        ownApplication().reset();
        ResolveSwitchRoutines();
        InitializeProcs().Add(LibraryInitializeProc);
        RegisterBusinessResultClasses();
        RegisterXSGuidClass();
        RegisterNativeFormManagerClass();
        // Forms the host opens by name only.
        RegisterChartEditorForms();
        // The last added runs first: the handle release before the teardown.
        FinalizeProcs().Add(LibraryTeardown);
        FinalizeProcs().Add(ReleaseApplicationHandle);
    }
    ~TInteropUnit()
    {
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            TNativeFormManager::FreeGhostForm();
        FreeObjectFactory();
        RemoveRunInterop();
        InitializeProcs().Clear();
        FinalizeProcs().Clear();
        SetHostedModeAnswers({});
        ClearLastException();
        // Too late for Qt (see freeApplication).
        (void)ownApplication().release();
    }
};

TInteropUnit g_unit;

} // namespace

bool LibraryInitialized()
{
    return g_initialized;
}

bool LibraryTerminating()
{
    return g_terminating;
}

void RequireRunningLibrary(const char *exportName)
{
    const QString name = QLatin1StringView(exportName);
    if (g_terminating)
        throw EInvalidOperation(QStringLiteral("%1 : l'application native est terminée").arg(name));
    if (!g_initialized)
        throw EInvalidOperation(
            QStringLiteral("%1 : la bibliothèque n'est pas initialisée (InitializeLibrary d'abord)").arg(name));
    if (g_finalized)
        throw EInvalidOperation(
            QStringLiteral("%1 : la bibliothèque est finalisée (FinalizeLibrary a été appelé)").arg(name));
}

std::int32_t InitializeLibraryOnce()
{
    if (g_terminating)
        return FailWithoutKeeping();
    return RunExport([] { InitializeProcs().Run(); });
}

void RunFinalizeList()
{
    // Whatever the form manager installed must not outlive the library.
    ScreenNotices::clear();
    FinalizeProcs().Run();
    RemoveRunInterop();
    // A widget must not outlive the application.
    TNativeFormManager::FreeGhostForm();
    // After every procedure of the list: they may still need them.
    RemoveApplicationExceptionHandler();
    freeApplication();
    g_finalized = true;
}

void LibraryTerminateProc()
{
    g_terminating = true;
}
