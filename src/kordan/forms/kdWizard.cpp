#include "kdWizard.h"

#include "kdCustomWizardForm.h"

#include "platform/component/ClassRegistry.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The caption of a page: its tab's text in the page control holding it,
// else its window title.
QString sheetCaption(const QWidget *sheet)
{
    for (QWidget *p = sheet->parentWidget(); p; p = p->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
            const int index = tabs->indexOf(const_cast<QWidget *>(sheet));
            if (index >= 0)
                return tabs->tabText(index);
        }
    return sheet->windowTitle();
}

} // namespace

// TkdCustomWizardStep

TkdCustomWizardStep::TkdCustomWizardStep(TComponent *owner) : TComponent(owner) {}

TkdCustomWizardStep::~TkdCustomWizardStep() = default;

bool TkdCustomWizardStep::IsTitleStored() const
{
    return !m_tabSheet || m_title != sheetCaption(m_tabSheet);
}

void TkdCustomWizardStep::RefreshButtons(kdWizardButtons &Buttons)
{
    if (OnRefreshButtons)
        OnRefreshButtons(nullptr, Buttons);
}

// TkdWizardTabSheet

TkdWizardTabSheet::TkdWizardTabSheet(TComponent *owner) : TkdCustomWizardStep(owner) {}

TkdWizardTabSheet::~TkdWizardTabSheet()
{
    QObject::disconnect(m_sheetGone);
}

void TkdWizardTabSheet::SetTabSheet(QWidget *tabSheet)
{
    QObject::disconnect(m_sheetGone);
    m_tabSheet = tabSheet;
    if (!tabSheet)
        return;
    if (Title().isEmpty())
        SetTitle(sheetCaption(tabSheet));
    m_sheetGone = QObject::connect(tabSheet, &QObject::destroyed, [this] {
        if (TkdWizard *wizard = Wizard())
            wizard->RemoveStep(this);
    });
}

// TkdCommandLink

TkdCommandLink::TkdCommandLink(TkdWizardCommandLinkStep *step)
    : m_step(step), m_glyph(std::make_unique<TKDGlyphObject>(nullptr))
{
    m_glyph->SetNumGlyphs(2);
    m_glyph->SetDll(kdrKordan);
    m_glyph->SetBitmapName(QStringLiteral("I_WIZARD_CLINK"));
}

TkdCommandLink::~TkdCommandLink() = default;

void TkdCommandLink::SetTitle(const QString &value)
{
    m_title = value;
    m_step->RefreshLayout();
}

void TkdCommandLink::SetDesc(const QString &value)
{
    m_desc = value;
    m_step->RefreshLayout();
}

void TkdCommandLink::Click()
{
    TkdCustomWizardStep *next = nullptr;
    if (OnCommandLinkClick)
        OnCommandLinkClick(nullptr, next);
    TkdWizard *wizard = m_step->Wizard();
    if (next && wizard && next != wizard->CurrentStep())
        wizard->ShowStep(next, true);
}

// TkdWizardCommandLinkStep

TkdWizardCommandLinkStep::TkdWizardCommandLinkStep(TComponent *owner)
    : TkdCustomWizardStep(owner), m_glyph(std::make_unique<TKDGlyphObject>(nullptr))
{
    m_tabSheet = new QWidget();
    m_image = new QLabel(m_tabSheet);
    m_image->setObjectName(QStringLiteral("imgStep"));
    m_image->setGeometry(326, 0, 200, 240);
    m_image->setAlignment(Qt::AlignCenter);
    SetTitle(QStringLiteral("CommandLinkStep"));
    NavigateButtons = kdbPrevious | kdbCancel;
}

TkdWizardCommandLinkStep::~TkdWizardCommandLinkStep()
{
    delete m_tabSheet.data();
}

TkdCommandLink *TkdWizardCommandLinkStep::AddLink()
{
    m_links.push_back(std::make_unique<TkdCommandLink>(this));
    RefreshLayout();
    return m_links.back().get();
}

void TkdWizardCommandLinkStep::ClearLinks()
{
    m_links.clear();
    RefreshLayout();
}

