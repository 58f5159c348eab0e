#include "kdWizardWait.h"

#include "kordan/app/EKDAppli.h"
#include "kdCustomWizardForm.h"
#include "kdWizardManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

// While pending events run, Enter and Escape typed in the form ask to cancel.
class TkdWizardWait::KeyFilter : public QObject
{
public:
    KeyFilter(QWidget *form, bool &cancel) : m_form(form), m_cancel(cancel) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != m_form)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_cancel = true;
        return true;
    }

private:
    QWidget *m_form;
    bool &m_cancel;
};

TkdWizardWait::TkdWizardWait(TComponent *owner) : TkdWait(owner) {}

TkdWizardWait::~TkdWizardWait()
{
    delete m_progress;
}

TkdWizardProgress *TkdWizardWait::Progress()
{
    if (!m_progress) {
        m_progress = new TkdWizardProgress(nullptr);
        m_progress->ProgressBar()->setRange(0, m_maximum);
        QObject::connect(m_progress->Button(), &QPushButton::clicked, [this] { m_cancelRequested = true; });
    }
    return m_progress;
}

void TkdWizardWait::SetMaximum(int value)
{
    m_maximum = value;
    Progress()->ProgressBar()->setMaximum(value);
}

void TkdWizardWait::SetPosition(int value)
{
    m_position = value;
    Progress()->ProgressBar()->setValue(qBound(0, value, m_maximum));
    CheckCancel();
}

void TkdWizardWait::SetStep(int value)
{
    m_step = value;
}

void TkdWizardWait::SetMessage(const QString &value)
{
    m_message = value;
    TkdWizardProgress *progress = Progress();
    if (progress->Text() == value)
        return;
    progress->SetText(value);
    if (Manager && Manager->Form())
        Manager->Form()->LayoutProgressStep(progress);
}

void TkdWizardWait::Start()
{
    m_position = 0;
    Progress()->ProgressBar()->setValue(0);
    m_cancelRequested = false;
    if (Manager && Manager->Form()) {
        Manager->Form()->ShowStep(Progress());
        Manager->Form()->repaint();
    }
}

void TkdWizardWait::Stop()
{
    if (Manager && Manager->Form()) {
        Manager->Form()->ShowStep(Manager->CurrentStep());
        Manager->Form()->repaint();
    }
    m_cancelRequested = false;
}

void TkdWizardWait::StepBy(int count)
{
    SetPosition(m_position + count * m_step);
}

void TkdWizardWait::CheckCancel()
{
    if (Manager && Manager->Form()) {
        KeyFilter filter(Manager->Form(), m_cancelRequested);
        qApp->installEventFilter(&filter);
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&filter);
    }
    if (!m_cancelRequested)
        return;
    bool abort = true;
    if (OnCancel)
        OnCancel(nullptr, abort);
    if (abort)
        throw EKDAbortProcess::Create();
    m_cancelRequested = false;
}
