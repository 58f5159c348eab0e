#include "gAssistantModaleVentilationArticle.h"

#include "TexteAffiche.h"

#include <QLabel>

TfModaleVentilationArticle::TfModaleVentilationArticle(QWidget *owner) : TfAssistantModaleAnc(owner)
{
    setObjectName(QStringLiteral("fModaleVentilationArticle"));
    setWindowTitle(QStringLiteral("Ventilation des articles selon le taux"));
    AjouterExplication(QStringLiteral("lVentilationTauxLib"));
    AjouterBouton(QStringLiteral("kdbPoursuivre"), QStringLiteral("Poursuivre le changement de taux TVA"),
                  QStringLiteral("I_OK"), mrOk);
    AjouterBouton(QStringLiteral("kdbAnnuler"), QStringLiteral("Annuler"), QStringLiteral("I_ANNULER"), mrCancel);
}

void TfModaleVentilationArticle::FormShow()
{
    Explication()->setText(TexteAffiche(QStringLiteral(
        "Vous allez maintenant détailler, pour chaque code de TVA applicable à \"Certains\" articles, les articles "
        "concernés par la modification de taux.\r\n\r\nIl y a autant d'étapes que de codes TVA à traiter.")));
}
