#pragma once
// Dialogs run their own modal loop (QDialog::exec, the message boxes): this
// application-wide filter counts each dialog shown modally as a modal loop
// of the application, from its showing until it is hidden or freed, so that
// the modal-begin and modal-end notices cover them as they cover the forms'.
#include "platform/ui/TApplication.h"

#include <QObject>

#include <memory>
#include <vector>

class ModalDialogLoops : public QObject
{
public:
    // Once per application; nothing without one.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ModalDialogLoops(QObject *parent);
    void end(QObject *dialog);

    struct Entry
    {
        QObject *dialog;
        QMetaObject::Connection destroyed;
        std::unique_ptr<TApplication::ModalLoopScope> loop;
    };
    std::vector<Entry> m_dialogs;
};
