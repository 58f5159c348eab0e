#include "kdInstallForms.h"

#include "kdForm.h"
#include "kdFormClassRegistry.h"
#include "kdPageC.h"
#include "kordan/app/IKDAppliForms.h"
#include "kordan/app/IKDNativeFormManager.h"
#include "kordan/app/kdAppli.h"
#include "kordan/app/kdHostedMode.h"
#include "kordan/controls/kdBitmap.h"
#include "kordan/controls/kdHint.h"
#include "platform/ui/HintController.h"
#include "platform/ui/TApplication.h"

#include <memory>

namespace {

class TKDAppliForms final : public IKDAppliForms
{
public:
    void AppliMade(TKDAppli &appli) override
    {
        kdSetTraceRoutines([&appli] { appli.DisableExceptionTrace(); }, [&appli] { appli.EnableExceptionTrace(); });
        HintController::SetHintWindowClass([] { return std::make_unique<TKDHintControl>(); });
    }

    void AppliFreed(TKDAppli &) override
    {
        kdSetTraceRoutines({}, {});
        HintController::SetHintWindowClass({});
    }

    // A hosted child of exactly that class is given params and brought
    // forward; stand-alone there is none, and a new form is made.
    TForm *FindOrCreateForm(const TKDFormClass &formClass, const Variant &params,
                            TKDInteropDestinationSwapper swapper) override
    {
        TForm *form = nullptr;
        if (IKDNativeFormManager *manager = NativeFormManager())
            form = manager->FindChildByClass(formClass.meta);
        if (!form)
            return formClass.create(TApplication::MainForm(), params, swapper);
        if (auto *framework = qobject_cast<TKDForm *>(form))
            framework->SetParams(params);
        if (form->isMinimized())
            form->showNormal();
        form->raise();
        return form;
    }

    void SelectNextPage(bool next) override
    {
        if (TKDForm *form = kdGetActiveChildForm())
            if (QTabWidget *pages = kdFindPageControl(form, form->ActiveControl()))
                kdSelectNextPage(pages, next);
    }
};

TKDAppliForms g_appliForms;

} // namespace

void kdInstallForms()
{
    kdSetAppliForms(&g_appliForms);
}

void kdRemoveForms()
{
    kdSetAppliForms(nullptr);
}
