#pragma once
// The component an application puts on a form or data module to get a
// step-by-step assistant: it owns the assistant form, the wizard that lists
// the steps, and the wait service.
#include "kdWizard.h"

#include <QPointer>
#include <QTabWidget>

#include <memory>

class TkdCustomWizardForm;
class TkdWizardWait;

class TkdWizardManager : public TComponent
{
    DECLARE_CLASS(TkdWizardManager, TComponent)
public:
    // Makes the modern form, the wizard (named "kdWizard") and the wait.
    explicit TkdWizardManager(TComponent *owner);
    ~TkdWizardManager() override;

    // Replaces the form by a modern (TkdWizardForm) or a plain one; the
    // steps lay themselves out again on it.
    void CreateForm(bool Modern);
    TkdCustomWizardForm *Form() const { return m_form.get(); }
    bool isModern() const { return m_modern; }
    TkdWizard *Wizard() const { return m_wizard; }
    TkdWizardWait *Wait() const { return m_wait; }
    TkdCustomWizardStep *CurrentStep() const { return m_wizard ? m_wizard->CurrentStep() : nullptr; }
    // The steps, in order.
    const QList<TkdCustomWizardStep *> &WizardTabSheet() const { return m_wizard->Steps(); }

    // The form's caption, size in pixels, and step count (-1: not shown).
    QString Caption() const;
    void SetCaption(const QString &value);
    int WizardWidth() const;
    void SetWizardWidth(int value);
    int WizardHeight() const;
    // Also recomputes how many command links fit.
    void SetWizardHeight(int value);
    int TotalStepCount() const;
    void SetTotalStepCount(int value);

    // Changing it removes every step of the former one. Not owned.
    QTabWidget *AssociatePageControl() const { return m_associatePageControl.data(); }
    void SetAssociatePageControl(QTabWidget *value);

    TkdWizardCloseQueryEvent OnCloseQuery;

private:
    std::unique_ptr<TkdCustomWizardForm> m_form;
    TkdWizard *m_wizard = nullptr;
    TkdWizardWait *m_wait = nullptr;
    QPointer<QTabWidget> m_associatePageControl;
    bool m_modern = true;
};
