// The selection window over the selection rules, shown through the
// dialog user interface, offscreen: the tree, the fields of the chosen
// node, the row image, and OK refused until a field is chosen.
#include "reportg/model/design/ui/TRGSelectIterationAndFieldDlg.h"
#include "reportg/model/design/ui/TRGDialogUserInterface.h"
#include "kordan/controls/kdButton.h"
#include "platform/ui/testing/UiTesting.h"
#include "reportg/model/design/TRGSelectIterationAndFieldPresenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The dialog user interface installed for one test.
struct DialogUi
{
    // The members initialise in declaration order, so ui is fully built before its address is
    // handed to rgSetUserInterface. Swapping the two declarations would register an object whose
    // constructor has not run yet.
    DialogUi() : previous(rgSetUserInterface(&ui)) {}
    // Puts back the interface that was in place before. The body runs before the members are
    // destroyed, so ui is still alive while it is being replaced.
    ~DialogUi() { rgSetUserInterface(previous); }
    TRGDialogUserInterface ui;
    IRGReportUserInterface *previous;
};

// Two top-level iterations, DOC with the child LIGNES; fields by iteration.
void attachTree(TRGSelectIterationAndFieldPresenter &dialog, QMap<QString, int> &cursor)
{
    // Each call answers one child of Parent. The position is kept per parent name, so reading the
    // children of DOC does not disturb the place reached at the top level. For the empty name the
    // calls give DOC, then TIERS, then false, as 2 < 2 fails. The cursor is held by reference and
    // must outlive the presenter's use of it; it never rewinds, so each run needs a fresh one.
    dialog.OnReadIteration = [&cursor](bool &Result, const TRGInterfaceIteration &Parent, TRGInterfaceIteration &Child) {
        static const QMap<QString, QStringList> children{{QString(), {"DOC", "TIERS"}}, {"DOC", {"LIGNES"}}};
        const QStringList list = children.value(Parent.IterationName);
        // A parent seen for the first time is inserted with position 0.
        int &next = cursor[Parent.IterationName];
        Result = next < list.size();
        if (Result) {
            Child.IterationName = list.at(next++);
            Child.Description = QStringLiteral("Desc ") + Child.IterationName;
        }
    };
    dialog.OnReadField = [](bool &Result, const TRGInterfaceIteration &Of, bool Next, TRGInterfaceField &Field) {
        // The position is static, so it survives between calls; a call with Next false restarts it
        // at 0. For LIGNES the sequence is Quantite, then Article, then false; the other
        // iterations have no fields at all.
        static int next = 0;
        next = Next ? next + 1 : 0;
        const QStringList names = Of.IterationName == QStringLiteral("LIGNES") ? QStringList{"Quantite", "Article"}
                                                                                : QStringList{};
        Result = next < names.size();
        if (Result) {
            Field.Name = names.at(next);
            Field.DataType = next == 0 ? rgdtNumeric : rgdtAlphanumeric;
        }
    };
}

