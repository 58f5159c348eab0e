#pragma once
// The wizard's main form: eight pages walked by one navigation routine, the
// resume walk to a recorded step, quitting with or without saving, the help
// links, the copy of a page's grid, and the twenty-five notifications through
// which the data module asks and tells the operator.
#include "quenor/data/NomsChamps.h"
#include "AssistantReglages.h"
#include "IAssistantDialogues.h"
#include "IAssistantDonnees.h"
#include "TStWaitDialog.h"
#include "kordan/forms/kdForm.h"
#include "platform/ui/KeyControl.h"
#include "quenor/data/IAssistantQueNorEvents.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QRadioButton;
class TDataSource;
class TGrillePage;
class TKDButton;
class TArticleList;
class TKDLookup;
class TKDPageControl;
class TLienDocumentation;

// What the form is given instead of finding it itself.
struct AssistantServices
{
    // Makes the data module when the form is created; empty: the real one.
    std::function<std::unique_ptr<IAssistantDonnees>()> creerDonnees;
    // Not owned; null: real windows.
    IAssistantDialogues *dialogues = nullptr;
    // Whether the documentation page can be reached; empty: the framework's
    // connectivity check on the documentation address.
    std::function<bool(const QString &Url)> connecte;
    // Ends the program (the platform application's Terminate); empty: the
    // application object's, else the event loop's quit.
    std::function<void()> terminer;
    // The program file whose version the caption shows; empty: this program.
    QString fichierProgramme;
    AssistantReglages reglages;
};

class TfAssistantQUENor : public TKDForm, public IAssistantQueNorEvents
{
    Q_OBJECT

public:
    explicit TfAssistantQUENor(AssistantServices Services = AssistantServices(), QWidget *parent = nullptr);
    ~TfAssistantQUENor() override;

    // Page indexes, which are the step machine's steps.
    enum Page {
        tsPresentation = 0,
        tsChoixDuDossier = 1,
        tsCorrespondanceAnciensNvxTaux = 2,
        kdtsAffecationNouveauTaux = 3,
        tsMajTarifChoix = 4,
        tsMajTarifProp = 5,
        tsListeDocs = 6,
        tsDerniereEtape = 7,
        NbPages = 8
    };

    IAssistantDonnees *Donnees() const { return m_donnees.get(); }
    int PageActive() const;
    const QString &CaptionBase() const { return m_captionBase; }
    const QString &VersionProgramme() const { return m_versionProgramme; }
    TGrillePage *GrillePage() const { return m_grillePage; }
    const QString &TitreImpression() const { return m_titreImpression; }
    const QString &AideGenerale() const { return m_aideGenerale; }
    TStWaitDialog &StWaitDialog() { return *m_attente; }

    // Published handlers.
    void FormShow();
    bool FormCloseQuery();
    void kdbSuivantClick() { ChangerEtape(false); }
    void kdbPrecedentClick() { ChangerEtape(true); }
    void kdbQuitterEtSauverClick();
    void miSauverParamClick();
    void kdbSupprParamUtilitaireClick();
    void pmTravailPopup();
    void kdbAffectArticCopierListeClick();
    void miImprimerGridClick();
    void cbDossierChange();
    void bParcourirDossierApplicationClick();
    void kdbAideClick();
    void kdbListeDocsAideModifClick();
    void lLienDocComplementaireClick();
    void kdbDerniereEtapeLancerMaJClick();
    void kdbAjouterLigneTvaVtClick();
    void kdbSuprLigneTvaVtClick();
    void kdbAjouterLigneTvaAcClick();
    void kdbSuprLigneTvaAcClick();
    void kdbAffectArticSelectionnerToutClick();
    void miDeselectionnerToutClick();
    void kdbAffectArticInverserClick();
    void cbAffectArticAfficherCpteClick();
    void kdgListeDocsTitleClick(const QString &Champ);
    // Cell editors, keys and drawing of the pages' grids.
    void GridCorrespTvaComponentCellEnter(TGrillePage *Grille, const QString &Champ, TKDLookup *L);
    void kdgAffectArticComponentCellEnter(const QString &Champ, TKDLookup *L);
    void kdgAffectArticEnter();
    void kdgAffectArticKeyUp(Word &Key, TShiftState Shift);
    void kdgMajTarifPropComponentCellEnter(const QString &Champ, TKDLookup *L);
    // Prices excluding tax are bold on rows of an HT category, prices
    // including tax on the others.
    bool kdgMajTarifPropPrixGras(const QString &Champ);

