#include "gAssistantListeCompte.h"

#include "ListeChoix.h"
#include "platform/data/TField.h"

#include <QCheckBox>
#include <QVBoxLayout>

TListeComptes::TListeComptes(QWidget *owner, ISourceListes *Source) : TKDListForm(owner), m_source(Source)
{
    setObjectName(QStringLiteral("ListeComptes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Liste des comptes"));
    // The check box stands above the list, in the form's page.
    cbAfficherTousLesComptes = new QCheckBox(QStringLiteral("Afficher tous les comptes"), tsGrid);
    cbAfficherTousLesComptes->setObjectName(QStringLiteral("cbAfficherTousLesComptes"));
    connect(cbAfficherTousLesComptes, &QCheckBox::clicked, this, [this] { OuvrirListe(); });
    if (auto *disposition = qobject_cast<QVBoxLayout *>(tsGrid->layout()))
        disposition->insertWidget(0, cbAfficherTousLesComptes);
    Lignes.FieldDefs().Add(QStringLiteral("Cpte"), ftString, 10);
    Lignes.FieldDefs().Add(QStringLiteral("Lib"), ftString, 30);
    PreparerListeChoix(*this, Lignes,
                       {{QStringLiteral("Cpte"), QStringLiteral("Compte"), 101},
                        {QStringLiteral("Lib"), QStringLiteral("Libellé"), 210}});
    resize(387 + 40, 360);
}

TListeComptes::~TListeComptes()
{
    kdds.SetDataSet(nullptr);
}

void TListeComptes::DoShow()
{
    OuvrirListe();
    TKDListForm::DoShow();
}

void TListeComptes::OuvrirListe()
{
    const QList<LigneListeCompte> lignes =
        m_source ? m_source->Comptes(CodeSociete, Exercice, TypeCompte, cbAfficherTousLesComptes->isChecked())
                 : QList<LigneListeCompte>();
    Lignes.DisableControls();
    Lignes.EmptyDataSet();
    for (const LigneListeCompte &l : lignes)
        Lignes.AppendRecord({l.Cpte, l.Lib});
    Lignes.First();
    Lignes.EnableControls();
}

QString TListeComptes::GetCompte() const
{
    return Lignes.Active() && !Lignes.IsEmpty() ? Lignes.FieldByName(QStringLiteral("Cpte"))->AsString() : QString();
}