void TkdWizardCommandLinkStep::RefreshLayout()
{
    if (Wizard() && Wizard()->Form())
        Wizard()->Form()->LayoutCommandLinkStep(this);
}

// TkdWizardProgress

TkdWizardProgress::TkdWizardProgress(TComponent *owner) : TkdCustomWizardStep(owner)
{
    m_tabSheet = new QWidget();
    m_progressBar = new QProgressBar(m_tabSheet);
    m_progressBar->setObjectName(QStringLiteral("pbProgress"));
    m_button = new QPushButton(m_tabSheet);
    m_button->setObjectName(QStringLiteral("bCancelWait"));
}

TkdWizardProgress::~TkdWizardProgress()
{
    delete m_tabSheet.data();
}

// TkdWizard

TkdWizard::TkdWizard(TComponent *owner) : TComponent(owner) {}

TkdWizard::~TkdWizard()
{
    m_form = nullptr;
    Clear();
}

void TkdWizard::SetForm(TkdCustomWizardForm *form)
{
    m_form = form;
    for (TkdCustomWizardStep *step : std::as_const(m_steps))
        step->RefreshLayout();
}

void TkdWizard::AddStep(TkdCustomWizardStep *Step)
{
    if (!Step || m_steps.contains(Step))
        return;
    TComponent *manager = Owner();
    Step->SetParentComponent(manager);
    if (Step->Name().isEmpty() && manager) {
        Step->SetName(manager->Name() + QStringLiteral("_TabSheet") + QString::number(InternalTabSheetCount));
        ++InternalTabSheetCount;
    }
    Step->m_wizard = this;
    m_steps.append(Step);
    FreeNotification(Step);
    Step->RefreshLayout();
}

TkdCustomWizardStep *TkdWizard::NextStep(const TkdCustomWizardStep *Step) const
{
    const int index = m_steps.indexOf(const_cast<TkdCustomWizardStep *>(Step));
    return index >= 0 && index + 1 < m_steps.size() ? m_steps[index + 1] : nullptr;
}

TkdCustomWizardStep *TkdWizard::StepOfTabSheet(const QWidget *TabSheet) const
{
    for (TkdCustomWizardStep *step : m_steps)
        if (step->TabSheet() == TabSheet)
            return step;
    return nullptr;
}

void TkdWizard::ShowStep(TkdCustomWizardStep *Step, bool KeepHistory)
{
    if (KeepHistory && m_current)
        m_history.append(m_current);
    m_current = Step;
    if (m_form)
        m_form->ShowStep(Step);
}

void TkdWizard::forget(TkdCustomWizardStep *Step)
{
    m_steps.removeAll(Step);
    m_history.removeAll(Step);
    if (m_current == Step)
        m_current = nullptr;
    Step->m_wizard = nullptr;
}

void TkdWizard::RemoveStep(TkdCustomWizardStep *Step)
{
    if (!m_steps.contains(Step))
        return;
    const bool designing = ComponentState().testFlag(csDesigning);
    const bool wasCurrent = Step == m_current;
    bool shownNext = false;
    if (!designing && wasCurrent) {
        if (TkdCustomWizardStep *next = NextStep(Step)) {
            ShowStep(next, false);
            shownNext = true;
        }
    }
    m_steps.removeAll(Step);
    // Removing a step that is not shown leaves the current step alone.
    if (!designing && wasCurrent && !shownNext) {
        if (!m_steps.isEmpty()) {
            ShowStep(m_steps.last(), false);
        } else {
            m_current = nullptr;
            if (m_form)
                m_form->ShowStep(nullptr);
        }
    }
    forget(Step);
    RemoveFreeNotification(Step);
    delete Step;
}

void TkdWizard::Clear()
{
    while (!m_steps.isEmpty())
        RemoveStep(m_steps.last());
}

void TkdWizard::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    for (TkdCustomWizardStep *step : std::as_const(m_steps))
        if (step == component) {
            forget(step);
            break;
        }
}

void kdRegisterWizardClasses()
{
    RegisterClasses({TkdWizard::StaticClass(), TkdCustomWizardStep::StaticClass(),
                     TkdWizardTabSheet::StaticClass(), TkdWizardCommandLinkStep::StaticClass()});
}
