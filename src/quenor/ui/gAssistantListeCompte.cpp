#include "gAssistantListeCompte.h"

#include "kordan/kdBtnPan.h"

#include <QCheckBox>
#include <QHeaderView>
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
    kdlgData = new QTableWidget(this);
    kdlgData->setObjectName(QStringLiteral("kdlgData"));
    kdlgData->setColumnCount(2);
    kdlgData->setHorizontalHeaderLabels({QStringLiteral("Compte"), QStringLiteral("Libellé")});
    kdlgData->setColumnWidth(0, 101);
    kdlgData->setColumnWidth(1, 210);
    kdlgData->setSelectionBehavior(QAbstractItemView::SelectRows);
    kdlgData->setSelectionMode(QAbstractItemView::SingleSelection);
    kdlgData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kdlgData->verticalHeader()->hide();
    connect(kdlgData, &QTableWidget::cellDoubleClicked, this, [this] { SetModalResult(mrOk); });
    l->addWidget(kdlgData, 1);
    kdbp = new TKDButtonPanel(this);
    kdbp->SetButtons(kdPanelButtons({kdpbOk, kdpbCancel}));
    kdbp->setFixedHeight(40);
    l->addWidget(kdbp);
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
