#include "gAssistantQUENor.h"

#include "EQuitterApplication.h"
#include "TAssistantDialogues.h"
#include "TAssistantDonneesDm.h"
#include "TGrillePage.h"
#include "TLienDocumentation.h"
#include "TexteAffiche.h"
#include "gAssistantModaleConfigReseau.h"
#include "gAssistantModaleCorrespModifCompte.h"
#include "gAssistantModaleCorrespTauxConfirm.h"
#include "gAssistantModaleParamCptable.h"
#include "gAssistantModaleRapportErr.h"
#include "gAssistantModaleSortieAssistant.h"
#include "gAssistantModaleVentilationArticle.h"
#include "gAssistantListeCodesTauxTVA.h"
#include "gAssistantListeCompte.h"
#include "gDocumentRessource.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/app/ITConnectionManager.h"
#include "kordan/app/kdAppli.h"
#include "kordan/controls/kdBitmap.h"
#include "kordan/controls/kdButton.h"
#include "kordan/utils/kdFileUtils.h"
#include "kordan/controls/kdLookup.h"
#include "kordan/forms/kdPageC.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/CaseInsensitivePath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/data/TField.h"
#include "quenor/data/gArticle.h"
#include "quenor/data/gFichiers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

const QString Passage = QStringLiteral("Passage à la prochaine étape");
const QString Initialisation = QStringLiteral("Initialisation...");
const QString QuitterEtSauver = QStringLiteral("Quitter et sauver");

// The form's cursor is the hourglass while a page changes, restored in every case.
class CurseurAttente
{
public:
    explicit CurseurAttente(QWidget *w) : m_w(w) { m_w->setCursor(Qt::WaitCursor); }
    ~CurseurAttente() { m_w->unsetCursor(); }

private:
    QWidget *m_w;
};

// The screen's cursor is the hourglass during a selection, restored in every case.
class SablierEcran
{
public:
    SablierEcran() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~SablierEcran() { QApplication::restoreOverrideCursor(); }
};

QLabel *texte(QWidget *parent, const QString &t, const QString &nom = QString())
{
    auto *l = new QLabel(TexteAffiche(t), parent);
    if (!nom.isEmpty())
        l->setObjectName(nom);
    l->setWordWrap(true);
    return l;
}

QLabel *texteGras(QWidget *parent, const QString &t)
{
    QLabel *l = texte(parent, t);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

TKDButton *bouton(QWidget *parent, const QString &nom, const QString &t, const QString &glyphe)
{
    auto *b = new TKDButton(parent);
    b->setObjectName(nom);
    b->setText(t);
    b->Glyph()->SetBitmapName(glyphe);
    b->setMinimumHeight(28);
    return b;
}

bool tableRemplie(TDataSet *ds)
{
    return ds && ds->Active() && !ds->IsEmpty();
}

// The display text of a field of the current row; empty for a field the table lacks.
QString TexteChamp(TDataSet *ds, const QString &Champ)
{
    TField *f = ds->FindField(Champ);
    return f ? f->DisplayText() : QString();
}

} // namespace

TfAssistantQUENor::TfAssistantQUENor(AssistantServices Services, QWidget *parent)
    : TKDForm(parent), m_services(std::move(Services)), m_attente(std::make_unique<TStWaitDialog>())
{
    setObjectName(QStringLiteral("fAssistantQUENor"));
    setWindowTitle(m_services.reglages.titre);
    m_attente->SetMode(mcbAnimateAuto);
    m_attente->SetAllowCancel(false);
    CreerComposants();
    OnCloseQuery = [this](QObject *, bool &CanClose) { CanClose = FormCloseQuery(); };
}

TfAssistantQUENor::~TfAssistantQUENor()
{
    // The grids let go of their sources before the data module goes.
    m_attente->Close();
    if (m_donnees)
        m_donnees->SetEvenements(nullptr);
    for (auto &s : m_sources)
        s->SetDataSet(nullptr);
    if (kddsModeApplicationArticle)
        kddsModeApplicationArticle->SetDataSet(nullptr);
    m_donnees.reset();
}

IAssistantDialogues &TfAssistantQUENor::Dialogues()
{
    if (m_services.dialogues)
        return *m_services.dialogues;
    if (!m_dialoguesReels)
        m_dialoguesReels = std::make_unique<TAssistantDialogues>();
    return *m_dialoguesReels;
}

bool TfAssistantQUENor::Confirmer(const QString &Message)
{
    return g_Appli && g_Appli->Confirm(Message);
}

void TfAssistantQUENor::Terminer()
{
    if (m_services.terminer)
        m_services.terminer();
    else if (g_Appli)
        g_Appli->Terminate();
    else
        QCoreApplication::quit();
}

int TfAssistantQUENor::PageActive() const
{
    return kdpcAssistantQueNor->currentIndex();
}

void TfAssistantQUENor::SelectionnerPage(int Page)
{
    kdpcAssistantQueNor->setCurrentIndex(Page);
}

// --- building the form

void TfAssistantQUENor::CreerComposants()
{
    resize(900, 640);
    setMinimumSize(820, 580);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);

    pTitre = new QWidget(this);
    pTitre->setObjectName(QStringLiteral("pTitre"));
    auto *titre = new QHBoxLayout(pTitre);
    titre->setContentsMargins(16, 10, 16, 10);
    lTitre = new QLabel(QStringLiteral("TITRE A GERER DANS L'ETAPE"), pTitre);
    lTitre->setObjectName(QStringLiteral("lTitre"));
    lTitre->setWordWrap(true);
    QFont grand = PoliceAgrandie(lTitre->font(), 1.3);
    grand.setBold(true);
    lTitre->setFont(grand);
    lTitre->setMinimumHeight(44);
    imgSouris = new QLabel(pTitre);
    imgSouris->setObjectName(QStringLiteral("imgSouris"));
    const QImage aide = kdLoadResBitmapHandle(kdProgramModule(), QStringLiteral("I_WIZARD"));
    if (!aide.isNull())
        imgSouris->setPixmap(kdGlyphPixmap(aide));
    titre->addWidget(lTitre, 1);
    titre->addWidget(imgSouris, 0, Qt::AlignTop);
    racine->addWidget(pTitre);

    kdpcAssistantQueNor = new TKDPageControl(this);
    kdpcAssistantQueNor->setObjectName(QStringLiteral("kdpcAssistantQueNor"));
    kdpcAssistantQueNor->tabBar()->hide();
    kdpcAssistantQueNor->setDocumentMode(true);
    const std::pair<QWidget *, const char *> pages[] = {
        {CreerPagePresentation(), "tsPresentation"},
        {CreerPageDossier(), "tsChoixDuDossier"},
        {CreerPageCorrespondances(), "tsCorrespondanceAnciensNvxTaux"},
        {CreerPageAffectation(), "kdtsAffecationNouveauTaux"},
        {CreerPageChoixTarif(), "tsMajTarifChoix"},
        {CreerPagePropositionTarif(), "tsMajTarifProp"},
        {CreerPageDocuments(), "tsListeDocs"},
        {CreerPageDerniere(), "tsDerniereEtape"},
    };
    for (const auto &[page, nom] : pages) {
        page->setObjectName(QLatin1String(nom));
        kdpcAssistantQueNor->addTab(page, QLatin1String(nom));
    }
    racine->addWidget(kdpcAssistantQueNor, 1);

    pBoutonNavigation = new QWidget(this);
    pBoutonNavigation->setObjectName(QStringLiteral("pBoutonNavigation"));
    pBoutonNavigation->setFixedHeight(78);
    lQuitterSauverExplication = texte(
        pBoutonNavigation,
        QStringLiteral("Vous pouvez à tout moment quitter cet utilitaire et sauvegarder votre travail (Bouton "
                       "\"Quitter et sauver\")."),
        QStringLiteral("lQuitterSauverExplication"));
    lQuitterSauverExplication->setWordWrap(false);
    kdbSuivant = bouton(pBoutonNavigation, QStringLiteral("kdbSuivant"), QStringLiteral("Suivant"),
                        QStringLiteral("I_SUIV"));
    kdbPrecedent = bouton(pBoutonNavigation, QStringLiteral("kdbPrecedent"), QStringLiteral("Précédent"),
                          QStringLiteral("I_PREC"));
    kdbQuitterEtSauver = bouton(pBoutonNavigation, QStringLiteral("kdbQuitterEtSauver"), QuitterEtSauver,
                                QStringLiteral("I_ANNULER"));
    kdbSupprParamUtilitaire = bouton(pBoutonNavigation, QStringLiteral("kdbSupprParamUtilitaire"),
                                     QStringLiteral("Réinitialiser le paramétrage de l'assistant"),
                                     QStringLiteral("I_SUPPRLIG"));
    kdbAide = bouton(pBoutonNavigation, QStringLiteral("kdbAide"), QStringLiteral("Aide"), QStringLiteral("I_AIDE"));
    kdbAffectArticCopierListe = bouton(pBoutonNavigation, QStringLiteral("kdbAffectArticCopierListe"),
                                       QStringLiteral("Copier la liste"), QStringLiteral("I_COPIER"));
    racine->addWidget(pBoutonNavigation);

    kdbSuivant->OnClick = [this](QObject *) { kdbSuivantClick(); };
    kdbPrecedent->OnClick = [this](QObject *) { kdbPrecedentClick(); };
    kdbQuitterEtSauver->OnClick = [this](QObject *) { kdbQuitterEtSauverClick(); };
    kdbSupprParamUtilitaire->OnClick = [this](QObject *) { kdbSupprParamUtilitaireClick(); };
    kdbAide->OnClick = [this](QObject *) { kdbAideClick(); };
    kdbAffectArticCopierListe->OnClick = [this](QObject *) { kdbAffectArticCopierListeClick(); };
    kdbSupprParamUtilitaire->hide();
    kdbAffectArticCopierListe->hide();

    pmTravail = new QMenu(this);
    pmTravail->setObjectName(QStringLiteral("pmTravail"));
    miSelectionnerTout = pmTravail->addAction(QStringLiteral("Sélectionner tout"));
    miDeselectionnerTout = pmTravail->addAction(QStringLiteral("Désélectionner tout"));
    miInverserSelection = pmTravail->addAction(QStringLiteral("Inverser la sélection"));
    miAffectArticMaJGroupee = pmTravail->addAction(QStringLiteral("Affecter un nouveau taux à la sélection"));
    miAffectArticMaJGroupeeCompte = pmTravail->addAction(QStringLiteral("Affecter un nouveau compte à la sélection"));
    pmTravail->addSeparator();
    miCopierListe = pmTravail->addAction(QStringLiteral("Copier la liste"));
    miSauverParam = pmTravail->addAction(QStringLiteral("Sauver le paramétrage actuel"));
    miImprimerGrid = pmTravail->addAction(QStringLiteral("Imprimer le tableau"));
    connect(miSelectionnerTout, &QAction::triggered, this, [this] { kdbAffectArticSelectionnerToutClick(); });
    connect(miDeselectionnerTout, &QAction::triggered, this, [this] { miDeselectionnerToutClick(); });
    connect(miInverserSelection, &QAction::triggered, this, [this] { kdbAffectArticInverserClick(); });
    connect(miAffectArticMaJGroupee, &QAction::triggered, this, [this] { AffecterSelection(0); });
    connect(miAffectArticMaJGroupeeCompte, &QAction::triggered, this, [this] { AffecterSelection(1); });
    connect(miCopierListe, &QAction::triggered, this, [this] { kdbAffectArticCopierListeClick(); });
    connect(miSauverParam, &QAction::triggered, this, [this] { miSauverParamClick(); });
    connect(pmTravail, &QMenu::aboutToShow, this, [this] { pmTravailPopup(); });
    // Pages 1 to 7 use the pop-up menu.
    for (int i = tsChoixDuDossier; i < NbPages; ++i) {
        QWidget *page = kdpcAssistantQueNor->widget(i);
        page->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(page, &QWidget::customContextMenuRequested, this,
                [this, page](const QPoint &pos) { pmTravail->popup(page->mapToGlobal(pos)); });
    }
    kddsModeApplicationArticle = std::make_unique<TDataSource>();
    kddsModeApplicationArticle->SetName(QStringLiteral("kddsModeApplicationArticle"));
    BrancherSources();
    DisposerBoutons();
}

