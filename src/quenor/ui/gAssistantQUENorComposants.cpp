// Building the main form: its title, its eight pages, the navigation buttons,
// the pop-up menu, and the wiring of the grids to the data module.
#include "gAssistantQUENor.h"

#include "quenor/data/NomsChamps.h"
#include "TGrillePage.h"
#include "TLienDocumentation.h"
#include "TexteAffiche.h"
#include "gAssistantQUENorOutils.h"
#include "kordan/controls/kdBitmap.h"
#include "kordan/app/kdHandleException.h"
#include "kordan/controls/kdButton.h"
#include "kordan/forms/kdPageC.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Labels made here wrap by default, so long instructions fit the width of the page. The object
// name is optional, but it is needed when the label is later looked up by name. The text goes
// through TexteAffiche first, which a label created directly with QLabel bypasses.
QLabel *texte(QWidget *parent, const QString &t, const QString &nom = QString())
{
    auto *l = new QLabel(TexteAffiche(t), parent);
    if (!nom.isEmpty())
        l->setObjectName(nom);
    l->setWordWrap(true);
    return l;
}

// Takes no object name, so callers that need one, such as lRaisonSociale, set it themselves
// afterwards. The font is copied, changed and set back because QWidget::font() gives a read-only
// reference.
QLabel *texteGras(QWidget *parent, const QString &t)
{
    QLabel *l = texte(parent, t);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Sets no click handler: each caller assigns OnClick itself. The minimum height is a floor that
// callers may raise, as the grouped assignment buttons do with 44 and the launch button with 40.
TKDButton *bouton(QWidget *parent, const QString &nom, const QString &t, const QString &glyphe)
{
    auto *b = new TKDButton(parent);
    b->setObjectName(nom);
    b->setText(t);
    b->Glyph()->SetBitmapName(glyphe);
    b->setMinimumHeight(28);
    return b;
}

// The display text of a field of the current row; empty for a field the table lacks.
QString TexteChamp(TDataSet *ds, const QString &Champ)
{
    // FindField answers null for an unknown name where FieldByName would raise an error, so a
    // label bound to an optional field just becomes empty.
    TField *f = ds->FindField(Champ);
    return f ? f->DisplayText() : QString();
}

} // namespace

// --- building the form

