#include "TAssistantAppliUi.h"

#include "kordan/forms/kdErrorForm.h"
#include "platform/ui/MessageDialog.h"

#include <QApplication>

namespace {
QWidget *fenetreActive()
{
    QWidget *w = QApplication::activeModalWidget();
    return w ? w : QApplication::activeWindow();
}
} // namespace

TModalResult TAssistantAppliUi::ExecuteMessageDialog(TMessageForm &dialog)
{
    // Over the wizard's window, so that the window manager keeps it in front.
    if (QWidget *owner = fenetreActive(); owner && owner != &dialog)
        dialog.setParent(owner, dialog.windowFlags() | Qt::Dialog);
    return dialog.ShowModal();
}

void TAssistantAppliUi::ShowErrorForm(const TKDErrorFormData &form)
{
    TKDErrorForm::Execute(form);
}

void TAssistantAppliUi::QuitApplication()
{
    QCoreApplication::quit();
}
