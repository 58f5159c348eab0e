#include "gAssistantListeCompte.h"

#include "ListeChoix.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QVBoxLayout>

TListeComptes::TListeComptes(QWidget *owner, ISourceListes *Source) : TKDForm(owner), m_source(Source)
{
    setObjectName(QStringLiteral("ListeComptes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Liste des comptes"));
    auto *l = new QVBoxLayout(this);
    cbAfficherTousLesComptes = new QCheckBox(QStringLiteral("Afficher tous les comptes"), this);
    cbAfficherTousLesComptes->setObjectName(QStringLiteral("cbAfficherTousLesComptes"));
    connect(cbAfficherTousLesComptes, &QCheckBox::clicked, this, [this] { OuvrirListe(); });
    l->addWidget(cbAfficherTousLesComptes);
    const ListeChoix choix =
        CreerListeChoix(this, l, {QStringLiteral("Compte"), QStringLiteral("Libellé")}, {101, 210});
    kdlgData = choix.liste;
    kdbp = choix.boutons;
    resize(387 + 30, 360);
}

void TListeComptes::DoShow()
{
    OuvrirListe();
    TKDForm::DoShow();
}

void TListeComptes::OuvrirListe()
{
    m_lignes = m_source ? m_source->Comptes(CodeSociete, Exercice, TypeCompte, cbAfficherTousLesComptes->isChecked())
                        : QList<LigneListeCompte>();
    kdlgData->setRowCount(int(m_lignes.size()));
    for (int r = 0; r < m_lignes.size(); ++r) {
        kdlgData->setItem(r, 0, new QTableWidgetItem(m_lignes.at(r).Cpte));
        kdlgData->setItem(r, 1, new QTableWidgetItem(m_lignes.at(r).Lib));
    }
    if (!m_lignes.isEmpty())
        kdlgData->selectRow(0);
}

QString TListeComptes::GetCompte() const
{
    const int r = kdlgData->currentRow();
    return r >= 0 && r < m_lignes.size() ? m_lignes.at(r).Cpte : QString();
}
