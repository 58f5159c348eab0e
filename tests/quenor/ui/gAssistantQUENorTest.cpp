// The main form over a scripted data module: the pages walked forward and
// back, the resume walk, the leave-page checks, quitting from each kind of
// page, the update's end and the notifications on the wait dialog.
#include "ScriptedAssistant.h"

#include "kordan/app/EKDAppli.h"
#include "kordan/controls/kdButton.h"
#include "kordan/controls/kdLookup.h"
#include "kordan/grid/kdGrid.h"
#include "platform/data/TField.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/testing/UiTesting.h"
#include "platform/rtl/Exceptions.h"
#include "quenor/ui/TGrillePage.h"
#include "quenor/ui/TLienDocumentation.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Reads the heading label itself, so a comparison covers exactly what the page shows, the "Etape n
// / m : " prefix included. The print title comes separately from TitreImpression() and carries no
// such prefix.
QString titre(const TfAssistantQUENor &f)
{
    return f.lTitre->text();
}

// The trailing comma belongs to the displayed heading; the comparisons are on the whole text.
const QString Bienvenue = QStringLiteral("Bienvenue,");
const QString Correspondance =
    QStringLiteral("Correspondance entre vos taux actuels et les nouveaux taux à appliquer");

} // namespace

// The total of 6 comes from two assignment pages, the price mode, the price preview, the document
// list and the final launch. Page 3 is passed twice, once per assignment page, so PageActive()
// alone does not tell steps 1 and 2 apart.
TEST(gAssistantQUENorTest, NextWalksEveryPageWithItsTitleAndDialogs)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->pagesArticles = 2;
    // Three assigned rows out of the three the script counts: the partial-assignment question is
    // not due, and Next can leave page 3 without an answer being scripted.
    a.donnees->affectees = 3;
    f.FormShow();
    EXPECT_EQ(f.PageActive(), 0);
    EXPECT_EQ(titre(f), Bienvenue);
    EXPECT_EQ(f.kdbQuitterEtSauver->text(), QStringLiteral("Annuler"));
    // isVisibleTo(&f) tells whether the button would show if the form did. It works here although
    // FormShow is called directly and no window has to be on screen.
    EXPECT_FALSE(f.kdbPrecedent->isVisibleTo(&f));

    f.kdbSuivantClick();
    EXPECT_EQ(f.PageActive(), 1);
    EXPECT_EQ(titre(f), QStringLiteral("Choix du dossier"));
    EXPECT_EQ(f.lCheminDossier->text(), a.racine.path());
    // The folder is opened on arrival at page 1, before the user leaves it; the folder checks and
    // the accounting question come with the next click.
    EXPECT_TRUE(a.donnees->calls.contains(QStringLiteral("OuvrirDossier DEMO.KPX")));
    EXPECT_TRUE(f.kdbSupprParamUtilitaire->isVisibleTo(&f));
    EXPECT_EQ(f.kdbQuitterEtSauver->text(), QStringLiteral("Quitter et sauver"));

    f.kdbSuivantClick();
    EXPECT_EQ(f.PageActive(), 2);
    EXPECT_EQ(titre(f), Correspondance);
    // The folder and company names are added to the base caption, which itself stays available
    // through CaptionBase().
    EXPECT_EQ(f.windowTitle(), f.CaptionBase() + QStringLiteral(" - Dossier DEMO - \"Société de démonstration\""));
    // On paper the title says which rates are listed, here those of VENTE, because the printed
    // sheet lacks the page around the grid. The on-screen heading stays general.
    EXPECT_EQ(f.TitreImpression(),
              QStringLiteral("Correspondance entre vos taux actuels de VENTE et les nouveaux taux à appliquer"));
    EXPECT_EQ(f.GrillePage(), f.kdgCorrespTvaVt);

    f.kdbSuivantClick();
    EXPECT_EQ(f.PageActive(), 3);
    EXPECT_EQ(titre(f), QStringLiteral("Etape 1 / 6 : Affectation des articles du code V1 - Normal - Vente (19,6 %)"));
    EXPECT_EQ(f.TitreImpression(), QStringLiteral("Affectation des articles du code V1 - Normal - Vente (19,6 %)"));
    // Still page 3: the second assignment page reuses it and just the step number moves, from 1 to
    // 2.
    f.kdbSuivantClick();
    EXPECT_EQ(titre(f), QStringLiteral("Etape 2 / 6 : Affectation des articles du code V1 - Normal - Vente (19,6 %)"));
    f.kdbSuivantClick();
    EXPECT_EQ(f.PageActive(), 4);
    EXPECT_EQ(titre(f), QStringLiteral("Etape 3 / 6 : Mise à jour des tarifs : HT ou TTC ?"));
    // A company with no mode yet: choice n° 3; leaving stores it.
    EXPECT_TRUE(f.rbMajTarifChoixMajParCatar->isChecked());
    // Leaving page 4 is what sends the mode to the data module: the third radio button becomes
    // "SetModeTarif 3".
    f.kdbSuivantClick();
    EXPECT_TRUE(a.donnees->calls.contains(QStringLiteral("SetModeTarif 3")));
    EXPECT_EQ(titre(f), QStringLiteral("Etape 4 / 6 : Aperçu de vos futurs tarifs"));
    // The proposed prices are checked when the preview is left, so the call appears with this
    // click and not on arrival at page 5.
    f.kdbSuivantClick();
    EXPECT_TRUE(a.donnees->calls.contains(QStringLiteral("ControlerPropositionTarifs")));
    EXPECT_EQ(titre(f), QStringLiteral("Etape 5 / 6 : Liste des documents non comptabilisés contenant les taux de "
                                       "TVA avant modification"));
    f.kdbSuivantClick();
    EXPECT_EQ(f.PageActive(), 7);
    EXPECT_EQ(titre(f), QStringLiteral("Dernière étape : Lancement de la mise à jour des taux de TVA du dossier"));
    EXPECT_FALSE(f.kdbSuivant->isVisibleTo(&f));
    // With Next hidden on the last page, Previous takes over its place so that no gap is left in
    // the button row.
    EXPECT_EQ(f.kdbPrecedent->pos(), f.kdbSuivant->pos());

    // The accounting question when the folder page is left, the
    // distribution question before the first assignment page only.
    EXPECT_EQ(a.dialogues.modales, (QStringList{QStringLiteral("Paramétrage comptable"),
                                                QStringLiteral("Ventilation des articles selon le taux")}));
    EXPECT_FALSE(f.StWaitDialog().IsShowing());

    // Back follows the same pages in reverse: 7, then 6, then 5.
    f.kdbPrecedentClick();
    EXPECT_EQ(f.PageActive(), 6);
    f.kdbPrecedentClick();
    EXPECT_EQ(f.PageActive(), 5);
}

