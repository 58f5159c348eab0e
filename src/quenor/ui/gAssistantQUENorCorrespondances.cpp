// Page 2, the correspondences between the current and the new rates: its
// cell editors and its rows.
#include "gAssistantQUENor.h"

#include "TGrillePage.h"
#include "gAssistantQUENorOutils.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/controls/kdLookup.h"
#include "platform/data/TDataSource.h"

void TfAssistantQUENor::GridCorrespTvaComponentCellEnter(TGrillePage *Grille, const QString &Champ, TKDLookup *L)
{
    L->OnList = nullptr;
    L->DropDownIsVisible = true;
    const bool ventes = Grille == kdgCorrespTvaVt;
    if (Champ.compare(QStringLiteral("ModeApplicationArticles"), Qt::CaseInsensitive) == 0) {
        L->NullAllowed = true;
        L->SetListSource(kddsModeApplicationArticle.get());
        L->SetKeyField(QStringLiteral("Code"));
        L->SetListField(QStringLiteral("Code"));
        L->setToolTip(QStringLiteral(
            "Pour le choix \"Certains articles\", les articles concernés seront à sélectionner dans l'étape suivante."));
        L->CharCase = ecNormal;
        L->SetDropDown(true);
    } else if (Champ.compare(QStringLiteral("NouveauTaux"), Qt::CaseInsensitive) == 0
               || Champ.compare(QStringLiteral("NouveauCode"), Qt::CaseInsensitive) == 0) {
        L->NullAllowed = true;
        L->SetDropDown(false);
        L->OnList = [this, ventes](QObject *) { ventes ? ListeNouveauCodeVt() : ListeNouveauCodeAc(); };
        L->CharCase = ecUpperCase;
    } else if (Champ.compare(QStringLiteral("AncienCode"), Qt::CaseInsensitive) == 0
               || Champ.compare(QStringLiteral("AncienTaux"), Qt::CaseInsensitive) == 0) {
        L->NullAllowed = true;
        L->SetDropDown(false);
        L->OnList = [this, ventes](QObject *) { ventes ? ListeAncienCodeVt() : ListeAncienCodeAc(); };
        L->CharCase = ecUpperCase;
    }
}

void TfAssistantQUENor::kdbAjouterLigneTvaVtClick()
{
    if (TDataSet *t = m_donnees->Table(TableAssistant::CorrespTvaVt)) {
        t->Append();
        kdgCorrespTvaVt->Rafraichir();
    }
}

void TfAssistantQUENor::kdbSuprLigneTvaVtClick()
{
    TDataSet *t = m_donnees->Table(TableAssistant::CorrespTvaVt);
    if (!tableRemplie(t))
        throw EKDWarning(QStringLiteral("Il n'y a pas de correspondances de TVA sur ventes à supprimer."));
    t->Delete();
    kdgCorrespTvaVt->Rafraichir();
}

void TfAssistantQUENor::kdbAjouterLigneTvaAcClick()
{
    if (TDataSet *t = m_donnees->Table(TableAssistant::CorrespTvaAc)) {
        t->Append();
        kdgCorrespTvaAc->Rafraichir();
    }
}

void TfAssistantQUENor::kdbSuprLigneTvaAcClick()
{
    TDataSet *t = m_donnees->Table(TableAssistant::CorrespTvaAc);
    if (!tableRemplie(t))
        throw EKDWarning(QStringLiteral("Il n'y a pas de correspondances de TVA sur achats à supprimer."));
    t->Delete();
    kdgCorrespTvaAc->Rafraichir();
}
