#pragma once
// While a progress dialog works, it pumps the event queue so that its own
// window stays responsive. This filter, installed on the application for
// that time, holds back the user's input meant for any other window, so
// that the preview is not re-entered by a click or a key.
//
// Other windows may still repaint meanwhile: only input is held back, not
// paint or timer events.
#include <QObject>
#include <QPointer>
#include <QWidget>

class RGDialogInputGuard : public QObject
{
public:
    // Installs itself on the application; dialog's own input passes.
    explicit RGDialogInputGuard(QWidget *dialog);
    ~RGDialogInputGuard() override;
    RGDialogInputGuard(const RGDialogInputGuard &) = delete;
    RGDialogInputGuard &operator=(const RGDialogInputGuard &) = delete;

    // Processes the events waiting, input for other windows dropped.
    void pump();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_dialog;
};
