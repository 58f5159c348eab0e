// The wizard component set: steps of the three kinds on the assistant form,
// the history kept by command links, step removal, and the wait service
// with its cancel.
#include "kordan/forms/kdWizardManager.h"

#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdAppli.h"
#include "kordan/forms/kdCustomWizardForm.h"
#include "kordan/forms/kdWizardForm.h"
#include "kordan/forms/kdWizardWait.h"
#include "platform/component/ClassRegistry.h"
#include "platform/ui/TButton.h"
#include "platform/ui/testing/UiTesting.h"
#include "kordan/TestAppli.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

struct WizardFixture : ::testing::Test, kdtest::BareAppli
{
    TComponent owner{nullptr};
    QTabWidget pages; // the application's own pages
    TkdWizardManager *manager = nullptr;

    void SetUp() override
    {
        owner.SetName(QStringLiteral("fOwner"));
        manager = new TkdWizardManager(&owner);
        manager->SetName(QStringLiteral("Assistant"));
        manager->SetAssociatePageControl(&pages);
    }

    TkdCustomWizardForm *form() const { return manager->Form(); }
    TkdWizard *wizard() const { return manager->Wizard(); }

    TkdWizardTabSheet *sheetStep(const QString &caption)
    {
        auto *page = new QWidget();
        pages.addTab(page, caption);
        auto *step = new TkdWizardTabSheet(wizard());
        step->SetTabSheet(page);
        wizard()->AddStep(step);
        return step;
    }
};

TEST_F(WizardFixture, StepsWithoutNameAreNamedAfterTheManager)
{
    TkdWizardTabSheet *first = sheetStep(QStringLiteral("Présentation"));
    TkdWizardTabSheet *second = sheetStep(QStringLiteral("Dossier"));
    EXPECT_EQ(first->Name(), QStringLiteral("Assistant_TabSheet0"));
    EXPECT_EQ(second->Name(), QStringLiteral("Assistant_TabSheet1"));
    EXPECT_EQ(first->ParentComponent(), manager);
    EXPECT_EQ(first->Title(), QStringLiteral("Présentation")) << "an empty title takes the tab's caption";
    EXPECT_FALSE(first->IsTitleStored());
    EXPECT_EQ(manager->WizardTabSheet().size(), 2);
    EXPECT_EQ(wizard()->NextStep(first), second);
    EXPECT_EQ(wizard()->NextStep(second), nullptr);
    EXPECT_EQ(wizard()->StepOfTabSheet(second->TabSheet()), second);
}

TEST_F(WizardFixture, ShowingAStepSetsCaptionSubtitleAndPage)
{
    TkdWizardTabSheet *first = sheetStep(QStringLiteral("Présentation"));
    TkdWizardTabSheet *second = sheetStep(QStringLiteral("Dossier"));
    first->SetDesc(QStringLiteral("Bienvenue"));
    manager->SetTotalStepCount(5);
    wizard()->ShowStep(second, false);
    wizard()->ShowStep(first, true);
    EXPECT_EQ(form()->lActiveTabSheetCaption->text(), QStringLiteral("Présentation (1/5)"));
    EXPECT_EQ(form()->lSousTitre->text(), QStringLiteral("Bienvenue"));
    EXPECT_FALSE(form()->lSousTitre->isHidden());
    EXPECT_EQ(pages.currentWidget(), first->TabSheet());
    EXPECT_EQ(wizard()->History(), (QList<TkdCustomWizardStep *>{second}));

    manager->SetTotalStepCount(-1);
    wizard()->ShowStep(second, true);
    EXPECT_EQ(form()->lActiveTabSheetCaption->text(), QStringLiteral("Dossier"));
    EXPECT_TRUE(form()->lSousTitre->isHidden()) << "no description, no subtitle";
    EXPECT_EQ(wizard()->History(), (QList<TkdCustomWizardStep *>{second, first}));

    wizard()->ShowStep(nullptr, false);
    EXPECT_EQ(form()->lActiveTabSheetCaption->text(), QString());
}

