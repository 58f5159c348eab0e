// The homonym dialog, offscreen: its rows, OK refused without a selection,
// OK with one, and a double click that checks without closing.
#include "reportg/model/design/ui/TRGFormSelectFieldKind.h"
#include "reportg/model/support/RGExprFakes.h"
#include "reportg/model/support/ReportTestForm.h"
#include "kordan/QStringPrint.h"
#include "kordan/controls/kdButton.h"
#include "platform/ui/testing/UiTesting.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/fields/TRGUniqueField.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace reporttest;

namespace {

// Three fields named MONTANT: a unique field, an iterate field of I1 and a
// text field, plus an empty entry the dialog skips.
struct Homonyms : ReportForm
{
    // Builds the same reference name on two different kinds of field, which is the situation the
    // dialog exists to settle. The fields are created on the form, and the list refers to these
    // same objects.
    Homonyms() : fields(false)
    {
        iteration = add<TRGIteration>("I1");
        iteration->SetDescription(QStringLiteral("Lignes"));
        unique = new TRGUniqueField(form.get());
        unique->SetName(QStringLiteral("Montant1"));
        // The qualified call runs the base class's setter directly and passes by any override in
        // the field's own class. The iterate field below is named in the same way.
        unique->TRGCustomField::SetApplicationName(QStringLiteral("MONTANT"));
        unique->SetDescription(QStringLiteral("Montant du document"));
        unique->SetDataType(rgdtCurrency);
        iterate = new TRGIterateField(form.get());
        iterate->SetName(QStringLiteral("Montant2"));
        iterate->SetIteration(iteration);
        iterate->TRGCustomField::SetApplicationName(QStringLiteral("MONTANT"));
        iterate->SetDescription(QStringLiteral("Montant de la ligne"));
        iterate->SetDataType(rgdtNumeric);
        text = new TRGTextField(form.get());
        // No reference name, description or data type is set on this one, so a test can rely on
        // fewer of its columns.
        text->SetName(QStringLiteral("Montant3"));
        fields.Add(unique);
        // The cast gives the null a type that Add accepts. It sits between real fields, so a
        // dialog that counted it would show four rows or shift the later ones.
        fields.Add(static_cast<TRGCustomField *>(nullptr));
        fields.Add(iterate);
        fields.Add(text);
    }

    TRGIteration *iteration;
    TRGUniqueField *unique;
    TRGIterateField *iterate;
    TRGTextField *text;
    TRGRefCustomFields fields;
};

// Runs each step in its own turn of the dialog's modal loop, then cancels
// the dialog if it is still open; answers the dialog's result.
TModalResult runModal(TRGFormSelectFieldKind &dialog, std::vector<std::function<void()>> steps)
{
    // ShowModal blocks until the dialog closes, so the steps have to come from a timer running
    // inside its loop. The local variables can be captured by reference because the timer is
    // destroyed before this function returns.
    std::size_t next = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
        // Ticks that come while the dialog is not on screen are skipped without using up a step,
        // so step 0 finds a visible dialog.
        if (!dialog.isVisible())
            return;
        if (next < steps.size())
            steps[next++]();
        else
            UiTesting::mouseClick(dialog.kdbCancel);
    });
    timer.start();
    return dialog.ShowModal();
}

// The rectangle is in viewport coordinates and depends on the layout, so the mouse events must go
// to the viewport too, and the dialog should be on screen.
QPoint rowCentre(QTreeWidget *list, int row)
{
    return list->visualItemRect(list->topLevelItem(row)).center();
}

void doubleClickRow(QTreeWidget *list, int row)
{
    const QPoint at = rowCentre(list, row);
    // A real double click begins with a single one, and it is this first click that selects the
    // row. The double click event is then built by hand and sent to the same point.
    UiTesting::mouseClick(list->viewport(), Qt::LeftButton, at);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &event);
}