QWidget *TfAssistantQUENor::CreerPagePresentation()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(24, 16, 24, 16);
    lPresentation = texte(
        page,
        QStringLiteral(
            "Cet assistant met à jour les codes et les taux de TVA d'un dossier de votre logiciel de gestion "
            "commerciale.\r\n\r\n"
            "Il vous guide en plusieurs étapes :\r\n"
            "    - le choix du dossier ;\r\n"
            "    - la correspondance entre vos taux actuels et les nouveaux taux ;\r\n"
            "    - l'affectation des nouveaux taux aux articles concernés ;\r\n"
            "    - la mise à jour de vos tarifs, si vous en avez ;\r\n"
            "    - la liste des documents non comptabilisés qui portent les anciens taux ;\r\n"
            "    - le lancement de la mise à jour.\r\n\r\n"
            "Avant de commencer, faites une sauvegarde de votre dossier depuis votre logiciel de gestion "
            "commerciale.\r\n\r\n"
            "Cliquez sur \"Suivant\" pour commencer."),
        QStringLiteral("lPresentation"));
    l->addWidget(lPresentation);
    l->addStretch();
    return page;
}

QWidget *TfAssistantQUENor::CreerPageDossier()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(24, 16, 24, 16);
    l->setSpacing(8);
    l->addWidget(texte(page, QStringLiteral("Répertoire des données de votre application :")));
    auto *ligneChemin = new QHBoxLayout;
    lCheminDossier = new QLabel(page);
    lCheminDossier->setObjectName(QStringLiteral("lCheminDossier"));
    lCheminDossier->setFrameShape(QFrame::StyledPanel);
    lCheminDossier->setMinimumHeight(26);
    lCheminDossier->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bParcourirDossierApplication = bouton(page, QStringLiteral("bParcourirDossierApplication"),
                                          QStringLiteral("Chemin du dossier"), QStringLiteral("I_LISTE"));
    bParcourirDossierApplication->OnClick = [this](QObject *) { bParcourirDossierApplicationClick(); };
    ligneChemin->addWidget(lCheminDossier, 1);
    ligneChemin->addWidget(bParcourirDossierApplication);
    l->addLayout(ligneChemin);
    l->addSpacing(8);
    l->addWidget(texte(page, QStringLiteral("Dossier à mettre à jour :")));
    cbDossier = new QComboBox(page);
    cbDossier->setObjectName(QStringLiteral("cbDossier"));
    cbDossier->setMinimumWidth(260);
    connect(cbDossier, &QComboBox::activated, this, [this](int) { cbDossierChange(); });
    l->addWidget(cbDossier, 0, Qt::AlignLeft);
    lRaisonSociale = texteGras(page, QString());
    lRaisonSociale->setObjectName(QStringLiteral("lRaisonSociale"));
    l->addWidget(lRaisonSociale);
    l->addStretch();
    lLienDocComplementaire = new TLienDocumentation(QStringLiteral("lLienDocComplementaire"), page);
    lLienDocComplementaire->OnClick = [this] { lLienDocComplementaireClick(); };
    l->addWidget(lLienDocComplementaire, 0, Qt::AlignLeft);
    return page;
}

QWidget *TfAssistantQUENor::CreerPageCorrespondances()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(12, 8, 12, 8);
    auto creerGroupe = [&](const QString &titre, const QString &suffixe, TableAssistant table, TKDButton *&ajouter,
                           TKDButton *&supprimer, TGrillePage *&grille) {
        auto *groupe = new QGroupBox(titre, page);
        groupe->setObjectName(QStringLiteral("gbCorrespTaux") + suffixe);
        auto *g = new QHBoxLayout(groupe);
        auto *gauche = new QVBoxLayout;
        ajouter = bouton(groupe, QStringLiteral("kdbAjouterLigneTva") + suffixe, QStringLiteral("Ajouter"),
                         QStringLiteral("I_AJOUTLIG"));
        ajouter->setToolTip(
            QStringLiteral("Ajoute une ligne dans le tableau pour gérer un autre taux de TVA à modifier"));
        supprimer = bouton(groupe, QStringLiteral("kdbSuprLigneTva") + suffixe, QStringLiteral("Supprimer"),
                           QStringLiteral("I_SUPPRLIG"));
        supprimer->setToolTip(QStringLiteral("Supprime la ligne courante du tableau"));
        gauche->addWidget(ajouter);
        gauche->addWidget(supprimer);
        gauche->addStretch();
        g->addLayout(gauche);
        auto *droite = new QVBoxLayout;
        auto source = std::make_unique<TDataSource>();
        source->SetName(QStringLiteral("kddsTauxTva") + suffixe);
        grille = CreerGrillePage(groupe, QStringLiteral("kdgCorrespTva") + suffixe, source.get());
        grille->setProperty("table", int(table));
        m_sources.push_back(std::move(source));
        grille->setToolTip(QStringLiteral(
            "Pour les choix \"Certains\", les articles concernés seront à sélectionner dans l'étape suivante."));
        grille->OnEntreeCelluleListe = [this, grille](const QString &Champ, TKDLookup *Lookup) {
            GridCorrespTvaComponentCellEnter(grille, Champ, Lookup);
        };
        for (const ColonneGrille &c : {
                 ColonneGrille{QStringLiteral("AncienCode"), QStringLiteral("Codes actuels"), 90, false, false,
                               Qt::AlignHCenter, EditeurColonne::Liste},
                 ColonneGrille{QStringLiteral("AncienTaux"), QStringLiteral("Taux actuels"), 89, true, false,
                               Qt::AlignRight, EditeurColonne::Liste},
                 ColonneGrille{QStringLiteral("NouveauTaux"), QStringLiteral("Nouveaux taux"), 90, true, false,
                               Qt::AlignRight, EditeurColonne::Liste},
                 ColonneGrille{QStringLiteral("NouveauCode"), QStringLiteral("Nouveaux codes"), 90, false, false,
                               Qt::AlignHCenter, EditeurColonne::Liste},
                 ColonneGrille{QStringLiteral("ModeApplicationArticles"),
                               QStringLiteral("Application à tous/certains articles"), 200, true, false,
                               Qt::AlignLeft, EditeurColonne::Liste},
             })
            grille->AjouterColonne(c);
        droite->addWidget(grille, 1);
        auto *bas = new QHBoxLayout;
        bas->addWidget(texte(groupe, QStringLiteral("Code TVA actuel :")));
        auto *code = new QLabel(groupe);
        code->setObjectName(QStringLiteral("lCodeTvaActuel") + suffixe);
        bas->addWidget(code, 1);
        bas->addWidget(texte(groupe, QStringLiteral("Compte TVA actuel :")));
        auto *compte = new QLabel(groupe);
        compte->setObjectName(QStringLiteral("lCompteTvaActuel") + suffixe);
        bas->addWidget(compte, 1);
        droite->addLayout(bas);
        g->addLayout(droite, 1);
        return groupe;
    };
    gbCorrespTauxVt = creerGroupe(QStringLiteral("TVA SUR VENTES"), QStringLiteral("Vt"), TableAssistant::CorrespTvaVt,
                                  kdbAjouterLigneTvaVt, kdbSuprLigneTvaVt, kdgCorrespTvaVt);
    pCorrespTauxMiddle = new QWidget(page);
    pCorrespTauxMiddle->setObjectName(QStringLiteral("pCorrespTauxMiddle"));
    pCorrespTauxMiddle->setFixedHeight(6);
    gbCorrespTauxAc = creerGroupe(QStringLiteral("TVA SUR ACHATS"), QStringLiteral("Ac"), TableAssistant::CorrespTvaAc,
                                  kdbAjouterLigneTvaAc, kdbSuprLigneTvaAc, kdgCorrespTvaAc);
    l->addWidget(gbCorrespTauxVt, 1);
    l->addWidget(pCorrespTauxMiddle);
    l->addWidget(gbCorrespTauxAc, 1);
    kdbAjouterLigneTvaVt->OnClick = [this](QObject *) { kdbAjouterLigneTvaVtClick(); };
    kdbSuprLigneTvaVt->OnClick = [this](QObject *) { kdbSuprLigneTvaVtClick(); };
    kdbAjouterLigneTvaAc->OnClick = [this](QObject *) { kdbAjouterLigneTvaAcClick(); };
    kdbSuprLigneTvaAc->OnClick = [this](QObject *) { kdbSuprLigneTvaAcClick(); };
    return page;
}