TEST_F(WizardFixture, NavigateButtonsChooseTheButtonsShown)
{
    struct Case { const char *name; kdWizardButtons buttons; bool previous, next, cancel, terminate; };
    const Case cases[] = {
        {"empty: the three usual buttons", {}, true, true, true, false},
        {"Terminer replaces Suivant", kdbNext | kdbTerminate, false, false, false, true},
        {"Précédent and Suivant", kdbPrevious | kdbNext, true, true, false, false},
        {"Annuler alone", kdbCancel, false, false, true, false},
    };
    TkdWizardTabSheet *step = sheetStep(QStringLiteral("Page"));
    TkdCustomWizardForm *f = form();
    for (const Case &c : cases) {
        step->NavigateButtons = c.buttons;
        wizard()->ShowStep(step, false);
        EXPECT_EQ(!f->bPrevious->isHidden(), c.previous) << c.name;
        EXPECT_EQ(!f->bNext->isHidden(), c.next) << c.name;
        EXPECT_EQ(!f->bCancel->isHidden(), c.cancel) << c.name;
        EXPECT_EQ(!f->bTerminate->isHidden(), c.terminate) << c.name;
    }
    // Enabled buttons pass through OnRefreshButtons.
    step->NavigateButtons = kdbPrevious | kdbNext | kdbCancel;
    step->OnRefreshButtons = [](QObject *, kdWizardButtons &enabled) { enabled &= ~kdWizardButtons(kdbNext); };
    wizard()->ShowStep(step, false);
    EXPECT_TRUE(f->bPrevious->isEnabled());
    EXPECT_FALSE(f->bNext->isEnabled());

    bool nextAsked = false;
    f->OnNextClick = [&](QObject *, bool &) { nextAsked = true; };
    f->bNext->setEnabled(true);
    f->bNext->Click();
    EXPECT_TRUE(nextAsked);
    EXPECT_EQ(wizard()->CurrentStep(), step) << "the form only notifies";
}

