#include "gAssistantModaleAnc.h"

#include "TexteAffiche.h"
#include "kordan/controls/kdButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TfAssistantModaleAnc::TfAssistantModaleAnc(QWidget *owner) : TKDForm(owner)
{
    // A window of its own, placed over its owner.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Ancêtre des modales utilisées dans l'assistant"));
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    pClient = new QFrame(this);
    pClient->setObjectName(QStringLiteral("pClient"));
    m_client = new QVBoxLayout(pClient);
    m_client->setContentsMargins(16, 14, 16, 10);
    m_client->setSpacing(10);
    pBottom = new QFrame(this);
    pBottom->setObjectName(QStringLiteral("pBottom"));
    pBottom->setFixedHeight(41);
    m_boutons = new QHBoxLayout(pBottom);
    m_boutons->setContentsMargins(10, 6, 10, 8);
    m_boutons->setSpacing(10);
    m_boutons->addStretch();
    racine->addWidget(pClient, 1);
    racine->addWidget(pBottom);
}

TfAssistantModaleAnc::~TfAssistantModaleAnc() = default;

void TfAssistantModaleAnc::DoShow()
{
    FormShow();
    adjustSize();
    if (!m_centre && parentWidget()) {
        m_centre = true;
        const QWidget *proprietaire = parentWidget()->window();
        move(proprietaire->geometry().center() - rect().center());
    }
    TKDForm::DoShow();
}

TKDButton *TfAssistantModaleAnc::Bouton(TModalResult result) const
{
    for (TKDButton *b : pBottom->findChildren<TKDButton *>())
        if (b->ModalResult() == result)
            return b;
    return nullptr;
}

QLabel *TfAssistantModaleAnc::AjouterTitre(const QString &texte)
{
    auto *titre = new QLabel(texte, pClient);
    QFont f = PoliceAgrandie(titre->font(), 1.15);
    f.setBold(true);
    titre->setFont(f);
    m_client->addWidget(titre);
    return titre;
}

QLabel *TfAssistantModaleAnc::AjouterExplication(const QString &nom)
{
    m_explication = new QLabel(pClient);
    m_explication->setObjectName(nom);
    m_explication->setTextFormat(Qt::PlainText);
    m_explication->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_client->addWidget(m_explication, 1);
    return m_explication;
}

TKDButton *TfAssistantModaleAnc::AjouterBouton(const QString &nom, const QString &texte, const QString &glyphe,
                                               TModalResult result)
{
    auto *b = new TKDButton(pBottom);
    b->setObjectName(nom);
    b->setText(texte);
    b->Glyph()->SetBitmapName(glyphe);
    b->SetModalResult(result);
    if (result == mrCancel)
        b->SetCancel(true);
    b->setMinimumHeight(27);
    m_boutons->addWidget(b);
    return b;
}