TEST(gAssistantQUENorTest, TitlesCountStepsWithoutPriceLists)
{
    // No price lists, two assignment pages: steps 1 and 2 of 4, documents 3
    // of 4, the last page the fourth.
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->tarifs = false;
    a.donnees->pagesArticles = 2;
    a.donnees->affectees = 3;
    // A step set here before FormShow makes the form walk to that page by itself, so the checks
    // start on the first assignment page without any click.
    a.donnees->etapeUnique = 3;
    f.FormShow();
    EXPECT_TRUE(titre(f).startsWith(QStringLiteral("Etape 1 / 4 :")));
    f.kdbSuivantClick();
    EXPECT_TRUE(titre(f).startsWith(QStringLiteral("Etape 2 / 4 :")));
    f.kdbSuivantClick();
    // Pages 4 and 5 deal with prices and are jumped, so the second assignment page leads from 3
    // straight to 6.
    EXPECT_EQ(f.PageActive(), 6);
    EXPECT_TRUE(titre(f).startsWith(QStringLiteral("Etape 3 / 4 :")));
}

// With no assignment page scripted, the steps left are the price mode, the preview, the documents
// and the launch. Page 5 is therefore step 2 of 4, although its index is 5.
TEST(gAssistantQUENorTest, ResumeWalkPreparesEveryPageWithoutDialogs)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->etapeUnique = 5;
    f.FormShow();
    EXPECT_EQ(f.PageActive(), 5);
    EXPECT_EQ(titre(f), QStringLiteral("Etape 2 / 4 : Aperçu de vos futurs tarifs"));
    // The number in each call is the page being left. There is no 3, since without assignment
    // pages the walk goes from 2 to 4, and no 5, since it stops on arriving there. filter() keeps
    // the order of the calls, so the sequence is checked as well.
    EXPECT_EQ(a.donnees->calls.filter(QStringLiteral("EtapeSuivante")),
              (QStringList{QStringLiteral("EtapeSuivante 0"), QStringLiteral("EtapeSuivante 1"),
                           QStringLiteral("EtapeSuivante 2"), QStringLiteral("EtapeSuivante 4")}));
    // Page 1 was prepared on the way: the folder was opened again.
    EXPECT_TRUE(a.donnees->calls.contains(QStringLiteral("OuvrirDossier DEMO.KPX")));
    EXPECT_TRUE(a.dialogues.modales.isEmpty());
    // The flag must be down again once the walk is over: it marks the resume, and the later clicks
    // of the user have to get the ordinary dialogs.
    EXPECT_FALSE(f.EnReprise);
}

TEST(gAssistantQUENorTest, ResumeWalkStopsWhereTheRecordedStepCannotBeReached)
{
    // A recorded step 5 after the price lists went: the step machine jumps to 6.
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->tarifs = false;
    a.donnees->etapeUnique = 5;
    // The walk goes 4, then 6, and never lands on 5. It has to end on the first page at or past
    // the recorded one; waiting for an exact match would carry it on towards the last page.
    f.FormShow();
    EXPECT_EQ(f.PageActive(), 6);
}

TEST(gAssistantQUENorTest, NextOnFolderPageGoesStraightToTheRecordedStep)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    f.FormShow();
    f.kdbSuivantClick();
    // Set after page 1 has been reached, so FormShow starts normally on page 0. The next click
    // then goes from 1 to 4 in one move, and the accounting question that normally comes when
    // leaving page 1 is not asked.
    a.donnees->etapeEnregistree = 4;
    f.kdbSuivantClick();
    EXPECT_EQ(f.PageActive(), 4);
    EXPECT_TRUE(a.dialogues.modales.isEmpty());
}

