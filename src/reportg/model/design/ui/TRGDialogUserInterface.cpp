#include "TRGDialogUserInterface.h"

#include "TRGFormSelectFieldKind.h"
#include "platform/ui/MessageDialog.h"
#include "reportg/model/fields/TRGRefCustomFields.h"

void TRGDialogUserInterface::ShowMessage(const QString &text, const QString &caption, TRGMessageKind kind)
{
    const TMsgDlgType type = kind == TRGMessageKind::Error     ? mtError
                             : kind == TRGMessageKind::Warning ? mtWarning
                                                               : mtInformation;
    std::unique_ptr<TMessageForm> dialog = CreateMessageDialog(text, type, {mbOK});
    if (!caption.isEmpty())
        dialog->setWindowTitle(caption);
    dialog->ShowModal();
}

bool TRGDialogUserInterface::ConfirmWarning(const QString &text, const QString &caption)
{
    std::unique_ptr<TMessageForm> dialog = CreateMessageDialog(text, mtWarning, {mbOK, mbCancel});
    if (!caption.isEmpty())
        dialog->setWindowTitle(caption);
    return dialog->ShowModal() == mrOk;
}

bool TRGDialogUserInterface::SelectFieldKind(const QList<TRGCustomField *> &Candidates, int &Chosen)
{
    TRGRefCustomFields fields(false);
    for (TRGCustomField *field : Candidates)
        fields.Add(field);
    TRGFormSelectFieldKind dialog(&fields);
    if (dialog.ShowModal() != mrOk)
        return false;
    Chosen = int(Candidates.indexOf(dialog.SelectedField()));
    return Chosen >= 0;
}
