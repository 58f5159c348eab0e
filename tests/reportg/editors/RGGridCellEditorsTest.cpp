// The input grid's cell editors on a framework grid over an in-memory table,
// reached by the names the report run registers, posts counted: what each
// kind shows, what it writes and when it writes nothing.
#include "EditorTestSupport.h"
#include "reportg/editors/TRGGridAlphanumericEdit.h"
#include "reportg/editors/TRGGridCheckBoxEdit.h"
#include "reportg/editors/TRGGridListBoxEdit.h"
#include "reportg/editors/TRGGridMaskEdit.h"
#include "reportg/editors/TRGGridNumericEdit.h"
#include "reportg/editors/TRGGridRichEdit.h"
#include "reportg/editors/TRGInputGridLink.h"
#include "reportg/editors/TRGListBoxEdit.h"
#include "reportg/editors/TRGListBoxEditDataLink.h"
#include "reportg/editors/TRGMaskEdit.h"
#include "reportg/editors/TRGNumericEdit.h"
#include "reportg/editors/TRGAlphanumericEdit.h"
#include "reportg/editors/TRGRichEdit.h"

#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridColumns.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/testing/UiTesting.h"
#include "reportg/engine/RGRunClasses.h"
#include "reportg/model/controls/TRGListBoxArray.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "reportg/services/RGGridCellEditorRegistration.h"
#include "reportg/model/support/ReportTestForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace editortest;

namespace {

// Columns: Jour (date), Prix (number), Nom (text), Note (rich text), Pays
// and PaysLib (a list box's code and wording), Fait (check box), each with
// the report's cell editor; two rows.
struct CellGrid : ::testing::Test, reporttest::ReportForm
{
    // Taken before SetUp changes the settings, and restored in TearDown after the grid has let go
    // of the table.
    TFormatSettings saved = FormatSettings();
    TMemDataSet ds;
    TDataSource source;
    QWidget window;
    TKDGrid *grid = nullptr;
    QLineEdit *other = nullptr;
    // Counts posts of the table. Tests that prepare a row through Post themselves reset it
    // afterwards, so that what remains is the editor's own writing.
    int posts = 0;
    // The table's data controls were off at the last post.
    bool controlsOffAtPost = false;
    TRGListBoxArray *listBox = nullptr;

