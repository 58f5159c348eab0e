#pragma once
// Gives the activation back to the window that had it before a modal window
// opened, once that modal window is gone, as the platform does for a
// dialog's owner. Without a window manager nobody else does it: the keys
// typed then still reach the owner, but no window of the program counts as
// active, and what asks for the focus (the list command of an edit, a
// drop-down) finds none.
#include <QPointer>
#include <QWidget>

class ModalOwnerActivation
{
public:
    // Remembers the application's active window (none when no window is
    // active).
    ModalOwnerActivation();
    // Activates it again when it is still shown and no other window took
    // the activation meanwhile (or the one that did is hidden now).
    ~ModalOwnerActivation();
    ModalOwnerActivation(const ModalOwnerActivation &) = delete;
    ModalOwnerActivation &operator=(const ModalOwnerActivation &) = delete;

private:
    QPointer<QWidget> m_owner;
};