QWidget *TfAssistantQUENor::CreerPageAffectation()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(12, 8, 12, 8);
    auto *haut = new QHBoxLayout;
    auto *textes = new QVBoxLayout;
    textes->addWidget(texte(page, QStringLiteral("Indiquer pour ces articles le nouveau taux de TVA.")));
    textes->addWidget(texte(page, QStringLiteral("Les lignes n'ayant pas de nouveau taux et code TVA renseignés ne "
                                                 "seront pas mises à jour.")));
    haut->addLayout(textes, 1);
    lAffectArticCpteurIdxCourant = new QLabel(page);
    lAffectArticCpteurIdxCourant->setObjectName(QStringLiteral("lAffectArticCpteurIdxCourant"));
    haut->addWidget(lAffectArticCpteurIdxCourant, 0, Qt::AlignBottom);
    l->addLayout(haut);

    auto *milieu = new QHBoxLayout;
    auto source = std::make_unique<TDataSource>();
    source->SetName(QStringLiteral("kddsAffectArtic"));
    kdgAffectArtic = CreerGrillePage(page, QStringLiteral("kdgAffectArtic"), source.get());
    kdgAffectArtic->setProperty("table", int(TableAssistant::AffectArtic));
    m_sources.push_back(std::move(source));
    struct C
    {
        const char *champ, *titre;
        int largeur;
        bool visible, editable;
    };
    for (const C &c : {C{"TypeTva", "TypeTva", 26, false, false}, C{"AncienTVACode", "Code TVA actuel", 26, false, false},
                       C{"AncienTVATaux", "Taux TVA actuel", 70, false, false},
                       C{"FamArtCode", "Code famille", 105, false, false}, C{"FamArtLib", "Famille", 140, true, false},
                       C{"ArticCode", "Code article", 105, true, false},
                       C{"ArticLib", "Libellé article", 200, true, false}, C{"PaysCode", "Pays", 32, false, false},
                       C{"STvaCode", "Situation TVA", 19, false, false},
                       C{"AncienCompte", "AncienCompte", 70, false, false},
                       C{"NouveauCompte", "Compte de vente", 95, false, true},
                       C{"NouveauTVATaux", "Nouveau taux TVA", 95, true, true},
                       C{"NouveauTVACode", "Nouveau code TVA", 101, true, true}})
        kdgAffectArtic->AjouterColonne(ColonneGrille{QString::fromUtf8(c.champ), QString::fromUtf8(c.titre), c.largeur,
                                                     c.visible, !c.editable,
                                                     QByteArray(c.champ).endsWith("Taux") ? Qt::AlignRight
                                                                                          : Qt::AlignLeft,
                                                     EditeurColonne::Liste});
    kdgAffectArtic->OnEntreeCelluleListe = [this](const QString &Champ, TKDLookup *Lookup) {
        kdgAffectArticComponentCellEnter(Champ, Lookup);
    };
    kdgAffectArtic->OnKeyUp = [this](Word &Key, TShiftState Shift) { kdgAffectArticKeyUp(Key, Shift); };
    kdgAffectArtic->OnEnter = [this] { kdgAffectArticEnter(); };
    milieu->addWidget(kdgAffectArtic, 1);

    auto *droite = new QVBoxLayout;
    cbAffectArticAfficherCpte = new QCheckBox(QStringLiteral("Afficher les comptes de vente"), page);
    cbAffectArticAfficherCpte->setObjectName(QStringLiteral("cbAffectArticAfficherCpte"));
    connect(cbAffectArticAfficherCpte, &QCheckBox::clicked, this, [this] { cbAffectArticAfficherCpteClick(); });
    kdbAffectArticSelectionnerTout = bouton(page, QStringLiteral("kdbAffectArticSelectionnerTout"),
                                            QStringLiteral("Sélectionner tout"), QStringLiteral("I_FILTRER"));
    kdbAffectArticInverser = bouton(page, QStringLiteral("kdbAffectArticInverser"),
                                    QStringLiteral("Inverser la sélection"), QStringLiteral("I_NOSELECT"));
    kdbAffectArticMaJGroupeeInfosTVA = bouton(page, QStringLiteral("kdbAffectArticMaJGroupeeInfosTVA"),
                                              QStringLiteral("Affecter un nouveau taux à la sélection"),
                                              QStringLiteral("I_APPLIQUE"));
    kdbAffectArticMaJGroupeeCompte = bouton(page, QStringLiteral("kdbAffectArticMaJGroupeeCompte"),
                                            QStringLiteral("Affecter un nouveau compte à la sélection"),
                                            QStringLiteral("I_APPLIQUE"));
    const QString astuce =
        QStringLiteral("Utilisez la touche \"CTRL\" + clic gauche de la souris pour sélectionner des lignes");
    kdbAffectArticMaJGroupeeInfosTVA->setToolTip(astuce);
    kdbAffectArticMaJGroupeeCompte->setToolTip(astuce);
    kdbAffectArticMaJGroupeeInfosTVA->setMinimumHeight(44);
    kdbAffectArticMaJGroupeeCompte->setMinimumHeight(44);
    kdbAffectArticMaJGroupeeCompte->hide();
    kdbAffectArticSelectionnerTout->OnClick = [this](QObject *) { kdbAffectArticSelectionnerToutClick(); };
    kdbAffectArticInverser->OnClick = [this](QObject *) { kdbAffectArticInverserClick(); };
    kdbAffectArticMaJGroupeeInfosTVA->OnClick = [this](QObject *) { AffecterSelection(0); };
    kdbAffectArticMaJGroupeeCompte->OnClick = [this](QObject *) { AffecterSelection(1); };
    droite->addWidget(cbAffectArticAfficherCpte);
    droite->addWidget(kdbAffectArticSelectionnerTout);
    droite->addWidget(kdbAffectArticInverser);
    droite->addWidget(kdbAffectArticMaJGroupeeInfosTVA);
    droite->addWidget(kdbAffectArticMaJGroupeeCompte);
    droite->addStretch();
    milieu->addLayout(droite);
    l->addLayout(milieu, 1);
    lAffectArticLienDocComplementaire = new TLienDocumentation(QStringLiteral("lAffectArticLienDocComplementaire"), page);
    lAffectArticLienDocComplementaire->OnClick = [this] { lLienDocComplementaireClick(); };
    l->addWidget(lAffectArticLienDocComplementaire, 0, Qt::AlignLeft);
    return page;
}

QWidget *TfAssistantQUENor::CreerPageChoixTarif()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(24, 12, 24, 12);
    l->addWidget(texteGras(page, QStringLiteral("Comment voulez-vous mettre à jour vos tarifs ?")));
    l->addWidget(texte(page, QStringLiteral("(Sélectionner votre choix)")));
    rbMajTarifChoixMajTTC = new QRadioButton(
        QStringLiteral("Choix n° 1 : Je souhaite maintenir le prix HT actuel et faire varier le prix de vente TTC."),
        page);
    rbMajTarifChoixMajTTC->setObjectName(QStringLiteral("rbMajTarifChoixMajTTC"));
    rbMajTarifChoixMajHT = new QRadioButton(
        QStringLiteral("Choix n° 2 : Je souhaite maintenir le prix TTC actuel et faire varier le prix de vente HT."),
        page);
    rbMajTarifChoixMajHT->setObjectName(QStringLiteral("rbMajTarifChoixMajHT"));
    rbMajTarifChoixMajParCatar = new QRadioButton(
        QStringLiteral("Choix n° 3 : Je souhaite maintenir les prix de vente de mes catégories tarifaires pour "
                       "l'instant."),
        page);
    rbMajTarifChoixMajParCatar->setObjectName(QStringLiteral("rbMajTarifChoixMajParCatar"));
    l->addWidget(rbMajTarifChoixMajTTC);
    l->addWidget(rbMajTarifChoixMajHT);
    l->addWidget(rbMajTarifChoixMajParCatar);
    auto *exemple = new QGroupBox(QStringLiteral("Exemple"), page);
    auto *e = new QVBoxLayout(exemple);
    for (const char *t :
         {"Un article vendu 9.99 € TTC (8.35 € HT) passe d'une TVA de 19.6 % à 20 %. Il y a 3 choix possibles :",
          "- Choix n° 1 : le prix de vente passe à 10.02 € TTC (Toujours 8.35 € HT)",
          "- Choix n° 2 : le prix de vente reste à 9.99 € TTC et c'est donc le prix HT qui diminue à 8.33 € HT",
          "- Choix n° 3 : Pour mes catégories tarifaires HT, le prix de vente HT reste à 8.35 €, mais le prix de vente "
          "TTC passe à 10.02 €",
          "ET",
          "pour mes catégories tarifaires TTC, le prix de vente TTC reste à 9.99 €, mais le prix de vente HT passe à "
          "8.33 €."})
        e->addWidget(texte(exemple, QString::fromUtf8(t)));
    l->addWidget(exemple);
    l->addStretch();
    lMajTarifChoixDocComplementaire = new TLienDocumentation(QStringLiteral("lMajTarifChoixDocComplementaire"), page);
    lMajTarifChoixDocComplementaire->OnClick = [this] { lLienDocComplementaireClick(); };
    l->addWidget(lMajTarifChoixDocComplementaire, 0, Qt::AlignLeft);
    return page;
}

QWidget *TfAssistantQUENor::CreerPagePropositionTarif()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(12, 8, 12, 8);
    auto *haut = new QHBoxLayout;
    haut->addWidget(texte(page, QStringLiteral("Vous pouvez si besoin ajuster vos futurs tarifs.")), 1);
    lMajPropTarifCpteurIdxCourant = new QLabel(page);
    lMajPropTarifCpteurIdxCourant->setObjectName(QStringLiteral("lMajPropTarifCpteurIdxCourant"));
    haut->addWidget(lMajPropTarifCpteurIdxCourant);
    l->addLayout(haut);
    auto source = std::make_unique<TDataSource>();
    source->SetName(QStringLiteral("kddsMajTarifProp"));
    kdgMajTarifProp = CreerGrillePage(page, QStringLiteral("kdgMajTarifProp"), source.get());
    kdgMajTarifProp->setProperty("table", int(TableAssistant::MajTarifProp));
    m_sources.push_back(std::move(source));
    // Widths fit the values (amounts up to six digits, codes of ten characters).
    struct C
    {
        const char *champ, *titre;
        int largeur;
        bool visible, editable, montant;
    };
    for (const C &c : {C{"ArticCode", "Article", 100, true, false, false},
                       C{"ArticLib", "Libellé article", 200, false, true, false},
                       C{"Unite", "Unité", 50, true, false, false}, C{"Catar", "Catég. tarif.", 80, true, false, false},
                       C{"Clien", "Code Client", 90, false, true, false},
                       C{"QtBasse", "Qté mini", 70, true, false, true}, C{"Devise", "Monnaie", 70, false, true, false},
                       C{"PxRevient", "Prix de revient", 100, false, true, true},
                       C{"CoefPr", "Coeff. prix de revient", 90, false, true, true},
                       C{"PxBaseHt", "Nouveau prix de base HT", 100, false, true, true},
                       C{"PxBaseTtc", "Nouveau prix de base TTC", 100, false, true, true},
                       C{"TxRem", "Taux de remise", 90, false, true, true},
                       C{"MtRem", "Nouveau montant de remise", 100, false, true, true},
                       C{"AncienPxVtHt", "Prix HT actuel", 95, true, false, true},
                       C{"PxVtHt", "Nouveau prix HT", 105, true, true, true},
                       C{"AncienPxVtTtc", "Prix TTC actuel", 95, true, false, true},
                       C{"PxVtTtc", "Nouveau prix TTC", 105, true, true, true},
                       C{"AncienTVACode", "Code TVA actuel", 90, false, true, false},
                       C{"NouveauTVACode", "Code TVA", 65, true, true, false},
                       C{"NouveauTVATaux", "Taux TVA", 70, true, false, true},
                       C{"AncienPxBaseHt", "Prix de base HT actuel", 100, false, true, true},
                       C{"AncienPxBaseTtc", "Prix de base TTC actuel", 100, false, true, true}})
        kdgMajTarifProp->AjouterColonne(ColonneGrille{
            QString::fromUtf8(c.champ), QString::fromUtf8(c.titre), c.largeur, c.visible, !c.editable,
            c.montant ? Qt::AlignRight : Qt::AlignLeft,
            QByteArray(c.champ).endsWith("TVACode") ? EditeurColonne::Liste : EditeurColonne::Saisie});
    kdgMajTarifProp->OnEntreeCelluleListe = [this](const QString &Champ, TKDLookup *Lookup) {
        kdgMajTarifPropComponentCellEnter(Champ, Lookup);
    };
    kdgMajTarifProp->OnCelluleGrasse = [this](const QString &Champ) { return kdgMajTarifPropPrixGras(Champ); };
    l->addWidget(kdgMajTarifProp, 1);
    auto *bas = new QHBoxLayout;
    bas->addWidget(texte(page, QStringLiteral("Libellé article :")));
    lMajTarifPropArticLib = new QLabel(page);
    lMajTarifPropArticLib->setObjectName(QStringLiteral("lMajTarifPropArticLib"));
    bas->addWidget(lMajTarifPropArticLib, 1);
    l->addLayout(bas);
    return page;
}