    void SetUp() override
    {
        FormatSettings() = TFormatSettings::French();
        // The editor classes are installed and registered before the columns name them below; a
        // grid asked for a cell editor by an unregistered name returns null.
        rgInstallGridCellEditorClasses();
        RegisterRunClasses();
        ds.FieldDefs().Add(QStringLiteral("Jour"), ftDateTime);
        ds.FieldDefs().Add(QStringLiteral("Prix"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("Nom"), ftString, 20);
        ds.FieldDefs().Add(QStringLiteral("Note"), ftMemo);
        ds.FieldDefs().Add(QStringLiteral("Pays"), ftString, 10);
        ds.FieldDefs().Add(QStringLiteral("PaysLib"), ftString, 30);
        ds.FieldDefs().Add(QStringLiteral("Fait"), ftBoolean);
        ds.CreateDataSet();
        ds.FieldByName(QStringLiteral("Jour"))->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        ds.FieldByName(QStringLiteral("Prix"))->SetDisplayFormat(QStringLiteral("#,##0.00;-#,##0.00"));
        for (int row = 0; row < 2; ++row) {
            ds.Append();
            // Day 46000 is 09/12/2025 and the second row holds the day after. The other fields are
            // the same in both rows, which is why a move to row two shows "FR" again.
            ds.FieldByName(QStringLiteral("Jour"))->SetAsDateTime(46000 + row);
            ds.FieldByName(QStringLiteral("Prix"))->SetAsFloat(12.5);
            ds.FieldByName(QStringLiteral("Nom"))->SetAsString(QStringLiteral("Dupont"));
            ds.FieldByName(QStringLiteral("Note"))->SetAsString(QStringLiteral("abc"));
            ds.FieldByName(QStringLiteral("Pays"))->SetAsString(QStringLiteral("FR"));
            ds.FieldByName(QStringLiteral("PaysLib"))->SetAsString(QStringLiteral("France"));
            ds.Post();
        }
        ds.First();
        // Attached after the two rows are filled, so their posts are not counted.
        ds.AfterPost = [this](TDataSet *d) {
            ++posts;
            controlsOffAtPost = d->ControlsDisabled();
        };
        source.SetDataSet(&ds);

        // The list box is tied to the column through this field's name, "Pays", the name
        // FindListBox is later asked for.
        auto *pays = new TRGUniqueField(form.get());
        pays->SetName(QStringLiteral("Pays"));
        pays->SetDataType(rgdtListBox);
        listBox = add<TRGListBoxArray>("ListePays");
        listBox->SetCustomField(pays);

        auto *layout = new QVBoxLayout(&window);
        grid = new TKDGrid(&window);
        other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        window.resize(900, 300);
        auto *link = new TRGInputGridLink(grid);
        // The member is read when the function is called, not when it is set, so a test that frees
        // the list box must also set the member to null.
        link->ColumnControls = [this] { return QList<TRGGraphicControl *>{listBox}; };
        grid->SetDataSource(&source);
        // Creates the columns in field order, which gives the indices used throughout the tests: 0
        // for Jour up to 6 for Fait.
        grid->KDColumns()->RebuildColumns();
        // Matched to the columns by position. PaysLib, at 5, takes the framework's plain editor,
        // since its wording is written by the list box editor of column 4.
        const char *classes[] = {"TRGGridMaskEdit",    "TRGGridNumericEdit", "TRGGridAlphanumericEdit",
                                 "TRGGridRichEdit",    "TRGGridListBoxEdit", "TKDGridEdit",
                                 "TRGGridCheckBoxEdit"};
        for (int i = 0; i < 7; ++i)
            grid->GetKDColumn(i)->SetComponentClassName(QString::fromLatin1(classes[i]));
        UiTesting::activate(&window);
    }

    void TearDown() override
    {
        // Detaches the grid while the source and the table are still alive.
        grid->SetDataSource(nullptr);
        FormatSettings() = saved;
    }

    void enterColumn(int index)
    {
        // The focus first goes outside the grid and the events are run, so that a column already
        // selected is entered afresh as well.
        other->setFocus();
        settle();
        grid->SetSelectedIndex(index);
        grid->setFocus();
        settle();
    }
    template <class E>
    E *editor() const
    {
        // Null when the grid has no current editor or one of another class, so the tests assert it
        // before use.
        return dynamic_cast<E *>(grid->CurrentEditor());
    }
    TField *field(const char *name) const { return ds.FieldByName(QString::fromLatin1(name)); }
    // Leaves the row (Down) and comes back (Up): the commit on row exit.
    void leaveRow()
    {
        // The table has two rows, so Down from the first and Up again ends on the row that was
        // edited, and field() reads that row once more.
        press(Qt::Key_Down);
        press(Qt::Key_Up);
    }
};

TEST_F(CellGrid, ADateColumnShowsEmptyAtZeroClearsWhenEmptiedAndStoresZeroForANonDate)
{
    struct Case
    {
        const char *why;
        TDateTime stored;
        const char *shown;
        const char *typed; // digits typed over the selected text; "" presses Delete; null: nothing
        bool nullAfter;
        TDateTime after;
        int posts;
        bool controlsOff;
    };
    // The digits fill the date mask: "10122025" becomes 10/12/2025, which is 46001. An emptied
    // cell and an impossible date differ in outcome: the first leaves the field null, the second
    // stores 0 and posts with the data controls disabled.
    const Case cases[] = {
        {"a date shows", 46000, "09/12/2025", nullptr, false, 46000, 0, false},
        {"0 shows empty", 0, "", nullptr, false, 0, 0, false},
        // Not the plain rule (an empty text reads 0, which differs): a cell
        // only visited keeps its value.
        {"a negative date shows empty and is kept", -3, "", nullptr, false, -3, 0, false},
        {"a time the format hides is kept", 46000.5, "09/12/2025", nullptr, false, 46000.5, 0, false},
        {"the same date typed writes nothing", 46000, "09/12/2025", "09122025", false, 46000, 0, false},
        {"another date is written", 46000, "09/12/2025", "10122025", false, 46001, 1, false},
        {"an emptied date clears the field", 46000, "09/12/2025", "", true, 0, 1, false},
        {"a text that is no date stores 0, data controls off", 46000, "09/12/2025", "99999999", false, 0, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The stored value is written straight to the first row, because the case before may have
        // changed it.
        ds.First();
        ds.Edit();
        field("Jour")->SetAsDateTime(c.stored);
        ds.Post();
        // The post that prepared the row has been counted too, so the count restarts here.
        posts = 0;
        enterColumn(0);
        auto *cell = editor<TRGGridMaskEdit>();
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->Edit()->hasFocus());
        // The slashes of the mask stay even when no date is shown. Without them and the blanks, an
        // empty mask compares equal to "" and 09/12/2025 is compared as 09122025.
        EXPECT_EQ(cell->Edit()->Text().remove(QLatin1Char('/')).trimmed(),
                  QString::fromUtf8(c.shown).remove(QLatin1Char('/')));
        if (c.typed) {
            // With the text selected, the first digit replaces the old date and Delete empties the
            // whole of it.
            cell->Edit()->selectAll();
            if (*c.typed)
                typeKeys(QString::fromUtf8(c.typed));
            else
                press(Qt::Key_Delete);
        }
        leaveRow();
        EXPECT_EQ(posts, c.posts);
        EXPECT_EQ(field("Jour")->IsNull(), c.nullAfter);
        if (!c.nullAfter)
            EXPECT_EQ(field("Jour")->AsDateTime(), c.after);
        // Without a post by the editor the flag would still describe the one that prepared the
        // row.
        if (c.posts)
            EXPECT_EQ(controlsOffAtPost, c.controlsOff);
    }
}

TEST_F(CellGrid, ANumberThatFormatsAsTheStoredOneWritesNothing)
{
    struct Case
    {
        const char *typed;
        double after;
        int posts;
    };
    // The editor's format is the field's first section without thousands: "###0.00".
    const Case cases[] = {{"12,50", 12.5, 0}, {"12,501", 12.5, 0}, {"12,496", 12.5, 0}, {"13", 13, 1}, {"-2,25", -2.25, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from 12.5 again, since "13" and "-2,25" overwrite it.
        ds.First();
        ds.Edit();
        field("Prix")->SetAsFloat(12.5);
        ds.Post();
        posts = 0;
        enterColumn(1);
        auto *cell = editor<TRGGridNumericEdit>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Edit()->DisplayFormat(), QStringLiteral("###0.00"));
        // At 12.5 both read "12,50"; the number is below a thousand, so the missing separator
        // makes no difference here.
        EXPECT_EQ(cell->Edit()->EditText(), field("Prix")->Text());
        // Set directly because a third decimal, as in "12,501", would be refused if typed. Both
        // 12,501 and 12,496 format as 12,50, like the stored 12.5, so the field keeps its exact
        // value and nothing is posted; 13 formats as 13,00 and is written.
        cell->Edit()->SetText(QString::fromUtf8(c.typed));
        leaveRow();
        EXPECT_EQ(posts, c.posts);
        EXPECT_DOUBLE_EQ(field("Prix")->AsFloat(), c.after);
    }
}

TEST_F(CellGrid, TextAndRichTextWriteOnlyAChangeAndAnEmptiedRichTextIsAnEmptyString)
{
    enterColumn(2);
    auto *text = editor<TRGGridAlphanumericEdit>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Edit()->toPlainText(), QStringLiteral("Dupont"));
    // The limit is the size given to Nom when the table was defined.
    EXPECT_EQ(text->Edit()->MaxLength(), 20);
    leaveRow();
    EXPECT_EQ(posts, 0) << "unchanged";
    // The pointer obtained before the row change is used again: the editor has to survive leaving
    // the row and coming back.
    text->Edit()->setPlainText(QStringLiteral("Durand"));
    leaveRow();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(field("Nom")->AsString(), QStringLiteral("Durand"));

