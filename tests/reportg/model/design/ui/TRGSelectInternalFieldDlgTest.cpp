// The picker of the report form's own fields, offscreen: its captions by
// mode, the list read through a form reader, sorting in the window, and
// the edit buttons with and without their events.
#include "reportg/model/design/ui/TRGSelectInternalFieldDlg.h"
#include "reportg/model/design/ui/TRGFindDialog.h"
#include "reportg/model/support/ReportTestForm.h"
#include "kordan/controls/kdButton.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/testing/UiTesting.h"
#include "reportg/model/design/TRGFormReader.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/fields/TRGTotalField.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// Three text fields, two calculated ones and a total, so that each mode has a list of its own
// length. Tests declare it before their dialogs, so it is destroyed after them and the reader they
// use stays alive.
struct FormFields : ReportForm
{
    FormFields() : reader(new TRGFormReader(nullptr))
    {
        // Deliberately not alphabetical: the form's order, Libelle, Code, Adresse, differs from
        // the ascending sort. It is also the exact reverse of it, so a descending sort by name
        // looks the same as no sort.
        for (const char *name : {"Libelle", "Code", "Adresse"})
            addField<TRGTextField>(name, rgdtAlphanumeric);
        // The numeric field comes first, so the first row of mode 4 shows Numérique.
        addField<TRGCalculField>("Total", rgdtNumeric);
        addField<TRGCalculField>("Marge", rgdtCurrency);
        addField<TRGTotalField>("Cumul", rgdtNumeric);
    }
    // The dialogs change the class-wide sort kind, and a new picker applies whatever it finds
    // there. Going back to 0 lets the next test open with an unsorted list.
    ~FormFields() { TRGPickerSortOrder::SetLastKind(0); }

    template <class T>
    T *addField(const char *name, TRGDataType type)
    {
        // The form is passed as the owner, which is why FindComponent on the form finds the field
        // by its name later on.
        auto *field = new T(form.get());
        field->SetName(QString::fromLatin1(name));
        field->SetDescription(QStringLiteral("Champ ") + QString::fromLatin1(name));
        field->SetDataType(type);
        return field;
    }

    // The dialog reads the form's fields of the mode's kind.
    void connect(TRGSelectInternalFieldDlg &dialog, std::uint8_t filter)
    {
        // The mode of the dialog does not set the filter, so the caller has to pass the one that
        // fits, such as rgrfTextFields for mode 3. The handler is given a plain pointer while this
        // fixture keeps ownership of the reader.
        reader->SetForm(form.get());
        reader->SetFilter(filter);
        dialog.OnReadField = TRGSelectInternalFieldDlg::FormFieldReader(reader.get());
    }

    std::unique_ptr<TRGFormReader> reader;
};

// Reads the first column from top to bottom, so the answer shows the order in the window and not
// that of the form.
QStringList listed(const QTreeWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    return names;
}

// Runs steps in turns of the dialog's modal loop, then cancels it.
TModalResult runModal(TRGSelectInternalFieldDlg &dialog, TRGInterfaceIteration &iteration, bool &answer,
                      std::vector<std::function<void()>> steps)
{
    // Execute blocks while the dialog is open, so the steps run from a zero-interval timer inside
    // it, one per tick. Execute's answer goes out through the reference, the modal result through
    // the return value.
    std::size_t next = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
        // Keeps steps from being used up before the dialog is shown or after an OK has closed it.
        if (!dialog.isVisible())
            return;
        if (next < steps.size())
            steps[next++]();
        else
            dialog.SetModalResult(mrCancel);
    });
    timer.start();
    answer = dialog.Execute(iteration);
    return dialog.ModalResult();
}

} // namespace