void TfAssistantQUENor::CreerComposants()
{
    // The order below matters. The pages must be in the form's widget tree before BrancherSources
    // looks labels up by name, and the navigation buttons must exist before DisposerBoutons, which
    // dereferences them without a test. The resize event of a widget that is not yet shown is held
    // back by Qt until it is shown, so this call does not reach DisposerBoutons early.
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
    // The title font is scaled from the label's own font, so it follows the size the desktop gives
    // to the application instead of a fixed point size.
    QFont grand = PoliceAgrandie(lTitre->font(), 1.3);
    grand.setBold(true);
    lTitre->setFont(grand);
    lTitre->setMinimumHeight(44);
    imgSouris = new QLabel(pTitre);
    imgSouris->setObjectName(QStringLiteral("imgSouris"));
    // The picture is optional: when the resource gives a null image, the label stays empty and the
    // title keeps the room through its stretch of 1.
    const QImage aide = kdLoadResBitmapHandle(kdProgramModule(), QStringLiteral("I_WIZARD"));
    if (!aide.isNull())
        imgSouris->setPixmap(kdGlyphPixmap(aide));
    titre->addWidget(lTitre, 1);
    titre->addWidget(imgSouris, 0, Qt::AlignTop);
    racine->addWidget(pTitre);

    kdpcAssistantQueNor = new TKDPageControl(this);
    kdpcAssistantQueNor->setObjectName(QStringLiteral("kdpcAssistantQueNor"));
    // With the tabs hidden the operator cannot jump between pages by clicking them, so moving
    // through the wizard is left to the navigation code and its checks.
    kdpcAssistantQueNor->tabBar()->hide();
    kdpcAssistantQueNor->setDocumentMode(true);
    // The order of this array must match the Page enumeration, because a page's position in the
    // control is its index: the third entry gets index 2, which is tsCorrespondanceAnciensNvxTaux.
    // The pages are created without a parent and addTab makes the control their owner, so a page
    // built but not added would leak.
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
    // The page area has the only stretch among the three rows of the form, so extra height goes to
    // it and not to the title or the button strip.
    racine->addWidget(kdpcAssistantQueNor, 1);

    pBoutonNavigation = new QWidget(this);
    pBoutonNavigation->setObjectName(QStringLiteral("pBoutonNavigation"));
    // The strip has no layout of its own: DisposerBoutons places its children by hand. Its fixed
    // height holds the explanation (from 8 to 30) and the buttons (from 38 to 68).
    pBoutonNavigation->setFixedHeight(78);
    lQuitterSauverExplication = texte(
        pBoutonNavigation,
        QStringLiteral("Vous pouvez à tout moment quitter cet utilitaire et sauvegarder votre travail (Bouton "
                       "\"Quitter et sauver\")."),
        QStringLiteral("lQuitterSauverExplication"));
    // Undoes the wrapping set by texte(), since DisposerBoutons gives this label one line, 22
    // pixels high.
    lQuitterSauverExplication->setWordWrap(false);
    kdbSuivant = bouton(pBoutonNavigation, QStringLiteral("kdbSuivant"), QStringLiteral("Suivant"),
                        QStringLiteral("I_SUIV"));
    kdbPrecedent = bouton(pBoutonNavigation, QStringLiteral("kdbPrecedent"), QStringLiteral("Précédent"),
                          QStringLiteral("I_PREC"));
    kdbQuitterEtSauver = bouton(pBoutonNavigation, QStringLiteral("kdbQuitterEtSauver"), TexteQuitterEtSauver,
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
    // Both buttons start hidden, and DisposerBoutons keeps no place for them while they are. Code
    // that shows or hides one of them has to lay the strip out again to open or close the gap.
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
    // The menu entries call the same methods as the page's buttons, so both routes share their
    // checks. The two grouped assignments differ by their argument alone: 0 for code and rate, 1
    // for the account.
    connect(miSelectionnerTout, &QAction::triggered, this, [this] { kdbAffectArticSelectionnerToutClick(); });
    connect(miDeselectionnerTout, &QAction::triggered, this, [this] { miDeselectionnerToutClick(); });
    connect(miInverserSelection, &QAction::triggered, this, [this] { kdbAffectArticInverserClick(); });
    connect(miAffectArticMaJGroupee, &QAction::triggered, this, [this] { AffecterSelection(0); });
    connect(miAffectArticMaJGroupeeCompte, &QAction::triggered, this, [this] { AffecterSelection(1); });
    connect(miCopierListe, &QAction::triggered, this, [this] { kdbAffectArticCopierListeClick(); });
    connect(miSauverParam, &QAction::triggered, this, [this] { miSauverParamClick(); });
    connect(miImprimerGrid, &QAction::triggered, this, [this] { miImprimerGridClick(); });
    // Runs just before the menu appears, which is the moment to fit its entries to the page shown.
    // The actions are created once here and kept for the life of the form.
    connect(pmTravail, &QMenu::aboutToShow, this, [this] { pmTravailPopup(); });
    // Pages 1 to 7 use the pop-up menu.
    for (int i = tsChoixDuDossier; i < NbPages; ++i) {
        // The request gives the click position in the page's own coordinates, whereas popup()
        // wants screen coordinates, hence the mapping. The page is captured by value, so each
        // connection keeps its own. Index 0, the presentation page, is left out and keeps Qt's
        // default handling.
        QWidget *page = kdpcAssistantQueNor->widget(i);
        page->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(page, &QWidget::customContextMenuRequested, this,
                [this, page](const QPoint &pos) { pmTravail->popup(page->mapToGlobal(pos)); });
    }
    // Belongs to no grid and so is not in m_sources. It must exist before BrancherGrilles, which
    // dereferences it without a test to attach the table of modes.
    kddsModeApplicationArticle = std::make_unique<TDataSource>();
    kddsModeApplicationArticle->SetName(QStringLiteral("kddsModeApplicationArticle"));
    BrancherSources();
    // A first placement, made while the strip may not have its final width yet. resizeEvent
    // repeats it as soon as the form receives its real size.
    DisposerBoutons();
}

QWidget *TfAssistantQUENor::CreerPagePresentation()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(24, 16, 24, 16);
    // The text is one literal with its line breaks inside. The trailing stretch keeps it at the
    // top of the page when the form grows.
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
    // Built directly and not with texte(), so the path is not wrapped. It is a label and not an
    // input field: the operator can select and copy the path but can change it only through the
    // button beside it.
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
    // activated is emitted when the operator picks an entry, even the one already shown, and not
    // when code fills the box or sets its index. Filling the list therefore does not run
    // cbDossierChange by itself.
    connect(cbDossier, &QComboBox::activated, this, [this](int) { cbDossierChange(); });
    l->addWidget(cbDossier, 0, Qt::AlignLeft);
    // Created empty: the company name depends on the folder chosen. The object name is set here
    // because texteGras does not take one.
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
    // Builds one side of the page, sales or purchases. The last three parameters are references to
    // the form's members, so the call itself fills in the two buttons and the grid of that side.
    // The suffix "Vt" or "Ac" ends every object name set here, and BrancherSources relies on that
    // to find the labels again.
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
        // The source is created without a dataset, because the page is built from widgets alone.
        // The grid receives a plain pointer and m_sources keeps ownership; moving the unique_ptr
        // does not change the object's address, so the grid's pointer stays good as long as
        // m_sources holds it.
        auto source = std::make_unique<TDataSource>();
        source->SetName(QStringLiteral("kddsTauxTva") + suffixe);
        grille = CreerGrillePage(groupe, QStringLiteral("kdgCorrespTva") + suffixe, source.get());
        // Records which table of the data module feeds this grid. BrancherGrilles reads the number
        // back and turns it into a TableAssistant again, so it has to be stored as an int.
        grille->setProperty("table", int(table));
        m_sources.push_back(std::move(source));
        grille->setToolTip(QStringLiteral(
            "Pour les choix \"Certains\", les articles concernés seront à sélectionner dans l'étape suivante."));
        // grille is a reference to a form member, but it is captured by value here: the lambda
        // copies the pointer as it stands now. That is why the handler has to be set after the
        // grid has been created.
        grille->OnEntreeCelluleListe = [this, grille](const QString &Champ, TKDLookup *Lookup) {
            GridCorrespTvaComponentCellEnter(grille, Champ, Lookup);
        };
        // The two flags are visibility, then read-only. AncienCode and NouveauCode are therefore
        // built hidden yet editable, and the operator sees the two rates and the mode. The codes
        // remain columns of the grid, and the current one is shown in the label below.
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
        // Left without text: the handler set in BrancherSources fills it from the current row. The
        // name has to keep the form "lCodeTvaActuel" plus suffix, or the lookup there returns null
        // and the handler would write through it.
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
    // Both groups have a stretch of 1, so they share the height equally, with the fixed 6 pixel
    // strip between them.
    l->addWidget(gbCorrespTauxVt, 1);
    l->addWidget(pCorrespTauxMiddle);
    l->addWidget(gbCorrespTauxAc, 1);
    // Wired outside the lambda because each side has its own pair of handlers, which take no
    // argument telling sales from purchases.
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
    // Same arrangement as on the correspondence page: a source without a dataset, the table number
    // stored on the grid, and ownership kept in m_sources.
    kdgAffectArtic = CreerGrillePage(page, QStringLiteral("kdgAffectArtic"), source.get());
    kdgAffectArtic->setProperty("table", int(TableAssistant::AffectArtic));
    m_sources.push_back(std::move(source));
    // A compact row for the column table below. It says editable where ColonneGrille wants
    // read-only, so the flag is inverted when the column is added.
    struct C
    {
        const char *champ, *titre;
        int largeur;
        bool visible, editable;
    };
    // Three columns can be edited: the new account, the new rate and the new code, the same three
    // for which kdgAffectArticComponentCellEnter sets a list. NouveauCompte starts hidden and is
    // shown by the account option. Names ending in "Taux", such as AncienTVATaux, are aligned
    // right and the others left. Hiding a column here does not affect AffecterSelection, which
    // reads PaysCode, STvaCode and the old code from the dataset and not from the grid's columns.
    for (const C &c : {C{"TypeTva", "TypeTva", 26, false, false}, C{"AncienTVACode", "Code TVA actuel", 26, false, false},
                       C{"AncienTVATaux", "Taux TVA actuel", 70, false, false},
                       C{"FamArtCode", "Code famille", 105, false, false}, C{"FamArtLib", "Famille", 140, true, false},
                       C{"ArticCode", "Code article", 105, true, false},
                       C{"ArticLib", "Libellé article", 200, true, false}, C{"PaysCode", "Pays", 32, false, false},
                       C{"STvaCode", "Situation TVA", 19, false, false},
                       C{"AncienCompte", "AncienCompte", 70, false, false},
                       C{"NouveauCompte", "Compte de vente", 95, false, true},
                       C{"NouveauTVATaux", "Nouveau taux TVA", 95, true, true},
                       C{ChampNouveauTVACode.data(), "Nouveau code TVA", 101, true, true}})
        kdgAffectArtic->AjouterColonne(ColonneGrille{QString::fromUtf8(c.champ), QString::fromUtf8(c.titre), c.largeur,
                                                     c.visible, !c.editable,
                                                     QByteArray(c.champ).endsWith("Taux") ? Qt::AlignRight
                                                                                          : Qt::AlignLeft,
                                                     EditeurColonne::Liste});
    kdgAffectArtic->OnEntreeCelluleListe = [this](const QString &Champ, TKDLookup *Lookup) {
        kdgAffectArticComponentCellEnter(Champ, Lookup);
    };
    // This covers F7 while the grid itself has the focus. Inside a cell the editor receives the
    // key, and kdgAffectArticComponentCellEnter routes it to the same method.
    kdgAffectArtic->OnKeyUp = [this](Word &Key, TShiftState Shift) { kdgAffectArticKeyUp(Key, Shift); };
    kdgAffectArtic->OnEnter = [this] { kdgAffectArticEnter(); };
    milieu->addWidget(kdgAffectArtic, 1);

    auto *droite = new QVBoxLayout;
    cbAffectArticAfficherCpte = new QCheckBox(QStringLiteral("Afficher les comptes de vente"), page);
    cbAffectArticAfficherCpte->setObjectName(QStringLiteral("cbAffectArticAfficherCpte"));
    // Its dialog's Cancel ends in a silent abort, handled here rather than
    // unwound through Qt's mouse handling.
    connect(cbAffectArticAfficherCpte, &QCheckBox::clicked, this, [this] {
        try {
            cbAffectArticAfficherCpteClick();
        } catch (...) {
            kdHandleException(this);
        }
    });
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
    // Shared by the two grouped assignment buttons, which act on the selected rows. Without a
    // selection AffecterSelection takes the current row, so the hint matters for working on
    // several rows at once.
    const QString astuce =
        QStringLiteral("Utilisez la touche \"CTRL\" + clic gauche de la souris pour sélectionner des lignes");
    kdbAffectArticMaJGroupeeInfosTVA->setToolTip(astuce);
    kdbAffectArticMaJGroupeeCompte->setToolTip(astuce);
    kdbAffectArticMaJGroupeeInfosTVA->setMinimumHeight(44);
    kdbAffectArticMaJGroupeeCompte->setMinimumHeight(44);
    // Matches the unticked option and the hidden NouveauCompte column.
    // cbAffectArticAfficherCpteClick later changes the button and the column together, so the
    // starting states have to agree.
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
    // The documentation links of the four pages that have one share this handler. It receives no
    // argument saying which link was clicked.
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
    // The three buttons have the same parent, so Qt makes them exclusive without a QButtonGroup;
    // moving one into another container would end that. None is ticked here. Each name tells which
    // price changes: MajTTC keeps the price excluding tax and moves the one including tax, MajHT
    // does the opposite.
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
    // The figures are fixed text and must agree with each other if edited: 9.99 / 1.196 gives
    // 8.35, 8.35 x 1.20 gives 10.02, and 9.99 / 1.20 gives 8.33, each rounded to two decimals.
    // fromUtf8 is needed because the plain literals contain accents and the euro sign.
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
    // Shows the position in the list. The handler of the grid's source in BrancherSources
    // refreshes it as the current row changes.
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
    // Of the visible columns, the two new prices and the new code can be edited. NouveauTVATaux is
    // read-only because ListeCodeTarif hands both fields to the pick list, so the rate comes with
    // the code chosen. The hidden columns are declared editable, so one that is made visible would
    // also accept input. The last flag marks amounts, which are aligned right.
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
                       C{ChampNouveauTVACode.data(), "Code TVA", 65, true, true, false},
                       C{"NouveauTVATaux", "Taux TVA", 70, true, false, true},
                       C{"AncienPxBaseHt", "Prix de base HT actuel", 100, false, true, true},
                       C{"AncienPxBaseTtc", "Prix de base TTC actuel", 100, false, true, true}})
        kdgMajTarifProp->AjouterColonne(ColonneGrille{
            // The editor depends on the end of the field name: AncienTVACode ends in "TVACode" and
            // gets a list, while PxVtHt gets plain input. A new column whose name has that ending
            // would get a list as well.
            QString::fromUtf8(c.champ), QString::fromUtf8(c.titre), c.largeur, c.visible, !c.editable,
            c.montant ? Qt::AlignRight : Qt::AlignLeft,
            QByteArray(c.champ).endsWith("TVACode") ? EditeurColonne::Liste : EditeurColonne::Saisie});
    kdgMajTarifProp->OnEntreeCelluleListe = [this](const QString &Champ, TKDLookup *Lookup) {
        kdgMajTarifPropComponentCellEnter(Champ, Lookup);
    };
    // The grid passes the column's field name alone. The answer also depends on the tariff
    // category of the row, so the same column can be bold on one row and plain on the next.
    kdgMajTarifProp->OnCelluleGrasse = [this](const QString &Champ) { return kdgMajTarifPropPrixGras(Champ); };
    l->addWidget(kdgMajTarifProp, 1);
    auto *bas = new QHBoxLayout;
    bas->addWidget(texte(page, QStringLiteral("Libellé article :")));
    // Stands in for the ArticLib column, which is built hidden in the grid, so the full label can
    // be read without taking width from the price columns.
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
    // Empty and hidden from the start, so it takes no room in the layout as long as there is
    // nothing to report. Code that sets its text also has to show it.
    lListeDocsAvertissement = texteGras(page, QString());
    lListeDocsAvertissement->setObjectName(QStringLiteral("lListeDocsAvertissement"));
    lListeDocsAvertissement->setStyleSheet(QStringLiteral("color: #b00000;"));
    lListeDocsAvertissement->hide();
    l->addWidget(lListeDocsAvertissement);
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
    // These columns are all visible and read-only, as the two true flags in the call below say, so
    // the list can be consulted but not edited. No editor kind is given, which leaves the default
    // of ColonneGrille.
    for (const C &c : {C{"Typdoc", "Type", 45, Qt::AlignLeft}, C{"Nr", "Numéro", 85, Qt::AlignRight},
                       C{"Dt", "Date", 80, Qt::AlignLeft}, C{"Tiers", "Tiers", 70, Qt::AlignLeft},
                       C{"Adres", "Adresse tiers", 190, Qt::AlignLeft}, C{"MtHt", "Montant HT", 95, Qt::AlignRight},
                       C{"MtTtc", "Montant TTC", 95, Qt::AlignRight},
                       C{"MtRDu", "Montant restant dû", 95, Qt::AlignRight},
                       C{"Ref", "Référence", 100, Qt::AlignLeft}})
        kdgListeDocs->AjouterColonne(ColonneGrille{QString::fromUtf8(c.champ), QString::fromUtf8(c.titre), c.largeur,
                                                   true, true, c.alignement});
    // Passes the field name of the clicked heading and not its position, so the handler does not
    // depend on the order of the columns.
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
    // Both labels are created without text here, since what the last page says depends on the
    // earlier choices. Unlike the labels made by texte(), they do not wrap, so line breaks have to
    // be in the text itself.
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
    // Clicking Suivant is not what starts the update: this button has its own handler. The centre
    // alignment keeps it at its natural width instead of stretching it across the page.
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

