// The pick lists and the grouped assignment of the article page: which rows
// are asked for, what is shown, and what the data module is given back.
#include "ScriptedAssistant.h"

#include "kordan/app/EKDAppli.h"
#include "quenor/ui/TGrillePage.h"

#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdListGrid.h"
#include "platform/data/TField.h"

#include "kordan/controls/kdListLookup.h"
#include "platform/ui/FakeTimerClock.h"
#include "platform/ui/testing/UiTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ListesTest, CodeListShowsRatesAndTheTypeOnlyForEveryType)
{
    ScriptedListes source;
    source.codes = {LigneListeTva{"DEMO", 2026, "V1", "Normal", "445710", "ve", 19.6},
                    LigneListeTva{"DEMO", 2026, "A1", "Achats", "445660", "AC", std::nullopt}};
    for (int type : {0, 1}) {
        TListeCodeTauxTVA liste(nullptr, &source);
        liste.TypeListe = type;
        liste.CodeSociete = QStringLiteral("DEMO");
        liste.Exercice = 2026;
        liste.FormShow();
        EXPECT_EQ(liste.kdlgData->GetKDColumn(2)->Visible(), type == 0);
        TDataSet &lignes = liste.Lignes;
        EXPECT_EQ(lignes.FieldByName(QStringLiteral("Tx"))->DisplayText(), QStringLiteral("19,60 %"));
        lignes.Next();
        EXPECT_EQ(lignes.FieldByName(QStringLiteral("Tx"))->DisplayText(), QString());
        EXPECT_EQ(lignes.FieldByName(QStringLiteral("LibTypeTva"))->AsString(), QStringLiteral("Achat"));
        lignes.First();
        EXPECT_EQ(liste.GetCode(), QStringLiteral("V1"));
        EXPECT_DOUBLE_EQ(liste.GetTaux(), 19.6);
    }
    EXPECT_EQ(source.demandes, (QStringList{QStringLiteral("CodesTva DEMO 2026 0 tous"),
                                            QStringLiteral("CodesTva DEMO 2026 1 tous")}));
}

TEST(ListesTest, EmptyListsAnswerNothing)
{
    TListeCodeTauxTVA codes(nullptr, nullptr);
    codes.FormShow();
    EXPECT_EQ(codes.GetCode(), QString());
    EXPECT_EQ(codes.GetTaux(), 0);
    TListeComptes comptes(nullptr, nullptr);
    comptes.OuvrirListe();
    EXPECT_EQ(comptes.GetCompte(), QString());
}

TEST(ListesTest, AccountListReloadsWithEveryAccount)
{
    ScriptedListes source;
    source.comptes = {LigneListeCompte{"DEMO", "607100", 2026, "Achats de marchandises"}};
    TListeComptes liste(nullptr, &source);
    liste.CodeSociete = QStringLiteral("DEMO");
    liste.Exercice = 2026;
    liste.TypeCompte = 2;
    liste.OuvrirListe();
    liste.cbAfficherTousLesComptes->click();
    EXPECT_EQ(source.demandes, (QStringList{QStringLiteral("Comptes DEMO 2026 2 0"), QStringLiteral("Comptes DEMO 2026 2 1")}));
    EXPECT_EQ(liste.GetCompte(), QStringLiteral("607100"));
}

