#include "TAssistantDialogues.h"

#include "TexteAffiche.h"
#include "gAssistantModaleAnc.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

TModalResult TAssistantDialogues::ConfirmerOuiNonAnnuler(QWidget *Parent, const QString &Message)
{
    QMessageBox boite(QMessageBox::Question, Parent ? Parent->window()->windowTitle() : QString(),
                      TexteAffiche(Message), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Parent);
    boite.button(QMessageBox::Yes)->setText(QStringLiteral("&Oui"));
    boite.button(QMessageBox::No)->setText(QStringLiteral("&Non"));
    boite.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
    boite.setDefaultButton(QMessageBox::Yes);
    boite.setEscapeButton(QMessageBox::Cancel);
    switch (boite.exec()) {
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    default:
        return mrCancel;
    }
}

void TAssistantDialogues::Information(QWidget *Parent, const QString &Message)
{
    QMessageBox boite(QMessageBox::Information, Parent ? Parent->window()->windowTitle() : QString(),
                      TexteAffiche(Message), QMessageBox::Ok, Parent);
    boite.exec();
}

TModalResult TAssistantDialogues::MontrerModale(TfAssistantModaleAnc &Dialogue)
{
    return Dialogue.ShowModal();
}

TModalResult TAssistantDialogues::MontrerListe(TForm &Liste)
{
    return Liste.ShowModal();
}

QString TAssistantDialogues::ChoisirRepertoire(QWidget *Parent, const QString &Titre)
{
    return QFileDialog::getExistingDirectory(Parent, Titre);
}

void TAssistantDialogues::OuvrirDocument(QWidget *, const QString &Chemin)
{
    const QUrl url = QFileInfo::exists(Chemin) ? QUrl::fromLocalFile(Chemin) : QUrl(Chemin);
    QDesktopServices::openUrl(url);
}
