#pragma once
// Where a form's window was: its bounds and state, kept in the user INI
// (section "TKDManager", key WindowID) as "top|left|height|width|state"
// (state 1 normal, 2 maximised). Inactive unless set Active; a stand-alone
// application neither restores nor saves it (see TKDManager).
#include "platform/component/Persistent.h"
#include "platform/component/PropertyPublisher.h"

#include <QString>

class TKDForm;
class TKDManager;
class TMemIniFile;

class TKDWindowContextObject : public TPersistent
{
    DECLARE_CLASS(TKDWindowContextObject, TPersistent)
public:
    static void PublishProperties(TPropertyPublisher<TKDWindowContextObject> &p);

    explicit TKDWindowContextObject(TKDManager *manager) : m_manager(manager) {}

    TKDManager *Manager() const { return m_manager; }
    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    const QString &WindowID() const { return m_windowID; }
    void SetWindowID(const QString &id) { m_windowID = id; }
    // The form placed; not owned.
    TKDForm *Form() const { return m_form; }
    void SetForm(TKDForm *form) { m_form = form; }
    // A stored entry was found by Restore.
    bool Restored() const { return m_restored; }

    // Places the form as its entry says; no entry (or an empty one) leaves
    // it where it is. A field that is not a number counts 0; an entry of
    // fewer than five fields repeats its last one.
    void Restore();
    // Writes the entry and the file: a normal window its bounds and 1; a
    // maximised one its stored entry ("0|0|0|0|2" when none or empty) with
    // the last character made "2", so its normal bounds survive; a minimised
    // one nothing. Raises EFCreateError when the file cannot be written.
    void Save();

    // Active and WindowID.
    void Assign(const TPersistent *source) override;

private:
    // The settings file, when there is one and a form to place.
    TMemIniFile *settings() const;

    TKDManager *m_manager;
    TKDForm *m_form = nullptr;
    QString m_windowID;
    bool m_active = false;
    bool m_restored = false;
};
