#include "gAssistantModaleParamCptable.h"

#include "TexteAffiche.h"
#include "kordan/controls/kdButton.h"

#include <QLabel>
#include <QVBoxLayout>

TfModaleParamComptable::TfModaleParamComptable(QWidget *owner) : TfAssistantModaleAnc(owner)
{
    setObjectName(QStringLiteral("fModaleParamComptable"));
    setWindowTitle(QStringLiteral("Paramétrage comptable"));
    AjouterExplication(QStringLiteral("lParamCptableLib"));
    kdbAide = new TKDButton(pClient);
    kdbAide->setObjectName(QStringLiteral("kdbAide"));
    kdbAide->setText(QStringLiteral("Comment mettre à jour le paramétrage TVA dans Dornapt ?"));
    kdbAide->Glyph()->SetBitmapName(QStringLiteral("I_AIDE"));
    kdbAide->setMinimumHeight(27);
    kdbAide->OnClick = [this](QObject *) {
        if (OnAide)
            OnAide(this);
    };
    ContenuClient()->addWidget(kdbAide, 0, Qt::AlignLeft);
    AjouterBouton(QStringLiteral("kdbOui"), QStringLiteral("Oui, continuer"), QStringLiteral("I_OK"), mrOk);
    AjouterBouton(QStringLiteral("kdbNon"), QStringLiteral("Non, quitter l'assistant"), QStringLiteral("I_ANNULER"),
                  mrCancel);
}

void TfModaleParamComptable::FormShow()
{
    Explication()->setText(TexteAffiche(QStringLiteral(
        "Est-ce que vos nouveaux codes et comptes liés à la nouvelle TVA existent dans Dornapt ?\r\n\r\n"
        "   - Si OUI, vous pouvez continuer.\r\n\r\n"
        "   - Si NON, vous devez les récupérer auprès de votre comptable par échange prestataire ou \r\n"
        "     les créer dans Dornapt (Si besoin, cliquer sur le bouton d'aide ci-dessous).\r\n\r\n"
        "Contacter si besoin votre prestataire comptable pour obtenir ces informations.")));
}