TEST_F(WizardFixture, CommandLinksBeyondTheFormsCapacityAreNotShown)
{
    manager->SetWizardHeight(350); // (350 - 41 - 10 - 40 - 30 + 10) div 70 = 3
    EXPECT_EQ(form()->LinkCapacity(), 3);
    auto *step = new TkdWizardCommandLinkStep(wizard());
    wizard()->AddStep(step);
    for (int i = 0; i < 5; ++i) {
        TkdCommandLink *link = step->AddLink();
        link->SetTitle(QStringLiteral("Choix %1").arg(i));
        link->SetDesc(QStringLiteral("Description %1").arg(i));
    }
    wizard()->ShowStep(step, false);
    const QList<TkdCommandLinkPanel *> panels =
        step->TabSheet()->findChildren<TkdCommandLinkPanel *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 3);
    EXPECT_EQ(panels[2]->geometry(), QRect(0, 140, 324, 60));
    // The framework's link glyph is 16 pixels high: the labels start at 30.
    const auto *title = panels[1]->findChild<QLabel *>(QStringLiteral("lTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("Choix 1"));
    EXPECT_EQ(title->geometry(), QRect(30, 8, 279, 20));
    EXPECT_TRUE(panels[1]->findChild<QLabel *>(QStringLiteral("imgLink")));
    EXPECT_EQ(step->Title(), QStringLiteral("CommandLinkStep"));
    EXPECT_FALSE(step->IsTitleStored());
    EXPECT_FALSE(form()->bCancel->isHidden());
    EXPECT_TRUE(form()->bNext->isHidden()) << "a link step navigates by its links";
}

TEST_F(WizardFixture, ALinkClickShowsItsStepKeepingTheHistory)
{
    auto *links = new TkdWizardCommandLinkStep(wizard());
    wizard()->AddStep(links);
    TkdWizardTabSheet *target = sheetStep(QStringLiteral("Cible"));
    TkdCommandLink *link = links->AddLink();
    link->OnCommandLinkClick = [&](QObject *, TkdCustomWizardStep *&next) { next = target; };
    wizard()->ShowStep(links, false);

    manager->Form()->show();
    auto *panel = links->TabSheet()->findChild<TkdCommandLinkPanel *>();
    ASSERT_TRUE(panel);
    UiTesting::mouseClick(panel);
    EXPECT_EQ(wizard()->CurrentStep(), target);
    EXPECT_EQ(wizard()->History(), (QList<TkdCustomWizardStep *>{links}));
    link->Click();
    EXPECT_EQ(wizard()->History().size(), 1) << "the current step is not shown again";
}

TEST_F(WizardFixture, RemovingTheCurrentStepShowsTheNextOrTheNewLast)
{
    TkdWizardTabSheet *a = sheetStep(QStringLiteral("A"));
    TkdWizardTabSheet *b = sheetStep(QStringLiteral("B"));
    TkdWizardTabSheet *c = sheetStep(QStringLiteral("C"));
    wizard()->ShowStep(a, false);
    wizard()->ShowStep(b, true);
    wizard()->RemoveStep(b);
    EXPECT_EQ(wizard()->CurrentStep(), c);
    EXPECT_EQ(form()->lActiveTabSheetCaption->text(), QStringLiteral("C"));
    wizard()->ShowStep(a, true);
    wizard()->RemoveStep(c);
    EXPECT_EQ(wizard()->CurrentStep(), a) << "a step not shown leaves the current one";
    EXPECT_EQ(wizard()->History(), (QList<TkdCustomWizardStep *>{a})) << "the removed step leaves the history";
    wizard()->RemoveStep(a);
    EXPECT_EQ(wizard()->CurrentStep(), nullptr);

    // Freeing a page removes the steps that show it; so does another page control.
    TkdWizardTabSheet *d = sheetStep(QStringLiteral("D"));
    sheetStep(QStringLiteral("E"));
    wizard()->ShowStep(d, false);
    delete d->TabSheet();
    EXPECT_EQ(wizard()->Steps().size(), 1);
    EXPECT_EQ(form()->lActiveTabSheetCaption->text(), QStringLiteral("E"));
    QTabWidget other;
    manager->SetAssociatePageControl(&other);
    EXPECT_TRUE(wizard()->Steps().isEmpty());
}

TEST_F(WizardFixture, LooksOfThePlainAndTheModernForm)
{
    EXPECT_TRUE(manager->isModern());
    form()->ensurePolished(); // creation applies the look
    EXPECT_EQ(form()->SecondFontName, QStringLiteral("Arial"));
    EXPECT_EQ(form()->FirstFontName, QStringLiteral("Segoe UI"));
    EXPECT_EQ(form()->pNavigation->palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_EQ(form()->lActiveTabSheetCaption->palette().color(QPalette::WindowText), QColor(19, 112, 171));
    EXPECT_EQ(form()->bNext->font().family(), QStringLiteral("Arial"));

    TkdWizardTabSheet *step = sheetStep(QStringLiteral("A"));
    manager->CreateForm(false);
    EXPECT_FALSE(dynamic_cast<TkdWizardForm *>(form()));
    form()->ensurePolished();
    EXPECT_EQ(form()->SecondFontName, QStringLiteral("Ms Sans Serif"));
    wizard()->ShowStep(step, false);
    EXPECT_EQ(form()->lActiveTabSheetCaption->text(), QStringLiteral("A"));
    QString keyword;
    form()->GetHelpKeyword(keyword);
    EXPECT_EQ(keyword, QStringLiteral("Assistant"));
}

TEST_F(WizardFixture, TheWaitShowsProgressAndComesBack)
{
    TkdWizardTabSheet *step = sheetStep(QStringLiteral("Travail"));
    wizard()->ShowStep(step, false);
    TkdWizardWait *wait = manager->Wait();
    wait->Start();
    EXPECT_EQ(form()->PageControl->currentWidget(), wait->Progress()->TabSheet());
    wait->SetMessage(QStringLiteral("Lecture des articles"));
    const auto *text = wait->Progress()->TabSheet()->findChild<QLabel *>(QStringLiteral("lProgressText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("Lecture des articles"));
    EXPECT_EQ(wait->Progress()->Button()->text(), QStringLiteral("Annuler"));
    wait->SetMaximum(10);
    wait->SetStep(2);
    wait->StepIt();
    wait->StepBy(3);
    EXPECT_EQ(wait->GetPosition(), 8);
    EXPECT_EQ(wait->Progress()->ProgressBar()->value(), 8);
    wait->Stop();
    EXPECT_EQ(form()->lActiveTabSheetCaption->text(), QStringLiteral("Travail"));
}

TEST_F(WizardFixture, EscapeDuringAWaitAbortsAtTheNextPositionUnlessKept)
{
    TkdWizardWait *wait = manager->Wait();
    form()->show();
    wait->Start();
    int asked = 0;
    bool keepGoing = true;
    wait->OnCancel = [&](QObject *, bool &abort) {
        ++asked;
        abort = !keepGoing;
    };
    QCoreApplication::postEvent(form(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_NO_THROW(wait->SetPosition(1));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(wait->isCancelRequested()) << "kept going: the request is dropped";

    keepGoing = false;
    QCoreApplication::postEvent(form(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_THROW(wait->SetPosition(2), EKDAbortProcess);

    // The progress step's button asks the same.
    wait->Start();
    wait->Progress()->Button()->click();
    EXPECT_THROW(wait->StepIt(), EKDAbortProcess);
    wait->Stop();
    EXPECT_FALSE(wait->isCancelRequested());
}

TEST(KDWizard, ClassesAreRegisteredByName)
{
    kdRegisterWizardClasses();
    for (const char *name : {"TkdWizard", "TkdCustomWizardStep", "TkdWizardTabSheet", "TkdWizardCommandLinkStep"})
        EXPECT_TRUE(GetClass(QString::fromLatin1(name))) << name;
    TComponent owner(nullptr);
    TComponent *step = CreateComponentByName(QStringLiteral("TkdWizardCommandLinkStep"), &owner);
    EXPECT_TRUE(dynamic_cast<TkdWizardCommandLinkStep *>(step));
}

} // namespace
