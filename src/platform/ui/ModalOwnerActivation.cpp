#include "platform/ui/ModalOwnerActivation.h"

#include <QApplication>

ModalOwnerActivation::ModalOwnerActivation() : m_owner(QApplication::activeWindow())
{
}

ModalOwnerActivation::~ModalOwnerActivation()
{
    if (!m_owner || !m_owner->isVisible() || m_owner->isActiveWindow())
        return;
    const QWidget *active = QApplication::activeWindow();
    if (active && active->isVisible())
        return;
    // A modal window still open above the owner keeps the activation.
    if (const QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_owner && modal->isVisible())
        return;
    m_owner->activateWindow();
}
