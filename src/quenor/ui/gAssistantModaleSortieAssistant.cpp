#include "gAssistantModaleSortieAssistant.h"

#include "TexteAffiche.h"

#include <QLabel>

TfModaleSortieAssistant::TfModaleSortieAssistant(QWidget *owner, const QString &titre)
    : TfAssistantModaleAnc(owner), m_titre(titre)
{
    setObjectName(QStringLiteral("fModaleSortieAssistant"));
    setWindowTitle(QStringLiteral("Sortie de l'assistant"));
    AjouterExplication(QStringLiteral("lSortieAssistExplication"));
    kdbQuitterEtSauver = AjouterBouton(QStringLiteral("kdbQuitterEtSauver"), QStringLiteral("Quitter et sauver"),
                                       QStringLiteral("I_FERMER"), mrOk);
    AjouterBouton(QStringLiteral("kdbNePasQuitter"), QStringLiteral("Ne pas quitter l'assistant"),
                  QStringLiteral("I_ANNULER"), mrCancel);
}

void TfModaleSortieAssistant::FormShow()
{
    const QString titre = m_titre.isEmpty() ? m_titre : m_titre.left(1).toLower() + m_titre.mid(1);
    Explication()->setText(TexteAffiche(
        QStringLiteral("Vous allez quitter l'") + titre
        + QStringLiteral(".\r\n\r\nVotre paramétrage sera sauvegardé. Au prochain lancement de l'assistant,\r\n"
                         "vous arriverez à l'étape sur laquelle vous étiez avant de quitter.")));
}