// Joins the widgets to the tables, and needs both: the grids from CreerComposants and a data
// module in m_donnees, which is dereferenced without a test. Keeping this apart from the building
// lets the widgets exist before any table does.
void TfAssistantQUENor::BrancherGrilles()
{
    for (TGrillePage *g : {kdgCorrespTvaVt, kdgCorrespTvaAc, kdgAffectArtic, kdgMajTarifProp, kdgListeDocs}) {
        // The table number comes from the "table" property set when the grid was built. A grid
        // without that property would give 0 and be joined to whichever table has that value, with
        // no error, so a new grid needs the property before it is added to this loop.
        if (g->DataSource())
            g->DataSource()->SetDataSet(m_donnees->Table(TableAssistant(g->property("table").toInt())));
    }
    kddsModeApplicationArticle->SetDataSet(m_donnees->Table(TableAssistant::ModesApplication));
}

// Sets what follows the current row of each grid. The handlers are placed on the sources and not
// on the datasets, so they can be installed before BrancherGrilles attaches any table and they
// stay in place if a table is replaced.
void TfAssistantQUENor::BrancherSources()
{
    auto correspondance = [this](TGrillePage *grille, const QString &suffixe) {
        // The labels are local variables of the page builder, so they are found again by name
        // through the form's tree. This works because addTab has already made the pages
        // descendants of the form. They are looked up once and then captured as pointers.
        QLabel *code = findChild<QLabel *>(QStringLiteral("lCodeTvaActuel") + suffixe);
        QLabel *compte = findChild<QLabel *>(QStringLiteral("lCompteTvaActuel") + suffixe);
        grille->DataSource()->OnDataChange = [code, compte](TDataSource *Source, TField *) {
            TDataSet *ds = Source->DataSet();
            // With no current row both labels are emptied; otherwise they would go on showing the
            // code and account of a row that is gone. With a row whose AncienCode is "5" and Lib
            // is "Normal", the first label reads "5 Normal".
            const bool ligne = tableRemplie(ds);
            code->setText(ligne ? TexteChamp(ds, QStringLiteral("AncienCode")) + QLatin1Char(' ')
                                      + TexteChamp(ds, QStringLiteral("Lib"))
                                : QString());
            compte->setText(ligne ? TexteChamp(ds, QStringLiteral("Compte")) : QString());
        };
    };
    correspondance(kdgCorrespTvaVt, QStringLiteral("Vt"));
    correspondance(kdgCorrespTvaAc, QStringLiteral("Ac"));
    // Champ is null when the notification is not about one particular field. The row counter does
    // not depend on a field's value, so a change to a single field leaves it alone.
    kdgAffectArtic->DataSource()->OnDataChange = [this](TDataSource *Source, TField *Champ) {
        if (!Champ)
            AfficherLigneCourante(lAffectArticCpteurIdxCourant, Source->DataSet());
    };
    kdgMajTarifProp->DataSource()->OnDataChange = [this](TDataSource *Source, TField *Champ) {
        if (!Champ)
            AfficherLigneCourante(lMajPropTarifCpteurIdxCourant, Source->DataSet());
        // Outside the test on purpose of the data it shows: the article label is a field value, so
        // it is refreshed on single-field notifications too, and emptied when there is no row.
        lMajTarifPropArticLib->setText(tableRemplie(Source->DataSet())
                                           ? TexteChamp(Source->DataSet(), QStringLiteral("ArticLib"))
                                           : QString());
    };
    kdgListeDocs->DataSource()->OnDataChange = [this](TDataSource *Source, TField *Champ) {
        if (!Champ)
            AfficherLigneCourante(lListeDocsCpteurIdxCourant, Source->DataSet());
    };
}

