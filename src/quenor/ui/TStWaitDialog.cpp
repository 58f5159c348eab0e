/*
 * Keeps the wait window's settings and forwards them to the window while there is one. Setters
 * store the value first, then pass it to m_form if it exists, so the same calls work before Show
 * and during it. Show builds the form from the stored values, and Close destroys it but keeps them
 * for the next Show. The gauge position is the exception: while the form exists, the form holds
 * the current one.
 */
#include "TStWaitDialog.h"

#include "platform/rtl/Exception.h"

#include "kordan/controls/kdButton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>

TStWaitDialog::TStWaitDialog() = default;

TStWaitDialog::~TStWaitDialog() = default;

void TStWaitDialog::Show()
{
    if (!m_form) {
        m_form = std::make_unique<TStWaitDialogForm>();
        m_form->kdbAnnuler->show();
        m_form->kdbAnnuler->hide();
        m_form->SetTitle(m_title);
        m_form->SetMode(m_mode);
        m_form->SetGauge(m_min, m_pas, m_max, m_pos);
        m_form->lGauche->setText(m_text);
        m_form->mCentre->setPlainText(m_text);
        m_form->SetButtonCaption(m_captionButton);
        // Laid out after the caption is set, because the button's width is measured from it.
        m_form->Disposer();
    }
    // Must precede show(), since the form's showEvent reads this flag to decide whether to disable
    // the other windows.
    m_form->SetDisableOtherWindows(m_disableOthers);
    m_form->SetCancelShown(m_allowCancel);
    if (m_form->parentWidget() == nullptr) {
        // Centred on the screen, as the window's stream asks.
        if (const QScreen *screen = m_form->screen())
            m_form->move(screen->availableGeometry().center() - m_form->rect().center());
    }
    m_form->show();
    m_form->raise();
    if (m_mode == mcbAnimateAuto)
        m_form->Animate->Play();
    // Sent once the window is visible, because the form does not repaint while hidden. It also
    // gives the form its own copy of the text, from which the label is filled at each layout.
    m_form->SetText(m_text);
}

void TStWaitDialog::Close()
{
    if (!m_form)
        return;
    if (m_mode == mcbAnimateAuto)
        m_form->Animate->Stop();
    // Read before the form goes, so that ProgressPos still answers and the next Show resumes
    // there.
    m_pos = m_form->GaugePosition();
    m_form->hide();
    m_form.reset();
}

void TStWaitDialog::StepBy(int N)
{
    if (m_form)
        m_form->StepBy(N);
}

void TStWaitDialog::StepIt()
{
    if (m_form)
        m_form->StepIt();
}

void TStWaitDialog::StepItWithText(const QString &value)
{
    m_text = value;
    if (m_form)
        m_form->StepItWithText(value);
}

void TStWaitDialog::SetMode(TStWaitDialogMode value)
{
    m_mode = value;
    if (m_form)
        m_form->SetMode(value);
}

void TStWaitDialog::SetAllowCancel(bool value)
{
    m_allowCancel = value;
    if (m_form)
        m_form->SetCancelShown(value);
}

void TStWaitDialog::SetProgressText(const QString &value)
{
    m_text = value;
    if (m_form)
        m_form->SetText(value);
}

void TStWaitDialog::SetProgressTitle(const QString &value)
{
    m_title = value;
    if (m_form)
        m_form->SetTitle(value);
}

void TStWaitDialog::passerJauge()
{
    // The form takes the four values together, so changing one sends them all.
    if (m_form)
        m_form->SetGauge(m_min, m_pas, m_max, m_pos);
}

void TStWaitDialog::SetProgressMin(int value)
{
    m_min = value;
    passerJauge();
}

void TStWaitDialog::SetProgressMax(int value)
{
    m_max = value;
    passerJauge();
}

void TStWaitDialog::SetProgressPas(int value)
{
    m_pas = value;
    passerJauge();
}

int TStWaitDialog::ProgressPos() const
{
    return m_form ? m_form->GaugePosition() : m_pos;
}

void TStWaitDialog::SetProgressPos(int value)
{
    m_pos = value;
    passerJauge();
}

void TStWaitDialog::SetProgressProporMax(int value)
{
    // Zero is accepted. The throw comes before the assignment, so a refused value leaves the old
    // one in place.
    if (value < 0)
        throw Exception(QStringLiteral("TStWaitDialog.SetProporMax Error"));
    m_proporMax = value;
}

void TStWaitDialog::SetCaptionButton(const QString &value)
{
    m_captionButton = value;
    if (m_form)
        m_form->SetButtonCaption(value);
}
