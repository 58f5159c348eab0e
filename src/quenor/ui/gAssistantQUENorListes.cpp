// The code, rate and account pick lists of pages 2, 3 and 5.
#include "gAssistantQUENor.h"

#include "quenor/data/NomsChamps.h"
#include "gAssistantListeCodesTauxTVA.h"
#include "gAssistantListeCompte.h"
#include "kordan/utils/kdFileUtils.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

namespace {

// The value of a field of the row being worked on, which a pick list opens
// on; Null when there is none.
Variant ValeurCourante(TDataSet *Table, const QString &Champ)
{
    if (!Table || !Table->Active() || Table->IsEmpty())
        return Variant::Null();
    const TField *champ = Table->FindField(Champ);
    return champ && !champ->IsNull() ? Variant(champ->AsString()) : Variant::Null();
}

} // namespace

TDataSet *TfAssistantQUENor::TableCible(int TypeTva, int Cible) const
{
    switch (Cible) {
    case 0:
        return m_donnees->Table(TypeTva == 2 ? TableAssistant::CorrespTvaAc : TableAssistant::CorrespTvaVt);
    case 1:
        return m_donnees->Table(TableAssistant::AffectArtic);
    default:
        return m_donnees->Table(TableAssistant::MajTarifProp);
    }
}

void TfAssistantQUENor::ChoisirCodeTaux(int TypeTva, const QString &ChampCode, const QString &ChampTaux, int Cible,
                                        TArticleList *Articles)
{
    TListeCodeTauxTVA liste(this, m_donnees->SourceListes());
    liste.Exercice = m_donnees->Exercice();
    liste.CodeSociete = m_donnees->GetCodeSociete();
    liste.SetDatabaseName(kdIncludeBackslash(m_donnees->GetCheminDonnees()) + m_donnees->Dossier());
    liste.TypeListe = TypeTva;
    if (Cible == 1)
        liste.CodesAutorises = m_donnees->ListeNouveauxCodes();
    liste.SetOpeningValue(ValeurCourante(TableCible(TypeTva, Cible), ChampCode));
    if (Dialogues().MontrerListe(liste) != mrOk)
        return;
    m_donnees->AffecterCodeTaux(TypeTva == 2 ? QStringLiteral("ac") : QStringLiteral("ve"), liste.GetCode(),
                                liste.GetTaux(), ChampCode, ChampTaux, Cible, Articles);
}

void TfAssistantQUENor::ChoisirCodeArticles(TArticleList *Articles)
{
    const int TypeTva = m_donnees->Affectation().TypeTva == QStringLiteral("Achat") ? 2 : 1;
    ChoisirCodeTaux(TypeTva, ChampNouveauTVACode, QStringLiteral("NouveauTVATaux"), 1, Articles);
}

void TfAssistantQUENor::ChoisirCompteArticles(TArticleList *Articles)
{
    TListeComptes liste(this, m_donnees->SourceListes());
    liste.CodeSociete = m_donnees->GetCodeSociete();
    liste.Exercice = m_donnees->Exercice();
    liste.SetDatabaseName(kdIncludeBackslash(m_donnees->GetCheminDonnees()) + m_donnees->Dossier());
    const bool achat = m_donnees->Affectation().TypeTva == QStringLiteral("Achat");
    liste.TypeCompte = achat ? 2 : 1;
    liste.SetOpeningValue(ValeurCourante(m_donnees->Table(TableAssistant::AffectArtic), QStringLiteral("NouveauCompte")));
    if (Dialogues().MontrerListe(liste) != mrOk)
        return;
    m_donnees->AffecterCompte(achat ? QStringLiteral("ac") : QStringLiteral("ve"), liste.GetCompte(),
                              QStringLiteral("NouveauCompte"), 1, Articles);
}
