// The wizard driven as an operator drives it, with clicks and keys, over the
// real data module on a generated company folder: a first run that fills
// every page and quits with saving on the last one, then a second run that
// resumes there from the parameter file and runs the update, whose result is
// read back from the Paradox files.
#include "ScriptedAssistant.h"

#include "fixtures/CompanyFolderGenerator.h"
#include "fixtures/DataRootWriter.h"
#include "kordan/controls/kdButton.h"
#include "kordan/controls/kdEditSideButtons.h"
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridLookup.h"
#include "kordan/grid/kdGridPanel.h"
#include "kordan/controls/kdLookup.h"
#include "kordan/QStringPrint.h"
#include "platform/data/TField.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/EnvironmentGuard.h"
#include "platform/ui/testing/UiTesting.h"
#include "quenor/data/WizardDataSettings.h"
#include "quenor/ui/TAssistantDonneesDm.h"
#include "quenor/ui/TGrillePage.h"
#include "kordan/TestAppli.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using fixtures::CompanyOptions;
using fixtures::DataRootLayout;
using fixtures::DataRootWriter;
using UiTesting::Key;

namespace {

// The operator's answers: OK to every dialog, and in each pick list the row
// of the next code scripted (the first row when none is left).
class Operateur : public ScriptedDialogues
{
public:
    std::deque<QString> choix;

    TModalResult MontrerListe(TForm &Liste) override
    {
        auto *codes = dynamic_cast<TListeCodeTauxTVA *>(&Liste);
        if (!codes)
            return ScriptedDialogues::MontrerListe(Liste);
        codes->FormShow();
        listes << Liste.windowTitle();
        if (!choix.empty()) {
            const QString code = choix.front();
            choix.pop_front();
            codes->Lignes.Locate(QStringLiteral("Code"), Variant(code));
            proposes << code;
        }
        return mrOk;
    }
    QStringList proposes;
};

struct Poste
{
    QTemporaryDir tmp;
    DataRootLayout disposition;
    QString videPrefixe = tmp.filePath(QStringLiteral("sans-installation"));
    WizardDataSettings reglages;
    ScriptedAppliUi ui;
    Operateur operateur;
    int terminaisons = 0;
    // Last: the application object goes first.
    std::optional<kdtest::AppliScope> application;

    Poste()
    {
        CompanyOptions options = CompanyOptions::small(QStringLiteral("DEMO"));
        options.documentCount = 2;
        options.purchasesManaged = false;
        disposition = DataRootWriter::write(tmp.filePath(QStringLiteral("prefixe")), {options});
        QDir().mkpath(videPrefixe);
        reglages.baseTemporaire = tmp.filePath(QStringLiteral("temp"));
        QDir().mkpath(reglages.baseTemporaire);
        application.emplace(tmp.path(), ui);
    }

