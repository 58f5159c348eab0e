#pragma once
// What the main form asks of the wizard's data module: the company folders,
// the step machine, the checks of each page, the update and the company's
// flags. TAssistantDonneesDm answers it with the data module; tests answer
// it by script.
#include "quenor/data/IAssistantQueNorEvents.h"
#include "platform/rtl/DateTime.h"
#include "quenor/data/TTVAAffectation.h"

#include <QString>
#include <QStringList>

class ISourceListes;
class TArticleList;
class TDataSet;

// The data module's tables that the pages show.
enum class TableAssistant {
    CorrespTvaVt,
    CorrespTvaAc,
    ModesApplication,
    AffectArtic,
    MajTarifProp,
    ListeDocs,
};

class IAssistantDonnees
{
public:
    virtual ~IAssistantDonnees() = default;

    // Not owned; null: no notification.
    virtual void SetEvenements(IAssistantQueNorEvents *Evenements) = 0;

    // Company folders.
    // Finds the data root and, when it holds one company folder, opens it
    // and answers its recorded step; else 0.
    virtual int OuvrirDossierUnique() = 0;
    virtual void OuvrirDossier(const QString &Dossier) = 0;
    virtual QString GetCheminDonnees() = 0;
    virtual void SetCheminDonnees(const QString &Chemin) = 0;
    // The commercial-management application's program folder; empty when
    // the installation was not found.
    virtual QString RepertoireProgramme() = 0;
    // The company folders ("*.KPX", folders only) of a data root, by name.
    virtual QStringList ListerDossiers(const QString &Chemin) = 0;
    virtual QString Dossier() = 0;
    virtual QString GetCodeSociete() = 0;
    virtual QString GetRaisonSociale() = 0;
    virtual int Exercice() = 0;
    // The data module's clock (the print date of the grids).
    virtual TDateTime Maintenant() = 0;

    // Step machine and parameter file.
    virtual int EtapeEnregistree() = 0;
    // The page after Page (before it when Retour), -1 when none.
    virtual int EtapeSuivante(int Page, bool Retour) = 0;
    virtual void SauverParametrage() = 0;
    // Deletes the company's parameter file, when there is one, and reopens it.
    virtual void ReinitialiserParametrage() = 0;
    // Posts (or with Annuler cancels) the pending edits of a page.
    virtual void TerminerSaisie(int Page, bool Annuler) = 0;

    // Checks of the pages.
    virtual bool ControlerCorrespondances() = 0;
    // Rows of the current assignment page that carry a new code.
    virtual int AffectationComplete() = 0;
    virtual void ControlerPropositionTarifs() = 0;
    // Why the pending documents of page 6 could not be listed; empty when they were.
    virtual QString AvertissementDocuments() = 0;

    // The update and its journal.
    virtual void LancerMiseAJour() = 0;
    virtual QStringList Journal() = 0;

    // Assignment pages: their number, the ordinal (1-based) of the current
    // one, and its description.
    virtual int NbPagesArticles() = 0;
    virtual int NumPageArticles() = 0;
    virtual TTVAAffectation Affectation() = 0;
    virtual bool FamillesDisponibles() = 0;

    // The company's flags.
    virtual bool TarifsPresents() = 0;
    virtual bool AchatsGeres() = 0;
    virtual bool PlusieursCodesVente() = 0;
    virtual bool PlusieursCodesAchat() = 0;
    virtual bool FamilleTypeV() = 0;
    virtual bool MultiSites() = 0;
    // The preferred currency's symbol ("€" when the company writes "#").
    virtual QString SymboleMonnaie() = 0;

    // Price mode: 1 "PrixHT", 2 "PrixTTC", 3 "Catar" (0 none yet).
    virtual quint8 ModeTarif() = 0;
    virtual void SetModeTarif(quint8 Mode) = 0;
    virtual void SetModeTarifCalcule(quint8 Mode) = 0;

    // A table the pages show; null when the module has none yet.
    virtual TDataSet *Table(TableAssistant Quelle) = 0;

    // Choices from the pick lists. TypeTva "ve" or "ac"; Cible 0 the
    // correspondence table, 1 the article assignments, 2 the price
    // proposals. Without Articles the current row of the target takes the
    // choice (not posted); with Articles every listed row, each posted.
    virtual void AffecterCodeTaux(const QString &TypeTva, const QString &Code, double Taux, const QString &ChampCode,
                                  const QString &ChampTaux, int Cible, TArticleList *Articles) = 0;
    virtual void AffecterCompte(const QString &TypeTva, const QString &Compte, const QString &ChampCompte, int Cible,
                                TArticleList *Articles) = 0;
    // F7 on an assignment row: the previous row's new code and rate are
    // copied into the current row, which is posted; then one row down unless
    // on the last. Nothing on the first row.
    virtual void RecopierLignePrecedente() = 0;
    // The price proposal row being drawn is of a category whose prices are
    // kept excluding tax (True too when it has none).
    virtual bool TarifCourantHT() = 0;
    // The new codes the correspondence table gives the current assignment page's old code.
    virtual QStringList ListeNouveauxCodes() = 0;
    // What the pick lists show; null while the module cannot read them.
    virtual ISourceListes *SourceListes() = 0;
};