QWidget *TfAssistantQUENor::CreerPageDocuments()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(12, 8, 12, 8);
    l->addWidget(texteGras(page, QStringLiteral("RAPPEL : Cet assistant ne met pas à jour la TVA des lignes de ces "
                                                "documents.")));
    l->addWidget(texte(page, QStringLiteral("Vous devrez, si nécessaire, corriger manuellement, dans l'application, "
                                            "les documents concernés par le changement de taux.")));
    auto *ligne = new QHBoxLayout;
    kdbListeDocsAideModif = bouton(page, QStringLiteral("kdbListeDocsAideModif"),
                                   QStringLiteral("Comment modifier mes lignes de documents ?"), QStringLiteral("I_AIDE"));
    kdbListeDocsAideModif->OnClick = [this](QObject *) { kdbListeDocsAideModifClick(); };
    ligne->addWidget(kdbListeDocsAideModif);
    ligne->addStretch();
    lListeDocsCpteurIdxCourant = new QLabel(page);
    lListeDocsCpteurIdxCourant->setObjectName(QStringLiteral("lListeDocsCpteurIdxCourant"));
    ligne->addWidget(lListeDocsCpteurIdxCourant);
    l->addLayout(ligne);
    auto source = std::make_unique<TDataSource>();
    source->SetName(QStringLiteral("kddsListeDocs"));
    kdgListeDocs = CreerGrillePage(page, QStringLiteral("kdgListeDocs"), source.get());
    kdgListeDocs->setProperty("table", int(TableAssistant::ListeDocs));
    m_sources.push_back(std::move(source));
    struct C
    {
        const char *champ, *titre;
        int largeur;
        Qt::Alignment alignement;
    };
    for (const C &c : {C{"Typdoc", "Type", 45, Qt::AlignLeft}, C{"Nr", "Numéro", 85, Qt::AlignRight},
                       C{"Dt", "Date", 80, Qt::AlignLeft}, C{"Tiers", "Tiers", 70, Qt::AlignLeft},
                       C{"Adres", "Adresse tiers", 190, Qt::AlignLeft}, C{"MtHt", "Montant HT", 95, Qt::AlignRight},
                       C{"MtTtc", "Montant TTC", 95, Qt::AlignRight},
                       C{"MtRDu", "Montant restant dû", 95, Qt::AlignRight},
                       C{"Ref", "Référence", 100, Qt::AlignLeft}})
        kdgListeDocs->AjouterColonne(ColonneGrille{QString::fromUtf8(c.champ), QString::fromUtf8(c.titre), c.largeur,
                                                   true, true, c.alignement});
    kdgListeDocs->OnTitleClick = [this](const QString &Champ) { kdgListeDocsTitleClick(Champ); };
    l->addWidget(kdgListeDocs, 1);
    return page;
}

QWidget *TfAssistantQUENor::CreerPageDerniere()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(16, 12, 16, 12);
    auto *groupe = new QGroupBox(QStringLiteral("Vous pouvez maintenant"), page);
    auto *g = new QVBoxLayout(groupe);
    lDerniereEtapeChoix = new QLabel(groupe);
    lDerniereEtapeChoix->setObjectName(QStringLiteral("lDerniereEtapeChoix"));
    lDerniereEtapeRappelSvg = new QLabel(groupe);
    lDerniereEtapeRappelSvg->setObjectName(QStringLiteral("lDerniereEtapeRappelSvg"));
    QFont gras = lDerniereEtapeRappelSvg->font();
    gras.setBold(true);
    lDerniereEtapeRappelSvg->setFont(gras);
    g->addWidget(lDerniereEtapeChoix);
    g->addSpacing(12);
    g->addWidget(lDerniereEtapeRappelSvg);
    l->addWidget(groupe);
    kdbDerniereEtapeLancerMaJ = bouton(page, QStringLiteral("kdbDerniereEtapeLancerMaJ"),
                                       QStringLiteral("Lancer la mise à jour"), QStringLiteral("I_WIZARD"));
    kdbDerniereEtapeLancerMaJ->setMinimumHeight(40);
    kdbDerniereEtapeLancerMaJ->OnClick = [this](QObject *) { kdbDerniereEtapeLancerMaJClick(); };
    l->addWidget(kdbDerniereEtapeLancerMaJ, 0, Qt::AlignHCenter);
    l->addStretch();
    lDerniereEtapeDocComplementaire = new TLienDocumentation(QStringLiteral("lDerniereEtapeDocComplementaire"), page);
    lDerniereEtapeDocComplementaire->OnClick = [this] { lLienDocComplementaireClick(); };
    l->addWidget(lDerniereEtapeDocComplementaire, 0, Qt::AlignLeft);
    return page;
}

void TfAssistantQUENor::BrancherGrilles()
{
    for (TGrillePage *g : {kdgCorrespTvaVt, kdgCorrespTvaAc, kdgAffectArtic, kdgMajTarifProp, kdgListeDocs}) {
        if (g->DataSource())
            g->DataSource()->SetDataSet(m_donnees->Table(TableAssistant(g->property("table").toInt())));
    }
    kddsModeApplicationArticle->SetDataSet(m_donnees->Table(TableAssistant::ModesApplication));
}

void TfAssistantQUENor::BrancherSources()
{
    auto correspondance = [this](TGrillePage *grille, const QString &suffixe) {
        QLabel *code = findChild<QLabel *>(QStringLiteral("lCodeTvaActuel") + suffixe);
        QLabel *compte = findChild<QLabel *>(QStringLiteral("lCompteTvaActuel") + suffixe);
        grille->DataSource()->OnDataChange = [code, compte](TDataSource *Source, TField *) {
            TDataSet *ds = Source->DataSet();
            const bool ligne = tableRemplie(ds);
            code->setText(ligne ? TexteChamp(ds, QStringLiteral("AncienCode")) + QLatin1Char(' ')
                                      + TexteChamp(ds, QStringLiteral("Lib"))
                                : QString());
            compte->setText(ligne ? TexteChamp(ds, QStringLiteral("Compte")) : QString());
        };
    };
    correspondance(kdgCorrespTvaVt, QStringLiteral("Vt"));
    correspondance(kdgCorrespTvaAc, QStringLiteral("Ac"));
    kdgAffectArtic->DataSource()->OnDataChange = [this](TDataSource *Source, TField *Champ) {
        if (!Champ)
            AfficherLigneCourante(lAffectArticCpteurIdxCourant, Source->DataSet());
    };
    kdgMajTarifProp->DataSource()->OnDataChange = [this](TDataSource *Source, TField *Champ) {
        if (!Champ)
            AfficherLigneCourante(lMajPropTarifCpteurIdxCourant, Source->DataSet());
        lMajTarifPropArticLib->setText(tableRemplie(Source->DataSet())
                                           ? TexteChamp(Source->DataSet(), QStringLiteral("ArticLib"))
                                           : QString());
    };
    kdgListeDocs->DataSource()->OnDataChange = [this](TDataSource *Source, TField *Champ) {
        if (!Champ)
            AfficherLigneCourante(lListeDocsCpteurIdxCourant, Source->DataSet());
    };
}

// --- cell editors, F7 and bold prices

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

void TfAssistantQUENor::kdgAffectArticComponentCellEnter(const QString &Champ, TKDLookup *L)
{
    L->OnList = nullptr;
    L->DropDownIsVisible = true;
    // F7 also works inside the editor.
    L->OnKeyUp = [this](QObject *, Word &Key, TShiftState Shift) { kdgAffectArticKeyUp(Key, Shift); };
    const bool code = Champ.compare(QStringLiteral("NouveauTVATaux"), Qt::CaseInsensitive) == 0
        || Champ.compare(QStringLiteral("NouveauTVACode"), Qt::CaseInsensitive) == 0;
    const bool compte = Champ.compare(QStringLiteral("NouveauCompte"), Qt::CaseInsensitive) == 0;
    if (!code && !compte)
        return;
    L->NullAllowed = true;
    L->SetDropDown(false);
    L->CharCase = ecUpperCase;
    if (code)
        L->OnList = [this](QObject *) { ListeCodeArticle(); };
    else
        L->OnList = [this](QObject *) { ListeCompteArticle(); };
}

void TfAssistantQUENor::kdgAffectArticEnter()
{
    kdgAffectArtic->RefreshComponents(false);
    kdgAffectArtic->RefreshComponents(true);
}

