#include "kdManager.h"

#include "kdForm.h"
#include "kordan/app/kdAppli.h"

#include <QApplication>

#include <exception>

void TKDManager::PublishProperties(TPropertyPublisher<TKDManager> &p)
{
    p.event("OnWindowParmChange");
    p.object("WindowContext", &TKDManager::WindowContext, &TKDManager::SetWindowContext);
}

TKDManager::TKDManager(TKDForm *form)
    : TKDCustomRightManager(nullptr), m_form(form), m_windowContext(std::make_unique<TKDWindowContextObject>(this))
    , m_connector(new TKDManagedWorldConnector(this))
{
    SetName(QStringLiteral("kdm"));
    m_connector->OnCommand = [this](TObject *Sender, const QString &Command, const QString &Argument,
                                    QString &Result, InteropBusinessResult *BusinessResult) {
        ExecuteHostCommand(Sender, Command, Argument, Result, BusinessResult);
    };
}

void TKDManager::ExecuteHostCommand(TObject *, const QString &Command, const QString &Argument, QString &Result,
                                    InteropBusinessResult *)
{
    if (!m_form)
        return;
    const auto yesNo = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    const bool closing = Command == QLatin1String("CloseQuery") || Command == QLatin1String("Close");
    try {
        if (Command == QLatin1String("CloseQuery")) {
            Result = yesNo(m_form->CloseQuery());
        } else if (Command == QLatin1String("Close")) {
            m_form->Close();
            Result = yesNo(m_form->GetCloseResult());
        } else if (Command == QLatin1String("IsActiveForm")) {
            auto *active = qobject_cast<TForm *>(QApplication::activeWindow());
            Result = yesNo(active && (active == m_form || active->isShownModal()));
        } else if (Command == QLatin1String("FocusActiveForm")) {
            auto *active = qobject_cast<TForm *>(QApplication::activeWindow());
            const bool focus = active && active->isVisible();
            if (focus)
                active->setFocus(Qt::OtherFocusReason);
            Result = yesNo(focus);
        } else if (Command == QLatin1String("SetVisible")) {
            m_form->setVisible(Argument != QLatin1String("0"));
        }
    } catch (...) {
        if (closing)
            Result = QStringLiteral("0");
        throw;
    }
}

TKDManager::~TKDManager()
{
    // The connector tells the host its counterpart goes, while the form is
    // still whole.
    delete m_connector;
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
