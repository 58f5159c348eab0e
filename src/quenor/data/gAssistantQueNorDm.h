#pragma once
// The wizard's data module: company-folder discovery, the work folder, the
// notifications to the main form, the company's state and its tables on
// the session "SessionSaisie". It never shows a window. Each page's work is
// a class of its own that the module holds: CorrespondancesTva,
// AffectationArticles, PropositionsTarifs, DocumentsEnAttente, MiseAJourTva,
// and the parameter file FichierParametrage. Each receives only what it
// works with (its Liens: the in-memory tables, the guards, the
// notifications, the look-ups) and never sees the module. The look-ups in
// the company's tables are virtual so that the logic above them can be
// exercised on its own.
#include "AffectationArticles.h"
#include "CompanyDatasets.h"
#include "CompanyFolders.h"
#include "CorrespondancesTva.h"
#include "DocumentsEnAttente.h"
#include "FichierParametrage.h"
#include "GardesSaisie.h"
#include "IAssistantQueNorEvents.h"
#include "IMemoRcd.h"
#include "IRecherchesDossier.h"
#include "LigneTva.h"
#include "MiseAJourTva.h"
#include "NotificationsAssistant.h"
#include "PropositionsTarifs.h"
#include "TTVA.h"
#include "TTVAAffectation.h"
#include "TablesAssistant.h"
#include "TextesAssistant.h"
#include "WizardDataSettings.h"
#include "gArticle.h"
#include "gMajTarifDm.h"
#include "kordan/data/TKDQuery.h"
#include "kordan/data/kdDB.h"
#include "kordan/data/kdTable.h"
#include "platform/component/Component.h"
#include "platform/paradox/TSession.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/PrivateTempFolder.h"
#include "platform/rtl/StringList.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class TdmAssistantQUENor : public TComponent, public IRecherchesDossier
{
    DECLARE_CLASS(TdmAssistantQUENor, TComponent)

public:
    // Runs DataModuleCreate. Its failure goes to the application's exception
    // handler and the module stays usable; without an application object
    // the exception leaves the constructor.
    explicit TdmAssistantQUENor(TComponent *Owner, const WizardDataSettings &Settings = WizardDataSettings());
    ~TdmAssistantQUENor() override;

    // Empties (or creates) the work folder "QUENOR" in the user's private
    // temporary folder and resets the state. Raise EKDWarning "Impossible de
    // créer le répertoire ..." when the folder cannot be made, the error of
    // SupprimerFichier when a file left in it cannot be deleted.
    void DataModuleCreate();
    // Deletes the work folder with its files; never raises.
    void DataModuleDestroy();

    // Not owned; null: no event is set.
    void SetEvenements(IAssistantQueNorEvents *Evenements) { m_notifications.SetEvenements(Evenements); }
    IAssistantQueNorEvents *Evenements() const { return m_notifications.Evenements(); }
    // Asks one confirmation; raise EAbort when it is answered false.
    void Confirmer(void (IAssistantQueNorEvents::*Confirmation)(bool &Continuer))
    {
        m_notifications.Confirmer(Confirmation);
    }
    // Tells one start or end, when events are set.
    void Notifier(void (IAssistantQueNorEvents::*Evenement)(TObject *Sender)) { m_notifications.Notifier(Evenement); }

    // Data root and company folders.
    QString GetCheminDonnees() { return m_dossiers.GetCheminDonnees(); }
    void SetCheminDonnees(const QString &Chemin) { m_dossiers.SetCheminDonnees(Chemin); }
    void RechercherCheminDonnees() { m_dossiers.RechercherCheminDonnees(); }
    const QString &RepertoireProgramme() const { return m_dossiers.RepertoireProgramme(); }
    std::unique_ptr<TStringList> ListerDossiers(const QString &Masque, int Attributs) const
    {
        return CompanyFolders::ListerDossiers(Masque, Attributs);
    }
    bool DossierValide(const QString &Masque, const QString &Nom) const
    {
        return CompanyFolders::DossierValide(Masque, Nom);
    }
    // Opens the only company folder of the data root and answers its
    // recorded step; 0, nothing opened, when there are none or several.
    int OuvrirDossierUnique();
    // Opens a company folder of the data root (its name in any letter case).
    void OuvrirDossier(const QString &Dossier);
    // Points the session and the tables at a folder; nothing for an empty
    // path or the folder already open. DatabaseName names the folder only
    // once it opened: after a failure it is empty, and the same path is
    // tried again on the next call.
    void SetDatabaseName(const QString &Chemin);

    QString GetCodeSociete() override;

    static QString LibelleTypeTva(const QString &Code) { return ::LibelleTypeTva(Code); }
    static QString ModeTarifVersTexte(quint8 Mode) { return ::ModeTarifVersTexte(Mode); }
    static quint8 TexteVersModeTarif(const QString &Texte) { return ::TexteVersModeTarif(Texte); }

    // Operations on the company's tables.
    virtual void LireParametresDossier();
    virtual bool PlusieursCodesParTaux(const QString &TypeTva);
    int GetExercice() override;
    virtual QString GetRaisonSociale();
    // Chooses the company's parameter file (data root, desktop, program
    // folder: the first that holds it or where it can be created) and reads it.
    virtual void ChargerParametrage();
    // Writes the company's parameter file; nothing while none is chosen.
    virtual void SauverParametrage();
    // Full name of the parameter file; empty while none is chosen or after
    // a file could not be read (nothing is then written over it).
    const QString &NomFichierParametrage() const { return m_nomFichierParametrage; }
    // What a parameter file reads and writes: the module's tables and
    // state, so that FichierParametrage(module) works on them.
    operator FichierParametrage::Liens();

    const WizardDataSettings &Settings() const { return m_settings; }
    const QString &RepertoireTravail() const { return m_repertoireTravail; }
    const QString &Dossier() const { return m_dossier; }
    const QString &DatabaseName() const { return m_databaseName; }
    int EtapeEnregistree() const { return m_etapeEnregistree; }
    quint8 ModeTarif() const { return m_modeTarif; }
    void SetModeTarif(quint8 Mode) { m_modeTarif = Mode; }
    quint8 ModeTarifCalcule() const { return m_modeTarifCalcule; }
    void SetModeTarifCalcule(quint8 Mode) { m_modeTarifCalcule = Mode; }
    bool AchatsGeres() const { return m_achatsGeres; }
    bool PlusieursCodesVente() const { return m_plusieursCodesVente; }
    bool PlusieursCodesAchat() const { return m_plusieursCodesAchat; }
    TTVAAffectation &Affectation() { return m_affectation; }
    TArticleList &Articles() { return m_articles; }
    TStringList &Journal() { return m_miseAJour.Journal(); }

    // The in-memory tables, created with the module and never null.
    TKDClientDataSet *cdsCorrespTauxTvaVt() const { return m_tables.cdsCorrespTauxTvaVt(); }
    TKDClientDataSet *cdsCorrespTauxTvaAc() const { return m_tables.cdsCorrespTauxTvaAc(); }
    TKDClientDataSet *cdsModeApplicationArticles() const { return m_tables.cdsModeApplicationArticles(); }
    TKDClientDataSet *cdsNavigationAffectArtic() const { return m_tables.cdsNavigationAffectArtic(); }
    TKDClientDataSet *cdsAffectArtic() const { return m_tables.cdsAffectArtic(); }
    TKDClientDataSet *cdsCptar() const { return m_tables.cdsCptar(); }
    TKDClientDataSet *cdsMajTarifProp() const { return m_tables.cdsMajTarifProp(); }
    TKDClientDataSet *cdsMajTarifBaseIndirecte() const { return m_tables.cdsMajTarifBaseIndirecte(); }
    TKDClientDataSet *cdsListeDocs() const { return m_tables.cdsListeDocs(); }
    // Why the pending documents could not be listed at the last build of
    // the list (DOCEN without a usable index "I_validation"); empty when they were.
    const QString &AvertissementDocuments() const { return m_documents.Avertissement(); }

    // Deletes every row of an in-memory table, with EnVidage set; nothing for null.
    void ViderTable(TDataSet *Table) { m_tables.ViderTable(Table); }
    void ChargerModesApplication() { m_tables.ChargerModesApplication(); }
    // Posts (or, with Annuler, cancels) the pending edits of a page's tables.
    void TerminerSaisie(int Page, bool Annuler);

    // --- correspondence tables (CorrespondancesTva)
    // Fills each empty correspondence table from the codes the article rows use.
    void ChargerCorrespondances() { m_correspondances.ChargerCorrespondances(); }
    // The forward check of the correspondence page: both tables' modes are
    // checked whatever the sales table holds.
    bool ControlerCorrespondances() { return m_correspondances.ControlerCorrespondances(); }
    void ControlerCodeTva(const QString &Code, const QString &TypeTva) { m_correspondances.ControlerCodeTva(Code, TypeTva); }

    // --- step machine
    // The page that follows Page (Back when Retour), -1 when none; writes
    // the parameter file when leaving a page above 0 and records the step.
    int EtapeSuivante(int Page, bool Retour);
    int NbPagesArticles() const { return m_nbPagesArticles; }
    bool TarifsPresents() const { return m_tarifsPresents; }

    // Guards: while set, the module's field and dataset events do nothing.
    bool EnChargement() const { return m_enChargement; }
    bool EnTraitement() const { return m_enTraitement; }
    bool EnAffectation() const { return m_enAffectation; }
    bool EnVidage() const { return m_tables.EnVidage(); }

    // --- company tables: the session and the datasets on the open folder
    // Every dataset of the module works on this session, except those that
    // name none (they work on the current session, which the module makes
    // its own at creation).
    static inline const QString NomSessionSaisie = QStringLiteral("SessionSaisie");
    TSession *sSessionManager() const { return m_sSessionManager; }
    TKDTable *kdtModap() const { return m_kdtModap; }
    TKDTable *kdtSocie() const { return m_kdtSocie; }
    TKDTable *kdtTVA() const { return m_kdtTVA; }
    TKDTable *kdtArtic() const { return m_kdtArtic; }
    TKDTable *kdtFamArt() const { return m_kdtFamArt; }
    TKDTable *kdtTarif() const { return m_kdtTarif; }
    TKDTable *kdtParac() const { return m_kdtParac; }
    TKDTable *kdtpcexo() const { return m_kdtpcexo; }
    TKDTable *kdtDevise() const { return m_kdtDevise; }
    TKDTable *kdtCatar() const { return m_kdtCatar; }
    TKDQuery *kdqTVACodeFromTaux() const { return m_kdqTVACodeFromTaux; }
    TKDQuery *kdqTVATauxFromCode() const { return m_kdqTVATauxFromCode; }
    TKDQuery *kdqTVAMultiCodePourUnTaux() const { return m_kdqTVAMultiCodePourUnTaux; }
    TKDQuery *kdqExo() const { return m_kdqExo; }
    TKDQuery *kdqCodeTvaCptar() const { return m_kdqCodeTvaCptar; }
    TKDQuery *qRecupNetFileDir() const { return m_qRecupNetFileDir; }
    // Every BDE dataset of the module, in the order made.
    std::vector<TDataSet *> DatasetsDossier() const { return m_datasets.datasets(); }
    // Company settings read when a folder opens (LireParametresDossier).
    bool MultiSites() const { return m_multiSites; }
    bool FamilleTypeV() const { return m_familleTypeV; }
    bool PlusieursFamilles() const { return m_plusieursFamilles; }
    int NbDecimales() const { return m_nbDecimales; } // of unit prices
    const QString &SymboleMonnaie() const { return m_symboleMonnaie; } // "€" for the stored "#"

protected:
    // Company settings of the price texts (LireParametresDossier sets them).
    int m_nbDecimales = 2;
    QString m_symboleMonnaie;
    // Look-ups in the company's tables.
    // The distinct codes of CPTAR's TvaVt (Cote "Vt") or TvaAc ("Ac") column.
    QStringList CodesTvaCptar(const QString &Cote) override;
    // TVA searched on its key (company code, fiscal year, Code).
    bool ChercherTva(const QString &Code, LigneTva &Ligne) override;
    // The codes of the company's year carrying a rate, for a VAT type.
    QStringList CodesDepuisTaux(double Taux, const QString &TypeTva) override;
    // The rates of a code (given in upper case) for a VAT type.
    QList<double> TauxDepuisCodeTva(const QString &Code, const QString &TypeTva) override;

    // ARTIC searched by article code: its family code and short label, and
    // the family's label in FAMART (empty when that table does not exist).
    bool ChercherArticle(const QString &Code, QString &FamArtCode, QString &ArticLib, QString &FamArtLib) override;
    // Where the parameter file may be put, in order of preference, each with
    // a trailing separator: the data root, the desktop, the program's folder
    // (left out on a read-only medium).
    virtual QStringList DossiersParametrage();

    // Operations of the assignment and price pages.
    virtual int PageArticlesSuivante(int Page, bool Retour) { return m_affectationArticles.PageArticlesSuivante(Page, Retour); }
    virtual void AnalyserPageArticles() { m_affectationArticles.AnalyserPageArticles(); }
    virtual void CalculerPropositionTarifs() { m_propositions.Calculer(); }
    virtual void ChargerDocuments() { m_documents.Charger(); }

    // Closes the previous folder's tables and points the session (work
    // folder as private and network-control directory, lock-file probe,
    // table passwords) and every table at Chemin.
    virtual void PointerTablesSurDossier(const QString &Chemin);
    // Empties the in-memory tables of the previous folder and points the
    // price-list module at Chemin.
    virtual void ViderTablesDossier(const QString &Chemin);

    // For the operations above, as they are filled in.
    int m_etapeEnregistree = 0;
    bool m_achatsGeres = false;
    bool m_enChargement = false;
    bool m_enTraitement = false;
    bool m_enAffectation = false;
    bool m_tarifsPresents = false;
    int m_nbPagesArticles = 0;

private:
    // Creates an empty file; any failure is ignored.
    static void CreerFichierVide(const QString &Chemin);

    TablesAssistant m_tables;
    NotificationsAssistant m_notifications{this};
    GardesSaisie m_gardes{m_enChargement, m_enTraitement, m_enAffectation, m_tables.EnVidage()};

    PrivateTempFolder TemporaireUtilisateur() const;

    // --- company tables
    // Makes the session and the datasets; a dataset made by CreerTable or
    // CreerRequete is closed and pointed at the folder with all the others.
    void CreerDatasetsDossier();
    TKDTable *CreerTable(const QString &Nom, const QString &NomTable, const QString &Session = NomSessionSaisie);
    TKDQuery *CreerRequete(const QString &Nom, const QStringList &Sql);
    // Runs the lock-file probe on a folder; an engine error becomes the
    // initialisation warning.
    void SonderVerrous(const QString &Chemin);
    // Opens a table that may already be open.
    static void Ouvrir(TDataSet *Table);

    CompanyDatasets m_datasets;
    TSession *m_sSessionManager = nullptr; // owned by the module as a component
    TKDTable *m_kdtModap = nullptr;
    TKDTable *m_kdtSocie = nullptr;
    TKDTable *m_kdtTVA = nullptr;
    TKDTable *m_kdtArtic = nullptr;
    TKDTable *m_kdtFamArt = nullptr;
    TKDTable *m_kdtTarif = nullptr;
    TKDTable *m_kdtParac = nullptr;
    TKDTable *m_kdtpcexo = nullptr;
    TKDTable *m_kdtDevise = nullptr;
    TKDTable *m_kdtCatar = nullptr;
    TKDQuery *m_kdqTVACodeFromTaux = nullptr;
    TKDQuery *m_kdqTVATauxFromCode = nullptr;
    TKDQuery *m_kdqTVAMultiCodePourUnTaux = nullptr;
    TKDQuery *m_kdqExo = nullptr;
    TKDQuery *m_kdqCodeTvaCptar = nullptr;
    TKDQuery *m_qRecupNetFileDir = nullptr;
    bool m_multiSites = false;
    bool m_familleTypeV = false;
    bool m_plusieursFamilles = false;
    // --- end of the company tables

    WizardDataSettings m_settings;
    CompanyFolders m_dossiers;
    QString m_repertoireTravail;
    QString m_dossier;
    QString m_databaseName;
    QString m_codeSociete;
    int m_exercice = 0;
    quint8 m_modeTarif = 3;
    quint8 m_modeTarifCalcule = 0;
    QString m_nomFichierParametrage;
    bool m_plusieursCodesVente = false;
    bool m_plusieursCodesAchat = false;
    TTVAAffectation m_affectation;
    TArticleList m_articles;

    CorrespondancesTva m_correspondances{{this, m_tables, m_gardes, m_notifications, *this, m_achatsGeres,
                                          m_tarifsPresents, [this] { m_propositions.Supprimer(true); },
                                          [this] { SupprimerModifCptar(); }}};
    // Empties the pending CPTAR changes, one notification a row.
    void SupprimerModifCptar();

    // ===== Article assignment pages ("Certains" codes) and the pick-list queries (AffectationArticles)
public:
    // Where AffecterCodeTaux and AffecterCompte write.
    static constexpr quint8 CibleCorrespondances = AffectationArticles::CibleCorrespondances;
    static constexpr quint8 CibleArticles = AffectationArticles::CibleArticles;
    static constexpr quint8 CiblePropositions = AffectationArticles::CiblePropositions;

    int NumPageArticles() const { return m_affectationArticles.NumPageArticles(); }
    // Rows of cdsAffectArtic within its current range.
    int NbLignesAffectation() const { return m_affectationArticles.NbLignesAffectation(); }
    // Posts the pending edit; True when every row of the page has a new code and rate.
    bool AffectationComplete() { return m_affectationArticles.AffectationComplete(); }
    // Rows of the page whose new code and new rate are both filled.
    int CompterArticlesAffectes() { return m_affectationArticles.CompterArticlesAffectes(); }
    // The new codes the correspondence table gives to the page's old code
    // (duplicates kept).
    std::unique_ptr<TStringList> ListeNouveauxCodes() { return m_affectationArticles.ListeNouveauxCodes(); }
    // Writes a code and rate chosen in the pick list: into the rows of
    // Articles (each posted), or, when Articles is null or empty, into the
    // target's current row, left in edit for the grid to post. TypeTva "ve"
    // or "ac"; Cible one of the constants above.
    void AffecterCodeTaux(const QString &TypeTva, const QString &Code, double Taux, const QString &ChampCode,
                          const QString &ChampTaux, quint8 Cible, const TArticleList *Articles)
    {
        m_affectationArticles.AffecterCodeTaux(TypeTva, Code, Taux, ChampCode, ChampTaux, Cible, Articles);
    }
    void AffecterCompte(const QString &TypeTva, const QString &Compte, const QString &ChampCompte, quint8 Cible,
                        const TArticleList *Articles)
    {
        m_affectationArticles.AffecterCompte(TypeTva, Compte, ChampCompte, Cible, Articles);
    }
    // F7: the row above's new code and rate into the current row, posted;
    // then one row down unless on the last. Nothing on the first row.
    void RecopierLignePrecedente() { m_affectationArticles.RecopierLignePrecedente(); }
    // The company has a FAMART table holding more than one family.
    virtual bool FamillesDisponibles() { return m_affectationArticles.FamillesDisponibles(); }

    // Pick-list queries, opened on the company folder for the open year; the
    // caller owns them. VAT codes ordered by rate then code: TypeListe 0
    // every type, 1 sales, 2 purchases; with CodesAutorises (even empty) the
    // type is not filtered and a non-empty list keeps only those codes.
    std::unique_ptr<TKDQuery> ListeCodesTauxTva(int TypeListe, const QStringList *CodesAutorises)
    {
        return m_affectationArticles.ListeCodesTauxTva(TypeListe, CodesAutorises);
    }
    // Accounts of the chart: TypeCompte 0 (or Tous) every account, 1 those
    // beginning with 7, 2 those beginning with 6; in the table's order.
    std::unique_ptr<TKDQuery> ListeComptes(int TypeCompte, bool Tous)
    {
        return m_affectationArticles.ListeComptes(TypeCompte, Tous);
    }

protected:
    // Builds kdqRecupAffectArtic for Cote "Vt" or "Ac" with the codes of the
    // pages whose articles are not loaded yet; False when there are none.
    bool PreparerRequeteArticles(const QString &Cote) { return m_affectationArticles.PreparerRequeteArticles(Cote); }
    void EnregistrerModifCptar(const QString &Artic, const QString &Pays, const QString &STva,
                               const QString &AncienCompte, double AncienTaux, const QString &AncienCode,
                               double NouveauTaux, const QString &NouveauCompte, const QString &NouveauCode,
                               const QString &TypeTva)
    {
        m_affectationArticles.EnregistrerModifCptar(Artic, Pays, STva, AncienCompte, AncienTaux, AncienCode,
                                                    NouveauTaux, NouveauCompte, NouveauCode, TypeTva);
    }

private:
    AffectationArticles m_affectationArticles{
        {this, m_tables, m_gardes, m_notifications, *this, m_correspondances, m_affectation, m_articles, m_achatsGeres,
         m_tarifsPresents, m_databaseName, [this](const QString &Nom) { return CreerRequete(Nom, {}); },
         [this] { m_propositions.Supprimer(true); }, [this] { m_propositions.RecalculerPrix(); }}};
    // ===== end of the article assignment section

    // --- price proposals (PropositionsTarifs) and pending documents (DocumentsEnAttente)
public:
    // The price-list module, created with the module.
    TDmMiseAJourTarif *PrixModule() const { return m_propositions.PrixModule(); }
    // DOCEN and its lines DOCLI, and ADRES, read by ChargerDocuments.
    TKDTable *kdtListeDocDocen() const { return m_documents.Docen(); }
    TKDTable *kdtListeDocDocli() const { return m_documents.Docli(); }
    TKDTable *kdtAdres() const { return m_documents.Adres(); }
    // Closes the tables above and the price-list module's, and points them at
    // a company folder; PointerTablesSurDossier calls it.
    void PointerTablesTarifs(const QString &Chemin);

    // The leave check of the price page: every proposal has both new prices
    // and a new code, else EKDWarning with the cursor on the failing row.
    void ControlerPropositionTarifs() { m_propositions.Controler(); }
    // Whether the current proposal's prices excluding tax are the ones set.
    bool TarifCourantHT() { return m_propositions.TarifCourantHT(); }
    // "Titre Nom Prenom - CP  Commune", each part only when given.
    static QString FormaterAdresse(const QString &Titre, const QString &Nom, const QString &Prenom,
                                   const QString &CP, const QString &Commune)
    {
        return DocumentsEnAttente::FormaterAdresse(Titre, Nom, Prenom, CP, Commune);
    }

private:
    // Amounts with the company's decimals, and its currency symbol for display.
    void PrixGetText(TField *Sender, QString &Text, bool DisplayText) const;
    TField::TFieldGetTextEvent TextePrix()
    {
        return [this](TField *Champ, QString &Texte, bool Affichage) { PrixGetText(Champ, Texte, Affichage); };
    }
    PropositionsTarifs m_propositions{{m_tables, m_gardes, m_notifications, *this, m_correspondances, m_articles,
                                       m_modeTarif, m_modeTarifCalcule, NomSessionSaisie, TextePrix()}};
    DocumentsEnAttente m_documents{{*this, m_tables, m_achatsGeres, TextePrix()}};

    // --- the update: writing CPTAR and TARIF (MiseAJourTva)
public:
    // Pre-checks, then every pending change of cdsCptar, cdsMajTarifProp and
    // cdsMajTarifBaseIndirecte is written where it differs from the stored
    // row, each row posted on its own (an interrupted run leaves the rows
    // written so far, and a new run writes only what is left). Rows not
    // found become lines of Journal. Then the parameter file is archived
    // beside itself and the folder is reopened from a new, empty file; when
    // the archive cannot be written, a journal line says so and the file
    // and the module's tables are kept as they are.
    // Raise the pre-checks' EKDWarning or EAbort, or the engine's error of
    // a post (OnFinMiseAJour is told first; rows already posted stay).
    // CPTAR and TARIF are both checked (locks, damage, write access) before
    // either is written; when a failure comes once rows were written, its
    // message says first which table was written and that a new run
    // completes the update.
    void LancerMiseAJour() { m_miseAJour.Lancer(); }
    // Deletes the parameter file and opens the company folder again, which
    // starts a new, empty file and empties the tables. Nothing when there
    // is no file. Raise SupprimerFichier's error when it cannot be deleted.
    void ReinitialiserParametrage() { m_miseAJour.ReinitialiserParametrage(); }

    // CPTAR and TARIF as the update writes them; closed outside the update.
    // They open on DatabaseName().
    TKDTable *kdtCptarDef() const { return m_miseAJour.CptarDef(); }
    TKDTable *kdtTarifDef() const { return m_miseAJour.TarifDef(); }

    // "<name without extension>-ddmmyy-hhmmss.xml.maj" beside Fichier.
    static QString NomArchiveParametrage(const QString &Fichier, TDateTime Moment)
    {
        return MiseAJourTva::NomArchiveParametrage(Fichier, Moment);
    }
    // The archive's date and time; Now() unless set.
    void SetHorloge(std::function<TDateTime()> Horloge) { m_miseAJour.SetHorloge(std::move(Horloge)); }
    // The time by that clock: the archive's, and the print date of the grids.
    TDateTime Maintenant() const { return m_miseAJour.Maintenant(); }

private:
    MiseAJourTva m_miseAJour{{*this, m_tables, m_notifications, m_settings, m_tarifsPresents, m_databaseName, m_dossier,
                              m_nomFichierParametrage, [this](const QString &Dossier) { OuvrirDossier(Dossier); }}};

};