TEST(TRGSelectInternalFieldDlg, CaptionsAndListsByMode)
{
    FormFields f;
    // Ties each mode to its filter, the caption of its single node and the names it should list.
    struct Case
    {
        int mode;
        std::uint8_t filter;
        const char *caption;
        QStringList names;
    } cases[] = {
        {3, rgrfTextFields, "Liste des champs textes", {"Libelle", "Code", "Adresse"}},
        {4, rgrfCalculatedFields, "Liste des champs calculs", {"Total", "Marge"}},
        {5, rgrfTotalFields, "Liste des champs totaux", {"Cumul"}},
    };
    for (const Case &c : cases) {
        TRGSelectInternalFieldDlg dialog(f.report, c.mode);
        f.connect(dialog, c.filter);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sélection"));
        ASSERT_EQ(dialog.tvIterations->topLevelItemCount(), 1);
        EXPECT_EQ(dialog.tvIterations->topLevelItem(0)->text(0), QString::fromUtf8(c.caption));
        // Modes 3, 4 and 5 all show the fields and give 1 here, whereas mode 0 gives 0.
        EXPECT_EQ(dialog.DisplayMode(), 1);

        TRGInterfaceIteration iteration;
        // Starts as true so that the false checked below must have come from Execute.
        bool answer = true;
        QStringList shown;
        QString typeShown;
        // The rows are copied out while the dialog is open and compared after it has closed, which
        // keeps the checks independent of what closing does to the list.
        runModal(dialog, iteration, answer, {[&] {
                     shown = listed(dialog.lvFields);
                     typeShown = dialog.lvFields->topLevelItem(0)->text(2);
                 }});
        EXPECT_FALSE(answer) << "cancelled";
        EXPECT_EQ(shown, c.names) << c.caption << ": in the form's order, no sort";
        // The first rows are Libelle, Total and Cumul: the text field is alphanumeric, the other
        // two numeric.
        EXPECT_EQ(typeShown, c.mode == 3 ? QStringLiteral("Alphanumérique") : QStringLiteral("Numérique"));
        // The dialog is closed by now, so isVisible would be false for any child. isVisibleTo asks
        // whether the panel would show if the dialog did.
        EXPECT_TRUE(dialog.pFields->isVisibleTo(&dialog));
    }
}

TEST(TRGSelectInternalFieldDlg, OkAnswersTheFormsFieldAndModeZeroWithOneNodeAnswersFalse)
{
    FormFields f;
    TRGSelectInternalFieldDlg dialog(f.report, 3);
    f.connect(dialog, rgrfTextFields);
    TRGInterfaceIteration iteration;
    bool answer = false;
    runModal(dialog, iteration, answer, {[&] {
                 // Row 1 in the form's order is Code. Choosing neither the first nor the last row
                 // shows that the answer follows the selection.
                 QTreeWidgetItem *code = dialog.lvFields->topLevelItem(1);
                 dialog.lvFields->setCurrentItem(code);
                 code->setSelected(true);
             },
                                         [&] { UiTesting::mouseClick(dialog.kdbOk); }});
    // OK was the last step and closed the dialog, so the cancel in runModal was not reached.
    EXPECT_TRUE(answer);
    // Compares pointers: the dialog answers with the form's own component, not with a copy of it.
    EXPECT_EQ(dialog.SelectedField(), f.form->FindComponent(QStringLiteral("Code")));
    EXPECT_EQ(dialog.eName->text(), QStringLiteral("Code")) << "the search box shows the chosen name";

    // The internal picker has a single node: in mode 0 nothing is shown.
    TRGSelectInternalFieldDlg iterationsOnly(f.report, 0);
    EXPECT_EQ(iterationsOnly.DisplayMode(), 0);
    // Called without runModal because it must return by itself. If it did open a window, the test
    // would stay blocked here.
    EXPECT_FALSE(iterationsOnly.Execute(iteration));
    EXPECT_FALSE(iterationsOnly.isVisible());
}

TEST(TRGSelectInternalFieldDlg, SortingInTheWindowAndARememberedSortOpensReversed)
{
    FormFields f;
    {
        // The inner block destroys this dialog before the next one is created, so what the second
        // one knows of the sort can come only from the class-wide kind.
        TRGSelectInternalFieldDlg dialog(f.report, 3);
        f.connect(dialog, rgrfTextFields);
        TRGInterfaceIteration iteration;
        bool answer = false;
        QStringList byName, reversed;
        runModal(dialog, iteration, answer, {[&] {
                     // The menu item and SetSortKind lead to the same rule. Kind 1 is new here and
                     // sorts ascending; setting it once more flips the direction.
                     dialog.miSortByName->trigger();
                     byName = listed(dialog.lvFields);
                     dialog.SetSortKind(1);
                     reversed = listed(dialog.lvFields);
                     // Leaves kind 3 as the last one used, for the second dialog below to pick up.
                     dialog.SetSortKind(3);
                 }});
        EXPECT_EQ(byName, (QStringList{"Adresse", "Code", "Libelle"}));
        EXPECT_EQ(reversed, (QStringList{"Libelle", "Code", "Adresse"}));
        // The check mark and the search label both follow the kind set last, not the one chosen
        // from the menu before.
        EXPECT_TRUE(dialog.miSortByType->isChecked());
        EXPECT_EQ(dialog.lTitleRecherche->text(), QStringLiteral("Type:"));
    }
    TRGSelectInternalFieldDlg next(f.report, 3);
    f.connect(next, rgrfTextFields);
    TRGInterfaceIteration iteration;
    bool answer = false;
    // The starting values, -1 and ascending, are the opposite of what is expected, so a step that
    // did not run would make both checks fail.
    int kind = -1;
    bool ascending = true;
    runModal(next, iteration, answer, {[&] {
                 kind = next.SortKind();
                 ascending = next.Ascending();
             }});
    EXPECT_EQ(kind, 3) << "a picker opens with the last sort kind";
    EXPECT_FALSE(ascending) << "applied twice (creation and show): descending";
}

