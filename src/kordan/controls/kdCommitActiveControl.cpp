#include "kdCommitActiveControl.h"

#include "IKDRecordControl.h"
#include "kordan/app/kdHandleException.h"
#include "platform/ui/TForm.h"

#include <QApplication>

bool kdCommitActiveControl()
{
    // The active form's control when it knows one, else the focused widget
    // (a framework edit placed on a plain window).
    auto *form = qobject_cast<TForm *>(QApplication::activeWindow());
    QWidget *active = form && form->ActiveControl() ? form->ActiveControl() : QApplication::focusWidget();
    auto *control = dynamic_cast<IKDRecordControl *>(active);
    if (!control)
        return true;
    try {
        control->UpdateRecord();
        return true;
    } catch (...) {
        kdHandleException(form ? static_cast<QObject *>(form) : active);
        return false;
    }
}