    std::unique_ptr<TfAssistantQUENor> lancer()
    {
        AssistantServices s;
        s.creerDonnees = [this] { return std::make_unique<TAssistantDonneesDm>(reglages); };
        s.dialogues = &operateur;
        s.connecte = [](const QString &) { return false; };
        s.terminer = [this] { ++terminaisons; };
        auto form = std::make_unique<TfAssistantQUENor>(std::move(s));
        UiTesting::activate(form.get());
        return form;
    }
};

TKDGrid *vue(TGrillePage *g)
{
    return g->Grille();
}

int colonneVisible(TGrillePage *g, const QString &champ)
{
    for (int i = 0; i < vue(g)->VisibleColumnCount(); ++i)
        if (vue(g)->GetVisibleKDColumn(i)->FieldName().compare(champ, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A click in a cell; ligne counts the rows on screen from 0.
void cliquerCellule(TGrillePage *g, const QString &champ, int ligne)
{
    const int c = colonneVisible(g, champ);
    ASSERT_GE(c, 0) << champ.toStdString();
    // The wait dialog took the activation; the window system gives it back.
    if (!g->window()->isActiveWindow())
        UiTesting::activate(g->window());
    UiTesting::mouseClick(vue(g)->viewport(), Qt::LeftButton, vue(g)->CellRect(c, ligne).center());
    QApplication::processEvents();
    // A click in another column of the current row selects the column; the
    // next one opens its editor.
    if (!qobject_cast<QLineEdit *>(QApplication::focusWidget()) && vue(g)->IsCurrentEditable()) {
        UiTesting::mouseClick(vue(g)->viewport(), Qt::LeftButton, vue(g)->CellRect(c, ligne).center());
        QApplication::processEvents();
    }
}

// The list command typed in the current cell's lookup: F4, or Alt+Down.
void ouvrirListe(TGrillePage *g, int qtKey = Qt::Key_F4, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
{
    auto *editeur = dynamic_cast<TKDGridLookup *>(vue(g)->CurrentEditor());
    ASSERT_NE(editeur, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), editeur->GetLookup());
    UiTesting::typeKey(Key{qtKey, modificateurs, QString()});
    QApplication::processEvents();
}

// The list button of the current cell's lookup, which has a drop-down.
void cliquerBoutonListe(TGrillePage *g)
{
    auto *editeur = dynamic_cast<TKDGridLookup *>(vue(g)->CurrentEditor());
    ASSERT_NE(editeur, nullptr);
    TKDEditSideButtons *boutons = editeur->GetLookup()->SideButtons();
    ASSERT_TRUE(boutons && boutons->ListButton() && boutons->ListButton()->isVisible());
    UiTesting::mouseClick(boutons->ListButton());
    QApplication::processEvents();
}

void cliquer(QWidget *w)
{
    UiTesting::mouseClick(w);
    QApplication::processEvents();
}

void touche(int qtKey, const QString &texte = QString())
{
    UiTesting::typeKey(Key{qtKey, Qt::NoModifier, texte});
    QApplication::processEvents();
}

QString texte(TDataSet *ds, const char *champ)
{
    return ds->FieldByName(QString::fromLatin1(champ))->AsString();
}

// The rows of a table file as "field=value" texts of the fields asked for.
QStringList lignes(const QString &dossier, const QString &table, const QStringList &champs)
{
    ParadoxTable t(dossier, table);
    QStringList resultat;
    for (int r = 0; r < t.recordCount(); ++r) {
        QStringList valeurs;
        for (const QString &c : champs)
            valeurs << c + QLatin1Char('=') + (t.isNull(r, t.fieldIndex(c)) ? QString() : t.value(r, t.fieldIndex(c)).toString());
        resultat << valeurs.join(QLatin1Char(' '));
    }
    return resultat;
}

} // namespace

TEST(ParcoursCompletTest, FirstRunFillsEveryPageSecondRunResumesAndUpdates)
{
    Poste poste;
    const QString dossier = poste.disposition.companyFolders.first();
    {
        // No installation found: the operator picks the data root.
        EnvironmentGuard prefixe{"WINEPREFIX", poste.videPrefixe.toUtf8()};
        std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
        ASSERT_EQ(f->PageActive(), 0);
        cliquer(f->kdbSuivant);
        ASSERT_EQ(f->PageActive(), 1);
        EXPECT_EQ(f->cbDossier->count(), 0);
        poste.operateur.repertoire = poste.disposition.dataRoot;
        cliquer(f->bParcourirDossierApplication);
        ASSERT_EQ(f->cbDossier->currentText(), QStringLiteral("SDEMO.KPX"));
        EXPECT_FALSE(f->lRaisonSociale->text().isEmpty());

        cliquer(f->kdbSuivant);
        ASSERT_EQ(f->PageActive(), 2);
        // The sales rates in use: 5,5 % (V2) and 7 % (V3). 7 % becomes 10 %
        // (V7) for some articles.
        TDataSet *ventes = f->kdgCorrespTvaVt->DataSet();
        ASSERT_EQ(ventes->RecordCount(), 2);
        cliquerCellule(f->kdgCorrespTvaVt, QStringLiteral("NouveauTaux"), 1);
        ASSERT_EQ(texte(ventes, "AncienCode"), QStringLiteral("V3"));
        poste.operateur.choix = {QStringLiteral("V7")};
        ouvrirListe(f->kdgCorrespTvaVt);
        EXPECT_EQ(poste.operateur.listes, QStringList{QStringLiteral("Liste des codes et taux de TVA")});
        EXPECT_EQ(texte(ventes, "NouveauCode"), QStringLiteral("V7"));
        // The mode is picked in the drop-down that the list button opens.
        cliquerCellule(f->kdgCorrespTvaVt, QStringLiteral("ModeApplicationArticles"), 1);
        cliquerBoutonListe(f->kdgCorrespTvaVt);
        // The mode is still empty: Down selects the list's first row, "Certains".
        touche(Qt::Key_Down);
        touche(Qt::Key_Return);
        touche(Qt::Key_Up);
        ventes->Last();
        EXPECT_EQ(texte(ventes, "ModeApplicationArticles"), QStringLiteral("Certains"));

        // One assignment page, for 7 %: its one article takes V7.
        cliquer(f->kdbSuivant);
        ASSERT_EQ(f->PageActive(), 3);
        EXPECT_EQ(f->lTitre->text(),
                  QStringLiteral("Etape 1 / 5 : Affectation des articles du code V3 - TVA collectée 7 % - Vente (7 %)"));
        TDataSet *articles = f->kdgAffectArtic->DataSet();
        ASSERT_EQ(articles->RecordCount(), 1);
        EXPECT_EQ(f->lAffectArticCpteurIdxCourant->text(), QStringLiteral("N° de ligne courante : 1 / 1"));
        cliquerCellule(f->kdgAffectArtic, QStringLiteral("NouveauTVATaux"), 0);
        poste.operateur.choix = {QStringLiteral("V7")};
        ouvrirListe(f->kdgAffectArtic, Qt::Key_Down, Qt::AltModifier);
        cliquerCellule(f->kdgAffectArtic, QStringLiteral("ArticCode"), 0);
        EXPECT_EQ(texte(articles, "ArticCode"), QStringLiteral("RESTO0002"));
        EXPECT_EQ(texte(articles, "NouveauTVACode"), QStringLiteral("V7"));

        // Prices: keep the prices including tax; then the one price row's
        // new price excluding tax is typed over.
        cliquer(f->kdbSuivant);
        ASSERT_EQ(f->PageActive(), 4);
        EXPECT_TRUE(f->rbMajTarifChoixMajParCatar->isChecked());
        cliquer(f->rbMajTarifChoixMajHT);
        cliquer(f->kdbSuivant);
        ASSERT_EQ(f->PageActive(), 5);
        TDataSet *prix = f->kdgMajTarifProp->DataSet();
        ASSERT_EQ(prix->RecordCount(), 1);
        EXPECT_EQ(texte(prix, "PxVtTtc"), QStringLiteral("95,55"));
        EXPECT_NEAR(prix->FieldByName(QStringLiteral("PxVtHt"))->AsFloat(), 95.55 / 1.1, 0.0001);
        cliquerCellule(f->kdgMajTarifProp, QStringLiteral("PxVtHt"), 0);
        UiTesting::typeText(QStringLiteral("12,34"));
        cliquerCellule(f->kdgMajTarifProp, QStringLiteral("ArticCode"), 0);
        EXPECT_DOUBLE_EQ(prix->FieldByName(QStringLiteral("PxVtHt"))->AsFloat(), 12.34);

        // The unposted documents, then the last page: quit and save.
        cliquer(f->kdbSuivant);
        ASSERT_EQ(f->PageActive(), 6);
        EXPECT_EQ(f->lListeDocsCpteurIdxCourant->text(), QStringLiteral("N° de ligne courante : 1 / 1"));
        cliquer(f->kdbSuivant);
        ASSERT_EQ(f->PageActive(), 7);
        cliquer(f->kdbQuitterEtSauver);
        EXPECT_EQ(poste.terminaisons, 1);
        EXPECT_EQ(poste.operateur.modales,
                  (QStringList{QStringLiteral("Paramétrage comptable"),
                               QStringLiteral("Ventilation des articles selon le taux"),
                               QStringLiteral("Sortie de l'assistant")}));
    }
    ASSERT_TRUE(QFile::exists(poste.disposition.dataRoot + QStringLiteral("/QUENorParam_SDEMO.KPX.xml")));
    {
        // The installation is found now: its one company opens and the walk
        // goes back to the recorded step without a dialog.
        EnvironmentGuard prefixe{"WINEPREFIX", poste.disposition.prefix.toUtf8()};
        poste.operateur.modales.clear();
        std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
        ASSERT_EQ(f->PageActive(), 6);
        EXPECT_TRUE(poste.operateur.modales.isEmpty());
        EXPECT_EQ(f->Donnees()->ModeTarif(), 1);
        TDataSet *prix = f->kdgMajTarifProp->DataSet();
        ASSERT_EQ(prix->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(prix->FieldByName(QStringLiteral("PxVtHt"))->AsFloat(), 12.34);
        TDataSet *ventes = f->kdgCorrespTvaVt->DataSet();
        ventes->Last();
        EXPECT_EQ(texte(ventes, "NouveauCode") + QLatin1Char(' ') + texte(ventes, "ModeApplicationArticles"),
                  QStringLiteral("V7 Certains"));

        cliquer(f->kdbSuivant);
        ASSERT_EQ(f->PageActive(), 7);
        poste.ui.answers = {true};
        cliquer(f->kdbDerniereEtapeLancerMaJ);
        EXPECT_EQ(poste.ui.questions.last(), QStringLiteral("Avez-vous une sauvegarde de votre dossier à jour ?"));
        // Nothing in the journal: the success message, and the program ends.
        EXPECT_TRUE(f->Donnees()->Journal().isEmpty());
        EXPECT_EQ(poste.operateur.informations,
                  QStringList{QStringLiteral("La mise à jour de l'intégralité des taux de TVA s'est bien déroulée."
                                             "\r\n\r\nCliquez sur OK pour fermer l'assistant de mise à jour.")});
        EXPECT_TRUE(poste.operateur.modales.isEmpty());
        EXPECT_EQ(poste.terminaisons, 2);
        EXPECT_TRUE(poste.ui.warnings.isEmpty());
    }
    // The parameter file used is archived once the update is done.
    EXPECT_EQ(QDir(poste.disposition.dataRoot).entryList({QStringLiteral("QUENorParam_SDEMO.KPX-*.xml.maj")}).size(), 1);

    // The files: only the 7 % article changed, its price excluding tax the
    // one typed, its price including tax from it at 10 %.
    EXPECT_EQ(lignes(dossier, QStringLiteral("CPTAR"), {QStringLiteral("Artic"), QStringLiteral("TvaVt"),
                                                         QStringLiteral("CptVt")}),
              (QStringList{QStringLiteral("Artic=ALIM0001 TvaVt=V2 CptVt=707100"),
                           QStringLiteral("Artic=ALIM0001 TvaVt=V2 CptVt=707100"),
                           QStringLiteral("Artic=RESTO0002 TvaVt=V7 CptVt=707200")}));
    EXPECT_EQ(lignes(dossier, QStringLiteral("TARIF"), {QStringLiteral("Artic"), QStringLiteral("TVA"),
                                                         QStringLiteral("PxVtHt")}),
              (QStringList{QStringLiteral("Artic=ALIM0001 TVA=V2 PxVtHt=1,78"),
                           QStringLiteral("Artic=RESTO0002 TVA=V7 PxVtHt=12,34")}));
    ParadoxTable tarif(dossier, QStringLiteral("TARIF"));
    EXPECT_NEAR(tarif.value(1, tarif.fieldIndex(QStringLiteral("PxVtTtc"))).toDouble(), 12.34 * 1.1, 0.01);
}
