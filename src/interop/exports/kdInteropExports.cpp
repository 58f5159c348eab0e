// The twelve functions a managed host calls by name (quenor_interop.h).
#include "interop/quenor_interop.h"

#include "interop/kdExportGuard.h"
#include "interop/kdFormReparent.h"
#include "interop/kdLastException.h"
#include "interop/kdLibraryStart.h"
#include "platform/ui/HostWindow.h"
#include "interop/kdNativeFormManager.h"
#include "interop/kdObjectFactory.h"

#include "kordan/interop/kdInteropIds.h"
#include "kordan/interop/kdInteropTexts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/HostedModeSwitches.h"
#include "platform/ui/TForm.h"

#include <QWidget>

#include <cstdlib>

extern "C" {

int32_t InitializeLibrary(void)
{
    return InitializeLibraryOnce();
}

int32_t FinalizeLibrary(void)
{
    // A failure in the finalize list comes back as a code and is kept, like that of the other
    // exports run through RunExport.
    return RunExport([] { RunFinalizeList(); });
}

int32_t CreateNativeObject(const char *className, int32_t managedId, QuenorManagedCallback callback,
                           int32_t *connectorId, int32_t *nativeObject)
{
    return RunExport([&] {
        // The out pointers are checked before -1 is written through them. From then on a failure
        // leaves -1 in both, because the ids are stored only when nothing more can fail but the id
        // lookup itself.
        RequireArgument(className, "CreateNativeObject", "ClassName");
        RequireArgument(connectorId, "CreateNativeObject", "ConnectorId");
        RequireArgument(nativeObject, "CreateNativeObject", "NativeObject");
        *connectorId = -1;
        *nativeObject = -1;
        const QString name = InteropTextIn(className);
        // The running library is required only for class names the factory says need the toolkit;
        // the others are created without this check.
        if (TObjectFactory::NeedsToolkit(name))
            RequireRunningLibrary("CreateNativeObject");
        const TObjectFactory::TCreated created = ObjectFactory().CreateObject(name, managedId, callback);
        // The factory answers with an object or a form. Neither means the name is unknown; if both
        // were set, the object's id would be the one given.
        if (!created.object && !created.form)
            throw EClassNotFound(QStringLiteral("Classe \"%1\" non trouvée").arg(name));
        *nativeObject = created.object ? TKDInteropIds::Instance().IdOf(created.object)
                                       : TKDInteropIds::Instance().IdOf(static_cast<QObject *>(created.form));
        *connectorId = created.connectorId;
    });
}

int32_t FreeNativeObject(int32_t nativeObject)
{
    return RunExport([&] {
        // Only what the host created is the host's to free.
        if (auto *form = qobject_cast<TForm *>(TKDInteropIds::Instance().FindObject(nativeObject))) {
            // Ownership is checked in two ways: the factory is asked whether it made a form, while
            // a component must have the factory as its Owner. Either refusal comes before anything
            // is freed.
            if (!ObjectFactory().MadeForm(form))
                TKDInteropIds::throwBadId();
            // Asked after the ownership check, so a form that is not the host's is told as a bad
            // id even when the library is not running.
            RequireRunningLibrary("FreeNativeObject");
            ObjectFactory().FreeForm(form);
            return;
        }
        TComponent *object = TKDInteropIds::Instance().Find<TComponent>(nativeObject);
        if (object->Owner() != &ObjectFactory())
            TKDInteropIds::throwBadId();
        ObjectFactory().FreeObject(object);
    });
}

int32_t GetHwndOfNativeControl(int32_t nativeObject, uintptr_t parentWnd, uintptr_t *wnd)
{
    return RunExport([&] {
        RequireArgument(wnd, "GetHwndOfNativeControl", "Wnd");
        QWidget *control = TKDInteropIds::Instance().Find<QWidget>(nativeObject);
        RequireRunningLibrary("GetHwndOfNativeControl");
        // A form goes through the reparent steps, another control straight to its parent window.
        // The manager may be null; the form is then placed without being registered.
        if (auto *form = qobject_cast<TForm *>(control))
            *wnd = PlaceFormInHostWindow(form, parentWnd, TNativeFormManager::GetInstance());
        else
            *wnd = PlaceInHostWindow(control, parentWnd);
    });
}

int32_t ManagedWorldToNativeObject(int32_t connectorId, const char *command, const char *argument,
                                   const char *argument2, char **result, char **businessResultXml)
{
    return RunExport([&] {
        // All five pointers are checked before the command runs: otherwise it could take effect
        // and then have nowhere to put its answer.
        RequireArgument(command, "ManagedWorldToNativeObject", "Command");
        RequireArgument(argument, "ManagedWorldToNativeObject", "Argument");
        RequireArgument(argument2, "ManagedWorldToNativeObject", "Argument2");
        RequireArgument(result, "ManagedWorldToNativeObject", "Result");
        RequireArgument(businessResultXml, "ManagedWorldToNativeObject", "BusinessResultXml");
        // An id that names nothing is told first.
        TKDInteropIds::Instance().Find<TKDManagedWorldConnector>(connectorId);
        RequireRunningLibrary("ManagedWorldToNativeObject");
        // Hosts repeat their commands and short arguments.
        static TKDKeptInteropTexts commands;
        static TKDKeptInteropTexts arguments;
        // Both stores are static, shared by the calls of this export. The lent texts live to the
        // end of the lambda, so they stay valid throughout CallObject.
        const TKDKeptInteropTexts::TLent commandText(commands, command);
        const TKDKeptInteropTexts::TLent argumentText(arguments, argument);
        QString resultText;
        QString businessText;
        // The business text comes before the result here, the reverse of the export's own out
        // pointers. Both are QString, so the compiler would not notice a swap.
        TObjectFactory::CallObject(connectorId, commandText.text(), argumentText.text(),
                                   InteropTextIn(argument2), businessText, resultText);
        // The first block waits in a local until the second exists, so the host gets both pointers
        // or neither. Without the catch, a failure on the second would leak the first.
        char *resultBlock = InteropTextOut(resultText);
        try {
            *businessResultXml = InteropTextOut(businessText);
        } catch (...) {
            std::free(resultBlock);
            throw;
        }
        *result = resultBlock;
    });
}

int32_t Win32MsgManagedWorldToNativeObject(int32_t connectorId, uintptr_t wnd, uint32_t msg, int32_t lParam,
                                           int32_t wParam, int32_t *handled)
{
    return RunExport([&] {
        RequireArgument(handled, "Win32MsgManagedWorldToNativeObject", "Handled");
        // An id that names nothing is told first.
        TKDInteropIds::Instance().Find<TKDManagedWorldConnector>(connectorId);
        RequireRunningLibrary("Win32MsgManagedWorldToNativeObject");
        // Passed on in the export's order, lParam before wParam, the reverse of a Windows window
        // procedure. Both are int32_t, so a swap would compile unnoticed.
        ObjectFactory().SendMessage(connectorId, wnd, msg, lParam, wParam, *handled);
    });
}

int32_t GetLastException(char **xml)
{
    // Nothing to keep: the host asks next for the failure it was told of.
    if (!xml)
        return FailWithoutKeeping();
    // Inside RunExport, so a failure while building the XML also comes back as a code instead of
    // crossing into the host.
    return RunExport([&] {
        *xml = InteropTextOut(BuildLastExceptionXml());
    });
}

// Any value but 0 turns the switch on. The answer is the argument unchanged, neither an error code
// nor the former state: 2 turns it on and gives 2.
int32_t InDllInterop(int32_t value)
{
    HostedModeSwitches::setInDllInterop(value != 0);
    return value;
}

int32_t InIdleFromInterop(int32_t value)
{
    HostedModeSwitches::setInIdleFromInterop(value != 0);
    return value;
}

int32_t ControlsInDllInterop(int32_t value)
{
    HostedModeSwitches::setControlsInDllInterop(value != 0);
    return value;
}

// Answers the handle just given, not the one held before.
uintptr_t SetApplicationHandleInDBCtrls(uintptr_t handle)
{
    HostedModeSwitches::setApplicationHandleInDBCtrls(handle);
    return handle;
}

} // extern "C"
