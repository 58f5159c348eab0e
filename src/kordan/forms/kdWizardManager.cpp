#include "kdWizardManager.h"

#include "kdWizardForm.h"
#include "kdWizardWait.h"

TkdWizardManager::TkdWizardManager(TComponent *owner) : TComponent(owner)
{
    m_wizard = new TkdWizard(this);
    m_wizard->SetName(QStringLiteral("kdWizard"));
    CreateForm(true);
    m_wait = new TkdWizardWait(this);
    m_wait->Manager = this;
}

TkdWizardManager::~TkdWizardManager()
{
    m_wizard->SetForm(nullptr);
    m_form.reset();
    delete m_wizard;
    delete m_wait;
}

void TkdWizardManager::CreateForm(bool Modern)
{
    m_modern = Modern;
    if (m_wizard)
        m_wizard->SetForm(nullptr);
    m_form.reset();
    m_form.reset(Modern ? new TkdWizardForm() : new TkdCustomWizardForm());
    m_form->Manager = this;
    if (m_wizard)
        m_wizard->SetForm(m_form.get());
}

QString TkdWizardManager::Caption() const
{
    return m_form ? m_form->windowTitle() : QString();
}

void TkdWizardManager::SetCaption(const QString &value)
{
    if (m_form)
        m_form->setWindowTitle(value);
}

int TkdWizardManager::WizardWidth() const
{
    return m_form ? m_form->width() : 0;
}

void TkdWizardManager::SetWizardWidth(int value)
{
    if (m_form)
        m_form->resize(value, m_form->height());
}

int TkdWizardManager::WizardHeight() const
{
    return m_form ? m_form->height() : 0;
}

void TkdWizardManager::SetWizardHeight(int value)
{
    if (!m_form)
        return;
    m_form->resize(m_form->width(), value);
    m_form->ComputeLinkCapacity();
}

int TkdWizardManager::TotalStepCount() const
{
    return m_form ? m_form->TotalStepCount : -1;
}

void TkdWizardManager::SetTotalStepCount(int value)
{
    if (m_form)
        m_form->TotalStepCount = value;
}

void TkdWizardManager::SetAssociatePageControl(QTabWidget *value)
{
    if (m_wizard && m_associatePageControl && m_associatePageControl != value)
        m_wizard->Clear();
    m_associatePageControl = value;
}
