#include "kdCommitActiveControl.h"

#include "kdAppli.h"
#include "kdEdit.h"

#include <QApplication>

bool kdCommitActiveControl()
{
    auto *edit = dynamic_cast<TKDCustomEdit *>(QApplication::focusWidget());
    if (!edit)
        return true;
    try {
        edit->UpdateRecord();
        return true;
    } catch (const std::exception &e) {
        if (g_Appli)
            g_Appli->HandleException(e);
        return false;
    }
}
