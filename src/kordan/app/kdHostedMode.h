#pragma once
// The managed-host bridge as the framework asks it. The bridge library
// (src/interop) sits above the framework: it fills the answers below when the
// host initialises the library. While an answer is empty (every run of the
// program) its question answers stand-alone.
#include <QString>

#include <functional>

class IKDNativeFormManager;
class TClass;
class TForm;
class TKDAppli;
class Variant;
struct TKDFormClass;
enum class TKDInteropDestinationSwapper;

using TFinalizeProc = std::function<void()>;

struct THostedModeAnswers
{
    // True once the host called the library's initialisation.
    std::function<bool()> IsLibraryInitialized;
    // True while the native form manager exists.
    std::function<bool()> NativeFormManagerExists;
    // The manager's force-close flag: a hosted form being shown may close.
    std::function<bool()> NativeFormManagerForceCloseQuery;
    // Puts proc in front of the bridge's finalize list (last added runs first).
    std::function<void(TFinalizeProc proc)> AddFinalizeProc;
    // True while a native form runs a modal loop that the manager watches.
    std::function<bool()> NativeModalLoopRunning;
    // The host finalised the library during such a loop: the manager ends
    // the native application when the loop ends.
    std::function<void()> NativeFormManagerSetTerminationPending;
    // Frees the native forms the manager holds for the host (the library's
    // teardown).
    std::function<void()> NativeFormManagerFreeForms;
    // The module is a library (loaded by a host), initialised or not.
    std::function<bool()> ModuleIsLibrary;
    // The native form manager while it exists, else null.
    std::function<IKDNativeFormManager *()> NativeFormManager;
};

// Replaces every answer; an empty table makes the framework stand-alone
// again. Procedures added stand-alone are handed to a new AddFinalizeProc
// answer in the order they were added, so that they keep their turn.
void SetHostedModeAnswers(THostedModeAnswers answers);

// Stand-alone: False.
bool IsLibraryInitialized();
bool NativeFormManagerExists();
bool NativeFormManagerForceCloseQuery();
// Stand-alone: kept for the bridge, never run (a program has no finalize
// export).
void AddFinalizeProc(TFinalizeProc proc);

// Records that the native error form was shown for the last exception; the
// bridge's last-exception report reads it.
void SetNativeErrorBoxShown(bool shown);
bool NativeErrorBoxShown();

// Stand-alone: False, null.
bool ModuleIsLibrary();
IKDNativeFormManager *NativeFormManager();

// The application's find-or-create-form routine and its object, which the
// bridge's "OpenChild" and "ShowDialog" use; the application object's
// constructor registers them and its destructor clears them.
using TKDCreateFormProc =
    std::function<TForm *(const TKDFormClass &formClass, const Variant &params, TKDInteropDestinationSwapper swapper)>;
void SetCreateFormProc(TKDCreateFormProc proc, TKDAppli *appli);
const TKDCreateFormProc &CreateFormProc();
TKDAppli *CreateFormAppli();

// The registered class of that name (the class registry), null when none.
const TClass *GetInteropClass(const QString &className);

// Stand-alone: False, and nothing to do.
bool NativeModalLoopRunning();
void NativeFormManagerSetTerminationPending();
void NativeFormManagerFreeForms();
