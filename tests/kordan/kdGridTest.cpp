// The framework grid driven by keys and the mouse on an in-memory dataset:
// editing and posting, Tab past the last column, appending at the end,
// Escape, multiple selection and the clipboard; its columns and editors;
// the list grid's incremental search.
#include "kordan/EKDAppli.h"
#include "kordan/kdEdit.h"
#include "kordan/kdForm.h"
#include "kordan/kdGrid.h"
#include "kordan/kdGridColumn.h"
#include "kordan/kdGridColumns.h"
#include "kordan/kdGridDataLink.h"
#include "kordan/kdGridEdit.h"
#include "kordan/kdGridModel.h"
#include "kordan/kdGridPanel.h"
#include "kordan/kdListForm.h"
#include "kordan/kdListGrid.h"
#include "kordan/kdListLookup.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/ui/FakeTimerClock.h"
#include "platform/ui/TButton.h"
#include "platform/ui/testing/UiTesting.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {


// Lets posted events and their consequences run before a test reads the state. Handling one event
// may post another, hence several passes; their fixed number keeps a widget that posts without end
// from hanging the test.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The text goes separately from the key code, so keys whose character matters, such as Escape or
// Space, must be given both. No target is named: the focus has to be in the right place
// beforehand.
void press(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    UiTesting::typeKey({qtKey, modifiers, text});
    settle();
}

void typeText(const QString &text)
{
    UiTesting::typeText(text);
    settle();
}

// Expects a dataset without fields, since it defines them itself before creating it. Every row is
// posted and the cursor ends on the first one, so tests start in browse state at RecNo 1.
void fillArticles(TMemDataSet &ds, const std::vector<std::tuple<QString, QString, double>> &rows)
{
    ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
    ds.FieldDefs().Add(QStringLiteral("Libelle"), ftString, 20);
    ds.FieldDefs().Add(QStringLiteral("Taux"), ftFloat);
    ds.CreateDataSet();
    for (const auto &[code, label, rate] : rows) {
        ds.Append();
        ds.FieldByName(QStringLiteral("Code"))->SetAsString(code);
        ds.FieldByName(QStringLiteral("Libelle"))->SetAsString(label);
        ds.FieldByName(QStringLiteral("Taux"))->SetAsFloat(rate);
        ds.Post();
    }
    ds.First();
}

// Three articles shown in a grid, with a button beside it. The dataset and source are declared
// before the form, so they are destroyed after it and the grid never outlives its data.
struct GridFixture : ::testing::Test
{
    TMemDataSet articles;
    TDataSource source;
    TKDForm form;
    TKDGrid *grid = nullptr;
    // Somewhere for the focus to come from in SetUp, and to go to when F6 leaves the grid.
    TButton *after = nullptr;
    int rowExits = 0;

    void SetUp() override
    {
        fillArticles(articles, {{QStringLiteral("A1"), QStringLiteral("Pommes"), 5.5},
                                {QStringLiteral("B2"), QStringLiteral("Poires"), 20},
                                {QStringLiteral("C3"), QStringLiteral("Prunes"), 10}});
        source.SetDataSet(&articles);
        auto *layout = new QVBoxLayout(&form);
        grid = new TKDGrid(&form);
        after = new TButton(&form);
        layout->addWidget(grid);
        layout->addWidget(after);
        form.resize(400, 300);
        grid->SetDataSource(&source);
        // Needs the data source set just before, because the columns come from its fields: 0 is
        // Code, 1 is Libelle, 2 is Taux. The tests use these indexes throughout.
        grid->KDColumns()->RebuildColumns();
        grid->OnRowExit = [this](QObject *) { ++rowExits; };
        UiTesting::activate(&form);
        // Entering the grid from another control shows its editor.
        after->setFocus();
        settle();
        grid->setFocus();
        settle();
    }

    // Unhooks the grid while it, the source and the dataset all still exist.
    void TearDown() override { grid->SetDataSource(nullptr); }

    QString code() const { return articles.FieldByName(QStringLiteral("Code"))->AsString(); }
    // The casts are unchecked, so this holds only while the current column uses a text editor; a
    // check box column must not be read through it.
    TKDEdit *edit() const { return static_cast<TKDEdit *>(static_cast<TKDCustomGridEdit *>(grid->CurrentEditor())->Edit()); }
};