    // Pick lists. TypeTva 1 sales, 2 purchases; Cible 0 correspondences, 1
    // article assignments, 2 price proposals; Articles null: the current row.
    void ChoisirCodeTaux(int TypeTva, const QString &ChampCode, const QString &ChampTaux, int Cible,
                         TArticleList *Articles);
    void ChoisirCodeArticles(TArticleList *Articles);
    // The list handlers the grids' cell editors call (their OnList).
    void ListeAncienCodeVt() { ChoisirCodeTaux(1, QStringLiteral("AncienCode"), QStringLiteral("AncienTaux"), 0, nullptr); }
    void ListeAncienCodeAc() { ChoisirCodeTaux(2, QStringLiteral("AncienCode"), QStringLiteral("AncienTaux"), 0, nullptr); }
    void ListeNouveauCodeVt()
    {
        ChoisirCodeTaux(1, QStringLiteral("NouveauCode"), QStringLiteral("NouveauTaux"), 0, nullptr);
    }
    void ListeNouveauCodeAc()
    {
        ChoisirCodeTaux(2, QStringLiteral("NouveauCode"), QStringLiteral("NouveauTaux"), 0, nullptr);
    }
    void ListeCodeArticle() { ChoisirCodeArticles(nullptr); }
    void ListeCompteArticle() { ChoisirCompteArticles(nullptr); }
    void ListeCodeTarif()
    {
        ChoisirCodeTaux(1, ChampNouveauTVACode, QStringLiteral("NouveauTVATaux"), 2, nullptr);
    }
    void ChoisirCompteArticles(TArticleList *Articles);
    // The dataset whose current row a code choice writes to.
    TDataSet *TableCible(int TypeTva, int Cible) const;
    // The selected article rows (the current one when none) take a new code
    // and rate (Quoi 0) or a new account (Quoi 1).
    void AffecterSelection(int Quoi);

    // The single navigation routine.
    void ChangerEtape(bool Retour);
    // Walks the step machine to a page without checks or dialogs.
    void AllerAEtape(int Cible);
    void ControlerEtape(int Page, bool Retour);
    void ControlerEtapeDossier(bool Retour);
    int CalculerEtapeSuivante(int Page, bool Retour);
    void PreparerEtape(int Page, bool Retour);
    void MettreAJourTitreEtape(int Page);
    // Whether the wizard may close; saves or discards the page's settings.
    bool DemanderSortie(bool AvecConfirmation);
    void LireModeTarif();
    // Prints the rows of a page's grid under a title, through the standard
    // preview. A pending edit of its dataset is posted first.
    void ImprimerGrille(TGrillePage *Grille, const QString &Titre);