TEST(TRGSelectInternalFieldDlg, TypingSearchesAndTheFindDialogFindsWholeNames)
{
    FormFields f;
    TRGSelectInternalFieldDlg dialog(f.report, 3);
    f.connect(dialog, rgrfTextFields);
    TRGInterfaceIteration iteration;
    bool answer = false;
    QString afterCo, afterCod, wholeFound, wholeMissed;
    runModal(dialog, iteration, answer, {[&] {
                 // Puts the rows in the order Adresse, Code, Libelle before the search starts.
                 dialog.SetSortKind(1);
                 // A widget gets the keyboard focus only in an active window, so this must come
                 // before setFocus, and both before the typing.
                 UiTesting::activate(&dialog);
                 dialog.eName->setFocus();
                 UiTesting::typeText(QStringLiteral("co"));
                 afterCo = dialog.SelectedFieldItem() ? dialog.SelectedFieldItem()->text(0) : QString();
                 // The letter is added to the box, which now reads "cod". Code is already selected
                 // and still starts with that, so the selection stays where it is.
                 UiTesting::typeText(QStringLiteral("d"));
                 afterCod = dialog.SelectedFieldItem() ? dialog.SelectedFieldItem()->text(0) : QString();
                 // With whole word on, the text must equal the name, so "od" does not match Code
                 // although it is part of it.
                 dialog.FindDialog->SetWholeWord(true);
                 dialog.FindDialog->SetFindText(QStringLiteral("od"));
                 dialog.FindDialog->Find();
                 // An empty string stands for no selected row: a search that finds nothing also
                 // drops the selection of Code made by typing.
                 wholeMissed = dialog.SelectedFieldItem() ? dialog.SelectedFieldItem()->text(0) : QString();
                 // Written in lower case to show that the find dialog ignores case unless told
                 // otherwise.
                 dialog.FindDialog->SetFindText(QStringLiteral("libelle"));
                 dialog.FindDialog->Find();
                 wholeFound = dialog.SelectedFieldItem() ? dialog.SelectedFieldItem()->text(0) : QString();
             }});
    EXPECT_EQ(afterCo, QStringLiteral("Code"));
    EXPECT_EQ(afterCod, QStringLiteral("Code"));
    EXPECT_EQ(wholeMissed, QString()) << "whole word: no name is od";
    EXPECT_EQ(wholeFound, QStringLiteral("Libelle"));
}

