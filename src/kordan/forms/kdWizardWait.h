#pragma once
// The wait service of the assistant form: while a long task runs, the form
// shows a progress step (a text, a progress bar and an "Annuler" button)
// instead of the current step. The task reports its position; each position
// change looks at the form's pending input, and a cancel (the button, Enter
// or Escape) ends the task with EKDAbortProcess unless OnCancel keeps it going.
#include "kdWait.h"

#include <QObject>

#include <functional>
#include <memory>

class TkdWizardManager;
class TkdWizardProgress;

class TkdWizardWait : public TkdWait
{
    DECLARE_CLASS(TkdWizardWait, TkdWait)
public:
    // Abort starts True; False lets the task go on.
    using TCancelEvent = std::function<void(QObject *Sender, bool &Abort)>;

    explicit TkdWizardWait(TComponent *owner);
    ~TkdWizardWait() override;

    // The manager whose form shows the progress; not owned.
    TkdWizardManager *Manager = nullptr;
    TCancelEvent OnCancel;

    int GetMaximum() const override { return m_maximum; }
    int GetPosition() const override { return m_position; }
    int GetStep() const override { return m_step; }
    QString GetMessage() const override { return m_message; }
    void SetMaximum(int value) override;
    // Then CheckCancel.
    void SetPosition(int value) override;
    void SetStep(int value) override;
    // A new text lays the progress page out again.
    void SetMessage(const QString &value) override;
    // Position 0, no cancel pending; the form shows the progress step.
    void Start() override;
    // The form shows the wizard's current step again.
    void Stop() override;
    // The position advances by count x step.
    void StepBy(int count) override;
    void StepIt() override { StepBy(1); }
    // Runs the form's pending events; a cancel asked meanwhile raises
    // EKDAbortProcess unless OnCancel sets Abort to False.
    void CheckCancel() override;

    bool isCancelRequested() const { return m_cancelRequested; }
    // The step the form shows while waiting, made on first use (owned).
    TkdWizardProgress *Progress();

private:
    class KeyFilter;
    QString m_message;
    int m_maximum = 100;
    int m_step = 1;
    int m_position = 0;
    bool m_cancelRequested = false;
    TkdWizardProgress *m_progress = nullptr;
};
