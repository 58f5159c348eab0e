#pragma once
// Installs what the application object asks of the framework's forms and
// controls (kordan/app/IKDAppliForms.h), which stand above it: the
// framework's hint window in the application's hint font, the exception
// trace suspended while bitmaps load, forms found or made for the bridge,
// the page keys of the active child form. Install before the application
// object is made, remove after it is freed.
#include "kordan/app/IKDAppliForms.h"

void kdInstallForms();
// Removes what kdInstallForms installed: the application object is back to
// no forms.
void kdRemoveForms();

// Installs the forms for as long as it lives, then puts back what was
// installed before (so that scopes may nest).
class TKDInstalledForms
{
public:
    TKDInstalledForms() : m_previous(kdAppliForms()) { kdInstallForms(); }
    ~TKDInstalledForms() { kdSetAppliForms(m_previous); }
    TKDInstalledForms(const TKDInstalledForms &) = delete;
    TKDInstalledForms &operator=(const TKDInstalledForms &) = delete;

private:
    IKDAppliForms *m_previous;
};
