// The chart editors' small dialogs, offscreen: the pen and brush dialogs
// edit in place and put the object back when cancelled; the list moves keep
// each item's text and object.
#include "reportg/charts/model/TChartPen.h"
#include "reportg/charts/ui/RGListItemMoves.h"
#include "reportg/charts/ui/TRGBrushDialog.h"
#include "reportg/charts/ui/TRGChartDialogUserInterface.h"
#include "reportg/charts/ui/TRGPenDialog.h"
#include "kordan/controls/kdButton.h"
#include "support/ModalSteps.h"
#include "support/ScriptedReportUi.h"
#include "platform/ui/MessageDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Tests the list moves and the dialogs at two levels. The moves and the pen and brush dialogs are
// first used directly, without a modal loop: a control is changed, the edited object is read, and
// the Restore method is called in place of Cancel. The TRGChartDialogUserInterface tests then open
// dialogs modally, where runWithModalSteps plays a lambda on the active modal window while the
// opening call blocks, and the answer is compared with the button clicked. Colour questions go to
// a ScriptedReportUi, which supplies the answer and records the colours it was offered.
QStringList texts(const QListWidget &list)
{
    QStringList result;
    for (int i = 0; i < list.count(); ++i)
        result << list.item(i)->text();
    return result;
}

template <class Dialog>
Dialog *shownDialog()
{
    // Gives null when no modal window is open or when it is of another class, so the callers
    // assert the result before they touch its controls.
    return qobject_cast<Dialog *>(QApplication::activeModalWidget());
}

} // namespace

TEST(RGListItemMoves, SelectedOrAllItemsMoveInOrderWithTheirObjects)
{
    // Each case starts from A, B, C, D in the source and X in the destination. Moved items are
    // appended after X: selecting 3 and 1 leaves A, C and gives X, B, D.
    struct Case
    {
        const char *note;
        // Rows in the order they get selected. The case {3, 1} names the lower row last, which
        // shows that the move follows the list and not the selection.
        QList<int> selected;
        bool all;
        QStringList source;
        QStringList dest;
    } cases[] = {
        {"nothing selected: nothing moves", {}, false, {"A", "B", "C", "D"}, {"X"}},
        {"the selected, in the source's order", {3, 1}, false, {"A", "C"}, {"X", "B", "D"}},
        {"every item selected", {0, 1, 2, 3}, false, {}, {"X", "A", "B", "C", "D"}},
        {"all, whatever is selected", {1}, true, {}, {"X", "A", "B", "C", "D"}},
    };
    for (const Case &c : cases) {
        QListWidget source, dest;
        // The default mode holds a single selected item, so each setSelected(true) below would
        // clear the one before.
        source.setSelectionMode(QAbstractItemView::MultiSelection);
        QObject objects[4];
        for (int i = 0; i < 4; ++i) {
            auto *item = new QListWidgetItem(QString(QChar(u'A' + i)), &source);
            // Every item carries the address of its own object, so the check after the move can
            // tell whether text and object stayed together.
            item->setData(Qt::UserRole, QVariant::fromValue(&objects[i]));
        }
        dest.addItem(QStringLiteral("X"));
        for (int index : c.selected)
            source.item(index)->setSelected(true);
        c.all ? rgMoveAllItems(&source, &dest) : rgMoveSelectedItems(&source, &dest);
        EXPECT_EQ(texts(source), c.source) << c.note;
        EXPECT_EQ(texts(dest), c.dest) << c.note;
        // Starts at 1 because X, which stays first, was added without an object.
        for (int i = 1; i < dest.count(); ++i) {
            // The letter leads back to the object's index: "D" gives 3, so the item must still
            // carry &objects[3].
            const int letter = dest.item(i)->text().at(0).unicode() - u'A';
            EXPECT_EQ(dest.item(i)->data(Qt::UserRole).value<QObject *>(), &objects[letter]) << c.note;
        }
    }
}

TEST(RGListItemMoves, AnEmptySourceOrTheSameListChangesNothing)
{
    QListWidget source, dest;
    dest.addItem(QStringLiteral("X"));
    rgMoveAllItems(&source, &dest);
    rgMoveSelectedItems(&source, &dest);
    // Selected on purpose: with no selection the call below would have nothing to move, whichever
    // lists it was given.
    dest.item(0)->setSelected(true);
    rgMoveSelectedItems(&dest, &dest);
    // A null destination is accepted and must leave the source as it is, instead of emptying it.
    rgMoveAllItems(&dest, nullptr);
    EXPECT_EQ(texts(dest), QStringList{QStringLiteral("X")});
}

