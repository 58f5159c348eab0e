#pragma once
// The steps of a framework assistant and the wizard that lists them, keeps
// the current step and the history of the steps shown before it. Three
// kinds of step: one bound to an existing tab sheet, one of clickable
// command links, and the progress step the wait service shows.
#include "kordan/controls/KdObject.h"

#include "platform/component/Component.h"

#include <QFlags>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TkdCustomWizardForm;
class TkdCustomWizardStep;
class TkdWizard;
class TkdWizardCommandLinkStep;

enum kdWizardButton { kdbPrevious = 0x01, kdbNext = 0x02, kdbSave = 0x04, kdbCancel = 0x08, kdbTerminate = 0x10 };
Q_DECLARE_FLAGS(kdWizardButtons, kdWizardButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(kdWizardButtons)

enum kdWizardCloseAction { wcaCancel, wcaTerminate };

using TkdWizardCloseQueryEvent = std::function<void(QObject *Sender, kdWizardCloseAction Action, bool &Accept)>;
using TkdWizardBeforePreviousEvent = std::function<void(QObject *Sender, bool &Accept)>;
using TkdWizardBeforeNextEvent = std::function<void(QObject *Sender, bool &Accept)>;
using TkdWizardNextEvent = std::function<void(QObject *Sender, TkdCustomWizardStep *&NextTabSheet)>;
using TkdRefreshButtonsEvent = std::function<void(QObject *Sender, kdWizardButtons &EnabledButtons)>;
using TkdCommandLinkClickEvent = std::function<void(QObject *Sender, TkdCustomWizardStep *&NextTabSheet)>;
using TkdNotifyEvent = std::function<void(QObject *Sender)>;

class TkdCustomWizardStep : public TComponent
{
    DECLARE_CLASS(TkdCustomWizardStep, TComponent)
public:
    explicit TkdCustomWizardStep(TComponent *owner);
    ~TkdCustomWizardStep() override;

    const QString &Title() const { return m_title; }
    virtual void SetTitle(const QString &value) { m_title = value; }
    const QString &Desc() const { return m_desc; }
    void SetDesc(const QString &value) { m_desc = value; }
    kdWizardButtons NavigateButtons;

    TkdNotifyEvent OnTabSheetChanged;
    TkdWizardBeforePreviousEvent OnBeforePrevious;
    TkdWizardBeforeNextEvent OnBeforeNext;
    TkdWizardNextEvent OnNext;
    TkdRefreshButtonsEvent OnRefreshButtons;

    // The page the step shows, nullptr when none.
    QWidget *TabSheet() const { return m_tabSheet.data(); }
    // The manager (or the wizard's owner) the step belongs to.
    TComponent *ParentComponent() const { return m_parent; }
    void SetParentComponent(TComponent *value) { m_parent = value; }
    bool HasParent() const { return m_parent != nullptr; }
    // The wizard whose list holds the step, nullptr when none.
    TkdWizard *Wizard() const { return m_wizard; }

    // Title is stored when it differs from the tab sheet's caption, always
    // without a tab sheet.
    virtual bool IsTitleStored() const;
    // Lays the step's own page out again; nothing in the base.
    virtual void RefreshLayout() {}
    // OnRefreshButtons when assigned.
    void RefreshButtons(kdWizardButtons &Buttons);

protected:
    QPointer<QWidget> m_tabSheet;

private:
    friend class TkdWizard;
    QString m_title;
    QString m_desc;
    TComponent *m_parent = nullptr;
    TkdWizard *m_wizard = nullptr;
};

// A step bound to an existing tab sheet of the application.
class TkdWizardTabSheet : public TkdCustomWizardStep
{
    DECLARE_CLASS(TkdWizardTabSheet, TkdCustomWizardStep)
public:
    explicit TkdWizardTabSheet(TComponent *owner);
    ~TkdWizardTabSheet() override;

    // Not owned. An empty Title takes the sheet's caption; freeing the sheet
    // removes the steps that show it from their wizard.
    void SetTabSheet(QWidget *tabSheet);

private:
    QMetaObject::Connection m_sheetGone;
};

class TkdCommandLink
{
public:
    explicit TkdCommandLink(TkdWizardCommandLinkStep *step);
    ~TkdCommandLink();

    // Two states; "I_WIZARD_CLINK" from the framework's resources.
    TKDGlyphObject *Glyph() const { return m_glyph.get(); }
    const QString &Title() const { return m_title; }
    void SetTitle(const QString &value);
    const QString &Desc() const { return m_desc; }
    void SetDesc(const QString &value);
    TkdCommandLinkClickEvent OnCommandLinkClick;
    TkdWizardCommandLinkStep *Step() const { return m_step; }

    // OnCommandLinkClick; a next step named there, other than the current
    // one, is shown keeping the history.
    void Click();

private:
    TkdWizardCommandLinkStep *m_step;
    std::unique_ptr<TKDGlyphObject> m_glyph;
    QString m_title = QStringLiteral("CommandLink");
    QString m_desc;
};

// A page of command links: each link shows a title and a description, and a
// click may lead to another step.
class TkdWizardCommandLinkStep : public TkdCustomWizardStep
{
    DECLARE_CLASS(TkdWizardCommandLinkStep, TkdCustomWizardStep)
public:
    explicit TkdWizardCommandLinkStep(TComponent *owner);
    ~TkdWizardCommandLinkStep() override;

    bool IsTitleStored() const override { return Title() != QStringLiteral("CommandLinkStep"); }

    // The links, owned, in order.
    TkdCommandLink *AddLink();
    int LinkCount() const { return int(m_links.size()); }
    TkdCommandLink *Link(int index) const { return m_links.at(size_t(index)).get(); }
    void ClearLinks();

    TKDGlyphObject *Glyph() const { return m_glyph.get(); }
    // The step's own image on its page (owned).
    QLabel *Image() const { return m_image.data(); }

    // Asks the wizard's form to lay the page out, when the step is in a wizard.
    void RefreshLayout() override;

private:
    std::vector<std::unique_ptr<TkdCommandLink>> m_links;
    std::unique_ptr<TKDGlyphObject> m_glyph;
    QPointer<QLabel> m_image;
};

// The page the wait service shows: a text, a progress bar and a cancel button.
class TkdWizardProgress : public TkdCustomWizardStep
{
    DECLARE_CLASS(TkdWizardProgress, TkdCustomWizardStep)
public:
    explicit TkdWizardProgress(TComponent *owner);
    ~TkdWizardProgress() override;

    QProgressBar *ProgressBar() const { return m_progressBar.data(); }
    QPushButton *Button() const { return m_button.data(); }
    const QString &Text() const { return m_text; }
    void SetText(const QString &value) { m_text = value; }

private:
    QPointer<QProgressBar> m_progressBar;
    QPointer<QPushButton> m_button;
    QString m_text;
};

class TkdWizard : public TComponent
{
    DECLARE_CLASS(TkdWizard, TComponent)
public:
    explicit TkdWizard(TComponent *owner);
    ~TkdWizard() override;

    TkdCustomWizardStep *CurrentStep() const { return m_current; }
    // Steps shown before the current one, the most recent last.
    const QList<TkdCustomWizardStep *> &History() const { return m_history; }
    const QList<TkdCustomWizardStep *> &Steps() const { return m_steps; }
    TkdCustomWizardForm *Form() const { return m_form; }
    // Every step lays itself out again.
    void SetForm(TkdCustomWizardForm *form);
    // The step-naming counter, from 0.
    int InternalTabSheetCount = 0;

    // The wizard frees the step (unless its owner frees it first). A step
    // without name is named after the manager: "<manager>_TabSheet<n>".
    void AddStep(TkdCustomWizardStep *Step);
    // nullptr for the last step or one not in the list.
    TkdCustomWizardStep *NextStep(const TkdCustomWizardStep *Step) const;
    TkdCustomWizardStep *StepOfTabSheet(const QWidget *TabSheet) const;
    void ShowStep(TkdCustomWizardStep *Step, bool KeepHistory);
    // The current step removed: the next one is shown, or the new last one.
    // The step leaves the history and is freed.
    void RemoveStep(TkdCustomWizardStep *Step);
    // Removes every step, the last first.
    void Clear();

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    void forget(TkdCustomWizardStep *Step);

    TkdCustomWizardStep *m_current = nullptr;
    QList<TkdCustomWizardStep *> m_history;
    QList<TkdCustomWizardStep *> m_steps;
    TkdCustomWizardForm *m_form = nullptr;
};

// Registers the wizard's classes by name, for component streams.
void kdRegisterWizardClasses();
