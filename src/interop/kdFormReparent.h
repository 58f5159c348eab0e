#pragma once
// Placing a native form in a window of the host (GetHwndOfNativeControl):
// which forms join the manager's hosted children, and how the host's window
// becomes the form's parent.
#include <cstdint>

class TForm;
class TNativeFormManager;

// What a form tells of itself when the host places it.
struct TFormReparentFacts
{
    // It implements IKDHostableForm.
    bool hostable = false;
    // Its form style is MDI child.
    bool mdiChild = false;
    // Asked between BeginReparent and EndReparent; read for a hostable
    // form only.
    bool mustReparent = false;
};

struct TFormReparentDecision
{
    // BeginReparent before, EndReparent after (also on failure).
    bool bracketed = false;
    // Joins the hosted children and the top of the stacking, and becomes a
    // normal borderless form.
    bool registerChild = false;
    // The form places itself (SetHostWindow); otherwise its window is given
    // the host's as parent.
    bool throughSetHostWindow = false;
};

TFormReparentDecision DecideFormReparent(const TFormReparentFacts &facts);

// Carries the decision out for form in the host's window parentWnd; a form
// registers only while a manager exists. Answers the form's window.
std::uintptr_t PlaceFormInHostWindow(TForm *form, std::uintptr_t parentWnd, TNativeFormManager *manager);
