/*
 * Keeps a form out of sight whose activation is passed on to the form m_topForm names at that
 * moment. The queued call has the target as its context, so Qt drops it if that form is destroyed
 * first.
 */
#include "kdGhostForm.h"

#include <QApplication>

TGhostForm::TGhostForm(std::function<TForm *()> topForm)
    : m_topForm(std::move(topForm))
{
    SetBorderless(true);
    setGeometry(-1000, -1000, 0, 0);
}

void TGhostForm::Activate()
{
    TForm::Activate();
    TForm *target = m_topForm ? m_topForm() : nullptr;
    if (!target || target == QApplication::activeWindow())
        return;
    // Posted: the activation being handled finishes first.
    QMetaObject::invokeMethod(
        target, [target] { target->activateWindow(); }, Qt::QueuedConnection);
}
