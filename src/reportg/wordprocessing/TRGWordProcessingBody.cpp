/*
 * Keeps the control pointer in step with the control's lifetime through free notifications: an
 * assignment moves the registration from the old control to the new, and a removal notice sets the
 * pointer to null.
 */
#include "TRGWordProcessingBody.h"

#include "TRGWordProcessingControl.h"

void TRGWordProcessingBody::PublishProperties(TPropertyPublisher<TRGWordProcessingBody> &p)
{
    p.object("RGWPControl", &TRGWordProcessingBody::RGWPControl, &TRGWordProcessingBody::SetRGWPControl);
}

TRGWordProcessingBody::~TRGWordProcessingBody()
{
    TRGWordProcessingControl *control = m_control;
    // Cleared first, so a removal notice sent during the delete finds no match.
    m_control = nullptr;
    delete control;
}

void TRGWordProcessingBody::SetRGWPControl(TRGWordProcessingControl *control)
{
    if (control == m_control)
        return;
    if (m_control)
        m_control->RemoveFreeNotification(this);
    m_control = control;
    if (m_control)
        m_control->FreeNotification(this);
}

void TRGWordProcessingBody::Notification(TComponent *component, TOperation operation)
{
    TRGStructure::Notification(component, operation);
    if (operation == opRemove && component == m_control)
        m_control = nullptr;
}