// The handlers are called directly, so a warning comes out of the click as an exception and can be
// read here. Each refusal must leave page 1 active; the first one also checks that the wait dialog
// is not left open.
TEST(gAssistantQUENorTest, FolderChecksRaiseWarningsAndKeepThePage)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    f.FormShow();
    f.kdbSuivantClick();

    f.lCheminDossier->clear();
    try {
        f.kdbSuivantClick();
        // Reached when the click raised nothing. FAIL() leaves the test at once, so the checks
        // below do not run on a page that has already changed.
        FAIL() << "no warning";
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Vous devez sélectionner un chemin de dossier"));
    }
    EXPECT_EQ(f.PageActive(), 1);
    EXPECT_FALSE(f.StWaitDialog().IsShowing());

    // A name under the existing temporary root that nothing has created, which makes this the
    // "does not exist" case and not the empty one.
    f.lCheminDossier->setText(a.racine.filePath(QStringLiteral("absent")));
    try {
        f.kdbSuivantClick();
        FAIL() << "no warning";
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Le chemin \"%1\" n'existe pas").arg(a.racine.filePath("absent")));
    }
    EXPECT_EQ(f.PageActive(), 1);
}

TEST(gAssistantQUENorTest, CancellingTheAccountingQuestionEndsTheProgram)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    f.FormShow();
    f.kdbSuivantClick();
    a.dialogues.reponsesModales = {mrCancel};
    f.kdbSuivantClick();
    // The end of the program is counted by the script and does not stop the test, so the state of
    // the form can still be examined: no page change, no wait dialog left behind.
    EXPECT_EQ(a.terminaisons, 1);
    EXPECT_EQ(f.PageActive(), 1);
    EXPECT_FALSE(f.StWaitDialog().IsShowing());
}

// Both answers keep the user from going on with an empty correspondence table. mrOk returns to the
// entry by raising EAbort, mrCancel ends the program without an exception.
TEST(gAssistantQUENorTest, MissingCorrespondencesOfferToGoBackOrQuit)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->etapeUnique = 2;
    a.donnees->correspondancesCompletes = false;
    f.FormShow();
    a.dialogues.reponsesModales = {mrOk};
    // EAbort is the silent exception: it unwinds the click before the page changes, with no error
    // message of its own.
    EXPECT_THROW(f.kdbSuivantClick(), EAbort);
    EXPECT_EQ(f.PageActive(), 2);
    EXPECT_EQ(a.dialogues.textes.last(),
              TexteAffiche(QStringLiteral("Vous n'avez pas renseigné de correspondances entre vos taux de TVA actuels "
                                          "et les nouveaux taux.\r\n\r\nPour corriger, cliquer sur le bouton "
                                          "\"Revenir à la saisie des taux\".")));
    a.dialogues.reponsesModales = {mrCancel};
    f.kdbSuivantClick();
    EXPECT_EQ(a.terminaisons, 1);
}

// One assignment page with three rows. With 1 row assigned the text is in the singular ("1
// ligne"), with 2 in the plural ("2 lignes"), and the total of 3 does not change.
TEST(gAssistantQUENorTest, PartialAssignmentAsksBeforeGoingOn)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->pagesArticles = 1;
    a.donnees->etapeUnique = 3;
    a.donnees->affectees = 1;
    f.FormShow();
    ASSERT_EQ(f.PageActive(), 3);
    // No answer is scripted for this question, and that counts as a refusal: the click is aborted
    // and page 3 stays. The second attempt supplies a yes and moves to page 4.
    EXPECT_THROW(f.kdbSuivantClick(), EAbort);
    EXPECT_EQ(a.ui.questions.last(), QStringLiteral("Vous avez modifié 1 ligne d'article sur les 3 pour ce code "
                                                    "TVA.\r\nVoulez-vous continuer ?"));
    EXPECT_EQ(f.PageActive(), 3);
    a.donnees->affectees = 2;
    a.ui.answers = {true};
    f.kdbSuivantClick();
    EXPECT_EQ(a.ui.questions.last(), QStringLiteral("Vous avez modifié 2 lignes d'article sur les 3 pour ce code "
                                                    "TVA.\r\nVoulez-vous continuer ?"));
    EXPECT_EQ(f.PageActive(), 4);
}

TEST(gAssistantQUENorTest, BackNeverShowsTheWaitDialogNorTheForwardDialogs)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    // The resume walk reaches page 2 without opening a dialog, so the list of modal dialogs is
    // still empty before the first Back and anything found in it afterwards would come from going
    // back.
    a.donnees->etapeUnique = 2;
    f.FormShow();
    f.kdbPrecedentClick();
    EXPECT_EQ(f.PageActive(), 1);
    f.kdbPrecedentClick();
    EXPECT_EQ(f.PageActive(), 0);
    EXPECT_TRUE(a.dialogues.modales.isEmpty());
    EXPECT_EQ(f.StWaitDialog().ProgressTitle(),
              QStringLiteral("Passage à la prochaine étape : paramétrage\""));
}

