/*
 * Builds a modal form on the stack, runs it, and copies the edit's text back when the form closed
 * with mrOk. The labels, edit and buttons are children of the form and are destroyed with it on
 * return.
 */
#include "InputQuery.h"

#include "platform/ui/TButton.h"
#include "platform/ui/TForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

bool InputQuery(const QString &ACaption, const QString &APrompt, QString &Value)
{
    TForm form;
    form.setObjectName(QStringLiteral("InputQueryForm"));
    form.setWindowTitle(ACaption);
    auto *layout = new QVBoxLayout(&form);
    auto *prompt = new QLabel(APrompt, &form);
    layout->addWidget(prompt);
    auto *edit = new QLineEdit(Value, &form);
    edit->setObjectName(QStringLiteral("Edit"));
    // The given value starts selected, so the first character typed replaces it.
    edit->selectAll();
    prompt->setBuddy(edit);
    layout->addWidget(edit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new TButton(&form);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setText(QStringLiteral("OK"));
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    buttons->addWidget(ok);
    auto *cancel = new TButton(&form);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setText(QStringLiteral("Annuler"));
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    form.setMinimumWidth(300);
    edit->setFocus();
    if (form.ShowModal() != mrOk)
        return false;
    // The text is read while the form, and so the edit, still exists.
    Value = edit->text();
    return true;
}