void TfAssistantQUENor::kdgAffectArticKeyUp(Word &Key, TShiftState Shift)
{
    if (Key != VK_F7 || Shift != TShiftState() || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    m_donnees->RecopierLignePrecedente();
}

void TfAssistantQUENor::kdgMajTarifPropComponentCellEnter(const QString &Champ, TKDLookup *L)
{
    L->OnList = nullptr;
    L->DropDownIsVisible = true;
    if (Champ.compare(QStringLiteral("NouveauTVACode"), Qt::CaseInsensitive) != 0)
        return;
    L->NullAllowed = true;
    L->SetDropDown(false);
    L->OnList = [this](QObject *) { ListeCodeTarif(); };
    L->CharCase = ecUpperCase;
}

bool TfAssistantQUENor::kdgMajTarifPropPrixGras(const QString &Champ)
{
    const bool ht = Champ.compare(QStringLiteral("AncienPxVtHt"), Qt::CaseInsensitive) == 0
        || Champ.compare(QStringLiteral("PxVtHt"), Qt::CaseInsensitive) == 0;
    const bool ttc = Champ.compare(QStringLiteral("AncienPxVtTtc"), Qt::CaseInsensitive) == 0
        || Champ.compare(QStringLiteral("PxVtTtc"), Qt::CaseInsensitive) == 0;
    if (!ht && !ttc)
        return false;
    return m_donnees->TarifCourantHT() == ht;
}

void TfAssistantQUENor::DisposerBoutons()
{
    // Suivant keeps the right edge; the others are placed from it or from the left.
    const int marge = 16;
    const int haut = 38;
    auto ajuster = [](TKDButton *b) {
        b->adjustSize();
        b->resize(std::max(b->sizeHint().width() + 8, 96), 30);
    };
    for (TKDButton *b : {kdbSuivant, kdbPrecedent, kdbQuitterEtSauver, kdbSupprParamUtilitaire, kdbAide,
                         kdbAffectArticCopierListe})
        ajuster(b);
    const int largeur = pBoutonNavigation->width();
    lQuitterSauverExplication->setGeometry(marge, 8, largeur - 2 * marge, 22);
    kdbSuivant->move(largeur - marge - kdbSuivant->width(), haut);
    if (m_precedentALaPlaceDeSuivant)
        kdbPrecedent->move(kdbSuivant->pos());
    else
        kdbPrecedent->move(kdbSuivant->x() - kdbPrecedent->width() - 13, haut);
    int gauche = marge;
    if (m_quitterAuCoteDeSuivant) {
        kdbQuitterEtSauver->move(kdbSuivant->x() - kdbQuitterEtSauver->width() - 20, haut);
    } else {
        kdbQuitterEtSauver->move(marge, haut);
        gauche = marge + kdbQuitterEtSauver->width() + 10;
    }
    for (TKDButton *b : {kdbSupprParamUtilitaire, kdbAffectArticCopierListe, kdbAide}) {
        if (b->isVisibleTo(pBoutonNavigation) || b == kdbAide) {
            b->move(gauche, haut);
            gauche += b->width() + 10;
        }
    }
}

void TfAssistantQUENor::resizeEvent(QResizeEvent *event)
{
    TKDForm::resizeEvent(event);
    DisposerBoutons();
}

// --- creation and show

void TfAssistantQUENor::FormCreate()
{
    TKDForm::FormCreate();
    m_attente->SetProgressTitle(m_services.reglages.titreCourt);
    m_attente->SetProgressText(QStringLiteral("Initialisation en cours..."));
    m_attente->Show();
    try {
        const QString programme = m_services.fichierProgramme.isEmpty() ? QCoreApplication::applicationFilePath()
                                                                          : m_services.fichierProgramme;
        m_versionProgramme = GetVersionFichier(programme);
        m_captionBase = m_versionProgramme.isEmpty()
                            ? m_services.reglages.titre
                            : m_services.reglages.titre + QStringLiteral(" (v. ") + m_versionProgramme
                                  + QLatin1Char(')');
        setWindowTitle(m_captionBase);
        m_donnees = m_services.creerDonnees ? m_services.creerDonnees() : std::make_unique<TAssistantDonneesDm>();
        m_donnees->SetEvenements(this);
        BrancherGrilles();

        bool connecte = false;
        if (m_services.connecte) {
            connecte = m_services.connecte(m_services.reglages.urlDocumentation);
        } else {
            TITConnectionManager gestionnaire;
            gestionnaire.URL = m_services.reglages.urlDocumentation;
            connecte = gestionnaire.IsConnected();
        }
        if (!connecte) {
            for (QLabel *lien : {static_cast<QLabel *>(lLienDocComplementaire),
                                 static_cast<QLabel *>(lMajTarifChoixDocComplementaire),
                                 static_cast<QLabel *>(lDerniereEtapeDocComplementaire),
                                 static_cast<QLabel *>(lAffectArticLienDocComplementaire)})
                lien->hide();
        }
        m_grillePage = nullptr;
        m_titreImpression.clear();
        m_aideGenerale = GetRepertoireTemp() + QStringLiteral("TVA_AideGen.pdf");
        EnReprise = EnReinitialisation = ChangementOptionCompte = AttenteOuverteParDossier = false;
    } catch (...) {
        m_attente->Close();
        throw;
    }
    m_attente->Close();
}

void TfAssistantQUENor::DoShow()
{
    TKDForm::DoShow();
    if (!m_montre)
        FormShow();
}

void TfAssistantQUENor::FormShow()
{
    m_montre = true;
    ensurePolished();
    kdbAffectArticMaJGroupeeInfosTVA->setText(TexteAffiche(QStringLiteral("Affecter un nouveau\r\ntaux à la sélection")));
    kdbAffectArticMaJGroupeeCompte->setText(TexteAffiche(QStringLiteral("Affecter un nouveau\r\ncompte à la sélection")));
    m_quitterAuCoteDeSuivant = true;
    kdbQuitterEtSauver->setText(QStringLiteral("Annuler"));
    lDerniereEtapeChoix->setText(TexteAffiche(QStringLiteral(
        "-    Soit quitter l'assistant en enregistrant le paramétrage effectué jusqu'ici (Bouton \"Quitter et "
        "sauver\").\r\n      Vous devrez le relancer le moment venu, après avoir terminé la saisie, dans votre "
        "logiciel de gestion commerciale, de vos documents nécessitant\r\n      les anciens taux.\r\n\r\n-    Soit "
        "lancer votre mise à jour de TVA.")));
    lDerniereEtapeRappelSvg->setText(TexteAffiche(QStringLiteral(
        "AVANT de lancer la mise à jour, vous devez effectuer une sauvegarde de votre dossier à partir de votre "
        "logiciel de gestion\r\ncommerciale.\r\n\r\nAPRES la mise à jour, si vous souhaitez revenir à votre ancien "
        "paramétrage de TVA, vous devrez remonter une sauvegarde.")));
    DisposerBoutons();
    const int Etape = m_donnees->OuvrirDossierUnique();
    AllerAEtape(Etape > 0 ? Etape : 0);
}

// --- navigation

void TfAssistantQUENor::ChangerEtape(bool Retour)
{
    const int Page = PageActive();
    if (!Retour && Page == tsChoixDuDossier && m_donnees->EtapeEnregistree() != 0) {
        AllerAEtape(m_donnees->EtapeEnregistree());
        return;
    }
    CurseurAttente curseur(this);
    TStWaitDialog &attente = *m_attente;
    attente.SetProgressTitle(Passage);
    if (!Retour)
        attente.Show();
    try {
        attente.SetProgressTitle(Passage + QStringLiteral(" : ") + QStringLiteral("contrôle étape actuelle"));
        attente.SetProgressText(QStringLiteral("Analyse étape actuelle en cours..."));
        if (!Retour)
            attente.StepIt();
        ControlerEtape(Page, Retour);

        attente.SetProgressTitle(Passage + QStringLiteral(" : ") + QStringLiteral("préparation"));
        attente.SetProgressText(QStringLiteral("En cours..."));
        if (!Retour)
            attente.StepIt();
        const int Suivante = CalculerEtapeSuivante(Page, Retour);
        if (Suivante < 0 || Suivante >= NbPages) {
            attente.Close();
            return;
        }
        SelectionnerPage(Suivante);

        attente.SetProgressTitle(Passage + QStringLiteral(" : ") + QStringLiteral("paramétrage\""));
        attente.SetProgressText(QStringLiteral("En cours..."));
        if (!Retour)
            attente.StepIt();
        PreparerEtape(Suivante, Retour);
        if (!Retour)
            attente.StepIt();
    } catch (const EQuitterApplication &) {
        attente.Close();
        Terminer();
        return;
    } catch (...) {
        attente.Close();
        throw;
    }
    attente.Close();
}

void TfAssistantQUENor::AllerAEtape(int Cible)
{
    EnReprise = true;
    try {
        if (Cible <= 0) {
            SelectionnerPage(tsPresentation);
            PreparerEtape(tsPresentation, false);
        } else {
            int Page = tsPresentation;
            // Every assignment page is a step of its own; past that the walk cannot loop.
            const int limite = NbPages + std::max(0, m_donnees->NbPagesArticles()) + 1;
            for (int pas = 0; pas < limite; ++pas) {
                const int Suivante = CalculerEtapeSuivante(Page, false);
                // The recorded step cannot be reached any more: stay on the
                // last page the step machine answered.
                if (Suivante < 0 || Suivante >= NbPages)
                    break;
                Page = Suivante;
                if (Page >= Cible)
                    SelectionnerPage(Page);
                PreparerEtape(Page, false);
                if (Page >= Cible)
                    break;
            }
            if (Page == tsPresentation) {
                SelectionnerPage(tsPresentation);
                PreparerEtape(tsPresentation, false);
            } else if (PageActive() != Page) {
                SelectionnerPage(Page);
            }
        }
    } catch (...) {
        EnReprise = false;
        throw;
    }
    EnReprise = false;
}

int TfAssistantQUENor::CalculerEtapeSuivante(int Page, bool Retour)
{
    if (!EnReprise) {
        if (Page == kdtsAffecationNouveauTaux && m_grillePage)
            m_grillePage->ClearSelection();
        if (Page == tsMajTarifChoix)
            LireModeTarif();
    }
    const int Suivante = m_donnees->EtapeSuivante(Page, Retour);
    if (!EnReprise && !Retour && Suivante == kdtsAffecationNouveauTaux && m_donnees->NumPageArticles() == 1) {
        TfModaleVentilationArticle dialogue(this);
        if (Dialogues().MontrerModale(dialogue) != mrOk)
            throw EAbort();
    }
    return Suivante;
}

// --- leave-page checks

void TfAssistantQUENor::ControlerEtape(int Page, bool Retour)
{
    switch (Page) {
    case tsChoixDuDossier:
        ControlerEtapeDossier(Retour);
        break;
    case tsCorrespondanceAnciensNvxTaux:
        ControlerEtapeCorrespondances(Retour);
        break;
    case kdtsAffecationNouveauTaux:
        ControlerEtapeAffectation(Retour);
        break;
    case tsMajTarifProp:
        ControlerEtapeTarifs(Retour);
        break;
    default:
        break;
    }
}

void TfAssistantQUENor::ControlerEtapeDossier(bool Retour)
{
    const QString chemin = lCheminDossier->text();
    if (chemin.isEmpty())
        throw EKDWarning(QStringLiteral("Vous devez sélectionner un chemin de dossier"));
    if (!QFileInfo(chemin).isDir())
        throw EKDWarning(Format(QStringLiteral("Le chemin \"%s\" n'existe pas"), {chemin}));
    const QString dossier = cbDossier->currentText();
    if (dossier.isEmpty())
        throw EKDWarning(QStringLiteral("Vous devez sélectionner un dossier dans la liste proposée"));
    if (!QFileInfo(kdIncludeBackslash(chemin) + dossier).isDir())
        throw EKDWarning(
            Format(QStringLiteral("Le dossier \"%s\" n'a pas été trouvé dans le répertoire \"%s\""), {dossier, chemin}));
    if (!Retour && !EnReinitialisation) {
        TfModaleParamComptable dialogue(this);
        dialogue.OnAide = [this](QWidget *) {
            OuvrirDocument(QStringLiteral("TVAAideParamCompta"),
                           GetRepertoireTemp() + QStringLiteral("TVA_Aide_ParamCompta.pdf"));
        };
        if (Dialogues().MontrerModale(dialogue) != mrOk)
            throw EQuitterApplication(QStringLiteral("Application.Terminate"));
    }
}

void TfAssistantQUENor::ControlerEtapeCorrespondances(bool Retour)
{
    if (Retour)
        return;
    if (m_donnees->ControlerCorrespondances())
        return;
    TfModaleCorrespTaux dialogue(this);
    if (Dialogues().MontrerModale(dialogue) == mrOk)
        throw EAbort();
    throw EQuitterApplication(QStringLiteral("Application.Terminate"));
}

void TfAssistantQUENor::ControlerEtapeAffectation(bool Retour)
{
    if (!Retour) {
        const int modifiees = m_donnees->AffectationComplete();
        const int total = m_donnees->Affectation().NbArticles;
        if (modifiees >= total)
            return;
        const QString message =
            modifiees < 2 ? QStringLiteral("Vous avez modifié %s ligne d'article sur les %s pour ce code TVA.\r\n"
                                           "Voulez-vous continuer ?")
                          : QStringLiteral("Vous avez modifié %s lignes d'article sur les %s pour ce code TVA.\r\n"
                                           "Voulez-vous continuer ?");
        if (!Confirmer(Format(message, {QString::number(modifiees), QString::number(total)})))
            throw EAbort();
        return;
    }
    if (m_donnees->NumPageArticles() != 1)
        return;
    TDataSet *propositions = m_donnees->Table(TableAssistant::MajTarifProp);
    const bool sansProposition = !m_donnees->TarifsPresents() || !tableRemplie(propositions);
    const QString message =
        sansProposition
            ? QStringLiteral(
                  "Vous allez revenir à l'étape de correspondances entre vos anciens et nouveaux taux.\r\n\r\nSi vous "
                  "modifiez des correspondances précédemment établies, les affectations des nouveaux taux aux "
                  "articles, \r\nassociées à ces correspondances modifiées, seront à refaire.\r\n\r\nVoulez-vous "
                  "continuer ?")
            : QStringLiteral(
                  "Vous allez revenir à l'étape de correspondances entre vos anciens et nouveaux taux.\r\n\r\nSi vous "
                  "modifiez des correspondances précédemment établies : \r\n    - les affectations des nouveaux "
                  "taux aux articles, associées à ces correspondances modifiées, seront à refaire.\r\n    - Une "
                  "nouvelle proposition de tarif sera calculée et remplacera l'existante.\r\n\r\nVoulez-vous "
                  "continuer ?");
    if (!Confirmer(message))
        throw EAbort();
}

void TfAssistantQUENor::ControlerEtapeTarifs(bool Retour)
{
    if (!Retour) {
        m_donnees->ControlerPropositionTarifs();
        return;
    }
    if (!Confirmer(QStringLiteral("Attention, si vous modifiez vos choix effectués dans les étapes précédentes,\r\nla "
                                  "proposition actuellement définie pour vos tarifs sera recalculée.\r\n\r\n"
                                  "Voulez-vous continuer ?")))
        throw EAbort();
}

// --- titles and page set-up

void TfAssistantQUENor::MettreAJourTitreEtape(int Page)
{
    const int n = m_donnees->NbPagesArticles();
    const int Total = m_donnees->TarifsPresents() ? n + 4 : n + 2;
    m_titreImpression.clear();
    switch (Page) {
    case tsPresentation:
        lTitre->setText(QStringLiteral("Bienvenue,"));
        break;
    case tsChoixDuDossier:
        lTitre->setText(QStringLiteral("Choix du dossier"));
        break;
    case tsCorrespondanceAnciensNvxTaux:
        lTitre->setText(QStringLiteral("Correspondance entre vos taux actuels et les nouveaux taux à appliquer"));
        m_titreImpression =
            QStringLiteral("Correspondance entre vos taux actuels de VENTE et les nouveaux taux à appliquer");
        break;
    case kdtsAffecationNouveauTaux: {
        const TTVAAffectation a = m_donnees->Affectation();
        const QString taux = FloatToStr(a.Taux);
        lTitre->setText(Format(QStringLiteral("Etape %d / %d : Affectation des articles du code %s - %s - %s (%s %%)"),
                               {m_donnees->NumPageArticles(), Total, a.Code, a.Libelle, a.TypeTva, taux}));
        m_titreImpression = Format(QStringLiteral("Affectation des articles du code %s - %s - %s (%s %%)"),
                                   {a.Code, a.Libelle, a.TypeTva, taux});
        break;
    }
    case tsMajTarifChoix:
        lTitre->setText(Format(QStringLiteral("Etape %d / %d : Mise à jour des tarifs : HT ou TTC ?"), {n + 1, Total}));
        break;
    case tsMajTarifProp:
        lTitre->setText(Format(QStringLiteral("Etape %d / %d : Aperçu de vos futurs tarifs"), {n + 2, Total}));
        m_titreImpression = QStringLiteral("Aperçu de vos futurs tarifs");
        break;
    case tsListeDocs:
        lTitre->setText(Format(QStringLiteral("Etape %d / %d : Liste des documents non comptabilisés contenant les "
                                              "taux de TVA avant modification"),
                               {m_donnees->TarifsPresents() ? n + 3 : n + 1, Total}));
        m_titreImpression =
            QStringLiteral("Liste des documents non comptabilisés contenant les taux de TVA avant modification");
        break;
    case tsDerniereEtape:
        lTitre->setText(
            QStringLiteral("Dernière étape : Lancement de la mise à jour des taux de TVA du dossier"));
        break;
    default:
        break;
    }
}

void TfAssistantQUENor::MettreAJourCaption()
{
    const QString nom = m_donnees->GetRaisonSociale();
    if (nom.isEmpty())
        setWindowTitle(m_captionBase);
    else
        setWindowTitle(m_captionBase
                       + Format(QStringLiteral(" - Dossier %0:s - \"%1:s\""), {m_donnees->GetCodeSociete(), nom}));
}

void TfAssistantQUENor::PreparerEtape(int Page, bool Retour)
{
    MettreAJourTitreEtape(Page);
    if (Page == tsPresentation)
        setWindowTitle(m_captionBase);
    else if (Page >= tsCorrespondanceAnciensNvxTaux)
        MettreAJourCaption();

    imgSouris->show();
    kdbSupprParamUtilitaire->hide();
    m_quitterAuCoteDeSuivant = false;
    m_precedentALaPlaceDeSuivant = false;
    kdbQuitterEtSauver->setText(QuitterEtSauver);
    kdbQuitterEtSauver->Glyph()->SetBitmapName(QStringLiteral("I_FERMER"));
    lQuitterSauverExplication->show();
    kdbAffectArticCopierListe->hide();
    kdbSuivant->setVisible(Page != tsDerniereEtape);
    kdbPrecedent->show();
    m_grillePage = nullptr;

    switch (Page) {
    case tsPresentation:
        m_quitterAuCoteDeSuivant = true;
        kdbQuitterEtSauver->setText(QStringLiteral("Annuler"));
        kdbQuitterEtSauver->Glyph()->SetBitmapName(QStringLiteral("I_ANNULER"));
        lQuitterSauverExplication->hide();
        kdbPrecedent->hide();
        imgSouris->hide();
        break;
    case tsChoixDuDossier:
        PreparerEtapeDossier();
        break;
    case tsCorrespondanceAnciensNvxTaux:
        PreparerEtapeCorrespondances();
        break;
    case kdtsAffecationNouveauTaux:
        PreparerEtapeAffectation();
        break;
    case tsMajTarifChoix:
        PreparerEtapeChoixTarif();
        break;
    case tsMajTarifProp:
        PreparerEtapePropositionTarif();
        break;
    case tsListeDocs:
        PreparerEtapeDocuments();
        break;
    case tsDerniereEtape:
        PreparerEtapeDerniere();
        break;
    default:
        break;
    }
    DisposerBoutons();
}

void TfAssistantQUENor::RemplirDossiers(int Index)
{
    const QStringList dossiers = m_donnees->ListerDossiers(lCheminDossier->text());
    cbDossier->clear();
    cbDossier->addItems(dossiers);
    if (dossiers.isEmpty()) {
        lRaisonSociale->clear();
        setWindowTitle(m_captionBase);
        return;
    }
    cbDossier->setCurrentIndex(Index >= 0 && Index < dossiers.size() ? Index : 0);
    cbDossierChange();
}

void TfAssistantQUENor::PreparerEtapeDossier()
{
    lCheminDossier->setText(m_donnees->GetCheminDonnees());
    kdbSupprParamUtilitaire->show();
    const int precedent = cbDossier->currentIndex();
    RemplirDossiers(precedent >= 0 ? precedent : 0);
}

void TfAssistantQUENor::PreparerEtapeCorrespondances()
{
    const bool achats = m_donnees->AchatsGeres();
    pCorrespTauxMiddle->setVisible(achats);
    gbCorrespTauxAc->setVisible(achats);
    const bool codesVente = m_donnees->PlusieursCodesVente();
    kdgCorrespTvaVt->SetColonneVisible(QStringLiteral("AncienCode"), codesVente);
    kdgCorrespTvaVt->SetColonneVisible(QStringLiteral("NouveauCode"), codesVente);
    const bool codesAchat = achats && m_donnees->PlusieursCodesAchat();
    kdgCorrespTvaAc->SetColonneVisible(QStringLiteral("AncienCode"), codesAchat);
    kdgCorrespTvaAc->SetColonneVisible(QStringLiteral("NouveauCode"), codesAchat);
    kdgCorrespTvaVt->Rafraichir();
    kdgCorrespTvaAc->Rafraichir();
    m_grillePage = kdgCorrespTvaVt;
}

void TfAssistantQUENor::PreparerEtapeAffectation()
{
    kdbAffectArticCopierListe->show();
    const TTVAAffectation a = m_donnees->Affectation();
    kdgAffectArtic->SetColonneVisible(QStringLiteral("STvaCode"), a.PlusieursSituations);
    kdgAffectArtic->SetColonneVisible(QStringLiteral("PaysCode"), a.PlusieursPays);
    kdgAffectArtic->SetColonneVisible(QStringLiteral("FamArtLib"), m_donnees->FamillesDisponibles());
    const bool vente = a.TypeTva == QStringLiteral("Vente");
    cbAffectArticAfficherCpte->setText(vente ? QStringLiteral("Afficher les comptes de vente")
                                             : QStringLiteral("Afficher les comptes d'achat"));
    kdgAffectArtic->SetTitreColonne(QStringLiteral("NouveauCompte"),
                                    vente ? QStringLiteral("Compte de vente") : QStringLiteral("Compte d'achat"));
    m_grillePage = kdgAffectArtic;
    cbAffectArticAfficherCpte->setVisible(!m_donnees->FamilleTypeV());
    kdgAffectArtic->Rafraichir();
    AfficherLigneCourante(lAffectArticCpteurIdxCourant, kdgAffectArtic->DataSet());
}

void TfAssistantQUENor::PreparerEtapeChoixTarif()
{
    switch (m_donnees->ModeTarif()) {
    case 1:
        rbMajTarifChoixMajHT->setChecked(true);
        break;
    case 2:
        rbMajTarifChoixMajTTC->setChecked(true);
        break;
    default:
        rbMajTarifChoixMajParCatar->setChecked(true);
        break;
    }
}

void TfAssistantQUENor::LireModeTarif()
{
    if (rbMajTarifChoixMajTTC->isChecked())
        m_donnees->SetModeTarif(2);
    else if (rbMajTarifChoixMajHT->isChecked())
        m_donnees->SetModeTarif(1);
    else
        m_donnees->SetModeTarif(3);
}

void TfAssistantQUENor::PreparerEtapePropositionTarif()
{
    m_donnees->SetModeTarifCalcule(m_donnees->ModeTarif());
    kdbAffectArticCopierListe->show();
    m_grillePage = kdgMajTarifProp;
    kdgMajTarifProp->Rafraichir();
    AfficherLigneCourante(lMajPropTarifCpteurIdxCourant, kdgMajTarifProp->DataSet());
}

void TfAssistantQUENor::PreparerEtapeDocuments()
{
    kdbAffectArticCopierListe->show();
    m_grillePage = kdgListeDocs;
    kdgListeDocs->Rafraichir();
    AfficherLigneCourante(lListeDocsCpteurIdxCourant, kdgListeDocs->DataSet());
}

void TfAssistantQUENor::PreparerEtapeDerniere()
{
    m_precedentALaPlaceDeSuivant = true;
    if (kdbDerniereEtapeLancerMaJ->isVisible() && kdbDerniereEtapeLancerMaJ->isEnabled())
        kdbDerniereEtapeLancerMaJ->setFocus();
}

void TfAssistantQUENor::AfficherLigneCourante(QLabel *Libelle, TDataSet *DataSet)
{
    if (tableRemplie(DataSet))
        Libelle->setText(QStringLiteral("N° de ligne courante : ") + QString::number(DataSet->RecNo())
                         + QStringLiteral(" / ") + QString::number(DataSet->RecordCount()));
    else
        Libelle->clear();
}

// --- company folder

void TfAssistantQUENor::cbDossierChange()
{
    if (!cbDossier->currentText().isEmpty()) {
        m_donnees->OuvrirDossier(cbDossier->currentText());
    } else {
        lRaisonSociale->clear();
        setWindowTitle(m_captionBase);
    }
}

void TfAssistantQUENor::bParcourirDossierApplicationClick()
{
    QString choix = Dialogues().ChoisirRepertoire(
        this, QStringLiteral("Sélectionnez le répertoire d'installation de votre application"));
    if (choix.isEmpty())
        return;
    if (!choix.toUpper().contains(QStringLiteral("VELKPXF"))) {
        const QString sousDossier = CaseInsensitivePath::resolve(choix, QStringLiteral("Velkpxf"));
        if (!sousDossier.isEmpty() && QFileInfo(sousDossier).isDir())
            choix = sousDossier;
    }
    lCheminDossier->setText(choix);
    m_donnees->SetCheminDonnees(choix);
    RemplirDossiers(0);
}

// --- quitting, saving, reset

void TfAssistantQUENor::TerminerSaisieEtape(int Page, bool Annuler)
{
    if (Page == tsMajTarifChoix)
        LireModeTarif();
    m_donnees->TerminerSaisie(Page, Annuler);
}

bool TfAssistantQUENor::DemanderSortie(bool AvecConfirmation)
{
    const int Page = PageActive();
    if (Page == tsPresentation)
        return true;
    if (Page == tsDerniereEtape) {
        if (AvecConfirmation) {
            TfModaleSortieAssistant dialogue(this, m_services.reglages.titre);
            if (Dialogues().MontrerModale(dialogue) != mrOk)
                return false;
        }
        m_donnees->SauverParametrage();
        return true;
    }
    TModalResult Reponse = mrYes;
    if (AvecConfirmation)
        Reponse = Dialogues().ConfirmerOuiNonAnnuler(
            this, QStringLiteral("Vous allez quitter l'") + m_services.reglages.titreMinuscule()
                      + QStringLiteral(".\r\n\r\nVoulez-vous enregistrer le paramétrage défini dans cet étape ?"));
    if (Reponse == mrYes) {
        TerminerSaisieEtape(Page, false);
        m_donnees->SauverParametrage();
    } else if (Reponse == mrNo) {
        TerminerSaisieEtape(Page, true);
    }
    return Reponse != mrCancel;
}

bool TfAssistantQUENor::FormCloseQuery()
{
    return DemanderSortie(true);
}

void TfAssistantQUENor::kdbQuitterEtSauverClick()
{
    if (DemanderSortie(true))
        Terminer();
}

void TfAssistantQUENor::miSauverParamClick()
{
    DemanderSortie(false);
}

void TfAssistantQUENor::kdbSupprParamUtilitaireClick()
{
    if (!Confirmer(Format(QStringLiteral("Êtes-vous sûr de vouloir supprimer l'ensemble de vos choix et valeurs "
                                         "définies pour le dossier \"%0:s\" ?"),
                          {m_donnees->Dossier()})))
        return;
    EnReinitialisation = true;
    try {
        ControlerEtapeDossier(false);
    } catch (...) {
        EnReinitialisation = false;
        throw;
    }
    EnReinitialisation = false;
    m_donnees->ReinitialiserParametrage();
}

// --- pop-up menu, copy, help

void TfAssistantQUENor::pmTravailPopup()
{
    const int Page = PageActive();
    miSauverParam->setVisible(kdbQuitterEtSauver->text().compare(QuitterEtSauver, Qt::CaseInsensitive) == 0);
    const bool affectation = Page == kdtsAffecationNouveauTaux;
    miSelectionnerTout->setVisible(affectation);
    miDeselectionnerTout->setVisible(affectation);
    miInverserSelection->setVisible(affectation);
    miAffectArticMaJGroupee->setVisible(affectation);
    miAffectArticMaJGroupeeCompte->setVisible(affectation && cbAffectArticAfficherCpte->isChecked());
    miCopierListe->setVisible(kdbAffectArticCopierListe->isVisibleTo(pBoutonNavigation));
    miImprimerGrid->setVisible(m_grillePage != nullptr);
}

void TfAssistantQUENor::kdbAffectArticCopierListeClick()
{
    if (!m_grillePage)
        return;
    m_grillePage->CopyAllToClipboard();
    Dialogues().Information(this, QStringLiteral("Votre liste a été exportée vers le presse-papier.\r\n\r\nPour "
                                                 "l'utiliser, il faut la \"coller\" (CTRL+V) dans un éditeur de "
                                                 "texte ou un tableur."));
}

void TfAssistantQUENor::OuvrirDocument(const QString &Ressource, const QString &Chemin)
{
    OuvrirDocumentRessource(this, Ressource, Chemin,
                            [this](QWidget *Fenetre, const QString &Fichier) { Dialogues().OuvrirDocument(Fenetre, Fichier); });
}

void TfAssistantQUENor::kdbAideClick()
{
    OuvrirDocument(QStringLiteral("TVAAideGenerale"), m_aideGenerale);
}

void TfAssistantQUENor::kdbListeDocsAideModifClick()
{
    OuvrirDocument(QStringLiteral("TVAAideModifLigneDoc"), GetRepertoireTemp() + QStringLiteral("TVA_AideModifLigneDoc.pdf"));
}

void TfAssistantQUENor::lLienDocComplementaireClick()
{
    Dialogues().OuvrirDocument(this, m_services.reglages.urlDocumentation);
}

// --- page 2 rows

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

// --- page 3 selections and account option

void TfAssistantQUENor::kdbAffectArticSelectionnerToutClick()
{
    if (!tableRemplie(kdgAffectArtic->DataSet()))
        return;
    SablierEcran sablier;
    kdgAffectArtic->SelectAll();
}

void TfAssistantQUENor::miDeselectionnerToutClick()
{
    if (!tableRemplie(kdgAffectArtic->DataSet()))
        return;
    SablierEcran sablier;
    kdgAffectArtic->ClearSelection();
}

void TfAssistantQUENor::kdbAffectArticInverserClick()
{
    if (!tableRemplie(kdgAffectArtic->DataSet()))
        return;
    SablierEcran sablier;
    kdgAffectArtic->InvertSelection();
}

void TfAssistantQUENor::cbAffectArticAfficherCpteClick()
{
    if (ChangementOptionCompte)
        return;
    if (cbAffectArticAfficherCpte->isChecked()) {
        TTfModaleModifCompte dialogue(this);
        dialogue.SetTypeCompte(m_donnees->Affectation().TypeTva);
        if (Dialogues().MontrerModale(dialogue) != mrOk) {
            ChangementOptionCompte = true;
            cbAffectArticAfficherCpte->setChecked(false);
            ChangementOptionCompte = false;
            throw EAbort();
        }
    }
    const bool comptes = cbAffectArticAfficherCpte->isChecked();
    kdbAffectArticMaJGroupeeCompte->setVisible(comptes);
    kdgAffectArtic->SetColonneVisible(QStringLiteral("NouveauCompte"), comptes);
    miAffectArticMaJGroupeeCompte->setVisible(comptes);
}

// --- pick lists and grouped assignment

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
    if (Dialogues().MontrerListe(liste) != mrOk)
        return;
    m_donnees->AffecterCodeTaux(TypeTva == 2 ? QStringLiteral("ac") : QStringLiteral("ve"), liste.GetCode(),
                                liste.GetTaux(), ChampCode, ChampTaux, Cible, Articles);
}

