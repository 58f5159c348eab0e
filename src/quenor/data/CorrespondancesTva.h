#pragma once
// The correspondences of old and new VAT codes and rates (page 2): the
// field and dataset events of cdsCorrespTauxTvaVt and cdsCorrespTauxTvaAc,
// their filling from the codes the articles use, the checks before the
// page is left, and the drop of the assignments and proposals a changed
// row makes stale.
#include "GardesSaisie.h"
#include "IRecherchesDossier.h"
#include "NotificationsAssistant.h"
#include "TablesAssistant.h"

#include <QString>
#include <functional>

class TComponent;
class TDataSet;
class TField;
class TIMemoRcd;
class TKDClientDataSet;
class TMemDataSet;

class CorrespondancesTva
{
public:
    // What the page works with; all outlive it.
    struct Liens
    {
        TComponent *Proprietaire; // owns the record buffers
        TablesAssistant &Tables;  // both correspondence tables; the article rows and proposals they make stale
        const GardesSaisie &Gardes;
        NotificationsAssistant &Notifications;
        IRecherchesDossier &Recherches;
        const bool &AchatsGeres;
        const bool &TarifsPresents;
        // The drops a changed correspondence makes: the price proposals, the pending CPTAR changes.
        std::function<void()> SupprimerPropositionTarifs;
        std::function<void()> SupprimerModifCptar;
    };

    explicit CorrespondancesTva(Liens Liens) : m_liens(std::move(Liens)) {}

    // Once the in-memory tables exist: the events of both tables.
    void Brancher();
    // A row's values before its edit, for each table; owned by the module as components.
    TIMemoRcd *MemoireVt() const { return m_memoireVt; }
    TIMemoRcd *MemoireAc() const { return m_memoireAc; }

    void ChargerCorrespondances();
    bool ExisteCorrespondanceComplete(TDataSet *Table);
    // Raise EKDWarning when an old rate split into several new rates has a
    // row applied to all articles; False when no row has a mode.
    bool ControlerModesApplication(TMemDataSet *Table);
    bool ControlerCorrespondances();
    void CodeDepuisTaux(TField *ChampTaux, TField *ChampCode, const QString &TypeTva);
    void TauxDepuisCode(TField *ChampTaux, TField *ChampCode, const QString &TypeTva);
    static void ControlerTaux(TField *Champ);
    void ControlerCodeTva(const QString &Code, const QString &TypeTva);
    void ControlerAncienCode(const QString &Code);
    void CompleterAncienCode(const QString &Code, TDataSet *Table);
    // Rate texts of the correspondence, article and price tables ("%f %%").
    static void TauxTvaSetText(TField *Sender, const QString &Text);
    static void cdsCorrespTauxGetText(TField *Sender, QString &Text, bool DisplayText);

private:
    void BrancherCorrespondances(TKDClientDataSet *Table, const QString &TypeTva, TIMemoRcd *Memoire);
    void AvantModifCorrespondance(TDataSet *Table, TIMemoRcd *Memoire, const QString &TypeTva);
    void ControlerAvantPost(TDataSet *Table);
    void ApresPostCorrespondance(TDataSet *Table, TIMemoRcd *Memoire, const QString &TypeTva);
    void ApresSuppressionCorrespondance(TIMemoRcd *Memoire, const QString &TypeTva);
    void SupprimerParametrage(const QString &TypeTva, const QString &AncienCode);
    void RemplirCorrespondances(TDataSet *Table, const QString &Cote);

    Liens m_liens;
    TIMemoRcd *m_memoireVt = nullptr;
    TIMemoRcd *m_memoireAc = nullptr;
    // Set while a rate gives its code, or a code its rate: the other way
    // round does not run meanwhile.
    bool m_depuisTaux = false;
    bool m_depuisCode = false;
};
