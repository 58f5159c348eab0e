/*
 * Asks the active window's TForm for its focused control and, when that is a record control, has
 * it write its value; an exception goes to kdHandleException and the answer is false.
 */
#include "kdCommitActiveControl.h"

#include "IKDRecordControl.h"
#include "kdHandleException.h"
#include "platform/ui/TForm.h"

#include <QApplication>

bool kdCommitActiveControl()
{
    auto *form = qobject_cast<TForm *>(QApplication::activeWindow());
    if (!form)
        return true;
    auto *control = dynamic_cast<IKDRecordControl *>(form->ActiveControl());
    if (!control)
        return true;
    try {
        control->UpdateRecord();
        return true;
    } catch (...) {
        kdHandleException(form);
        return false;
    }
}