// The recursive flag is needed to reach LIGNES, which sits below DOC. Gives null when no node has
// exactly this text.
QTreeWidgetItem *findNode(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

TEST(TRGSelectIterationAndFieldDlg, OkWaitsForAFieldThenAnswersIt)
{
    DialogUi installed;
    TRGSelectIterationAndFieldPresenter presenter(rgsmIterationsAndFields);
    QMap<QString, int> cursor;
    attachTree(presenter, cursor);

    QStringList tree;
    QStringList listed;
    bool openAfterOk = false;
    bool imageOnlyOnSelected = false;
    QString searchText;
    // Advances only on ticks that find the dialog, so each case sees the window as the previous
    // one left it.
    int step = 0;
    QTimer timer;
    timer.setInterval(0);
    // Execute blocks while the window is open, so the test acts on the window from this timer,
    // which the modal event loop serves. What it sees is copied to locals and checked after
    // Execute returns.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<TRGSelectIterationAndFieldDlg *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        switch (step++) {
        case 0:
            for (QTreeWidgetItemIterator it(dialog->tvIterations); *it; ++it)
                tree << (*it)->text(0);
            // Making the node current fills the field list at once: the rows are read on the very
            // next lines, without going back to the event loop.
            dialog->tvIterations->setCurrentItem(findNode(dialog->tvIterations, QStringLiteral("LIGNES - Desc LIGNES")));
            for (int i = 0; i < dialog->lvFields->topLevelItemCount(); ++i)
                listed << dialog->lvFields->topLevelItem(i)->text(0);
            UiTesting::mouseClick(dialog->kdbOk);
            break;
        // Reached only if the first OK, clicked with no field selected, left the window open.
        case 1:
            openAfterOk = dialog->isVisible();
            dialog->lvFields->topLevelItem(1)->setSelected(true);
            imageOnlyOnSelected = !dialog->lvFields->topLevelItem(1)->icon(0).isNull()
                                  && dialog->lvFields->topLevelItem(0)->icon(0).isNull();
            // Selecting the row is expected to have copied the field name into the search box.
            searchText = dialog->eName->text();
            UiTesting::mouseClick(dialog->kdbOk);
            break;
        default:
            // Ends the modal loop if the second OK did not, so a failure shows up as a false
            // answer from Execute and not as a hang.
            dialog->SetModalResult(mrCancel);
        }
    });
    timer.start();
    TRGInterfaceIteration start;
    EXPECT_TRUE(presenter.Execute(start));
    EXPECT_EQ(tree, (QStringList{"Liste des itérations", "DOC - Desc DOC", "LIGNES - Desc LIGNES",
                                 "TIERS - Desc TIERS"}));
    // The window keeps the list in the last sort, by name unless told.
    EXPECT_EQ(listed.size(), 2);
    EXPECT_TRUE(openAfterOk) << "OK without a field does not close";
    EXPECT_TRUE(imageOnlyOnSelected);
    EXPECT_EQ(presenter.ChosenIteration().IterationName, QStringLiteral("LIGNES"));
    ASSERT_TRUE(presenter.HasChosenField());
    EXPECT_EQ(searchText, presenter.ChosenField().Name);
    // Compared with the row that was listed second, not with a fixed name, because the order of
    // the rows depends on the sort.
    EXPECT_EQ(presenter.ChosenField().Name, listed.at(1));
}

TEST(TRGSelectIterationAndFieldDlg, IterationsOnlyWithTwoNodesAnswersAtOnceAndCancelAnswersFalse)
{
    DialogUi installed;
    {
        // The root and one iteration: no window.
        TRGSelectIterationAndFieldPresenter presenter(rgsmIterations);
        int reads = 0;
        presenter.OnReadIteration = [&reads](bool &Result, const TRGInterfaceIteration &Parent,
                                             TRGInterfaceIteration &Child) {
            // Only the first question about the top level gets a yes. A named parent stops at the
            // first operand and leaves the counter alone.
            Result = Parent.IterationName.isEmpty() && reads++ == 0;
            Child.IterationName = QStringLiteral("SEULE");
        };
        bool shown = false;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // Accepts whatever modal widget turns up and closes it, so an unwanted window fails
            // the test and does not block it.
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = true;
                modal->close();
            }
        });
        timer.start();
        TRGInterfaceIteration start;
        EXPECT_TRUE(presenter.Execute(start));
        EXPECT_FALSE(shown);
        EXPECT_EQ(presenter.ChosenIteration().IterationName, QStringLiteral("SEULE"));
    }
    // Several iterations: the window, cancelled.
    TRGSelectIterationAndFieldPresenter presenter(rgsmIterations);
    QMap<QString, int> cursor;
    attachTree(presenter, cursor);
    bool fieldsHidden = false;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<TRGSelectIterationAndFieldDlg *>(QApplication::activeModalWidget())) {
            // Read while the window is still up, since after closing the panel would be invisible
            // in either mode.
            fieldsHidden = !dialog->pFields->isVisible();
            dialog->SetModalResult(mrCancel);
        }
    });
    timer.start();
    TRGInterfaceIteration start;
    EXPECT_FALSE(presenter.Execute(start));
    EXPECT_TRUE(fieldsHidden) << "iterations only: the tree alone";
}
