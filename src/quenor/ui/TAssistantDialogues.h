#pragma once
// The wizard's questions as real windows.
#include "IAssistantDialogues.h"

class TAssistantDialogues : public IAssistantDialogues
{
public:
    TModalResult ConfirmerOuiNonAnnuler(QWidget *Parent, const QString &Message) override;
    void Information(QWidget *Parent, const QString &Message) override;
    TModalResult MontrerModale(TfAssistantModaleAnc &Dialogue) override;
    TModalResult MontrerListe(TForm &Liste) override;
    QString ChoisirRepertoire(QWidget *Parent, const QString &Titre, const QString &Depart) override;
    void OuvrirDocument(QWidget *Parent, const QString &Chemin) override;
};