namespace {
// One answer to the quit question with its consequences: whether the form may close, and the exact
// calls the data module must receive, in order.
struct CasSortie
{
    TModalResult reponse;
    bool ferme;
    QStringList appels;
};
} // namespace

TEST(gAssistantQUENorTest, QuittingFromAMiddlePageSavesDiscardsOrStays)
{
    // Yes posts the row being edited before saving, since a save made first would miss it. No
    // cancels that row and saves nothing. Cancel closes nothing and must not touch the row, hence
    // the empty list.
    const CasSortie cas[] = {
        {mrYes, true, {QStringLiteral("TerminerSaisie 3 poster"), QStringLiteral("SauverParametrage")}},
        {mrNo, true, {QStringLiteral("TerminerSaisie 3 annuler")}},
        {mrCancel, false, {}},
    };
    for (const CasSortie &c : cas) {
        SCOPED_TRACE(c.reponse);
        // A new form and script for each answer, so that the call list and the termination count
        // start from zero.
        AssistantScripte a;
        TfAssistantQUENor &f = a.creer();
        a.donnees->pagesArticles = 1;
        a.donnees->etapeUnique = 3;
        f.FormShow();
        // The walk to page 3 has recorded its own calls; they are dropped so that the list below
        // holds just those of the close query.
        a.donnees->calls.clear();
        a.dialogues.reponsesOuiNonAnnuler = {c.reponse};
        EXPECT_EQ(f.FormCloseQuery(), c.ferme);
        EXPECT_EQ(a.donnees->calls, c.appels);
        // Compared before the quit button is pressed, because that press asks the question again
        // and the list would then hold two entries.
        EXPECT_EQ(a.dialogues.questions,
                  QStringList{QStringLiteral("Vous allez quitter l'assistant de mise à jour de la TVA.\r\n\r\nVoulez-"
                                             "vous enregistrer le paramétrage défini dans cet étape ?")});
        // The quit button ends the program on the same answers.
        a.dialogues.reponsesOuiNonAnnuler = {c.reponse};
        // The answer is scripted again for this second question. Yes and No give one termination,
        // Cancel gives none.
        f.kdbQuitterEtSauverClick();
        EXPECT_EQ(a.terminaisons, c.ferme ? 1 : 0);
    }
}

// The mode is stored even when the answer is No: "SetModeTarif 2" comes first, then the pending
// entry is cancelled. The chosen mode is handled as part of leaving page 4, separately from the
// save the question is about.
TEST(gAssistantQUENorTest, QuittingThePriceModePageStoresTheChosenMode)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->etapeUnique = 4;
    f.FormShow();
    f.rbMajTarifChoixMajTTC->setChecked(true);
    a.donnees->calls.clear();
    a.dialogues.reponsesOuiNonAnnuler = {mrNo};
    EXPECT_TRUE(f.FormCloseQuery());
    EXPECT_EQ(a.donnees->calls, (QStringList{QStringLiteral("SetModeTarif 2"), QStringLiteral("TerminerSaisie 4 annuler")}));
}

// Nothing has been set up on the welcome page, so closing asks no question and even the explicit
// save command from the menu reaches no method of the data module.
TEST(gAssistantQUENorTest, FirstPageClosesAtOnceAndSavesNothing)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    f.FormShow();
    a.donnees->calls.clear();
    EXPECT_TRUE(f.FormCloseQuery());
    f.miSauverParamClick();
    EXPECT_TRUE(a.donnees->calls.isEmpty());
    EXPECT_TRUE(a.dialogues.questions.isEmpty());
}

// Unlike the middle pages with their yes/no/cancel question, the last page uses a dialog with two
// outcomes: mrOk saves and closes, mrCancel stays. There is no way to leave from here while
// discarding the setup.
TEST(gAssistantQUENorTest, LastPageAsksThroughTheExitDialog)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->etapeUnique = 7;
    f.FormShow();
    ASSERT_EQ(f.PageActive(), 7);
    a.donnees->calls.clear();

    a.dialogues.reponsesModales = {mrCancel};
    EXPECT_FALSE(f.FormCloseQuery());
    EXPECT_TRUE(a.donnees->calls.isEmpty());
    EXPECT_EQ(a.dialogues.modales, QStringList{QStringLiteral("Sortie de l'assistant")});
    EXPECT_EQ(a.dialogues.textes.last(),
              TexteAffiche(QStringLiteral("Vous allez quitter l'assistant de mise à jour de la TVA.\r\n\r\nVotre "
                                          "paramétrage sera sauvegardé. Au prochain lancement de l'assistant,\r\nvous "
                                          "arriverez à l'étape sur laquelle vous étiez avant de quitter.")));

    a.dialogues.reponsesModales = {mrOk};
    EXPECT_TRUE(f.FormCloseQuery());
    EXPECT_EQ(a.donnees->calls, QStringList{QStringLiteral("SauverParametrage")});

    // "Sauver le paramétrage actuel" saves without asking.
    f.miSauverParamClick();
    // The two dialogs are those of the two close queries above; the menu command added none. The
    // two saves are one from the accepted close and one from the menu.
    EXPECT_EQ(a.dialogues.modales.size(), 2);
    EXPECT_EQ(a.donnees->calls.count(QStringLiteral("SauverParametrage")), 2);
}

