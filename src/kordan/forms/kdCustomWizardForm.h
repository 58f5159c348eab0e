#pragma once
// The ready-made assistant form of the wizard component set: a caption and
// a subtitle above a page control, and the navigation buttons "Précédent",
// "Suivant", "Annuler", "Terminer", which only notify their handlers. It
// shows the steps of its wizard and lays out command-link and progress steps.
#include "kdForm.h"

#include "platform/rtl/Color.h"

#include <QFrame>
#include <QPointer>

#include <functional>

class QLabel;
class QTabWidget;
class TComponent;
class TButton;
class TkdCommandLink;
class TkdCustomWizardStep;
class TkdWizardCommandLinkStep;
class TkdWizardProgress;

// The frame of one command link: raised while the mouse is over it.
class TkdCommandLinkPanel : public QFrame
{
    Q_OBJECT

public:
    TkdCommandLinkPanel(QWidget *parent, TkdCommandLink *link);

    TkdCommandLink *Link() const { return m_link; }
    bool isRaised() const { return frameShape() != QFrame::NoFrame; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TkdCommandLink *m_link;
};

class TkdCustomWizardForm : public TKDForm
{
    Q_OBJECT

public:
    // In pixels.
    static constexpr int LinkPitch = 70;

    explicit TkdCustomWizardForm(QWidget *parent = nullptr);
    ~TkdCustomWizardForm() override;

    // The fonts and colours of the look.
    virtual void SetLookDefaults();
    virtual void ShowStep(TkdCustomWizardStep *Step);
    virtual void ApplyLook();

    // The manager's name.
    void GetHelpKeyword(QString &s) const override;
    // The manager that owns the form; not owned.
    TComponent *Manager = nullptr;

    // -1: the step number is not shown.
    int TotalStepCount = -1;
    int CurrentStepNumber = 1;
    // How many command links fit on a page; 3 until first computed.
    int LinkCapacity() const { return m_linkCapacity; }
    void ComputeLinkCapacity();

    void LayoutCommandLinkStep(TkdWizardCommandLinkStep *Step);
    void LayoutProgressStep(TkdWizardProgress *Step);

    std::function<void(QObject *Sender)> OnCancelClick;
    std::function<void(QObject *Sender, bool &Handled)> OnNextClick;
    std::function<void(QObject *Sender, bool &Handled)> OnPreviousClick;
    std::function<void(QObject *Sender)> OnTerminateClick;

    // The look: the first font is that of command links in the modern look,
    // the second that of the form.
    QString FirstFontName;
    QString SecondFontName;
    TColor TitleColor = clWindowText;
    TColor BackgroundColor = clBtnFace;
    TColor NavigationColor = clBtnFace;
    TColor SubTitleColor = clWindowText;
    TColor LinkTitleColor = clWindowText;

    QFrame *pNavigation = nullptr;
    TButton *bTerminate = nullptr;
    TButton *bCancel = nullptr;
    TButton *bNext = nullptr;
    TButton *bPrevious = nullptr;
    QFrame *pLeftBorder = nullptr;
    QFrame *pRightBorder = nullptr;
    QFrame *pContainer = nullptr;
    // The step's description.
    QLabel *lSousTitre = nullptr;
    QFrame *pSubTitle = nullptr;
    // The step's title.
    QLabel *lActiveTabSheetCaption = nullptr;
    QTabWidget *PageControl = nullptr;
    QFrame *pBottomBorder = nullptr;

protected:
    void DoCreate() override;
    void DoClose(TCloseAction &Action) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPanels();
    // Puts an own page of a step in the page control, its tab hidden.
    void adoptPage(QWidget *page);

    int m_linkCapacity = 3;
    // Pages of steps shown here; they stay their steps' when the form goes.
    QList<QPointer<QWidget>> m_adoptedPages;
};
