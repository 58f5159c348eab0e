/*
 * Places a form in a host window: facts read from the form give a decision, by which it is
 * registered and restyled or not. A hostable form then places itself, while another goes through
 * PlaceInHostWindow.
 */
#include "kdFormReparent.h"

#include "kdNativeFormManager.h"

#include "kordan/forms/kdHostableForm.h"
#include "platform/ui/HostWindow.h"
#include "platform/ui/TForm.h"

TFormReparentDecision DecideFormReparent(const TFormReparentFacts &facts)
{
    TFormReparentDecision decision;
    decision.bracketed = facts.hostable;
    // The style of a hostable form is not looked at: an MDI child that answers false to
    // MustReparent does not register.
    decision.registerChild = facts.hostable ? facts.mustReparent : facts.mdiChild;
    decision.throughSetHostWindow = facts.hostable;
    return decision;
}

std::uintptr_t PlaceFormInHostWindow(TForm *form, std::uintptr_t parentWnd, TNativeFormManager *manager)
{
    auto *hostable = dynamic_cast<IKDHostableForm *>(form);
    TFormReparentFacts facts;
    facts.hostable = hostable != nullptr;
    facts.mdiChild = form->FormStyle() == fsMDIChild;
    if (hostable)
        hostable->BeginReparent();
    try {
        facts.mustReparent = hostable && hostable->MustReparent();
        if (DecideFormReparent(facts).registerChild) {
            if (manager)
                manager->RegisterChild(form);
            form->SetFormStyle(fsNormal);
            form->SetBorderless(true);
        }
    } catch (...) {
        if (hostable)
            hostable->EndReparent();
        throw;
    }
    if (hostable) {
        // Kept outside the try block: if it threw inside, the catch would call it a second time.
        hostable->EndReparent();
        hostable->SetHostWindow(parentWnd);
        return std::uintptr_t(form->winId());
    }
    return PlaceInHostWindow(form, parentWnd);
}