    posts = 0;
    enterColumn(3);
    auto *rich = editor<TRGGridRichEdit>();
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->Edit()->PlainText(), QStringLiteral("abc"));
    leaveRow();
    EXPECT_EQ(posts, 0) << "plain text shown and read back as it was";
    rich->Edit()->selectAll();
    // textCursor() returns a copy, but one that carries the selection and works on the same
    // document, so the editor's text is really removed.
    rich->Edit()->textCursor().removeSelectedText();
    leaveRow();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(field("Note")->AsString(), QString()) << "no empty RTF document";
    leaveRow();
    EXPECT_EQ(posts, 1) << "both empty: nothing more";
}

TEST_F(CellGrid, AListBoxChoiceWritesCodeAndWordingInOnePostAndReadingBackWritesNothing)
{
    enterColumn(4);
    auto *cell = editor<TRGGridListBoxEdit>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Edit()->ListBox(), listBox);
    // Pays is the fifth field, so its number counted from 1 is 5, and PaysLib has that same value
    // as its index counted from 0.
    EXPECT_EQ(cell->DataLink()->FieldNo(), 5) << "the wording's index, the code's number";
    EXPECT_EQ(cell->Edit()->Code(), QStringLiteral("FR"));
    EXPECT_EQ(cell->Edit()->Label(), QStringLiteral("France"));
    // The choice is written at once, without leaving the row, and the two fields share a single
    // post.
    cell->Edit()->SetValue(QStringLiteral("BE"), QStringLiteral("Belgique"));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(field("Pays")->AsString(), QStringLiteral("BE"));
    EXPECT_EQ(field("PaysLib")->AsString(), QStringLiteral("Belgique"));
    // Moving makes the editor load the values of another row. That loading must not be taken for a
    // choice, or it would post; the count checked after the way back stays at 1.
    press(Qt::Key_Down);
    EXPECT_EQ(cell->Edit()->Code(), QStringLiteral("FR")) << "the second row shows its own value";
    press(Qt::Key_Up);
    EXPECT_EQ(cell->Edit()->Label(), QStringLiteral("Belgique"));
    EXPECT_EQ(posts, 1) << "the display of a row writes nothing";
    EXPECT_FALSE(cell->Busy());

    grid->GetKDColumn(4)->SetReadOnly(true);
    cell->Edit()->SetValue(QStringLiteral("DE"), QStringLiteral("Allemagne"));
    EXPECT_EQ(posts, 1) << "a read-only column is not written";
}