TEST(ListesTest, GroupedAssignmentWithoutSelectionTakesTheCurrentRow)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->pagesArticles = 1;
    a.donnees->etapeUnique = 3;
    a.donnees->nouveauxCodes = {QStringLiteral("V5")};
    a.donnees->listes.codes = {LigneListeTva{"DEMO", 2026, "V5", "Normal", "445711", "ve", 20.0}};
    TMemDataSet &t = a.donnees->articles;
    t.AppendRecord({Variant(QStringLiteral("A1")), Variant(QStringLiteral("FR")), Variant(QStringLiteral("1")),
                    Variant(QStringLiteral("V1")), Variant(19.6)});
    t.AppendRecord({Variant(QStringLiteral("A2")), Variant(QStringLiteral("FR")), Variant(QStringLiteral("1")),
                    Variant(QStringLiteral("V1")), Variant(19.6)});
    t.AppendRecord({Variant(QStringLiteral("A2")), Variant(QStringLiteral("BE")), Variant(QStringLiteral("1")),
                    Variant(QStringLiteral("V1")), Variant(19.6)});
    f.FormShow();
    t.SetRecNo(2);

    f.AffecterSelection(0);
    EXPECT_EQ(a.donnees->calls.last(),
              QStringLiteral("AffecterCodeTaux ve V5 20 NouveauTVACode NouveauTVATaux 1 A2x1"));
    // The page's allowed codes went to the list.
    EXPECT_EQ(a.donnees->listes.demandes.last(), QStringLiteral("CodesTva DEMO 2026 1 [V5]"));
    EXPECT_EQ(t.RecNo(), 2);

    // Every row selected: one article per code, one correspondence per row.
    f.kdbAffectArticSelectionnerToutClick();
    f.AffecterSelection(0);
    EXPECT_EQ(a.donnees->calls.last(),
              QStringLiteral("AffecterCodeTaux ve V5 20 NouveauTVACode NouveauTVATaux 1 A1x1 A2x2"));

    a.dialogues.reponsesModales = {mrCancel};
    const int avant = int(a.donnees->calls.size());
    f.AffecterSelection(1);
    EXPECT_EQ(a.donnees->calls.size(), avant);
    EXPECT_EQ(a.dialogues.listes.last(), QStringLiteral("Liste des comptes"));
    EXPECT_FALSE(f.StWaitDialog().IsShowing());
}

TEST(ListesTest, GroupedAssignmentOnAnEmptyPageIsRefused)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->pagesArticles = 1;
    a.donnees->etapeUnique = 3;
    f.FormShow();
    try {
        f.AffecterSelection(0);
        FAIL() << "accepted";
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Il n'y a pas de lignes d'articles à mettre à jour"));
    }
}

TEST(ListesTest, CorrespondenceListsOfferEveryCodeOfTheirSide)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->etapeUnique = 2;
    a.donnees->listes.codes = {LigneListeTva{"DEMO", 2026, "A5", "Achats", "445661", "ac", 20.0}};
    f.FormShow();
    f.ListeNouveauCodeAc();
    EXPECT_EQ(a.donnees->listes.demandes.last(), QStringLiteral("CodesTva DEMO 2026 2 tous"));
    EXPECT_EQ(a.donnees->calls.last(), QStringLiteral("AffecterCodeTaux ac A5 20 NouveauCode NouveauTaux 0"));
    a.dialogues.reponsesModales = {mrCancel};
    f.ListeCodeTarif();
    EXPECT_EQ(a.donnees->listes.demandes.last(), QStringLiteral("CodesTva DEMO 2026 1 tous"));
    EXPECT_EQ(a.donnees->calls.last(), QStringLiteral("AffecterCodeTaux ac A5 20 NouveauCode NouveauTaux 0"));
}

// The code list is the framework's list form: the operator types the start
// of a code in the search box, the list goes there, Enter chooses it.
TEST(ListesTest, CodeListSearchesAsTheOperatorTypes)
{
    FakeTimerClock horloge;
    ScriptedListes source;
    source.codes = {LigneListeTva{"DEMO", 2026, "V2", "Réduit", "445711", "ve", 5.5},
                    LigneListeTva{"DEMO", 2026, "V7", "Intermédiaire", "445712", "ve", 10.0},
                    LigneListeTva{"DEMO", 2026, "V6", "Normal", "445713", "ve", 20.0}};
    TListeCodeTauxTVA liste(nullptr, &source);
    liste.TypeListe = 1;
    TModalResult resultat = mrNone;
    QTimer::singleShot(0, &liste, [&] {
        UiTesting::activate(&liste);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), liste.kdllIncSearch);
        EXPECT_EQ(liste.kdllIncSearch->Text(), QStringLiteral("V2"));
        liste.kdllIncSearch->SetText(QString());
        UiTesting::typeText(QStringLiteral("V6"));
        horloge.advance(1000);
        QApplication::processEvents();
        EXPECT_EQ(liste.GetCode(), QStringLiteral("V6"));
        UiTesting::typeKey(UiTesting::Key{Qt::Key_Return});
        QTimer::singleShot(0, &liste, [&liste] {
            if (liste.ModalResult() == mrNone)
                liste.SetModalResult(mrAbort);
        });
    });
    resultat = liste.ShowModal();
    EXPECT_EQ(resultat, mrOk);
    EXPECT_EQ(liste.GetCode(), QStringLiteral("V6"));
    EXPECT_DOUBLE_EQ(liste.GetTaux(), 20.0);
}