TEST(TRGFormSelectFieldKind, OneRowPerField)
{
    Homonyms h;
    TRGFormSelectFieldKind dialog(&h.fields);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sélection de la catégorie du champ souhaité"));
    EXPECT_EQ(dialog.lFieldName->text(), QStringLiteral("Nom du champ choisi : MONTANT"));
    // Four entries were added; the null one gives no row.
    ASSERT_EQ(dialog.lvFields->topLevelItemCount(), 3);
    const auto row = [&](int i) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells << dialog.lvFields->topLevelItem(i)->text(column);
        return cells;
    };
    // The last column names the iteration, so it stays empty for a unique field.
    EXPECT_EQ(row(0), QStringList({"Montant du document", "Champs unique", "Monétaire", ""}));
    // The reference name of I1 is not set by the fixture, so it is read from the object and not
    // written out here.
    EXPECT_EQ(row(1), QStringList({"Montant de la ligne", "Champs itération", "Numérique",
                                   QStringLiteral("I1 : %1 - Lignes").arg(h.iteration->ApplicationName())}));
    // Only the kind and the type are compared, since this field was given no description. It is
    // shown as alphanumeric although no data type was set on it.
    EXPECT_EQ(row(2).mid(1, 2), QStringList({"Champs texte", "Alphanumérique"}));
    // Kind 8 still has a caption while 9 falls through to Inconnu, which marks the upper end of
    // the known kinds.
    EXPECT_EQ(TRGFormSelectFieldKind::KindCaption(8), QStringLiteral("Champ de trie"));
    EXPECT_EQ(TRGFormSelectFieldKind::KindCaption(9), QStringLiteral("Inconnu"));
    EXPECT_EQ(TRGFormSelectFieldKind::DataTypeCaption(0), QStringLiteral("Inconnu"));
}

TEST(TRGFormSelectFieldKind, OkWithoutASelectionSaysSoAndStays)
{
    Homonyms h;
    rgtest::RecordedMessages messages;
    TRGFormSelectFieldKind dialog(&h.fields);
    bool stayed = false;
    // The second step can run only if the first click on OK left the dialog open; had it closed,
    // stayed would keep its false. With row 1 selected the same button then closes it.
    const TModalResult result = runModal(dialog, {[&] { UiTesting::mouseClick(dialog.kdbOk); },
                                                  [&] {
                                                      stayed = dialog.isVisible();
                                                      dialog.lvFields->setCurrentItem(
                                                          dialog.lvFields->topLevelItem(1));
                                                      UiTesting::mouseClick(dialog.kdbOk);
                                                  }});
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Veuillez faire votre choix avant de valider.")});
    // The steps end with OK, so the Cancel that runModal holds in reserve is not reached. Any
    // other result would mean that the second click was refused as well.
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dialog.SelectedField(), h.iterate);
}

TEST(TRGFormSelectFieldKind, ADoubleClickDoesNotClose)
{
    Homonyms h;
    rgtest::RecordedMessages messages;
    TRGFormSelectFieldKind dialog(&h.fields);
    bool stayed = false;
    const TModalResult result =
        runModal(dialog, {[&] { doubleClickRow(dialog.lvFields, 2); }, [&] { stayed = dialog.isVisible(); }});
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(messages.messages.isEmpty()) << "a row was selected";
    // This comes from the closing click of runModal and shows that the double click gave no result
    // of its own. The selected field can still be read after a cancel.
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(dialog.SelectedField(), h.text);
}

TEST(TRGFormSelectFieldKind, ADoubleClickBesideTheRowsAsksForAChoice)
{
    Homonyms h;
    rgtest::RecordedMessages messages;
    TRGFormSelectFieldKind dialog(&h.fields);
    // Calls the handler of OK directly with the list as its sender and no row selected. The
    // message is the same one the button gives.
    runModal(dialog, {[&] { dialog.kdbOkClick(dialog.lvFields); }});
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Veuillez faire votre choix avant de valider.")});
}

} // namespace