TEST_F(CellGrid, AListBoxFreedUnderTheGridsEditorLeavesItShowingAndWritingTheTable)
{
    enterColumn(4);
    auto *cell = editor<TRGGridListBoxEdit>();
    ASSERT_NE(cell, nullptr);
    // Freed while the cell editor still shows it, so both the editor's own pointer and the list
    // behind FindListBox have to drop it.
    delete listBox;
    listBox = nullptr;
    EXPECT_EQ(cell->Edit()->ListBox(), nullptr);
    EXPECT_EQ(cell->FindListBox(QStringLiteral("Pays")), nullptr) << "gone from the copy of the column controls";
    // Going to another column and back enters the list box column again with no list box to find.
    enterColumn(3);
    enterColumn(4);
    press(Qt::Key_Down);
    EXPECT_EQ(cell->Edit()->Code(), QStringLiteral("FR"));
    // Made on the second row, without a list box: the code and wording come with the call, so the
    // write needs only the table.
    cell->Edit()->SetValue(QStringLiteral("IT"), QStringLiteral("Italie"));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(field("PaysLib")->AsString(), QStringLiteral("Italie"));
}

TEST_F(CellGrid, LeftAndRightMoveBetweenColumnsWhereverTheCaretIs)
{
    for (int column : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(column);
        // Entering a column leaves the caret at its start, the position from which Right is tried.
        enterColumn(column);
        press(Qt::Key_Right);
        EXPECT_EQ(grid->SelectedIndex(), column + 1) << "the caret was at the start";
        // The first column has no neighbour on the left to move to.
        if (column == 0)
            continue;
        enterColumn(column);
        // The cast fails for editors of other kinds, and their caret then stays where entering the
        // column put it.
        if (auto *text = dynamic_cast<TRGGridAlphanumericEdit *>(grid->CurrentEditor()))
            text->Edit()->moveCursor(QTextCursor::End);
        press(Qt::Key_Left);
        EXPECT_EQ(grid->SelectedIndex(), column - 1) << "the caret was at the end";
    }
}

