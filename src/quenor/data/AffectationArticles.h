#pragma once
// The article assignment pages of the data module: one page per old VAT code
// applied article by article ("Certains"), the article rows loaded from
// CPTAR, their field rules, the grouped and copy-down entry helpers, and the
// pending CPTAR changes (cdsCptar) with the articles whose sales code changes.
// Also the queries behind the code and account pick lists.
#include "CorrespondancesTva.h"
#include "GardesSaisie.h"
#include "IRecherchesDossier.h"
#include "NotificationsAssistant.h"
#include "TTVAAffectation.h"
#include "TablesAssistant.h"
#include "gArticle.h"
#include "kordan/data/TKDQuery.h"
#include "kordan/data/kdDB.h"
#include "platform/rtl/StringList.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class TComponent;
class TIMemoRcd;

class AffectationArticles
{
public:
    // What the pages work with; all outlive them.
    struct Liens
    {
        TComponent *Proprietaire; // owns the record buffer
        TablesAssistant &Tables;  // the article rows, the pages, the correspondences, cdsCptar
        const GardesSaisie &Gardes;
        NotificationsAssistant &Notifications;
        IRecherchesDossier &Recherches;
        // The rate and code rules of the correspondence page, applied to the article rows.
        CorrespondancesTva &Correspondances;
        TTVAAffectation &Affectation; // the current page
        TArticleList &Articles;       // whose sales code changes article by article
        const bool &AchatsGeres;
        const bool &TarifsPresents;
        // The open company folder.
        const QString &DatabaseName;
        // A query joins the datasets pointed at each folder; its SQL is empty.
        std::function<TKDQuery *(const QString &Nom)> CreerRequete;
        // A changed article row drops the price proposals, or recomputes the current one.
        std::function<void()> SupprimerPropositionTarifs;
        std::function<void()> RecalculerPrixProposition;
    };

    explicit AffectationArticles(Liens Liens);

    // Where AffecterCodeTaux and AffecterCompte write.
    static constexpr quint8 CibleCorrespondances = 0;
    static constexpr quint8 CibleArticles = 1;
    static constexpr quint8 CiblePropositions = 2;

    // Once the in-memory tables exist.
    void BrancherArticles();

    int NumPageArticles() const { return m_numPageArticles; }
    int NbLignesAffectation() const;
    bool AffectationComplete();
    int CompterArticlesAffectes();
    std::unique_ptr<TStringList> ListeNouveauxCodes();
    void AffecterCodeTaux(const QString &TypeTva, const QString &Code, double Taux, const QString &ChampCode,
                          const QString &ChampTaux, quint8 Cible, const TArticleList *Articles);
    void AffecterCompte(const QString &TypeTva, const QString &Compte, const QString &ChampCompte, quint8 Cible,
                        const TArticleList *Articles);
    void RecopierLignePrecedente();
    bool FamillesDisponibles();
    // Builds cdsCptar and Articles from the article rows and from the
    // correspondences applied to all articles ("Tous").
    void PreparerModifCptar();
    std::unique_ptr<TKDQuery> ListeCodesTauxTva(int TypeListe, const QStringList *CodesAutorises);
    std::unique_ptr<TKDQuery> ListeComptes(int TypeCompte, bool Tous);

    // Components; their folder is the module's DatabaseName, given before each run.
    TKDQuery *kdqRecupAffectArtic() const { return m_kdqRecupAffectArtic; }
    TKDQuery *kdqRechCodeTvaVtCptar() const { return m_kdqRechCodeTvaVtCptar; }
    TKDQuery *kdqRechCodeTvaAcCptar() const { return m_kdqRechCodeTvaAcCptar; }
    TIMemoRcd *mrcdAffecArtic() const { return m_mrcdAffecArtic; }

    int PageArticlesSuivante(int Page, bool Retour);
    void AnalyserPageArticles();
    bool PreparerRequeteArticles(const QString &Cote);
    void EnregistrerModifCptar(const QString &Artic, const QString &Pays, const QString &STva,
                               const QString &AncienCompte, double AncienTaux, const QString &AncienCode,
                               double NouveauTaux, const QString &NouveauCompte, const QString &NouveauCode,
                               const QString &TypeTva);
    // The folder holds a FAMART table.
    bool FamArtExiste();
    // The chart of accounts holds Compte for the company and the open year.
    bool CompteExiste(const QString &Compte);

private:
    // Articles keyed by their code case-folded.
    using IndexArticles = QHash<QString, TArticle *>;

    void AjouterCodesCertains(TKDClientDataSet *Table);
    void ChargerArticles();
    void FiltrerArticlesCodeCourant();
    void AjouterArticlesTous(TKDClientDataSet *Table, TKDQuery *Requete, const QString &Parametre);
    void ArticlesAvantModif(TDataSet *Table);
    void ArticlesApresPost(TDataSet *Table);
    void ControlerNouveauCode(TField *Champ);
    QString TypeTvaNavigation() const;
    // The page's type as "ve" or "ac".
    QString TypeTvaPage();
    // After F7: the current row's pending CPTAR change follows its new values.
    void RemplacerModifCptar(TDataSet *Ligne);
    TDataSet *CibleAffectation(quint8 Cible, const QString &TypeTva) const;
    // Runs Ecrire on every row of Articles found in the target, with the
    // multiple-assignment notifications.
    void AffecterLignes(TDataSet *Table, const QString &TypeTva, const TArticleList &Articles,
                        const std::function<void(TDataSet *)> &Ecrire);
    std::unique_ptr<TKDQuery> NouvelleRequete(const QString &Nom) const;

    Liens m_liens;
    int m_numPageArticles = 0;
    // Set while PreparerModifCptar runs: Articles by code, so that each
    // article is found in constant time.
    IndexArticles *m_indexArticles = nullptr;
    TKDQuery *m_kdqRecupAffectArtic = nullptr; // owned by the module's datasets
    TKDQuery *m_kdqRechCodeTvaVtCptar = nullptr; // owned by the module's datasets
    TKDQuery *m_kdqRechCodeTvaAcCptar = nullptr; // owned by the module's datasets
    // A second cursor on cdsAffectArtic's rows, opened only while in use.
    std::unique_ptr<TKDClientDataSet> m_cdsAffectArticClone = std::make_unique<TKDClientDataSet>();
    // Owned by the module as a component.
    TIMemoRcd *m_mrcdAffecArtic;
};
