#include "kdHostedMode.h"

#include "platform/component/ClassRegistry.h"

#include <vector>

namespace {

bool g_errorBoxShown = false;
TKDCreateFormProc g_createFormProc;
TKDAppli *g_createFormAppli = nullptr;

THostedModeAnswers &answers()
{
    static THostedModeAnswers table;
    return table;
}

std::vector<TFinalizeProc> &standAloneFinalizeProcs()
{
    static std::vector<TFinalizeProc> procs;
    return procs;
}

bool ask(const std::function<bool()> &answer)
{
    return answer ? answer() : false;
}

} // namespace

void SetHostedModeAnswers(THostedModeAnswers table)
{
    answers() = std::move(table);
    if (answers().AddFinalizeProc) {
        std::vector<TFinalizeProc> kept = std::move(standAloneFinalizeProcs());
        standAloneFinalizeProcs().clear();
        for (TFinalizeProc &proc : kept)
            answers().AddFinalizeProc(std::move(proc));
    }
}

bool IsLibraryInitialized()
{
    return ask(answers().IsLibraryInitialized);
}

bool NativeFormManagerExists()
{
    return ask(answers().NativeFormManagerExists);
}

bool NativeFormManagerForceCloseQuery()
{
    return ask(answers().NativeFormManagerForceCloseQuery);
}

void AddFinalizeProc(TFinalizeProc proc)
{
    if (answers().AddFinalizeProc)
        answers().AddFinalizeProc(std::move(proc));
    else
        standAloneFinalizeProcs().push_back(std::move(proc));
}

bool ModuleIsLibrary()
{
    return ask(answers().ModuleIsLibrary);
}

IKDNativeFormManager *NativeFormManager()
{
    return answers().NativeFormManager ? answers().NativeFormManager() : nullptr;
}

void SetCreateFormProc(TKDCreateFormProc proc, TKDAppli *appli)
{
    g_createFormProc = std::move(proc);
    g_createFormAppli = appli;
}

const TKDCreateFormProc &CreateFormProc()
{
    return g_createFormProc;
}

TKDAppli *CreateFormAppli()
{
    return g_createFormAppli;
}

void SetNativeErrorBoxShown(bool shown)
{
    g_errorBoxShown = shown;
}

bool NativeErrorBoxShown()
{
    return g_errorBoxShown;
}

const TClass *GetInteropClass(const QString &className)
{
    return GetClass(className);
}

bool NativeModalLoopRunning()
{
    return ask(answers().NativeModalLoopRunning);
}

void NativeFormManagerSetTerminationPending()
{
    if (answers().NativeFormManagerSetTerminationPending)
        answers().NativeFormManagerSetTerminationPending();
}

void NativeFormManagerFreeForms()
{
    if (answers().NativeFormManagerFreeForms)
        answers().NativeFormManagerFreeForms();
}