void TfAssistantQUENor::ChoisirCodeArticles(TArticleList *Articles)
{
    const int TypeTva = m_donnees->Affectation().TypeTva == QStringLiteral("Achat") ? 2 : 1;
    ChoisirCodeTaux(TypeTva, QStringLiteral("NouveauTVACode"), QStringLiteral("NouveauTVATaux"), 1, Articles);
}

void TfAssistantQUENor::ChoisirCompteArticles(TArticleList *Articles)
{
    TListeComptes liste(this, m_donnees->SourceListes());
    liste.CodeSociete = m_donnees->GetCodeSociete();
    liste.Exercice = m_donnees->Exercice();
    liste.SetDatabaseName(kdIncludeBackslash(m_donnees->GetCheminDonnees()) + m_donnees->Dossier());
    const bool achat = m_donnees->Affectation().TypeTva == QStringLiteral("Achat");
    liste.TypeCompte = achat ? 2 : 1;
    if (Dialogues().MontrerListe(liste) != mrOk)
        return;
    m_donnees->AffecterCompte(achat ? QStringLiteral("ac") : QStringLiteral("ve"), liste.GetCompte(),
                              QStringLiteral("NouveauCompte"), 1, Articles);
}

void TfAssistantQUENor::AffecterSelection(int Quoi)
{
    TDataSet *articles = kdgAffectArtic->DataSet();
    if (!articles || !articles->Active())
        return;
    articles->CheckBrowseMode();
    if (articles->IsEmpty())
        throw EKDWarning(QStringLiteral("Il n'y a pas de lignes d'articles à mettre à jour"));
    const TBookmark position = articles->GetBookmark();
    articles->DisableControls();
    auto retour = [&] {
        if (articles->BookmarkValid(position))
            articles->GotoBookmark(position);
        articles->EnableControls();
    };
    try {
        if (kdgAffectArtic->SelectedRows().isEmpty())
            kdgAffectArtic->SelectCurrentRow();
        TArticleList liste;
        m_attente->SetProgressTitle(QStringLiteral("Affectation multiple"));
        m_attente->SetProgressText(Initialisation);
        m_attente->Show();
        m_attente->StepIt();
        try {
            for (int ligne : kdgAffectArtic->SelectedRows()) {
                articles->SetRecNo(ligne);
                const QString code = articles->FieldByName(QStringLiteral("ArticCode"))->AsString();
                const QString pays = articles->FieldByName(QStringLiteral("PaysCode"))->AsString();
                const QString situation = articles->FieldByName(QStringLiteral("STvaCode"))->AsString();
                m_attente->SetProgressText(
                    Format(QStringLiteral("Chargement Art %s - Pays %s - Situation %s"), {code, pays, situation}));
                m_attente->StepIt();
                if (code.isEmpty())
                    continue;
                TArticle *article = liste.Chercher(code);
                if (!article) {
                    auto nouveau = std::make_unique<TArticle>();
                    nouveau->Code = code;
                    article = nouveau.get();
                    liste.Add(nouveau.release());
                }
                auto correspondance = std::make_unique<TCorrespTVA>();
                correspondance->Pays = pays;
                correspondance->SituationTva = situation;
                correspondance->AncienneTva.Code = articles->FieldByName(QStringLiteral("AncienTVACode"))->AsString();
                correspondance->AncienneTva.Taux = articles->FieldByName(QStringLiteral("AncienTVATaux"))->AsFloat();
                article->Correspondances.Add(correspondance.release());
            }
        } catch (...) {
            m_attente->Close();
            throw;
        }
        m_attente->Close();
        if (Quoi == 0)
            ChoisirCodeArticles(&liste);
        else
            ChoisirCompteArticles(&liste);
    } catch (...) {
        retour();
        throw;
    }
    retour();
}

