#include "gAssistantModaleConfigReseau.h"

#include "TexteAffiche.h"

#include <QLabel>

TfModaleConfigReseau::TfModaleConfigReseau(QWidget *owner) : TfAssistantModaleAnc(owner)
{
    setObjectName(QStringLiteral("fModaleConfigReseau"));
    setWindowTitle(QStringLiteral("ATTENTION : Configuration réseau"));
    AjouterTitre(QStringLiteral("Vous êtes en configuration réseau."));
    AjouterExplication(QStringLiteral("lConfigReseauExplication"));
    AjouterBouton(QStringLiteral("kdbAnnuler"), QStringLiteral("Annuler"), QStringLiteral("I_ANNULER"), mrCancel);
    AjouterBouton(QStringLiteral("kdbLancer"), QStringLiteral("Lancer la mise à jour de la TVA"),
                  QStringLiteral("I_WIZARD"), mrOk);
}

void TfModaleConfigReseau::FormShow()
{
    Explication()->setText(TexteAffiche(QStringLiteral(
        "Avant de lancer la mise à jour des taux de TVA, assurez-vous qu'aucun utilisateur \r\n"
        "n'est connecté aux logiciels de KPX et Dornapt.\r\n\r\n"
        "Si un utilisateur est connecté, la mise à jour lancée par l'assistant ne pourra pas fonctionner.")));
}