// An empty journal means there is nothing to report: a plain message replaces the result dialog,
// and the program ends right after it.
TEST(gAssistantQUENorTest, UpdateWithEmptyJournalEndsTheProgram)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->etapeUnique = 7;
    f.FormShow();
    f.kdbDerniereEtapeLancerMaJClick();
    EXPECT_EQ(a.dialogues.informations,
              QStringList{QStringLiteral("La mise à jour de l'intégralité des taux de TVA s'est bien déroulée.\r\n\r\n"
                                         "Cliquez sur OK pour fermer l'assistant de mise à jour.")});
    EXPECT_EQ(a.terminaisons, 1);
    EXPECT_TRUE(a.dialogues.modales.isEmpty());
}

TEST(gAssistantQUENorTest, UpdateWithJournalLinesShowsTheResultDialog)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->etapeUnique = 7;
    // A single line is enough to switch from the closing message to the result dialog. The program
    // then stays open on page 7, so that the journal can be read.
    a.donnees->journal = {QStringLiteral("Ligne TARIF non trouvée")};
    f.FormShow();
    f.kdbDerniereEtapeLancerMaJClick();
    EXPECT_EQ(a.dialogues.modales, QStringList{QStringLiteral("Rapport de mise à jour")});
    EXPECT_EQ(a.terminaisons, 0);
    EXPECT_EQ(f.PageActive(), 7);
}

TEST(gAssistantQUENorTest, RefusedUpdateShowsNothing)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->etapeUnique = 7;
    // Stands for an update abandoned partway. The exception must pass through the click handler,
    // since swallowing it would lead on to the success message or to the result dialog.
    a.donnees->miseAJour = [] { throw EAbort(); };
    f.FormShow();
    EXPECT_THROW(f.kdbDerniereEtapeLancerMaJClick(), EAbort);
    EXPECT_TRUE(a.dialogues.modales.isEmpty());
    EXPECT_TRUE(a.dialogues.informations.isEmpty());
}

TEST(gAssistantQUENorTest, UnreachableDocumentationHidesTheFourLinks)
{
    for (bool connecte : {true, false}) {
        AssistantScripte a;
        // Set before creer(), unlike most scripted values: FormShow is not called in this test, so
        // the links must already be shown or hidden when the form has been built.
        a.connecte = connecte;
        TfAssistantQUENor &f = a.creer();
        const QList<TLienDocumentation *> liens = f.findChildren<TLienDocumentation *>();
        ASSERT_EQ(liens.size(), 4);
        for (TLienDocumentation *l : liens)
            EXPECT_EQ(l->isHidden(), !connecte);
    }
}

TEST(gAssistantQUENorTest, CopyPutsTheGridOnTheClipboardAndSaysSo)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->etapeUnique = 6;
    f.FormShow();
    // The copy handler is shared by the pages and acts on the current page's grid, here the
    // document list of page 6, despite the handler's name.
    ASSERT_EQ(f.GrillePage(), f.kdgListeDocs);
    f.kdbAffectArticCopierListeClick();
    ASSERT_EQ(a.dialogues.informations.size(), 1);
    EXPECT_TRUE(a.dialogues.informations.first().startsWith(
        QStringLiteral("Votre liste a été exportée vers le presse-papier.")));
}

TEST(gAssistantQUENorTest, ResetAsksThenChecksTheFolderWithoutTheAccountingDialog)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->etapeUnique = 1;
    f.FormShow();
    // Without a scripted answer the confirmation counts as refused, so this first click must not
    // reset anything.
    f.kdbSupprParamUtilitaireClick();
    EXPECT_FALSE(a.donnees->calls.contains(QStringLiteral("ReinitialiserParametrage")));
    a.ui.answers = {true};
    f.kdbSupprParamUtilitaireClick();
    EXPECT_EQ(a.ui.questions.last(), QStringLiteral("Êtes-vous sûr de vouloir supprimer l'ensemble de vos choix et "
                                                    "valeurs définies pour le dossier \"DEMO.KPX\" ?"));
    EXPECT_TRUE(a.donnees->calls.contains(QStringLiteral("ReinitialiserParametrage")));
    EXPECT_TRUE(a.dialogues.modales.isEmpty());
    // The flag covers the reset alone. Left up, it would keep suppressing the accounting dialog
    // when the user later leaves the folder page.
    EXPECT_FALSE(f.EnReinitialisation);
    EXPECT_EQ(f.PageActive(), 1);
}

