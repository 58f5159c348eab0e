#include "platform/ui/ModalDialogLoops.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>

#include <algorithm>

ModalDialogLoops::ModalDialogLoops(QObject *parent)
    : QObject(parent)
{
}

void ModalDialogLoops::install()
{
    // A plain pointer: the modal handlers are also set while the process
    // ends, after a static guard would be gone.
    static ModalDialogLoops *installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new ModalDialogLoops(qApp);
    connect(installed, &QObject::destroyed, [] { installed = nullptr; });
    qApp->installEventFilter(installed);
}

bool ModalDialogLoops::eventFilter(QObject *watched, QEvent *event)
{
    // The window system hides and shows a minimised window again: no loop
    // ends or starts then.
    if (event->spontaneous() || (event->type() != QEvent::Show && event->type() != QEvent::Hide))
        return false;
    if (event->type() == QEvent::Hide) {
        end(watched);
        return false;
    }
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow() || !dialog->isModal())
        return false;
    if (std::any_of(m_dialogs.begin(), m_dialogs.end(), [dialog](const Entry &e) { return e.dialog == dialog; }))
        return false;
    Entry entry{dialog, {}, nullptr};
    entry.destroyed = connect(dialog, &QObject::destroyed, this, [this](QObject *gone) { end(gone); });
    entry.loop = std::make_unique<TApplication::ModalLoopScope>();
    m_dialogs.push_back(std::move(entry));
    return false;
}

void ModalDialogLoops::end(QObject *dialog)
{
    const auto it = std::find_if(m_dialogs.begin(), m_dialogs.end(), [dialog](const Entry &e) { return e.dialog == dialog; });
    if (it == m_dialogs.end())
        return;
    disconnect(it->destroyed);
    // Taken out first: the modal-end handler may show another dialog.
    std::unique_ptr<TApplication::ModalLoopScope> loop = std::move(it->loop);
    m_dialogs.erase(it);
}