TEST_F(GridFixture, EnteringTheGridShowsAndFocusesTheEditorOverTheCurrentCell)
{
    ASSERT_NE(grid->CurrentEditor(), nullptr);
    EXPECT_TRUE(grid->CurrentEditor()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), edit());
    // The editor is a widget laid over the grid, so it has to match the cell's rectangle exactly.
    EXPECT_EQ(grid->CurrentEditor()->geometry(), grid->CurrentCellRect());
    EXPECT_EQ(edit()->Text(), QStringLiteral("A1"));
    EXPECT_TRUE(grid->IsEntered());
}

TEST_F(GridFixture, EditingACellThenDownPostsTheValueAndMovesOn)
{
    // Typed over "A1", it must end as "Z9" alone: the first key replaces the cell's text rather
    // than adding to it. The same key puts the dataset in edit state.
    typeText(QStringLiteral("Z9"));
    EXPECT_EQ(articles.State(), dsEdit);
    press(Qt::Key_Down);
    EXPECT_EQ(articles.State(), dsBrowse);
    EXPECT_EQ(articles.RecNo(), 2);
    EXPECT_EQ(rowExits, 1);
    // Down has moved on to record 2, so the posted value is read after going back.
    articles.First();
    EXPECT_EQ(code(), QStringLiteral("Z9"));
}

TEST_F(GridFixture, TabWalksTheColumnsThenTheNextRecord)
{
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    EXPECT_EQ(edit()->Text(), QStringLiteral("Pommes"));
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    // The third Tab leaves column 2 for column 0 of record 2. Shift+Tab then undoes exactly that
    // step, back to column 2 of record 1.
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(articles.RecNo(), 2);
    EXPECT_EQ(edit()->Text(), QStringLiteral("B2"));
    EXPECT_EQ(QApplication::focusWidget(), edit());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    EXPECT_EQ(articles.RecNo(), 1);
}

TEST_F(GridFixture, TabPastTheLastColumnOfTheLastRecordAppendsOne)
{
    articles.Last();
    settle();
    grid->SetSelectedIndex(2);
    settle();
    press(Qt::Key_Tab);
    EXPECT_EQ(articles.State(), dsInsert);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_TRUE(grid->IsUntouchedAppend());
    typeText(QStringLiteral("D4"));
    // Posts D4, which makes four records, and opens another empty one. That one is not counted
    // until posted, so RecordCount is 4 both before and after Up cancels it.
    press(Qt::Key_Down);
    EXPECT_EQ(articles.State(), dsInsert) << "Down from the posted record appends the next one";
    EXPECT_EQ(articles.RecordCount(), 4);
    press(Qt::Key_Up);
    EXPECT_EQ(articles.State(), dsBrowse) << "Up on an untouched appended record cancels it";
    EXPECT_EQ(articles.RecordCount(), 4);
    articles.Last();
    EXPECT_EQ(code(), QStringLiteral("D4"));
}

TEST_F(GridFixture, TabFromAnUntouchedAppendedRecordDropsIt)
{
    articles.Last();
    settle();
    press(Qt::Key_Down);
    ASSERT_EQ(articles.State(), dsInsert);
    press(Qt::Key_Down);
    EXPECT_EQ(articles.State(), dsInsert) << "Down again on the untouched record does nothing";
    grid->SetSelectedIndex(2);
    settle();
    // From the last column Tab would normally append, but the record is still untouched, so it is
    // cancelled instead: three records again, with the cursor back on C3.
    press(Qt::Key_Tab);
    EXPECT_EQ(articles.State(), dsBrowse);
    EXPECT_EQ(articles.RecordCount(), 3);
    EXPECT_EQ(code(), QStringLiteral("C3"));
}

TEST_F(GridFixture, ReadOnlyGridWrapsTabWithoutAppending)
{
    grid->SetReadOnly(true);
    articles.Last();
    grid->SetSelectedIndex(2);
    settle();
    // Focus is given to the grid again after the switch to read-only, so that Tab reaches it.
    grid->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(articles.State(), dsBrowse);
    EXPECT_EQ(articles.RecordCount(), 3);
    // Tab goes round within the same record: column 0 again, still on C3.
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(code(), QStringLiteral("C3"));
}