// --- page 6 order

void TfAssistantQUENor::kdgListeDocsTitleClick(const QString &Champ)
{
    TDataSet *documents = kdgListeDocs->DataSet();
    if (documents && documents->Active()) {
        static const QStringList tries = {QStringLiteral("Typdoc"), QStringLiteral("Nr"),   QStringLiteral("Dt"),
                                          QStringLiteral("Tiers"),  QStringLiteral("MtHt"), QStringLiteral("MtTtc"),
                                          QStringLiteral("MtRDu")};
        for (const QString &t : tries) {
            if (t.compare(Champ, Qt::CaseInsensitive) == 0) {
                if (auto *memoire = dynamic_cast<TMemDataSet *>(documents)) {
                    memoire->SetIndexName(QStringLiteral("I_Tris_") + t);
                    kdgListeDocs->Rafraichir();
                }
                break;
            }
        }
    }
    for (const ColonneGrille &c : kdgListeDocs->Colonnes())
        if (c.visible || c.champ.compare(Champ, Qt::CaseInsensitive) == 0)
            kdgListeDocs->SetTitreGras(c.champ, c.champ.compare(Champ, Qt::CaseInsensitive) == 0);
}

// --- the update

void TfAssistantQUENor::kdbDerniereEtapeLancerMaJClick()
{
    TfAssistantRapportErreur dialogue(this);
    dialogue.Rapport()->DebuterRapport(
        Format(QStringLiteral("Résultat de la mise à jour de TVA dans le dossier \"%s\""), {m_donnees->Dossier()}));
    m_donnees->LancerMiseAJour();
    const QStringList journal = m_donnees->Journal();
    for (const QString &ligne : journal)
        dialogue.Rapport()->Journal().Add(ligne);
    dialogue.Rapport()->TerminerRapport(QString());
    if (journal.isEmpty()) {
        Dialogues().Information(
            this, m_donnees->MultiSites()
                      ? QStringLiteral("La mise à jour de l'intégralité des taux de TVA s'est bien déroulée.\r\nN'oubliez "
                                       "pas de renvoyer votre nouveau paramétrage sur chacun de vos sites distants.\r\n"
                                       "\r\nCliquez sur OK pour fermer l'assistant de mise à jour.")
                      : QStringLiteral("La mise à jour de l'intégralité des taux de TVA s'est bien déroulée.\r\n\r\n"
                                       "Cliquez sur OK pour fermer l'assistant de mise à jour."));
        Terminer();
        return;
    }
    Dialogues().MontrerModale(dialogue);
}