TEST(gAssistantQUENorTest, AccountOptionCancelledLeavesTheColumnHidden)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->pagesArticles = 1;
    a.donnees->etapeUnique = 3;
    // The kind of VAT of the current assignment supplies the wording: "Achat" gives "d'achat" in
    // the check box, in the dialog title and in the column heading.
    a.donnees->affectation.TypeTva = QStringLiteral("Achat");
    f.FormShow();
    EXPECT_EQ(f.cbAffectArticAfficherCpte->text(), QStringLiteral("Afficher les comptes d'achat"));
    // setChecked() does not emit clicked(), so the handler is called by hand afterwards, in the
    // state a real click would leave: box ticked first, handler second.
    f.cbAffectArticAfficherCpte->setChecked(true);
    a.dialogues.reponsesModales = {mrCancel};
    EXPECT_THROW(f.cbAffectArticAfficherCpteClick(), EAbort);
    // The handler unticks the box before it aborts; otherwise the box would claim a column that is
    // not displayed.
    EXPECT_FALSE(f.cbAffectArticAfficherCpte->isChecked());
    EXPECT_FALSE(f.kdgAffectArtic->ColonneVisible(QStringLiteral("NouveauCompte")));
    EXPECT_EQ(a.dialogues.modales, QStringList{QStringLiteral("Modifier le compte d'achat")});

    f.cbAffectArticAfficherCpte->setChecked(true);
    f.cbAffectArticAfficherCpteClick();
    EXPECT_TRUE(f.kdgAffectArtic->ColonneVisible(QStringLiteral("NouveauCompte")));
    EXPECT_EQ(f.kdgAffectArtic->TitreColonne(QStringLiteral("NouveauCompte")), QStringLiteral("Compte d'achat"));
}

TEST(gAssistantQUENorTest, NotificationsDriveTheWaitDialog)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    TStWaitDialog &w = f.StWaitDialog();

    f.OnDebutOuvertureDossier(nullptr);
    EXPECT_TRUE(w.IsShowing());
    // Records that the folder opening itself put the dialog up. The end notification closes the
    // dialog on this condition and then clears the flag.
    EXPECT_TRUE(f.AttenteOuverteParDossier);
    EXPECT_EQ(w.ProgressTitle(), QStringLiteral("Informations dossier"));
    EXPECT_EQ(w.ProgressText(), QStringLiteral("Chargement en cours..."));
    f.OnFinOuvertureDossier(nullptr);
    EXPECT_FALSE(w.IsShowing());
    EXPECT_FALSE(f.AttenteOuverteParDossier);

    // Opened by someone else: the company's notifications leave it open.
    w.Show();
    f.OnDebutOuvertureDossier(nullptr);
    f.OnFinOuvertureDossier(nullptr);
    EXPECT_TRUE(w.IsShowing());
    // Closed by the test because the notifications leave a dialog they did not open. The texts
    // below are therefore checked on a closed dialog: a progress notification sets the text
    // without showing it.
    w.Close();

    // A notification to send and the progress text it must leave on the wait dialog.
    struct Cas
    {
        std::function<void()> notifier;
        QString texte;
    };
    // Empty parts disappear together with their label and separator: an empty category turns "Art
    // A1 - Categ C2 - TVA V3" into "Art A1 - TVA V3". The order matters at the end, since the
    // check after the loop expects the text of the last entry.
    const Cas cas[] = {
        {[&] { f.OnProgressionMajTarif(nullptr, "A1", "C2", "V3"); },
         QStringLiteral("Mise à jour TARIF : Art A1 - Categ C2 - TVA V3")},
        {[&] { f.OnProgressionMajTarif(nullptr, "A1", "", "V3"); }, QStringLiteral("Mise à jour TARIF : Art A1 - TVA V3")},
        {[&] { f.OnProgressionChargeTarif("A1", "", ""); }, QStringLiteral("Charge tarifs : Art \"A1\"")},
        {[&] { f.OnProgressionChargeTarif("A1", "V", "C"); },
         QStringLiteral("Charge tarifs : Art \"A1\" - TVA \"V\" - Catég \"C\"")},
        {[&] { f.OnProgressionChargeTarif("A1", "V", ""); }, QStringLiteral("Charge tarifs : Art \"A1\" - TVA \"V\"")},
        {[&] { f.OnProgressionSuppressionAffectation(nullptr, "Vente", "V1", 20, "A1", "FR", "1"); },
         QStringLiteral("Suppression affectation : V1 - Vente - 20 % - A1 - FR - 1")},
        {[&] { f.OnProgressionMajCptar(nullptr, "A1", "FR", "2"); },
         QStringLiteral("Mise à jour CPTAR : Art A1 - Pays FR - Situation TVA 2")},
        {[&] { f.OnLectureElement(nullptr, "X"); }, QStringLiteral("Chargement élément X")},
    };
    for (const Cas &c : cas) {
        c.notifier();
        EXPECT_EQ(w.ProgressText(), c.texte);
    }
    // An empty article changes nothing.
    f.OnProgressionChargeTarif("", "V", "C");
    EXPECT_EQ(w.ProgressText(), QStringLiteral("Chargement élément X"));

    f.OnDebutMiseAJour(nullptr);
    EXPECT_TRUE(w.IsShowing());
    EXPECT_EQ(w.ProgressTitle(), QStringLiteral("Traitement de mise à jour"));
    f.OnFinMiseAJour(nullptr);
    EXPECT_FALSE(w.IsShowing());

    // The answer comes back through this reference. It starts true so that the false below must
    // come from the handler, and the second handler then has to turn that false into true.
    bool continuer = true;
    a.ui.answers = {false};
    f.OnConfirmerSauvegarde(continuer);
    EXPECT_FALSE(continuer);
    EXPECT_EQ(a.ui.questions.last(), QStringLiteral("Avez-vous une sauvegarde de votre dossier à jour ?"));
    a.dialogues.reponsesModales = {mrOk};
    f.OnConfirmerConfigReseau(continuer);
    EXPECT_TRUE(continuer);
    EXPECT_EQ(a.dialogues.modales.last(), QStringLiteral("ATTENTION : Configuration réseau"));
}