TEST_F(CellGrid, LeavingAColumnClearsTheGridsRowExitWhateverItHeld)
{
    for (int column : {0, 1, 2, 3}) {
        SCOPED_TRACE(column);
        enterColumn(column);
        ASSERT_TRUE(grid->OnRowExit) << "the editor commits on row exit";
        int foreign = 0;
        // Replaces the editor's own handler with a stranger's. Hiding the editor clears the slot
        // without comparing or calling what is in it, so a handler set by other code does not
        // survive the column change.
        grid->OnRowExit = [&foreign](QObject *) { ++foreign; };
        grid->CurrentEditor()->HideEditor();
        EXPECT_FALSE(grid->OnRowExit);
        EXPECT_EQ(foreign, 0);
    }
}

TEST_F(CellGrid, TheCheckBoxColumnHasTheFrameworksEditor)
{
    enterColumn(6);
    EXPECT_NE(editor<TRGGridCheckBoxEdit>(), nullptr);
    // Its parent is an ordinary window, which is how an editor learns that it is not in a grid.
    TRGGridCheckBoxEdit plain(&window);
    EXPECT_FALSE(plain.IsInGrid());
}

TEST_F(CellGrid, AColumnWhoseFieldIsGoneShowsNoEditorAndWritesNothing)
{
    // The table has no field of this name, so the column has nothing to edit; the typed "12" must
    // end up nowhere and the row change must not post.
    grid->GetKDColumn(5)->SetFieldName(QStringLiteral("Absent"));
    grid->GetKDColumn(5)->SetComponentClassName(QStringLiteral("TRGGridNumericEdit"));
    enterColumn(5);
    UiTesting::typeText(QStringLiteral("12"));
    press(Qt::Key_Down);
    EXPECT_EQ(posts, 0);
}

TEST_F(CellGrid, EditorsMadeOutsideAGridHaveNoLinkAndWriteNothing)
{
    TRGGridNumericEdit numeric(&window);
    TRGGridMaskEdit mask(&window);
    TRGGridListBoxEdit list(&window);
    numeric.Edit()->SetText(QStringLiteral("5"));
    // Called directly, as no grid is there to trigger it on row exit. The commit has to cope with
    // the missing link, with a text of "5" and with an untouched mask.
    numeric.CommitValue();
    mask.CommitValue();
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(list.Edit()->ListBox(), nullptr);
    // In a grid this call posts at once; here it has no table to reach.
    list.Edit()->SetValue(QStringLiteral("X"), QStringLiteral("Y"));
    EXPECT_EQ(posts, 0);
}

TEST(GridEditorWhitelistTest, AColumnNamingACellEditorGetsItOnlyWhileTheRunClassesAreRegistered)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Prix"), ftFloat);
    ds.CreateDataSet();
    TDataSource source;
    source.SetDataSet(&ds);
    const QStringList names = {QStringLiteral("TRGGridListBoxEdit"), QStringLiteral("TRGGridAlphanumericEdit"),
                               QStringLiteral("TRGGridNumericEdit"), QStringLiteral("TRGGridMaskEdit"),
                               QStringLiteral("TRGGridRichEdit"), QStringLiteral("TRGGridCheckBoxEdit")};
    rgInstallGridCellEditorClasses();
    RegisterRunClasses();
    {
        // Lives in its own block, so this grid and the editors it made are gone before the classes
        // are unregistered.
        TKDGrid grid;
        grid.SetDataSource(&source);
        // Checks the type behind one name; the loop below merely needs an editor for the others.
        EXPECT_NE(dynamic_cast<TRGGridNumericEdit *>(grid.EditorOfClass(QStringLiteral("TRGGridNumericEdit"))),
                  nullptr);
        for (const QString &name : names) {
            EXPECT_TRUE(rgIsRunClassBuilt(name)) << qPrintable(name);
            EXPECT_NE(grid.EditorOfClass(name), nullptr) << qPrintable(name);
        }
        grid.SetDataSource(nullptr);
    }
    UnRegisterRunClasses();
    {
        // A new grid holds none of the editors made by the first, so the lookup depends on what is
        // registered now.
        TKDGrid grid;
        for (const QString &name : names)
            EXPECT_EQ(grid.EditorOfClass(name), nullptr) << qPrintable(name);
        EXPECT_NE(grid.EditorOfClass(QStringLiteral("TKDGridEdit")), nullptr) << "the framework's stay";
    }
    // Registration is shared by the whole process, so it is put back for the tests that run after
    // this one.
    RegisterRunClasses();
}

} // namespace
