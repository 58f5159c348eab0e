#include "gAssistantModaleCorrespModifCompte.h"

#include "TexteAffiche.h"
#include "platform/rtl/SysUtils.h"

#include <QLabel>

TTfModaleModifCompte::TTfModaleModifCompte(QWidget *owner) : TfAssistantModaleAnc(owner)
{
    setObjectName(QStringLiteral("TfModaleModifCompte"));
    AjouterTitre(QStringLiteral("Information"));
    AjouterExplication(QStringLiteral("lModifCompteExplication"));
    kdbContinuer = AjouterBouton(QStringLiteral("kdbContinuer"), QStringLiteral("Poursuivre"), QStringLiteral("I_OK"),
                                 mrOk);
    AjouterBouton(QStringLiteral("kdbAnnuler"), QStringLiteral("Annuler"), QStringLiteral("I_ANNULER"), mrCancel);
}

void TTfModaleModifCompte::SetTypeCompte(const QString &TypeTexte)
{
    m_type = TypeTexte;
    const bool vente = TypeTexte.compare(QStringLiteral("Vente"), Qt::CaseInsensitive) == 0;
    setWindowTitle(vente ? QStringLiteral("Modifier le compte de vente") : QStringLiteral("Modifier le compte d'achat"));
    const QString mot = vente ? QStringLiteral("de vente") : QStringLiteral("d'achat");
    Explication()->setText(TexteAffiche(Format(
        QStringLiteral("Si vous possédez des comptes %s différents en fonction des taux de TVA de vos articles, \r\n"
                       "alors cette étape va vous permettre SI NECESSAIRE d'affecter ces nouveaux comptes %s à vos "
                       "articles.\r\n\r\nVous devez vous assurer auparavant qu'ils sont bien créés dans votre plan "
                       "comptable. \r\nSinon, ces comptes ne seront pas disponibles ici."),
        {mot, mot})));
}