TEST(gAssistantQUENorTest, CaptionShowsTheProgramVersion)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    // Checked on its own because the caption comparison would also hold with an empty version, as
    // "(v. )".
    EXPECT_FALSE(f.VersionProgramme().isEmpty());
    EXPECT_EQ(f.CaptionBase(), QStringLiteral("Assistant de mise à jour de la TVA (v. ") + f.VersionProgramme()
                                   + QLatin1Char(')'));
}

// A code column and its rate column open the same list and fill the same pair of fields. The kind,
// "ve" or "ac", comes from the grid: the one scripted code is marked "ve", yet the purchase grid
// passes "ac".
TEST(gAssistantQUENorTest, CorrespondenceCellsOpenTheirListOrTheModes)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->listes.codes = {LigneListeTva{"DEMO", 2026, "V7", "Réduit", "445712", "ve", 10.0}};
    // A grid cell being entered and the call that F4 must then produce.
    struct Cas
    {
        TGrillePage *grille;
        const char *champ;
        QString appel; // empty: no list, the modes' drop-down
    };
    const Cas cas[] = {
        {f.kdgCorrespTvaVt, "NouveauTaux", QStringLiteral("AffecterCodeTaux ve V7 10 NouveauCode NouveauTaux 0")},
        {f.kdgCorrespTvaVt, "AncienCode", QStringLiteral("AffecterCodeTaux ve V7 10 AncienCode AncienTaux 0")},
        {f.kdgCorrespTvaAc, "NouveauCode", QStringLiteral("AffecterCodeTaux ac V7 10 NouveauCode NouveauTaux 0")},
        {f.kdgCorrespTvaAc, "AncienTaux", QStringLiteral("AffecterCodeTaux ac V7 10 AncienCode AncienTaux 0")},
        {f.kdgCorrespTvaVt, "ModeApplicationArticles", QString()},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.champ);
        TKDLookup lookup;
        // Plays the handler left over from the cell visited before. Entering a cell must replace
        // or remove it; if it stayed, F4 would open the wrong column's list and fail here.
        lookup.OnList = [](QObject *) { FAIL() << "the previous column's list"; };
        f.GridCorrespTvaComponentCellEnter(c.grille, QString::fromLatin1(c.champ), &lookup);
        EXPECT_TRUE(lookup.NullAllowed);
        EXPECT_EQ(lookup.DropDown, c.appel.isEmpty());
        EXPECT_EQ(lookup.Buttons().testFlag(kdsbList), c.appel.isEmpty()) << "the list button goes with the drop-down";
        // Codes are typed in capitals. The modes are ordinary wording picked from the drop-down,
        // so their case is left alone.
        EXPECT_EQ(lookup.CharCase, c.appel.isEmpty() ? ecNormal : ecUpperCase);
        a.donnees->calls.clear();
        Word f4 = VK_F4;
        lookup.KeyDown(f4, {});
        // The whole list is compared: one call for a code or rate cell, and none for the mode
        // cell, where F4 belongs to the drop-down.
        EXPECT_EQ(a.donnees->calls, c.appel.isEmpty() ? QStringList() : QStringList{c.appel});
        if (c.appel.isEmpty()) {
            EXPECT_EQ(lookup.KeyField(), QStringLiteral("Code"));
            EXPECT_EQ(lookup.toolTip(), QStringLiteral("Pour le choix \"Certains articles\", les articles concernés "
                                                       "seront à sélectionner dans l'étape suivante."));
        }
    }
}

TEST(gAssistantQUENorTest, F7AloneCopiesThePreviousArticleRow)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    // A key, its modifiers, and whether the previous row must be copied.
    struct Cas
    {
        Word touche;
        TShiftState etat;
        bool copie;
    };
    // F7 with Shift or Ctrl is refused just like another key, so a combination meant for something
    // else does not overwrite the row.
    for (const Cas &c : {Cas{VK_F7, {}, true}, Cas{VK_F7, ssShift, false}, Cas{VK_F7, ssCtrl, false},
                         Cas{VK_F8, {}, false}}) {
        a.donnees->calls.clear();
        Word touche = c.touche;
        f.kdgAffectArticKeyUp(touche, c.etat);
        EXPECT_EQ(a.donnees->calls.contains(QStringLiteral("RecopierLignePrecedente")), c.copie) << c.touche;
    }
    // The article cells take the lists and F7 inside their editor.
    TKDLookup lookup;
    f.kdgAffectArticComponentCellEnter(QStringLiteral("NouveauTVACode"), &lookup);
    a.donnees->calls.clear();
    Word f7 = VK_F7;
    // Asserted before the call below, so that a handler that was not installed shows up as a plain
    // failure.
    ASSERT_TRUE(lookup.OnKeyUp);
    lookup.OnKeyUp(&lookup, f7, {});
    EXPECT_EQ(a.donnees->calls, QStringList{QStringLiteral("RecopierLignePrecedente")});
    EXPECT_FALSE(lookup.DropDown);
}