    // Notifications of the data module.
    void OnConfirmerModifCorrespondance(bool &Continuer) override;
    void OnConfirmerModifAffectation(bool &Continuer) override;
    void OnConfirmerConfigReseau(bool &Continuer) override;
    void OnConfirmerSauvegarde(bool &Continuer) override;
    void OnProgressionChargeTarif(const QString &Article, const QString &CodeTva, const QString &Categorie) override;
    void OnDebutCalculProposition(TObject *Sender) override;
    void OnDebutSuppressionProposition(TObject *Sender) override;
    void OnProgressionSuppressionTarif(TObject *Sender, const QString &Article, const QString &Categorie,
                                       const QString &CodeTva) override;
    void OnDebutSuppressionParametrage(TObject *Sender) override;
    void OnProgressionSuppressionAffectation(TObject *Sender, const QString &TypeTva, const QString &AncienCode,
                                             int AncienTaux, const QString &Article, const QString &Pays,
                                             const QString &Situation) override;
    void OnFinSuppression(TObject *Sender) override;
    void OnDebutSuppressionAffectationDefinitive(TObject *Sender) override;
    void OnProgressionSuppressionCptar(TObject *Sender, const QString &Article, const QString &Pays,
                                       const QString &Situation) override;
    void OnDebutMiseAJour(TObject *Sender) override;
    void OnFinMiseAJour(TObject *Sender) override;
    void OnProgressionMajCptar(TObject *Sender, const QString &Article, const QString &Pays,
                               const QString &Situation) override;
    void OnProgressionMajTarif(TObject *Sender, const QString &Article, const QString &Categorie,
                               const QString &CodeTva) override;
    void OnDebutAffectationMultiple(TObject *Sender) override;
    void OnFinAffectationMultiple(TObject *Sender) override;
    void OnProgressionAffectationMultiple(TObject *Sender, const QString &Article, const QString &Pays,
                                          const QString &Situation) override;
    void OnDebutOuvertureDossier(TObject *Sender) override;
    void OnFinOuvertureDossier(TObject *Sender) override;
    void OnDossierOuvert(TObject *Sender) override;
    void OnDebutLectureParametrage(TObject *Sender) override;
    void OnLectureElement(TObject *Sender, const QString &Texte) override;

    // Components.
    TKDPageControl *kdpcAssistantQueNor = nullptr;
    QWidget *pTitre = nullptr;
    QLabel *lTitre = nullptr;
    QLabel *imgSouris = nullptr;
    QWidget *pBoutonNavigation = nullptr;
    QLabel *lQuitterSauverExplication = nullptr;
    TKDButton *kdbSuivant = nullptr;
    TKDButton *kdbPrecedent = nullptr;
    TKDButton *kdbQuitterEtSauver = nullptr;
    TKDButton *kdbSupprParamUtilitaire = nullptr;
    TKDButton *kdbAide = nullptr;
    TKDButton *kdbAffectArticCopierListe = nullptr;
    QMenu *pmTravail = nullptr;
    QAction *miSelectionnerTout = nullptr;
    QAction *miDeselectionnerTout = nullptr;
    QAction *miInverserSelection = nullptr;
    QAction *miAffectArticMaJGroupee = nullptr;
    QAction *miAffectArticMaJGroupeeCompte = nullptr;
    QAction *miCopierListe = nullptr;
    QAction *miSauverParam = nullptr;
    QAction *miImprimerGrid = nullptr;
    // Page 0 and 1.
    QLabel *lPresentation = nullptr;
    QLabel *lCheminDossier = nullptr;
    QComboBox *cbDossier = nullptr;
    QLabel *lRaisonSociale = nullptr;
    TKDButton *bParcourirDossierApplication = nullptr;
    TLienDocumentation *lLienDocComplementaire = nullptr;
    // Page 2.
    QGroupBox *gbCorrespTauxVt = nullptr;
    QGroupBox *gbCorrespTauxAc = nullptr;
    QWidget *pCorrespTauxMiddle = nullptr;
    TKDButton *kdbAjouterLigneTvaVt = nullptr;
    TKDButton *kdbSuprLigneTvaVt = nullptr;
    TKDButton *kdbAjouterLigneTvaAc = nullptr;
    TKDButton *kdbSuprLigneTvaAc = nullptr;
    TGrillePage *kdgCorrespTvaVt = nullptr;
    TGrillePage *kdgCorrespTvaAc = nullptr;
    // Page 3.
    QLabel *lAffectArticCpteurIdxCourant = nullptr;
    TLienDocumentation *lAffectArticLienDocComplementaire = nullptr;
    QCheckBox *cbAffectArticAfficherCpte = nullptr;
    TKDButton *kdbAffectArticSelectionnerTout = nullptr;
    TKDButton *kdbAffectArticInverser = nullptr;
    TKDButton *kdbAffectArticMaJGroupeeInfosTVA = nullptr;
    TKDButton *kdbAffectArticMaJGroupeeCompte = nullptr;
    TGrillePage *kdgAffectArtic = nullptr;
    // Page 4.
    QRadioButton *rbMajTarifChoixMajTTC = nullptr;
    QRadioButton *rbMajTarifChoixMajHT = nullptr;
    QRadioButton *rbMajTarifChoixMajParCatar = nullptr;
    TLienDocumentation *lMajTarifChoixDocComplementaire = nullptr;
    // Page 5.
    QLabel *lMajPropTarifCpteurIdxCourant = nullptr;
    QLabel *lMajTarifPropArticLib = nullptr;
    TGrillePage *kdgMajTarifProp = nullptr;
    // Page 6.
    QLabel *lListeDocsCpteurIdxCourant = nullptr;
    // Says why no document is listed, when the list could not be built.
    QLabel *lListeDocsAvertissement = nullptr;
    TKDButton *kdbListeDocsAideModif = nullptr;
    TGrillePage *kdgListeDocs = nullptr;
    // Page 7.
    QLabel *lDerniereEtapeChoix = nullptr;
    QLabel *lDerniereEtapeRappelSvg = nullptr;
    TLienDocumentation *lDerniereEtapeDocComplementaire = nullptr;
    TKDButton *kdbDerniereEtapeLancerMaJ = nullptr;

protected:
    void FormCreate() override;
    void DoShow() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreerComposants();
    QWidget *CreerPagePresentation();
    QWidget *CreerPageDossier();
    QWidget *CreerPageCorrespondances();
    QWidget *CreerPageAffectation();
    QWidget *CreerPageChoixTarif();
    QWidget *CreerPagePropositionTarif();
    QWidget *CreerPageDocuments();
    QWidget *CreerPageDerniere();
    void BrancherGrilles();
    void BrancherSources();
    void DisposerBoutons();

