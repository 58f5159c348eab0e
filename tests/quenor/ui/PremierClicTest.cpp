// The first click in a page's grid after a modal dialog closed lands on the
// cell clicked, and what is typed next goes there, never into the row's
// current rate; typed into a column the operator may not change, it goes
// nowhere. A dialog that ends in a silent abort leaves the wizard running on
// its page, with nothing shown again.
#include "InstallationReelle.h"
#include "RepondeurModal.h"

#include "kordan/controls/kdButton.h"
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridLookup.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "quenor/ui/TGrillePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A click on the grid's second row, then the window system gives the window
// back its activation.
void cliquerSecondeLigne(QWidget *fenetre, TKDGrid *g, int colonne)
{
    UiTesting::mouseClick(g->viewport(), Qt::LeftButton, g->CellRect(colonne, 1).center());
    QApplication::processEvents();
    UiTesting::activate(fenetre);
    QApplication::processEvents();
}

int colonneVisible(TKDGrid *g, const QString &champ)
{
    for (int i = 0; i < g->VisibleColumnCount(); ++i)
        if (g->GetVisibleKDColumn(i)->FieldName().compare(champ, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ligne(TDataSet *ds)
{
    QStringList valeurs;
    for (const char *champ : {"AncienCode", "AncienTaux", "NouveauTaux", "NouveauCode"})
        valeurs << ds->FieldByName(QString::fromLatin1(champ))->AsString();
    return valeurs.join(QLatin1Char(' '));
}

// Every field of the current row, as text.
QString ligneComplete(TDataSet *ds)
{
    QStringList valeurs;
    for (int i = 0; i < ds->FieldCount(); ++i)
        valeurs << ds->Fields(i)->AsString();
    return valeurs.join(QLatin1Char('|'));
}

} // namespace

TEST(PremierClic, AfterTheAccountingDialogTheClickedCellTakesTheTyping)
{
    InstallationReelle poste({InstallationReelle::optionsParDefaut(),
                              InstallationReelle::optionsParDefaut(QStringLiteral("ZETA"))});
    RepondeurModal operateur;
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    cliquerBouton(f->kdbSuivant);
    operateur.boutons = {QStringLiteral("Oui, continuer")};
    cliquerBouton(f->kdbSuivant);
    ASSERT_EQ(f->PageActive(), 2);
    ASSERT_EQ(operateur.fenetres, QStringList{QStringLiteral("Paramétrage comptable")});

    TKDGrid *g = f->kdgCorrespTvaVt->Grille();
    TDataSet *ventes = g->DataSet();
    ASSERT_EQ(ventes->RecordCount(), 2);
    ventes->First();
    const QString premiere = ligne(ventes);
    ventes->Last();
    const QString seconde = ligne(ventes);
    ventes->First();

    // One click on the second row's new rate, then the operator types.
    const int colonne = colonneVisible(g, QStringLiteral("NouveauTaux"));
    ASSERT_GE(colonne, 0);
    cliquerSecondeLigne(f.get(), g, colonne);
    EXPECT_EQ(ventes->RecNo(), 2);
    EXPECT_EQ(g->GetSelectedKDColumn()->FieldName(), QStringLiteral("NouveauTaux"));
    UiTesting::typeText(QStringLiteral("10"));
    QApplication::processEvents();
    // The typing is in the clicked cell's editor, on the second row.
    auto *saisie = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(saisie, nullptr);
    EXPECT_TRUE(g->CurrentEditor()->isAncestorOf(saisie));
    EXPECT_EQ(saisie->text(), QStringLiteral("10"));
    EXPECT_EQ(ventes->RecNo(), 2);
    EXPECT_EQ(g->GetSelectedKDColumn()->FieldName(), QStringLiteral("NouveauTaux"));
    UiTesting::typeKey(UiTesting::Key{Qt::Key_Escape});
    UiTesting::typeKey(UiTesting::Key{Qt::Key_Escape});
    QApplication::processEvents();

    ventes->First();
    EXPECT_EQ(ligne(ventes), premiere);
    ventes->Last();
    EXPECT_EQ(ligne(ventes), seconde);
}

namespace {

// One modal dialog of the wizard, opened by the operator on a page of a
// company resumed at a step, then closed by a button; the grid clicked next.
struct CasModale
{
    const char *nom;
    int etape;          // step recorded in the parameter file
    const char *mode;   // how 7 % becomes 10 %: "Tous" or "Certains"
    int page;           // page whose grid is clicked after the dialog
    std::function<void(TfAssistantQUENor &)> ouvrir;
    const char *bouton;  // closes the dialog
    const char *fenetre; // the dialog's title, or the start of its message
    std::function<TGrillePage *(TfAssistantQUENor &)> grille;
    const char *champ;    // an editable column
    const char *lectureSeule; // a column the operator may not type in, or none
};

void PrintTo(const CasModale &c, std::ostream *os)
{
    *os << c.nom;
}

// Articles enough for two rows at 7 % on the assignment page; no family of
// type "V", so that the page offers its account check box.
fixtures::CompanyOptions optionsDeuxArticlesA7()
{
    fixtures::CompanyOptions options = InstallationReelle::optionsParDefaut();
    options.articleCount = 12;
    options.familiesOfTypeV = false;
    return options;
}

TGrillePage *grilleArticles(TfAssistantQUENor &f)
{
    return f.kdgAffectArtic;
}

// The code pick list of the first row's new rate: a click opens the cell's
// editor (a second one when the first only selected the column), then F4.
// The page was not entered before: entering it refreshes the editors, which
// must leave the focus in the grid.
void ouvrirListeCodes(TfAssistantQUENor &f)
{
    TKDGrid *g = f.kdgAffectArtic->Grille();
    const int colonne = colonneVisible(g, QStringLiteral("NouveauTVATaux"));
    ASSERT_GE(colonne, 0);
    for (int clic = 0; clic < 2 && !(g->CurrentEditor() && g->CurrentEditor()->isVisible()); ++clic) {
        UiTesting::mouseClick(g->viewport(), Qt::LeftButton, g->CellRect(colonne, 0).center());
        QApplication::processEvents();
    }
    auto *editeur = dynamic_cast<TKDGridLookup *>(g->CurrentEditor());
    ASSERT_NE(editeur, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), editeur->GetLookup());
    UiTesting::typeKey(UiTesting::Key{Qt::Key_F4});
    QApplication::processEvents();
    // The list closed and the window system gave the window back its
    // activation: the keys go to the grid again, not to the next control.
    UiTesting::activate(&f);
    EXPECT_TRUE(g->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == g)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
}

class ClicApresModale : public ::testing::TestWithParam<CasModale>
{
};

} // namespace

TEST_P(ClicApresModale, TheClickedCellTakesTheTypingAndAReadOnlyCellNone)
{
    const CasModale &cas = GetParam();
    InstallationReelle poste({optionsDeuxArticlesA7()});
    poste.ecrireParametrage(cas.etape, cas.mode);
    RepondeurModal operateur;
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    ASSERT_EQ(f->PageActive(), cas.etape);

    operateur.boutons = {QString::fromUtf8(cas.bouton)};
    cas.ouvrir(*f);
    ASSERT_EQ(operateur.fenetres.size(), 1);
    EXPECT_TRUE(operateur.fenetres.first().startsWith(QString::fromUtf8(cas.fenetre)))
        << operateur.fenetres.first().toStdString();
    ASSERT_EQ(f->PageActive(), cas.page);
    ASSERT_TRUE(f->isVisible());

    TKDGrid *g = cas.grille(*f)->Grille();
    TDataSet *ds = g->DataSet();
    ASSERT_GE(ds->RecordCount(), 2);
    QStringList avant;
    for (ds->First(); !ds->Eof(); ds->Next())
        avant << ligneComplete(ds);
    ds->First();

    if (cas.lectureSeule) {
        // Typed into a cell the operator may not change: nothing takes it.
        const int colonne = colonneVisible(g, QString::fromUtf8(cas.lectureSeule));
        ASSERT_GE(colonne, 0);
        cliquerSecondeLigne(f.get(), g, colonne);
        EXPECT_EQ(ds->RecNo(), 2);
        UiTesting::typeText(QStringLiteral("XYZ"));
        QApplication::processEvents();
        auto *saisie = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        EXPECT_TRUE(!saisie || !saisie->text().contains(QStringLiteral("XYZ")));
        EXPECT_NE(ds->State(), dsEdit);
    }

    const int colonne = colonneVisible(g, QString::fromUtf8(cas.champ));
    ASSERT_GE(colonne, 0);
    cliquerSecondeLigne(f.get(), g, colonne);
    EXPECT_EQ(ds->RecNo(), 2);
    UiTesting::typeText(QStringLiteral("10"));
    QApplication::processEvents();
    auto *saisie = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(saisie, nullptr);
    ASSERT_NE(g->CurrentEditor(), nullptr);
    EXPECT_TRUE(g->CurrentEditor()->isAncestorOf(saisie));
    EXPECT_EQ(saisie->text(), QStringLiteral("10"));
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(g->GetSelectedKDColumn()->FieldName(), QString::fromUtf8(cas.champ));
    UiTesting::typeKey(UiTesting::Key{Qt::Key_Escape});
    UiTesting::typeKey(UiTesting::Key{Qt::Key_Escape});
    QApplication::processEvents();

    QStringList apres;
    for (ds->First(); !ds->Eof(); ds->Next())
        apres << ligneComplete(ds);
    EXPECT_EQ(apres, avant);

    // The wizard goes on, on the same page, and showed nothing more.
    EXPECT_EQ(operateur.fenetres.size(), 1) << operateur.fenetres.join(u'\n').toStdString();
    EXPECT_EQ(f->PageActive(), cas.page);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(g_Appli->Terminating());
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_TRUE(w == f.get() || !w->isVisible()) << w->metaObject()->className() << " " << w->windowTitle().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    ChaqueModale, ClicApresModale,
    ::testing::Values(
        CasModale{"Ventilation", 2, "Certains", 3, [](TfAssistantQUENor &f) { cliquerBouton(f.kdbSuivant); },
                  "Poursuivre le changement de taux TVA", "Ventilation des articles selon le taux", grilleArticles,
                  "NouveauTVATaux", "ArticLib"},
        CasModale{"CompteDeVente", 3, "Certains", 3,
                  [](TfAssistantQUENor &f) { cliquerBouton(f.cbAffectArticAfficherCpte); }, "Poursuivre",
                  "Modifier le compte de vente", grilleArticles, "NouveauTVATaux", "ArticCode"},
        CasModale{"CopieDeLaListe", 3, "Certains", 3,
                  [](TfAssistantQUENor &f) { cliquerBouton(f.kdbAffectArticCopierListe); }, "OK",
                  "Votre liste a été exportée vers le presse-papier.", grilleArticles, "NouveauTVATaux", nullptr},
        CasModale{"QuitterAnnule", 3, "Certains", 3,
                  [](TfAssistantQUENor &f) { cliquerBouton(f.kdbQuitterEtSauver); }, "Annuler",
                  "Vous allez quitter l'", grilleArticles, "NouveauTVACode", "FamArtLib"},
        CasModale{"ListeDesCodes", 3, "Certains", 3, ouvrirListeCodes, "OK", "Liste des codes et taux de TVA",
                  grilleArticles, "NouveauTVATaux", "ArticLib"},
        // Dialogs that end in a silent abort, raised from a button's click
        // (caught where the program catches it) and from a check box's.
        CasModale{"AffectationIncompleteRefusee", 3, "Certains", 3,
                  [](TfAssistantQUENor &f) { cliquerBouton(f.kdbSuivant); }, "Non", "Vous avez modifié 0 ligne",
                  grilleArticles, "NouveauTVATaux", "ArticCode"},
        CasModale{"CompteDeVenteAnnule", 3, "Certains", 3,
                  [](TfAssistantQUENor &f) { cliquerBouton(f.cbAffectArticAfficherCpte); }, "Annuler",
                  "Modifier le compte de vente", grilleArticles, "NouveauTVATaux", "FamArtLib"}),
    [](const ::testing::TestParamInfo<CasModale> &info) { return std::string(info.param.nom); });
