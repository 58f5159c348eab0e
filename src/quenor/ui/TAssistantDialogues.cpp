#include "TAssistantDialogues.h"

#include "TexteAffiche.h"
#include "gAssistantModaleAnc.h"
#include "platform/ui/ModalOwnerActivation.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

TModalResult TAssistantDialogues::ConfirmerOuiNonAnnuler(QWidget *Parent, const QString &Message)
{
    ModalOwnerActivation activation;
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
    ModalOwnerActivation activation;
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

QString TAssistantDialogues::ChoisirRepertoire(QWidget *Parent, const QString &Titre, const QString &Depart)
{
    ModalOwnerActivation activation;
    // Without a folder to start in, the toolkit would open the working folder.
    const QString depart = !Depart.isEmpty() && QFileInfo(Depart).isDir() ? Depart : QDir::homePath();
    return QFileDialog::getExistingDirectory(Parent, Titre, depart);
}

void TAssistantDialogues::OuvrirDocument(QWidget *Parent, const QString &Chemin)
{
    const bool fichier = QFileInfo::exists(Chemin);
    if (QDesktopServices::openUrl(fichier ? QUrl::fromLocalFile(Chemin) : QUrl(Chemin)))
        return;
    // Without a program for it the system opens nothing and says nothing.
    const QString message =
        fichier ? QStringLiteral("Aucun programme n'a pu ouvrir le document \"%1\".\r\n\r\nInstallez un lecteur de "
                                 "fichiers PDF, puis recommencez ; vous pouvez aussi ouvrir ce fichier vous-même.")
                      .arg(QDir::toNativeSeparators(Chemin))
                : QStringLiteral("Aucun programme n'a pu ouvrir l'adresse \"%1\".\r\n\r\nOuvrez-la dans votre "
                                 "navigateur internet.")
                      .arg(Chemin);
    ModalOwnerActivation activation;
    QMessageBox boite(QMessageBox::Warning, Parent ? Parent->window()->windowTitle() : QString(),
                      TexteAffiche(message), QMessageBox::Ok, Parent);
    boite.exec();
}
