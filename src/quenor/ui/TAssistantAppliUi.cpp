#include "TAssistantAppliUi.h"

#include "TexteAffiche.h"
#include "kordan/forms/kdErrorForm.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
QWidget *fenetreActive()
{
    QWidget *w = QApplication::activeModalWidget();
    return w ? w : QApplication::activeWindow();
}
} // namespace

void TAssistantAppliUi::ShowWarning(const QString &message)
{
    QMessageBox boite(QMessageBox::Warning, QApplication::applicationDisplayName(), TexteAffiche(message),
                      QMessageBox::Ok, fenetreActive());
    boite.exec();
}

bool TAssistantAppliUi::AskYesNo(const QString &message, bool defaultNo)
{
    QMessageBox boite(QMessageBox::Question, QApplication::applicationDisplayName(), TexteAffiche(message),
                      QMessageBox::Yes | QMessageBox::No, fenetreActive());
    boite.button(QMessageBox::Yes)->setText(QStringLiteral("&Oui"));
    boite.button(QMessageBox::No)->setText(QStringLiteral("&Non"));
    boite.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
    return boite.exec() == QMessageBox::Yes;
}

void TAssistantAppliUi::ShowErrorForm(const TKDErrorFormData &form)
{
    TKDErrorForm::Execute(form);
}

void TAssistantAppliUi::QuitApplication()
{
    QCoreApplication::quit();
}
