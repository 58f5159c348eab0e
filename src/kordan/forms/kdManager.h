#pragma once
// The manager every framework form owns (kdm). Stand-alone, the window
// position is never persisted and no host sends commands: what is left is
// the event fired when the form's parameters change.
#include <QString>

#include <functional>

class TKDForm;

class TKDManager
{
public:
    explicit TKDManager(TKDForm *form) : m_form(form) {}
    TKDManager(const TKDManager &) = delete;
    TKDManager &operator=(const TKDManager &) = delete;

    TKDForm *Form() const { return m_form; }
    // Fires OnWindowParmChange (Sender = this manager) when assigned.
    void DoWindowParmChange()
    {
        if (OnWindowParmChange)
            OnWindowParmChange(this);
    }

    std::function<void(TKDManager *Sender)> OnWindowParmChange;

private:
    TKDForm *m_form;
};