TEST(gAssistantQUENorTest, PricesOfTheRowsCategoryKindAreBold)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    // One row in category PUB. It is HT when the data module lists PUB among the HT categories and
    // TTC otherwise, and that decides which price columns are bold. With PUB listed, "PxVtHt" is
    // bold and "PxVtTtc" is not; "ArticCode" is bold in neither case.
    TMemDataSet propositions;
    propositions.FieldDefs().Add(QStringLiteral("Catar"), ftString, 5);
    propositions.CreateDataSet();
    propositions.Append();
    propositions.FieldByName(QStringLiteral("Catar"))->SetAsString(QStringLiteral("PUB"));
    propositions.Post();
    a.donnees->propositions = &propositions;
    struct Cas
    {
        bool categorieHT;
        const char *champ;
        bool gras;
    };
    for (const Cas &c : {Cas{true, "AncienPxVtHt", true}, Cas{true, "PxVtHt", true}, Cas{true, "PxVtTtc", false},
                         Cas{false, "AncienPxVtTtc", true}, Cas{false, "PxVtTtc", true}, Cas{false, "PxVtHt", false},
                         Cas{true, "ArticCode", false}, Cas{false, "ArticCode", false}}) {
        a.donnees->categoriesHT = c.categorieHT ? QStringList{QStringLiteral("PUB")} : QStringList();
        EXPECT_EQ(f.kdgMajTarifPropPrixGras(QString::fromLatin1(c.champ)), c.gras)
            << c.champ << (c.categorieHT ? " HT" : " TTC");
    }
    // The data set is a local declared after the script, so it is destroyed first. The pointer is
    // cleared here to keep the form and the data module from reaching a destroyed object while
    // they are torn down.
    a.donnees->propositions = nullptr;
}

// The key goes through the real event path, from the focused grid to the form's handler, where the
// test above calls the handler directly. The form therefore has to be activated, and FormShow is
// not called by hand.
TEST(gAssistantQUENorTest, F7TypedInTheArticleGridReachesTheDataModule)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->pagesArticles = 1;
    a.donnees->etapeUnique = 3;
    for (const char *code : {"A1", "A2"}) {
        a.donnees->articles.Append();
        a.donnees->articles.FieldByName(QStringLiteral("ArticCode"))->SetAsString(QString::fromLatin1(code));
        a.donnees->articles.Post();
    }
    // The cursor is put on the second of the two rows, which has a row before it to copy and lets
    // the later move to the first row be a real change.
    a.donnees->articles.Last();
    UiTesting::activate(&f);
    ASSERT_EQ(f.PageActive(), 3);
    // The focus goes to the inner grid widget, the one that receives typed keys, and not to the
    // page frame around it.
    f.kdgAffectArtic->Grille()->setFocus();
    QApplication::processEvents();
    a.donnees->calls.clear();
    UiTesting::typeKey(UiTesting::Key{Qt::Key_F7});
    EXPECT_EQ(a.donnees->calls, QStringList{QStringLiteral("RecopierLignePrecedente")});
    UiTesting::typeKey(UiTesting::Key{Qt::Key_F7, Qt::ShiftModifier});
    // The list was not cleared after the plain F7, so a size of 1 means that Shift+F7 added
    // nothing.
    EXPECT_EQ(a.donnees->calls.size(), 1);
    // The row counter follows the moves.
    a.donnees->articles.First();
    EXPECT_EQ(f.lAffectArticCpteurIdxCourant->text(), QStringLiteral("N° de ligne courante : 1 / 2"));
}

// "Chemin du dossier" opens the browser where the company folders are: the
// page's folder, else the data root found, else the application's program
// folder.
TEST(gAssistantQUENorTest, FolderBrowserStartsAtTheDataRootOrTheInstallation)
{
    // The three possible places, in order of preference, and the folder the browser must start in.
    struct Cas
    {
        const char *libelle, *racine, *programme, *depart;
    };
    // Each case empties one more source: "/donnees/page" wins while the label is filled, then
    // "/donnees/racine", then "/programme". With all three empty the browser still opens, once,
    // with an empty starting folder.
    for (const Cas &cas : {Cas{"/donnees/page", "/donnees/racine", "/programme", "/donnees/page"},
                           Cas{"", "/donnees/racine", "/programme", "/donnees/racine"},
                           Cas{"", "", "/programme", "/programme"}, Cas{"", "", "", ""}}) {
        AssistantScripte a;
        TfAssistantQUENor &f = a.creer();
        a.donnees->racine = QString::fromUtf8(cas.racine);
        a.donnees->programme = QString::fromUtf8(cas.programme);
        f.lCheminDossier->setText(QString::fromUtf8(cas.libelle));
        f.bParcourirDossierApplicationClick();
        EXPECT_EQ(a.dialogues.departs, QStringList{QString::fromUtf8(cas.depart)}) << cas.depart;
    }
}
