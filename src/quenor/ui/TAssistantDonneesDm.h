#pragma once
// IAssistantDonnees answered by the wizard's data module, which it owns.
#include "IAssistantDonnees.h"
#include "quenor/data/WizardDataSettings.h"

#include <memory>

class TdmAssistantQUENor;
class TSourceListesDm;

class TAssistantDonneesDm : public IAssistantDonnees
{
public:
    explicit TAssistantDonneesDm(const WizardDataSettings &Settings = WizardDataSettings());
    ~TAssistantDonneesDm() override;

    TdmAssistantQUENor &Module();

    void SetEvenements(IAssistantQueNorEvents *Evenements) override;
    int OuvrirDossierUnique() override;
    void OuvrirDossier(const QString &Dossier) override;
    QString GetCheminDonnees() override;
    void SetCheminDonnees(const QString &Chemin) override;
    QString RepertoireProgramme() override;
    QStringList ListerDossiers(const QString &Chemin) override;
    QString Dossier() override;
    QString GetCodeSociete() override;
    QString GetRaisonSociale() override;
    int Exercice() override;
    TDateTime Maintenant() override;
    int EtapeEnregistree() override;
    int EtapeSuivante(int Page, bool Retour) override;
    void SauverParametrage() override;
    void ReinitialiserParametrage() override;
    void TerminerSaisie(int Page, bool Annuler) override;
    bool ControlerCorrespondances() override;
    int AffectationComplete() override;
    void ControlerPropositionTarifs() override;
    void LancerMiseAJour() override;
    QStringList Journal() override;
    QString AvertissementDocuments() override;
    int NbPagesArticles() override;
    int NumPageArticles() override;
    TTVAAffectation Affectation() override;
    bool FamillesDisponibles() override;
    bool TarifsPresents() override;
    bool AchatsGeres() override;
    bool PlusieursCodesVente() override;
    bool PlusieursCodesAchat() override;
    bool FamilleTypeV() override;
    bool MultiSites() override;
    QString SymboleMonnaie() override;
    quint8 ModeTarif() override;
    void SetModeTarif(quint8 Mode) override;
    void SetModeTarifCalcule(quint8 Mode) override;
    TDataSet *Table(TableAssistant Quelle) override;
    void AffecterCodeTaux(const QString &TypeTva, const QString &Code, double Taux, const QString &ChampCode,
                          const QString &ChampTaux, int Cible, TArticleList *Articles) override;
    void AffecterCompte(const QString &TypeTva, const QString &Compte, const QString &ChampCompte, int Cible,
                        TArticleList *Articles) override;
    void RecopierLignePrecedente() override;
    bool TarifCourantHT() override;
    QStringList ListeNouveauxCodes() override;
    ISourceListes *SourceListes() override;

private:
    std::unique_ptr<TdmAssistantQUENor> m_dm;
    std::unique_ptr<TSourceListesDm> m_listes; // reads through m_dm
};
