#pragma once
// The manager every framework form owns (kdm): the form's rights, its
// window context, the event fired when the form's parameters change, and the
// connector through which a managed host talks to the hosted form.
// Stand-alone no host sends commands, and window positions are never
// persisted: the context is bound and saved only outside that mode.
#include "kdRightManager.h"
#include "kdWindowContext.h"

#include "kordan/interop/kdManagedWorldConnector.h"

#include <functional>
#include <memory>

class TKDForm;

class TKDManager : public TKDCustomRightManager, public IKDConnectorProvider
{
    DECLARE_CLASS(TKDManager, TKDCustomRightManager)
public:
    static void PublishProperties(TPropertyPublisher<TKDManager> &p);

    // form: the form that owns this manager (through a unique_ptr, the
    // form being no component owner).
    explicit TKDManager(TKDForm *form);
    // Saves an Active context outside the stand-alone mode (a failure to
    // write is dropped: the window only loses its place).
    ~TKDManager() override;

    TKDForm *Form() const { return m_form; }
    TKDWindowContextObject *WindowContext() const { return m_windowContext.get(); }
    // Takes Active and WindowID from context.
    void SetWindowContext(TKDWindowContextObject *context) { m_windowContext->Assign(context); }

    // Run at the end of the form's creation: outside the stand-alone mode
    // (and not designing) the context takes the form, an empty WindowID
    // becomes the form's name, and an Active context restores the window.
    void Loaded() override;

    // Fires OnWindowParmChange (Sender = this manager) when assigned.
    void DoWindowParmChange()
    {
        if (OnWindowParmChange)
            OnWindowParmChange(this);
    }

    std::function<void(TKDManager *Sender)> OnWindowParmChange;

    // The form's connector, owned by this manager.
    TKDManagedWorldConnector *GetConnector() override { return m_connector; }
    // The host's commands to the form: "CloseQuery", "Close" ("1"/"0"),
    // "IsActiveForm", "FocusActiveForm" ("1"/"0"), "SetVisible" ("0" hides);
    // others are ignored, and all are without a form. Result is "0" when
    // "CloseQuery" or "Close" raises; the exception goes on.
    void ExecuteHostCommand(TObject *Sender, const QString &Command, const QString &Argument, QString &Result,
                            InteropBusinessResult *BusinessResult);

private:
    // The application object exists and is not stand-alone.
    static bool persistsWindows();

    TKDForm *m_form;
    std::unique_ptr<TKDWindowContextObject> m_windowContext;
    TKDManagedWorldConnector *m_connector;
};