TEST_F(GridFixture, EscapeInTheEditorRestoresTheFieldValue)
{
    grid->SetSelectedIndex(1);
    settle();
    typeText(QStringLiteral("Cerises"));
    EXPECT_EQ(edit()->Text(), QStringLiteral("Cerises"));
    press(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(edit()->Text(), QStringLiteral("Pommes"));
    // Leaving the row would post any pending text, so reading "Pommes" afterwards shows that
    // Escape dropped "Cerises" for good and not just on screen.
    press(Qt::Key_Down);
    articles.First();
    EXPECT_EQ(articles.FieldByName(QStringLiteral("Libelle"))->AsString(), QStringLiteral("Pommes"));
}

TEST_F(GridFixture, F6LeavesTheGridForTheNextControl)
{
    press(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_FALSE(grid->IsEntered());
    // The editor is hidden when the focus leaves, not destroyed: CurrentEditor() can still be
    // asked.
    EXPECT_FALSE(grid->CurrentEditor()->isVisible());
}

TEST_F(GridFixture, ShiftDownSelectsRowsAndCopyPutsThemOnTheClipboard)
{
    grid->SetOptions(grid->Options() | kdgoMultiSelect);
    int changes = 0;
    grid->OnSelectedRowsCountChange = [&](QObject *) { ++changes; };
    // With nothing selected before, one Shift+Down selects both the row it leaves and the row it
    // reaches, and the count change is notified twice.
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetSelectedCount(), 2);
    EXPECT_EQ(changes, 2);
    // The second argument asks for the title line, absent from the copies made with false in the
    // next test. The row separator is spelled "#13#10" and comes out as a carriage return and line
    // feed; 5.5 is written "5,5".
    grid->CopyToClipboard(false, true, false, QStringLiteral("#13#10"), true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Code\tLibelle\tTaux\r\nA1\tPommes\t5,5\r\nB2\tPoires\t20\r\n"));
    press(Qt::Key_PageDown);
    EXPECT_EQ(grid->GetSelectedCount(), 0) << "PageDown alone clears the selection";
}

TEST_F(GridFixture, ShiftPageDownSelectsEveryRowBetween)
{
    grid->SetOptions(grid->Options() | kdgoMultiSelect);
    grid->SetReadOnly(true);
    grid->setFocus();
    settle();
    // All three rows fit on the page, so the cursor goes from row 1 to row 3 and takes row 2
    // along.
    press(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetSelectedCount(), 3);
    press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(grid->GetSelectedCount(), 2) << "Space toggles the current row";
    // Copies the whole dataset whatever is selected: C3, just deselected with Space, is still
    // there. CopyToClipboard below leaves it out.
    grid->CopyAllToClipboard(false, false, QStringLiteral("#13#10"), true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("A1\tPommes\t5,5\r\nB2\tPoires\t20\r\nC3\tPrunes\t10\r\n"));
    grid->CopyToClipboard(false, false, false, QStringLiteral("#13#10"), true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A1\tPommes\t5,5\r\nB2\tPoires\t20\r\n"));
}

TEST_F(GridFixture, ClickingAnotherRowMovesTheDatasetAndTheColumn)
{
    // CellRect takes column then row, both from 0, whereas RecNo counts from 1: row 2 is record 3.
    const QRect cell = grid->CellRect(1, 2);
    UiTesting::mouseClick(grid->viewport(), Qt::LeftButton, cell.center());
    settle();
    EXPECT_EQ(articles.RecNo(), 3);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    EXPECT_EQ(rowExits, 1);
}

TEST_F(GridFixture, HiddenColumnsLeaveTheLayoutButTheLastOneStays)
{
    grid->GetKDColumn(1)->SetVisible(false);
    EXPECT_EQ(grid->VisibleColumnCount(), 2);
    // Visible indexes close the gap: with column 1 hidden, visible column 1 is Taux, whose own
    // index is still 2.
    EXPECT_EQ(grid->GetVisibleKDColumn(1)->FieldName(), QStringLiteral("Taux"));
    grid->GetKDColumn(0)->SetVisible(false);
    // With the two others hidden, this request has no effect, so one column remains.
    grid->GetKDColumn(2)->SetVisible(false);
    EXPECT_EQ(grid->VisibleColumnCount(), 1) << "the only column on screen stays";
}

TEST_F(GridFixture, ColumnsShareOneEditorPerClass)
{
    // Columns 0 and 1 use the same editor class and so get the same object. Giving column 2
    // another class adds a second editor to the list and leaves the first in place.
    EXPECT_EQ(grid->GetKDColumn(0)->Editor(), grid->GetKDColumn(1)->Editor());
    EXPECT_EQ(grid->Editors().size(), 1u);
    grid->GetKDColumn(2)->SetComponentClassName(QStringLiteral("TKDGridCheckBox"));
    EXPECT_EQ(grid->Editors().size(), 2u);
    EXPECT_NE(grid->GetKDColumn(2)->Editor(), grid->GetKDColumn(0)->Editor());
}

TEST_F(GridFixture, ColumnNamesAreUniqueCaseSensitivelyAndFoundIgnoringCase)
{
    // "code" is accepted beside "Code" because uniqueness looks at case. The lookup does not, so
    // "CODE" matches both names and the first column wins.
    grid->GetKDColumn(1)->SetColName(QStringLiteral("code"));
    EXPECT_EQ(grid->GetKDColumnByName(QStringLiteral("CODE")), grid->GetKDColumn(0));
    try {
        grid->GetKDColumn(2)->SetColName(QStringLiteral("Code"));
        FAIL() << "a duplicate name is refused";
    } catch (const EKDGrid &e) {
        // A fault-report hook may add a full stop.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Nom de colonne dupliqué : Code"))) << e.Message().toStdString();
    }
    // The refused name left the old one in place.
    EXPECT_EQ(grid->GetKDColumn(2)->ColName(), QStringLiteral("Taux"));
    // Three columns, so indexes run from 0 to 2 and 3 is already out of range. Unknown column
    // names and editor classes raise the same exception type.
    EXPECT_THROW(grid->GetKDColumn(3), EKDGrid);
    EXPECT_THROW(grid->GetKDColumnByName(QStringLiteral("Prix")), EKDGrid);
    EXPECT_THROW(grid->GetKDColumn(0)->SetComponentClassName(QStringLiteral("TInconnu")), EKDGrid);
}

TEST_F(GridFixture, NumLinesWithoutIndicatorIsDropped)
{
    // Row numbers are asked for without the indicator column, so the option is removed from the
    // set rather than refused with an error.
    grid->SetOptions(kdgoTitles | kdgoNumLines);
    EXPECT_FALSE(grid->Options().testFlag(kdgoNumLines));
}

TEST_F(GridFixture, TheModelFollowsTheDataLinkWindow)
{
    // Listens to the model's signals and aborts on the first broken rule, so it is created before
    // the changes below: a hidden column, a deleted record and a closed dataset.
    QAbstractItemModelTester tester(grid->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(grid->Model()->rowCount(), 3);
    EXPECT_EQ(grid->Model()->columnCount(), 3);
    EXPECT_EQ(grid->Model()->data(grid->Model()->index(1, 1)).toString(), QStringLiteral("Poires"));
    EXPECT_EQ(grid->Model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Code"));
    grid->GetKDColumn(0)->SetVisible(false);
    EXPECT_EQ(grid->Model()->columnCount(), 2);
    articles.Last();
    articles.Delete();
    EXPECT_EQ(grid->Model()->rowCount(), 2);
    articles.Close();
    EXPECT_EQ(grid->Model()->rowCount(), 0);
}

TEST(GridWindow, PagingMovesTheWindowNotTheRowCount)
{
    TMemDataSet ds;
    std::vector<std::tuple<QString, QString, double>> rows;
    for (int i = 0; i < 100; ++i)
        rows.emplace_back(QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Ligne"), i);
    // Codes run from R000 to R099, so record n holds code n - 1.
    fillArticles(ds, rows);
    TDataSource source;
    source.SetDataSet(&ds);
    TKDForm form;
    auto *layout = new QVBoxLayout(&form);
    auto *grid = new TKDGrid(&form);
    layout->addWidget(grid);
    form.resize(300, 250);
    grid->SetDataSource(&source);
    grid->KDColumns()->RebuildColumns();
    grid->SetReadOnly(true);
    UiTesting::activate(&form);
    grid->setFocus();
    settle();
    QAbstractItemModelTester tester(grid->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Rows the model holds at this form size. It is measured rather than written down because it
    // depends on the style and font; the two assertions that follow make sure there is something
    // to page through.
    const int window = grid->Model()->rowCount();
    ASSERT_GT(window, 1);
    ASSERT_LT(window, 100) << "the model holds the rows on screen, not the dataset";
    EXPECT_EQ(grid->DataLink()->BufferCount(), grid->VisibleRowCount());
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    // Each PageDown moves by one screenful. With 8 visible rows, two of them go from record 1 to
    // record 17, whose code is R016.
    EXPECT_EQ(ds.RecNo(), 1 + 2 * grid->VisibleRowCount());
    EXPECT_EQ(grid->Model()->rowCount(), window);
    // Model rows are counted from the top of the window, not of the dataset, so the current record
    // is found through ActiveRecord.
    const int active = grid->DataLink()->ActiveRecord();
    EXPECT_EQ(grid->Model()->data(grid->Model()->index(active, 0)).toString(),
              QStringLiteral("R%1").arg(2 * grid->VisibleRowCount(), 3, 10, QLatin1Char('0')));
    // The scroll bar follows the whole dataset and starts at 0, one less than RecNo.
    EXPECT_EQ(grid->verticalScrollBar()->value(), ds.RecNo() - 1);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(ds.RecNo(), 100);
    EXPECT_EQ(grid->Model()->data(grid->Model()->index(grid->DataLink()->ActiveRecord(), 0)).toString(),
              QStringLiteral("R099"));
    // No fixture does it here: the grid is unhooked before the form, the source and the dataset go
    // out of scope.
    grid->SetDataSource(nullptr);
}

TEST(GridColumns, BooleanFieldsGetTheCheckBoxEditor)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Actif"), ftBoolean);
    ds.FieldDefs().Add(QStringLiteral("Nom"), ftString, 10);
    ds.CreateDataSet();
    TDataSource source;
    source.SetDataSet(&ds);
    TKDGrid grid;
    grid.SetDataSource(&source);
    grid.KDColumns()->RebuildColumns();
    EXPECT_EQ(grid.GetKDColumn(0)->ComponentClassName(), QStringLiteral("TKDGridCheckBox"));
    EXPECT_EQ(grid.GetKDColumn(1)->ComponentClassName(), QStringLiteral("TKDGridEdit"));
    // Added by hand and tied to no field, so it has no field size to take a width from and answers
    // the fixed default.
    TKDColumn *loose = grid.KDColumns()->Add();
    EXPECT_EQ(loose->GetDefaultWidth(), 64);
    grid.SetDataSource(nullptr);
}

// Two records, both unticked, with the check box in column 1, so a value of true can only come
// from a click.
struct CheckBoxGrid : ::testing::Test
{
    TMemDataSet ds;
    TDataSource source;
    TKDForm form;
    TKDGrid *grid = nullptr;

    void SetUp() override
    {
        ds.FieldDefs().Add(QStringLiteral("Nom"), ftString, 10);
        ds.FieldDefs().Add(QStringLiteral("Actif"), ftBoolean);
        ds.CreateDataSet();
        for (const char *name : {"UN", "DEUX"}) {
            ds.Append();
            ds.FieldByName(QStringLiteral("Nom"))->SetAsString(QString::fromLatin1(name));
            ds.FieldByName(QStringLiteral("Actif"))->SetAsBoolean(false);
            ds.Post();
        }
        ds.First();
        source.SetDataSet(&ds);
        auto *layout = new QVBoxLayout(&form);
        grid = new TKDGrid(&form);
        layout->addWidget(grid);
        form.resize(300, 200);
        grid->SetDataSource(&source);
        grid->KDColumns()->RebuildColumns();
        UiTesting::activate(&form);
        grid->setFocus();
        settle();
    }
    void TearDown() override { grid->SetDataSource(nullptr); }

    // Moves the dataset to recNo and leaves it there, so checks on RecNo or State have to come
    // before it.
    bool activeOf(int recNo)
    {
        ds.SetRecNo(recNo);
        return ds.FieldByName(QStringLiteral("Actif"))->AsBoolean();
    }
};

TEST_F(CheckBoxGrid, ClickingACheckBoxCellOfAnotherRowTogglesItOnce)
{
    // A single click has two effects: it moves to record 2 and ticks its box. Were the click
    // handled once by the grid and again by the editor, the box would end unticked.
    UiTesting::mouseClick(grid->viewport(), Qt::LeftButton, grid->CellRect(1, 1).center());
    settle();
    ASSERT_EQ(ds.RecNo(), 2);
    // The tick is still in the editor; it has to reach the field before Post can save it.
    grid->CurrentEditor()->CommitValue();
    ds.Post();
    EXPECT_TRUE(activeOf(2));
    EXPECT_FALSE(activeOf(1));
}

TEST_F(CheckBoxGrid, AClickOnAReadOnlyColumnChangesNothing)
{
    grid->GetKDColumn(1)->SetReadOnly(true);
    UiTesting::mouseClick(grid->viewport(), Qt::LeftButton, grid->CellRect(1, 1).center());
    settle();
    // The click still moves to the record. Only the edit is held back: the dataset does not even
    // leave browse state.
    ASSERT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_FALSE(activeOf(2));
}

// A list form filled with three names in alphabetical order. The source, grid and search lookup
// come from the base class; column 0, Code, is made the key column that the search works on.
struct ArticleList : TKDListForm
{
    TMemDataSet articles;

    ArticleList()
    {
        fillArticles(articles, {{QStringLiteral("DUPONT"), QStringLiteral("Un"), 1},
                                {QStringLiteral("DURAND"), QStringLiteral("Deux"), 2},
                                {QStringLiteral("MARTIN"), QStringLiteral("Trois"), 3}});
        kdds.SetDataSet(&articles);
        kdlgData->KDColumns()->RebuildColumns();
        kdlgData->SetKeyKDColumnIndex(0);
    }
    // The dataset belongs to this struct and is destroyed before the base class and its source, so
    // the source has to let go of it first.
    ~ArticleList() override { kdds.SetDataSet(nullptr); }
};

TEST(ListGrid, TypingALetterSearchesFromTheLookup)
{
    // Declared before the list so that it is in place when the form sets up its timers, and goes
    // after it.
    FakeTimerClock clock;
    ArticleList list;
    UiTesting::activate(&list);
    settle();
    EXPECT_EQ(list.kdlgData->KeyColumn()->FontColor(), clRed);
    EXPECT_EQ(list.kdllIncSearch->Text(), QStringLiteral("DUPONT"));
    list.kdlgData->setFocus();
    settle();
    // The key is typed in the grid, yet the focus ends in the lookup, which takes over the search.
    press(Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
    EXPECT_EQ(QApplication::focusWidget(), list.kdllIncSearch);
    // The search waits for a timer after the last key. Moving the fake clock triggers it with no
    // real delay.
    clock.advance(800);
    settle();
    EXPECT_EQ(list.articles.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("MARTIN"));
    EXPECT_EQ(list.kdllIncSearch->Text(), QStringLiteral("MARTIN"));
    list.kdlgData->setFocus();
    settle();
    // Goes from MARTIN, the third record, to DURAND, the second; this time the grid drives the
    // lookup.
    press(Qt::Key_Up);
    EXPECT_EQ(list.kdllIncSearch->Text(), QStringLiteral("DURAND")) << "the lookup follows the key column";
}

TEST(ListGrid, EscapeCancelsAndDoubleClickAcceptsOnlyAnOpenList)
{
    ArticleList list;
    UiTesting::activate(&list);
    settle();
    list.kdlgDataDblClick(nullptr);
    EXPECT_EQ(list.ModalResult(), mrOk);
    // Cleared so that the next double click, made with the dataset closed, has to leave it at
    // mrNone.
    list.SetModalResult(mrNone);
    list.articles.Close();
    list.kdlgDataDblClick(nullptr);
    EXPECT_EQ(list.ModalResult(), mrNone);
    // FormKeyPress takes the character by reference, so it needs a variable. 27 is Escape, which
    // cancels even when the list is closed.
    QChar escape(27);
    list.FormKeyPress(nullptr, escape);
    EXPECT_EQ(list.ModalResult(), mrCancel);
}

} // namespace