TEST(TRGSelectInternalFieldDlg, EditButtonsWithAndWithoutTheirEvents)
{
    FormFields f;
    TRGSelectInternalFieldDlg dialog(f.report, 4);
    f.connect(dialog, rgrfCalculatedFields);
    EXPECT_FALSE(dialog.kdbpBottomEdit->isVisibleTo(&dialog));
    // Edit mode swaps the two bottom panels: the one with the edit buttons appears and the other
    // is hidden.
    dialog.SetEditMode(true);
    EXPECT_TRUE(dialog.kdbpBottomEdit->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.kdbpBottom->isVisibleTo(&dialog));
    // This dialog is not executed, so making the node current is what fills the list of fields.
    dialog.tvIterations->setCurrentItem(dialog.tvIterations->topLevelItem(0));
    // Looks the row up by name every time, because the list is read again after a change and older
    // item pointers may no longer be valid. A name that is not listed leaves the selection as it
    // was.
    auto select = [&](const QString &name) {
        for (int i = 0; i < dialog.lvFields->topLevelItemCount(); ++i)
            if (dialog.lvFields->topLevelItem(i)->text(0) == name) {
                dialog.lvFields->setCurrentItem(dialog.lvFields->topLevelItem(i));
                dialog.lvFields->topLevelItem(i)->setSelected(true);
            }
    };

    // Without events nothing happens.
    select(QStringLiteral("Total"));
    // A row is selected, so what holds all four buttons back is the missing handler and not a
    // missing field.
    dialog.bCreateClick();
    dialog.bDuplicateClick();
    dialog.bModifyClick();
    dialog.bDeleteClick();
    EXPECT_EQ(listed(dialog.lvFields), (QStringList{"Total", "Marge"}));

    QStringList events;
    // One event serves both buttons: create passes no source, duplicate passes the selected field.
    // The kind is 2 for this dialog, which was opened in mode 4.
    dialog.OnCreateField = [&](TComponent *source, int kind) -> TComponent * {
        events << QStringLiteral("create %1 from %2").arg(kind).arg(source ? source->Name() : QStringLiteral("-"));
        // The field is really added to the form, so the dialog finds it when it reads the list
        // again, and the name tells which button asked for it.
        return f.addField<TRGCalculField>(source ? "Copie" : "Nouveau", rgdtNumeric);
    };
    // OnFieldCreated is not set yet, so this creation leaves one entry in the log, while the
    // duplicate below leaves two.
    dialog.bCreateClick();
    EXPECT_EQ(listed(dialog.lvFields), (QStringList{"Total", "Marge", "Nouveau"})) << "the list is read again";
    dialog.OnFieldCreated = [&](TComponent *&field) { events << QStringLiteral("created ") + field->Name(); };
    select(QStringLiteral("Marge"));
    dialog.bDuplicateClick();
    EXPECT_EQ(listed(dialog.lvFields), (QStringList{"Total", "Marge", "Nouveau", "Copie"}));

    // The handler renames the field, so the dialog cannot find its row again by the old name; the
    // row selected afterwards must be the one reading Remise.
    dialog.OnModifyField = [&](TComponent *&field) {
        events << QStringLiteral("modify ") + field->Name();
        field->SetName(QStringLiteral("Remise"));
    };
    select(QStringLiteral("Nouveau"));
    dialog.bModifyClick();
    EXPECT_EQ(dialog.SelectedFieldItem() ? dialog.SelectedFieldItem()->text(0) : QString(), QStringLiteral("Remise"))
        << "the modified field is selected again";

    // The handler frees the field and sets the dialog's own pointer to null through the reference.
    // After that the list is read from the form, which no longer has the field.
    dialog.OnDeleteField = [&](TComponent *&field) {
        events << QStringLiteral("delete ") + field->Name();
        delete field;
        field = nullptr;
    };
    select(QStringLiteral("Copie"));
    dialog.bDeleteClick();
    EXPECT_EQ(listed(dialog.lvFields), (QStringList{"Total", "Marge", "Remise"}));
    // With its field deleted the dialog has nothing selected, so a later click cannot act on the
    // freed object.
    EXPECT_EQ(dialog.SelectedField(), nullptr);
    // The log also fixes the order: the duplicate is created from Marge before OnFieldCreated
    // hears of it.
    EXPECT_EQ(events, (QStringList{"create 2 from -", "create 2 from Marge", "created Copie", "modify Nouveau",
                                   "delete Copie"}));

    // A failure after the creation frees the new field and goes on.
    dialog.OnFieldCreated = [](TComponent *&) { throw Exception(QStringLiteral("refusé")); };
    // The error still reaches the caller once the new field has been freed. Without that clean-up
    // the form would keep a field whose creation was refused.
    EXPECT_THROW(dialog.bCreateClick(), Exception);
    EXPECT_EQ(f.form->FindComponent(QStringLiteral("Nouveau")), nullptr);
}

TEST(TRGSelectInternalFieldDlg, AFieldOfAnUnknownTypeRaisesTheDataTypeError)
{
    FormFields f;
    TRGSelectInternalFieldDlg dialog(f.report, 4);
    // Answers true for index 0 alone, so the dialog sees exactly one field if it reads on to the
    // end.
    dialog.OnReadField = [](bool &Result, const TRGInterfaceIteration &, TRGInterfaceField &Field, int Index) {
        Result = Index == 0;
        Field.Name = QStringLiteral("Bizarre");
        // The cast makes a value for which the dialog has no image, so the error comes while the
        // row is being built.
        Field.DataType = TRGDataType(9);
    };
    try {
        // Calls the handler directly and not through a signal, since Qt does not support
        // exceptions passing through its signal and slot code.
        dialog.tvIterationsChange(dialog.tvIterations->topLevelItem(0));
        // Reached only if nothing was thrown, which would otherwise let the test pass without
        // having checked the message.
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TRGSelectIterationAndFieldDlg.GetFieldDataTypeImageIndex error"));
    }
    // The row must not be in the list when its type is refused, or the user would see a name
    // without a type.
    EXPECT_EQ(dialog.lvFields->topLevelItemCount(), 0) << "no half-made row";

    // A form without fields: an empty list.
    ReportForm empty;
    // Mode 5 with a matching filter on an empty form: the reader has nothing to give from the
    // first call, and the list stays empty without an error.
    TRGSelectInternalFieldDlg none(empty.report, 5);
    TRGFormReader reader(nullptr);
    reader.SetForm(empty.form.get());
    reader.SetFilter(rgrfTotalFields);
    none.OnReadField = TRGSelectInternalFieldDlg::FormFieldReader(&reader);
    none.tvIterationsChange(none.tvIterations->topLevelItem(0));
    EXPECT_EQ(none.lvFields->topLevelItemCount(), 0);
}
