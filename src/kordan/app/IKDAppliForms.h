#pragma once
// What the application object asks of the framework's forms and controls,
// which stand above it: the forms room implements it and installs it
// (kordan/forms/kdInstallForms.h), before the application object is made
// and until after it is freed. Without it the object makes no form, keeps
// the platform's hint window, and its page keys do nothing.
class TForm;
class TKDAppli;
class Variant;
struct TKDFormClass;
enum class TKDInteropDestinationSwapper;

class IKDAppliForms
{
public:
    virtual ~IKDAppliForms() = default;

    // The application object was made: its hint window and its trace of
    // bitmap loading go to the controls.
    virtual void AppliMade(TKDAppli &appli) = 0;
    // That object goes: the controls go back to their defaults.
    virtual void AppliFreed(TKDAppli &appli) = 0;
    // TKDAppli::FindOrCreateForm's work.
    virtual TForm *FindOrCreateForm(const TKDFormClass &formClass, const Variant &params,
                                    TKDInteropDestinationSwapper swapper) = 0;
    // The previous or next page of the page control holding the focused
    // control of the active child form, when there is one.
    virtual void SelectNextPage(bool next) = 0;
};

// The installed forms; null when none is. Not owned.
IKDAppliForms *kdAppliForms();
void kdSetAppliForms(IKDAppliForms *forms);