// --- notifications

void TfAssistantQUENor::OnConfirmerModifCorrespondance(bool &Continuer)
{
    const bool sansProposition =
        !m_donnees->TarifsPresents() || !tableRemplie(m_donnees->Table(TableAssistant::MajTarifProp));
    Continuer = Confirmer(
        sansProposition
            ? QStringLiteral("Vous allez modifier une correspondance avec des affectations d'articles déjà réalisées "
                             "pour celle-ci.\r\nLes affectations d'articles seront à refaire.\r\n\r\nVoulez-vous "
                             "continuer ?")
            : QStringLiteral("Vous allez modifier une correspondance avec des affectations d'articles déjà réalisées "
                             "pour celle-ci.\r\nLes affectations d'articles seront à refaire.\r\nUne nouvelle "
                             "proposition de tarifs sera également calculée et remplacera l'existante.\r\n\r\n"
                             "Voulez-vous continuer ?"));
}

void TfAssistantQUENor::OnConfirmerModifAffectation(bool &Continuer)
{
    Continuer = Confirmer(QStringLiteral("Vous allez modifier une affectation de taux pour un article.\r\nUne nouvelle "
                                         "proposition de tarifs sera calculée et remplacera l'existante.\r\n\r\n"
                                         "Voulez-vous continuer ?"));
}

void TfAssistantQUENor::OnConfirmerConfigReseau(bool &Continuer)
{
    TfModaleConfigReseau dialogue(this);
    Continuer = Dialogues().MontrerModale(dialogue) == mrOk;
}

void TfAssistantQUENor::OnConfirmerSauvegarde(bool &Continuer)
{
    Continuer = g_Appli && g_Appli->ConfirmDefaultNo(QStringLiteral("Avez-vous une sauvegarde de votre dossier à jour ?"));
}

void TfAssistantQUENor::OnProgressionChargeTarif(const QString &Article, const QString &CodeTva,
                                                 const QString &Categorie)
{
    if (Article.isEmpty())
        return;
    if (CodeTva.isEmpty() && Categorie.isEmpty())
        m_attente->SetProgressText(Format(QStringLiteral("Charge tarifs : Art \"%s\""), {Article}));
    else if (!Categorie.isEmpty())
        m_attente->SetProgressText(Format(QStringLiteral("Charge tarifs : Art \"%s\" - TVA \"%s\" - Catég \"%s\""),
                                          {Article, CodeTva, Categorie}));
    else
        m_attente->SetProgressText(Format(QStringLiteral("Charge tarifs : Art \"%s\" - TVA \"%s\""), {Article, CodeTva}));
    m_attente->StepIt();
}

void TfAssistantQUENor::OnDebutCalculProposition(TObject *)
{
    m_attente->SetProgressTitle(QStringLiteral("Calcul proposition tarifaire"));
    m_attente->SetProgressText(QStringLiteral("Calcul proposition tarifaire"));
    m_attente->StepIt();
}

void TfAssistantQUENor::OnDebutSuppressionAffectationDefinitive(TObject *)
{
    m_attente->SetProgressTitle(QStringLiteral("Suppression proposition définitive d'affectation"));
    m_attente->SetProgressText(Initialisation);
    m_attente->StepIt();
}

void TfAssistantQUENor::OnDebutSuppressionParametrage(TObject *)
{
    m_attente->SetProgressTitle(QStringLiteral("Suppression du paramétrage lié aux correspondances"));
    m_attente->SetProgressText(Initialisation);
    m_attente->Show();
    m_attente->StepIt();
}

void TfAssistantQUENor::OnDebutSuppressionProposition(TObject *)
{
    m_attente->SetProgressTitle(QStringLiteral("Suppression proposition tarifaire"));
    m_attente->SetProgressText(Initialisation);
    m_attente->StepIt();
}

void TfAssistantQUENor::OnFinSuppression(TObject *)
{
    m_attente->Close();
}

void TfAssistantQUENor::OnProgressionSuppressionAffectation(TObject *, const QString &TypeTva,
                                                            const QString &AncienCode, int AncienTaux,
                                                            const QString &Article, const QString &Pays,
                                                            const QString &Situation)
{
    m_attente->SetProgressText(Format(QStringLiteral("Suppression affectation : %s - %s - %s - %s - %s - %s"),
                                      {AncienCode, TypeTva, QString::number(AncienTaux) + QStringLiteral(" %"), Article,
                                       Pays, Situation}));
    m_attente->StepIt();
}

void TfAssistantQUENor::OnProgressionSuppressionCptar(TObject *, const QString &Article, const QString &Pays,
                                                      const QString &Situation)
{
    m_attente->SetProgressText(Format(QStringLiteral("Suppression Cptar : %s - %s - %s"), {Article, Pays, Situation}));
    m_attente->StepIt();
}

void TfAssistantQUENor::OnProgressionSuppressionTarif(TObject *, const QString &Article, const QString &Categorie,
                                                      const QString &CodeTva)
{
    m_attente->SetProgressText(
        Format(QStringLiteral("Suppression tarif : %s - %s - %s"), {Article, Categorie, CodeTva}));
    m_attente->StepIt();
}

void TfAssistantQUENor::OnDebutMiseAJour(TObject *)
{
    m_attente->SetProgressTitle(QStringLiteral("Traitement de mise à jour"));
    m_attente->Show();
    m_attente->SetProgressText(Initialisation);
    m_attente->StepIt();
}

void TfAssistantQUENor::OnFinMiseAJour(TObject *)
{
    m_attente->Close();
}

void TfAssistantQUENor::OnProgressionMajCptar(TObject *, const QString &Article, const QString &Pays,
                                              const QString &Situation)
{
    m_attente->SetProgressText(
        Format(QStringLiteral("Mise à jour CPTAR : Art %s - Pays %s - Situation TVA %s"), {Article, Pays, Situation}));
    m_attente->StepIt();
}

void TfAssistantQUENor::OnProgressionMajTarif(TObject *, const QString &Article, const QString &Categorie,
                                              const QString &CodeTva)
{
    if (!Categorie.isEmpty())
        m_attente->SetProgressText(
            Format(QStringLiteral("Mise à jour TARIF : Art %s - Categ %s - TVA %s"), {Article, Categorie, CodeTva}));
    else
        m_attente->SetProgressText(Format(QStringLiteral("Mise à jour TARIF : Art %s - TVA %s"), {Article, CodeTva}));
    m_attente->StepIt();
}

void TfAssistantQUENor::OnProgressionAffectationMultiple(TObject *, const QString &Article, const QString &Pays,
                                                         const QString &Situation)
{
    m_attente->SetProgressText(
        Format(QStringLiteral("Mise à jour Art %s - Pays %s - Situation %s"), {Article, Pays, Situation}));
    m_attente->StepIt();
}

void TfAssistantQUENor::OnDebutAffectationMultiple(TObject *)
{
    m_attente->SetProgressTitle(QStringLiteral("Affectation multiple"));
    m_attente->Show();
    m_attente->SetProgressText(Initialisation);
    m_attente->StepIt();
}

void TfAssistantQUENor::OnFinAffectationMultiple(TObject *)
{
    m_attente->Close();
}

void TfAssistantQUENor::OnDossierOuvert(TObject *)
{
    if (cbDossier->currentIndex() >= 0 || !cbDossier->currentText().isEmpty()) {
        lRaisonSociale->setText(m_donnees->GetRaisonSociale());
        MettreAJourCaption();
    } else {
        lRaisonSociale->clear();
        setWindowTitle(m_captionBase);
    }
}

void TfAssistantQUENor::OnDebutOuvertureDossier(TObject *)
{
    if (!m_attente->IsShowing()) {
        m_attente->SetProgressTitle(QStringLiteral("Informations dossier"));
        m_attente->Show();
        AttenteOuverteParDossier = true;
    }
    m_attente->SetProgressText(QStringLiteral("Chargement en cours..."));
}

void TfAssistantQUENor::OnFinOuvertureDossier(TObject *)
{
    if (AttenteOuverteParDossier) {
        AttenteOuverteParDossier = false;
        m_attente->Close();
    }
}

void TfAssistantQUENor::OnDebutLectureParametrage(TObject *)
{
    m_attente->SetProgressText(QStringLiteral("Initialisation paramétrage"));
}

void TfAssistantQUENor::OnLectureElement(TObject *, const QString &Texte)
{
    m_attente->SetProgressText(Format(QStringLiteral("Chargement élément %s"), {Texte}));
}