    void ControlerEtapeCorrespondances(bool Retour);
    void ControlerEtapeAffectation(bool Retour);
    void ControlerEtapeTarifs(bool Retour);
    void PreparerEtapeDossier();
    void PreparerEtapeCorrespondances();
    void PreparerEtapeAffectation();
    void PreparerEtapeChoixTarif();
    void PreparerEtapePropositionTarif();
    void PreparerEtapeDocuments();
    void PreparerEtapeDerniere();
    void TerminerSaisieEtape(int Page, bool Annuler);
    void RemplirDossiers(int Index);
    void MettreAJourCaption();
    void AfficherLigneCourante(QLabel *Libelle, TDataSet *DataSet);
    void SelectionnerPage(int Page);
    void Terminer();
    bool Confirmer(const QString &Message);
    IAssistantDialogues &Dialogues();
    void OuvrirDocument(const QString &Ressource, const QString &Chemin);

    AssistantServices m_services;
    std::unique_ptr<IAssistantDialogues> m_dialoguesReels;
    std::unique_ptr<IAssistantDonnees> m_donnees;
    std::unique_ptr<TStWaitDialog> m_attente;
    std::vector<std::unique_ptr<TDataSource>> m_sources;
    // The data module's two modes "Tous" and "Certains" for the correspondence lookups.
    std::unique_ptr<TDataSource> kddsModeApplicationArticle;
    TGrillePage *m_grillePage = nullptr;
    QString m_titreImpression;
    QString m_versionProgramme;
    QString m_captionBase;
    QString m_aideGenerale;
    bool m_montre = false;
    // Set once the program is being ended: closing then asks nothing.
    bool m_fin = false;
    // Where the quit button and the back button stand (page 0, page 7).
    bool m_quitterAuCoteDeSuivant = true;
    bool m_precedentALaPlaceDeSuivant = false;

public:
    // True only inside the operation that sets them.
    bool EnReprise = false;
    bool EnReinitialisation = false;
    bool ChangementOptionCompte = false;
    bool AttenteOuverteParDossier = false;
};