// Sizes and places the strip's buttons from its current width, the visibility of the buttons and
// the two position flags. It keeps no result, so it can be called again at will, and it has to be
// after one of these changes, or the buttons stay where they were.
void TfAssistantQUENor::DisposerBoutons()
{
    // Suivant keeps the right edge; the others are placed from it or from the left.
    const int marge = 16;
    const int haut = 38;
    // Each button gets its preferred width plus 8, with a minimum of 96: a hint of 80 gives 96, a
    // hint of 120 gives 128. The widths must be settled before the placing below, which subtracts
    // them from the right edge.
    auto ajuster = [](TKDButton *b) {
        b->adjustSize();
        b->resize(std::max(b->sizeHint().width() + 8, 96), 30);
    };
    for (TKDButton *b : {kdbSuivant, kdbPrecedent, kdbQuitterEtSauver, kdbSupprParamUtilitaire, kdbAide,
                         kdbAffectArticCopierListe})
        ajuster(b);
    const int largeur = pBoutonNavigation->width();
    lQuitterSauverExplication->setGeometry(marge, 8, largeur - 2 * marge, 22);
    // With a strip 900 wide and a button 96 wide, Suivant starts at 900 - 16 - 96 = 788, and a
    // Précédent of the same width at 788 - 96 - 13 = 679.
    kdbSuivant->move(largeur - marge - kdbSuivant->width(), haut);
    // In this mode the two buttons have the same left edge and cover each other, so it suits a
    // page where Suivant is hidden. Visibility is not changed here.
    if (m_precedentALaPlaceDeSuivant)
        kdbPrecedent->move(kdbSuivant->pos());
    else
        kdbPrecedent->move(kdbSuivant->x() - kdbPrecedent->width() - 13, haut);
    int gauche = marge;
    // Beside Suivant the quit button takes the zone where Précédent normally stands, so this
    // setting suits a page without a back button. On the left it moves the start of the left-hand
    // group instead: a width of 150 puts the next button at 16 + 150 + 10 = 176.
    if (m_quitterAuCoteDeSuivant) {
        kdbQuitterEtSauver->move(kdbSuivant->x() - kdbQuitterEtSauver->width() - 20, haut);
    } else {
        kdbQuitterEtSauver->move(marge, haut);
        gauche = marge + kdbQuitterEtSauver->width() + 10;
    }
    for (TKDButton *b : {kdbSupprParamUtilitaire, kdbAffectArticCopierListe, kdbAide}) {
        // isVisibleTo tells whether the button would appear once the strip does, so it already
        // gives the right answer before the form is shown, when isVisible would be false for them
        // all. A hidden button leaves no gap. Aide is placed in every case, and being last it
        // cannot shift another button.
        if (b->isVisibleTo(pBoutonNavigation) || b == kdbAide) {
            b->move(gauche, haut);
            gauche += b->width() + 10;
        }
    }
}

void TfAssistantQUENor::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first. The manual placement follows because the strip has
    // no layout to move its buttons when the width changes.
    TKDForm::resizeEvent(event);
    DisposerBoutons();
}
