#include "RGDialogInputGuard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

RGDialogInputGuard::RGDialogInputGuard(QWidget *dialog) : m_dialog(dialog)
{
    QCoreApplication::instance()->installEventFilter(this);
}

RGDialogInputGuard::~RGDialogInputGuard()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void RGDialogInputGuard::pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool RGDialogInputGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (!isUserInput(event->type()))
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    if (m_dialog && (widget == m_dialog || m_dialog->isAncestorOf(widget)))
        return false;
    // A window opened above the dialog while it works (the PDF printer's
    // save dialog, its question before replacing a file) takes its input.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_dialog && (widget == modal || modal->isAncestorOf(widget)))
        return false;
    // A pop-up (the file name's completions, a drop-down list) is a window
    // of its own that holds the keyboard and mouse while open: held back,
    // its owner could never be reached again. Only the user's input opens
    // one, and the windows behind the dialog get none.
    QWidget *popup = QApplication::activePopupWidget();
    if (popup && (widget == popup || popup->isAncestorOf(widget)))
        return false;
    return true;
}
