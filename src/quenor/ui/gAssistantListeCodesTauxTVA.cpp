#include "gAssistantListeCodesTauxTVA.h"

#include "ListeChoix.h"
#include "platform/rtl/SysUtils.h"

#include <QTableWidget>
#include <QVBoxLayout>

namespace {
enum Colonne { ColCode, ColLib, ColType, ColTaux, ColCompte };
}

TListeCodeTauxTVA::TListeCodeTauxTVA(QWidget *owner, ISourceListes *Source) : TKDForm(owner), m_source(Source)
{
    setObjectName(QStringLiteral("ListeCodeTauxTVA"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Liste des codes et taux de TVA"));
    auto *l = new QVBoxLayout(this);
    const ListeChoix choix = CreerListeChoix(this, l,
                                             {QStringLiteral("Code"), QStringLiteral("Libellé"), QStringLiteral("Type"),
                                              QStringLiteral("Taux"), QStringLiteral("Compte TVA")},
                                             {39, 202, 55, 70, 83});
    kdlgData = choix.liste;
    kdbp = choix.boutons;
    resize(503 + 30, 360);
}

void TListeCodeTauxTVA::DoShow()
{
    FormShow();
    TKDForm::DoShow();
}

QString TListeCodeTauxTVA::LibTypeTva(const QString &TypTVA)
{
    if (TypTVA.compare(QStringLiteral("ve"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Vente");
    if (TypTVA.compare(QStringLiteral("ac"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Achat");
    return QString();
}

QString TListeCodeTauxTVA::TexteTaux(const std::optional<double> &Tx)
{
    return Tx ? Format(QStringLiteral("%f %%"), {*Tx}) : QString();
}

void TListeCodeTauxTVA::FormShow()
{
    m_lignes = m_source ? m_source->CodesTva(CodeSociete, Exercice, TypeListe, CodesAutorises) : QList<LigneListeTva>();
    kdlgData->setRowCount(int(m_lignes.size()));
    for (int r = 0; r < m_lignes.size(); ++r) {
        const LigneListeTva &l = m_lignes.at(r);
        const QString textes[] = {l.Code, l.Lib, LibTypeTva(l.TypTVA), TexteTaux(l.Tx), l.Cpte};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(textes[c]);
            if (c == ColTaux || c == ColCompte)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            kdlgData->setItem(r, c, item);
        }
    }
    kdlgData->setColumnHidden(ColType, TypeListe != 0);
    if (!m_lignes.isEmpty())
        kdlgData->selectRow(0);
}

QString TListeCodeTauxTVA::GetCode() const
{
    const int r = kdlgData->currentRow();
    return r >= 0 && r < m_lignes.size() ? m_lignes.at(r).Code : QString();
}

double TListeCodeTauxTVA::GetTaux() const
{
    const int r = kdlgData->currentRow();
    return r >= 0 && r < m_lignes.size() ? m_lignes.at(r).Tx.value_or(0) : 0;
}