TEST(TRGPenDialog, EachControlWritesThePenAtOnceAndCancelPutsItBack)
{
    testsupport::ScriptedReportUi ui;
    // Each case changes one control and then asks the pen, not the dialog, whether the value has
    // arrived. For the style, the item at index 2 has to give psDot.
    struct Case
    {
        const char *control;
        std::function<void(TRGPenDialog &)> action;
        std::function<bool(const TChartPen &)> written;
    } cases[] = {
        {"CBStyle", [](TRGPenDialog &d) { d.CBStyle->setCurrentIndex(2); },
         [](const TChartPen &p) { return p.Style() == psDot; }},
        {"SEWidth", [](TRGPenDialog &d) { d.SEWidth->setValue(4); }, [](const TChartPen &p) { return p.Width() == 4; }},
        {"CBVisible", [](TRGPenDialog &d) { d.CBVisible->setChecked(false); },
         [](const TChartPen &p) { return !p.Visible(); }},
        {"BColor", [](TRGPenDialog &d) { d.BColor->click(); }, [](const TChartPen &p) { return p.Color() == clRed; }},
    };
    ui.colorAnswer = clRed;
    for (const Case &c : cases) {
        TChartPen pen(clBlue);
        int changes = 0;
        // Hooked before the dialog is built, so a write made while the constructor fills the
        // controls from the pen would be counted.
        pen.OnChange = [&](TGraphicsObject *) { ++changes; };
        TRGPenDialog dialog(pen);
        EXPECT_EQ(changes, 0) << c.control << ": filling writes nothing";
        // The dialog is not shown here, so isVisible() would be false in any case; isVisibleTo()
        // tells whether the box would appear along with the dialog.
        EXPECT_TRUE(dialog.CBVisible->isVisibleTo(&dialog));
        c.action(dialog);
        EXPECT_TRUE(c.written(pen)) << c.control;
        // All four properties are checked after the restore, whichever one was edited, so a
        // restore that disturbs another property fails as well.
        dialog.RestorePen();
        EXPECT_EQ(pen.Color(), clBlue) << c.control;
        EXPECT_EQ(pen.Style(), psSolid) << c.control;
        EXPECT_EQ(pen.Width(), 1) << c.control;
        EXPECT_TRUE(pen.Visible()) << c.control;
    }
    // One entry for the four cases: only the BColor case asks for a colour, and it offers the
    // pen's current one, clBlue, not the answer clRed.
    EXPECT_EQ(ui.colorsOffered, QList<TColor>{clBlue});
}

TEST(TRGPenDialog, ACancelledColourLeavesThePenAndAPlainPenHasNoVisibility)
{
    testsupport::ScriptedReportUi ui;
    // A plain TPen instead of a TChartPen: the same dialog takes it but hides the visibility box.
    // No colorAnswer is set, and the pen is expected to keep clGreen although the question was
    // asked.
    TPen pen;
    pen.SetColor(clGreen);
    TRGPenDialog dialog(pen);
    EXPECT_FALSE(dialog.CBVisible->isVisibleTo(&dialog));
    dialog.BColor->click();
    EXPECT_EQ(pen.Color(), clGreen);
    EXPECT_EQ(ui.colorsOffered, QList<TColor>{clGreen});
}

TEST(TRGBrushDialog, EachControlWritesTheBrushAtOnceAndCancelPutsItBack)
{
    testsupport::ScriptedReportUi ui;
    ui.colorAnswer = clYellow;
    TBrush brush;
    brush.SetStyle(bsClear);
    int changes = 0;
    // Set after the style, so the count covers only what the dialog does while it is built.
    brush.OnChange = [&](TGraphicsObject *) { ++changes; };
    TRGBrushDialog dialog(brush);
    EXPECT_EQ(changes, 0);
    dialog.CBStyle->setCurrentIndex(int(bsCross));
    EXPECT_EQ(brush.Style(), bsCross);
    // Back to clear through the combo box, since the colour click below has to start from a clear
    // brush to show the switch to solid.
    dialog.CBStyle->setCurrentIndex(int(bsClear));
    dialog.BColor->click();
    EXPECT_EQ(brush.Color(), clYellow);
    EXPECT_EQ(brush.Style(), bsSolid) << "a clear brush given a colour turns solid";
    EXPECT_EQ(dialog.CBStyle->currentIndex(), int(bsSolid));
    // Returns to the state the brush had when the dialog was built, undoing two style changes, the
    // colour and the style that came with it.
    dialog.RestoreBrush();
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(brush.Style(), bsClear);
}

