#include "gAssistantModaleCorrespTauxConfirm.h"

#include "TexteAffiche.h"
#include "kordan/controls/kdButton.h"
#include "platform/rtl/SysUtils.h"

#include <QLabel>

TfModaleCorrespTaux::TfModaleCorrespTaux(QWidget *owner) : TfAssistantModaleAnc(owner)
{
    setObjectName(QStringLiteral("fModaleCorrespTaux"));
    setWindowTitle(QStringLiteral("Correspondances entre taux de TVA actuels et nouveaux taux de TVA"));
    AjouterTitre(QStringLiteral("Information"));
    AjouterExplication(QStringLiteral("lCorrespTauxExplication"));
    AjouterBouton(QStringLiteral("kdbQuitter"), QStringLiteral("Quitter l'utilitaire"), QStringLiteral("I_FERMER"),
                  mrCancel);
    kdbContinuer = AjouterBouton(QStringLiteral("kdbContinuer"), QStringLiteral("Revenir à la saisie des taux"),
                                 QStringLiteral("I_OK"), mrOk);
}

void TfModaleCorrespTaux::FormShow()
{
    Explication()->setText(TexteAffiche(Format(
        QStringLiteral("Vous n'avez pas renseigné de correspondances entre vos taux de TVA actuels et les nouveaux "
                       "taux.\r\n\r\nPour corriger, cliquer sur le bouton \"%s\"."),
        {kdbContinuer->text()})));
}
