#include "kdManager.h"

#include "kdForm.h"
#include "kordan/app/kdAppli.h"

#include <exception>

void TKDManager::PublishProperties(TPropertyPublisher<TKDManager> &p)
{
    p.event("OnWindowParmChange");
    p.object("WindowContext", &TKDManager::WindowContext, &TKDManager::SetWindowContext);
}

TKDManager::TKDManager(TKDForm *form)
    : TKDCustomRightManager(nullptr), m_form(form), m_windowContext(std::make_unique<TKDWindowContextObject>(this))
{
    SetName(QStringLiteral("kdm"));
}

TKDManager::~TKDManager()
{
    if (!(ComponentState() & csDesigning) && persistsWindows() && m_windowContext->Active()) {
        try {
            m_windowContext->Save();
        } catch (const std::exception &) {
            // Nothing may leave a destructor; the window only loses its place.
        }
    }
}

bool TKDManager::persistsWindows()
{
    return g_Appli && !g_Appli->StandAlone();
}

void TKDManager::Loaded()
{
    TKDCustomRightManager::Loaded();
    if ((ComponentState() & csDesigning) || !persistsWindows())
        return;
    m_windowContext->SetForm(m_form);
    if (m_windowContext->WindowID().isEmpty())
        m_windowContext->SetWindowID(m_form->objectName());
    if (m_windowContext->Active())
        m_windowContext->Restore();
}