TEST(TRGChartDialogUserInterface, OkKeepsTheEditAndCancelRestoresIt)
{
    TRGChartDialogUserInterface dialogs;
    for (bool ok : {true, false}) {
        TChartPen pen(clBlack);
        QObject context;
        const bool answer = testsupport::runWithModalSteps(
            &context,
            {[&] {
                 TRGPenDialog *dialog = shownDialog<TRGPenDialog>();
                 // Inside a lambda, ASSERT leaves only the lambda; the checks after
                 // runWithModalSteps still run.
                 ASSERT_NE(dialog, nullptr);
                 dialog->SEWidth->setValue(3);
                 (ok ? dialog->BOk : dialog->BCancel)->click();
             }},
            [&] { return dialogs.EditPen(pen); });
        EXPECT_EQ(answer, ok);
        // The dialog has written 3 to the pen before either button is clicked, so the width of 1
        // after Cancel shows that EditPen put the old value back.
        EXPECT_EQ(pen.Width(), ok ? 3 : 1);

        TBrush brush;
        const bool brushAnswer = testsupport::runWithModalSteps(
            &context,
            {[&] {
                 TRGBrushDialog *dialog = shownDialog<TRGBrushDialog>();
                 ASSERT_NE(dialog, nullptr);
                 dialog->CBStyle->setCurrentIndex(int(bsVertical));
                 (ok ? dialog->BOk : dialog->BCancel)->click();
             }},
            [&] { return dialogs.EditBrush(brush); });
        EXPECT_EQ(brushAnswer, ok);
        EXPECT_EQ(brush.Style(), ok ? bsVertical : bsSolid);
    }
}

TEST(TRGChartDialogUserInterface, TheInputBoxAndTheYesNoQuestionInTheirDialogs)
{
    struct Case
    {
        const char *note;
        const char *button;
        QString typed;
        bool answer;
        QString value;
    } cases[] = {
        {"OK takes what was typed", "OK", "Achats", true, "Achats"},
        {"Annuler leaves the value", "Cancel", "Achats", false, "Ventes"},
        {"an emptied edit answers empty", "OK", "", true, ""},
    };
    TRGChartDialogUserInterface ui;
    for (const Case &c : cases) {
        QString value = QStringLiteral("Ventes");
        // Starts as the opposite of the expected answer, so a call that never sets it fails.
        bool answer = !c.answer;
        QString caption, offered;
        testsupport::runWithModalSteps(
            qApp,
            {[&] {
                QWidget *modal = QApplication::activeModalWidget();
                caption = modal->windowTitle();
                auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("Edit"));
                // Read before the typed text replaces it: the box must open with the current
                // value, "Ventes".
                offered = edit->text();
                edit->setText(c.typed);
                modal->findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
            }},
            [&] { answer = ui.InputQuery(QStringLiteral("Titre"), QStringLiteral("Nom :"), value); });
        EXPECT_EQ(caption, QStringLiteral("Titre")) << c.note;
        EXPECT_EQ(offered, QStringLiteral("Ventes")) << c.note;
        EXPECT_EQ(answer, c.answer) << c.note;
        // In the Cancel case the edit held "Achats" when the box closed, yet the caller's value
        // has to remain "Ventes".
        EXPECT_EQ(value, c.value) << c.note;
    }
    for (const char *button : {"Yes", "No"}) {
        bool answer = false;
        QString text;
        testsupport::runWithModalSteps(
            qApp,
            {[&] {
                auto *box = qobject_cast<TMessageForm *>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                text = box->Message();
                // The button is found by its object name, which does not depend on the caption it
                // shows.
                box->findChild<QPushButton *>(QString::fromLatin1(button))->click();
            }},
            [&] { answer = ui.ConfirmYesNo(QStringLiteral("Supprimer A?")); });
        EXPECT_EQ(text, QStringLiteral("Supprimer A?"));
        EXPECT_EQ(answer, QString::fromLatin1(button) == QStringLiteral("Yes")) << button;
    }
}
