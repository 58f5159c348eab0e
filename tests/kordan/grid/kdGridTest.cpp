// The framework grid driven by keys and the mouse on an in-memory dataset:
// editing and posting, Tab past the last column, appending at the end,
// Escape, multiple selection and the clipboard; its columns and editors;
// the list grid's incremental search.
#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdAppli.h"
#include "kordan/controls/kdCheckb.h"
#include "kordan/controls/kdEdit.h"
#include "kordan/forms/kdForm.h"
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridCheckBox.h"
#include "kordan/grid/kdGridColMessObject.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridColumns.h"
#include "kordan/grid/kdGridDataLink.h"
#include "kordan/grid/kdGridEdit.h"
#include "kordan/grid/kdGridModel.h"
#include "kordan/grid/kdGridPanel.h"
#include "kordan/forms/kdListForm.h"
#include "kordan/grid/kdListGrid.h"
#include "kordan/controls/kdListLookup.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/Color.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FakeTimerClock.h"
#include "platform/ui/TButton.h"
#include "platform/ui/testing/UiTesting.h"
#include "kordan/TestAppli.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Runs three rounds of posted events and the event loop, because handling one event may post
// another, such as a focus change followed by a repaint. The number of rounds is fixed, so a
// widget that keeps posting events cannot hang a test, but a longer chain of posted events would
// need more rounds.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The text goes apart from the key code: tests pass it for keys that carry a character, such as
// Escape with "\x1b" or Space with " ", and leave it empty for navigation keys. Settling before
// returning lets the caller check the outcome on the next line.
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

// Expects a dataset without field definitions, since it adds its own three before CreateDataSet
// builds the table from them. Rows are appended in the given order, so rows[0] becomes record 1,
// and the dataset is left in browse state on that first record.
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

// Three articles shown in a grid, with a button below it as the neighbour to enter from and leave
// to. The form owns the grid and the button as their Qt parent, so the fixture keeps plain
// pointers. The form is declared after the dataset and the source and is therefore destroyed
// before them.
struct GridFixture : ::testing::Test
{
    TMemDataSet articles;
    TDataSource source;
    TKDForm form;
    TKDGrid *grid = nullptr;
    TButton *after = nullptr;
    // Counts OnRowExit calls. The handler is installed after the source and the columns are in
    // place, and tests that expect exactly 1 rely on the count still being 0 when SetUp returns.
    int rowExits = 0;

    // The order matters: the dataset is filled and linked before RebuildColumns, which takes its
    // columns from the fields, and the form is activated before focus is moved, since Qt gives
    // keyboard focus only inside an active window.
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
        grid->KDColumns()->RebuildColumns();
        grid->OnRowExit = [this](QObject *) { ++rowExits; };
        UiTesting::activate(&form);
        // Entering the grid from another control shows its editor.
        after->setFocus();
        settle();
        grid->setFocus();
        settle();
    }

    // Unlinks the grid while the source and the dataset are still alive, so that no member's
    // destruction has to go through a live link.
    void TearDown() override { grid->SetDataSource(nullptr); }

    QString code() const { return articles.FieldByName(QStringLiteral("Code"))->AsString(); }
    // Both casts are unchecked. They hold only while the grid has a current editor and that editor
    // belongs to the text edit family; a test that switches the current column to a check box must
    // not call this.
    TKDEdit *edit() const { return static_cast<TKDEdit *>(static_cast<TKDCustomGridEdit *>(grid->CurrentEditor())->Edit()); }
};

TEST_F(GridFixture, EnteringTheGridShowsAndFocusesTheEditorOverTheCurrentCell)
{
    ASSERT_NE(grid->CurrentEditor(), nullptr);
    EXPECT_TRUE(grid->CurrentEditor()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), edit());
    EXPECT_EQ(grid->CurrentEditor()->geometry(), grid->CurrentCellRect());
    EXPECT_EQ(edit()->Text(), QStringLiteral("A1"));
    EXPECT_TRUE(grid->IsEntered());
}

// Typing puts the dataset in edit state, and Down both posts the record and moves to the next,
// leaving the row once. The stored value is read back after First and is "Z9" alone, so typing
// into a freshly entered cell replaces "A1" instead of adding to it.
TEST_F(GridFixture, EditingACellThenDownPostsTheValueAndMovesOn)
{
    typeText(QStringLiteral("Z9"));
    EXPECT_EQ(articles.State(), dsEdit);
    press(Qt::Key_Down);
    EXPECT_EQ(articles.State(), dsBrowse);
    EXPECT_EQ(articles.RecNo(), 2);
    EXPECT_EQ(rowExits, 1);
    articles.First();
    EXPECT_EQ(code(), QStringLiteral("Z9"));
}

// With three columns, two Tabs reach index 2 and the third wraps to index 0 of record 2. Going
// back crosses the same border the other way, to index 2 of record 1. Qt reports Shift+Tab as
// Key_Backtab, hence the separate key code.
TEST_F(GridFixture, TabWalksTheColumnsThenTheNextRecord)
{
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    EXPECT_EQ(edit()->Text(), QStringLiteral("Pommes"));
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(articles.RecNo(), 2);
    EXPECT_EQ(edit()->Text(), QStringLiteral("B2"));
    EXPECT_EQ(QApplication::focusWidget(), edit());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    EXPECT_EQ(articles.RecNo(), 1);
}

// Follows an appended record through both of its fates. The one that received "D4" is posted by
// Down, which brings the count to 4 and opens another append. That second one is left empty, so Up
// discards it. RecordCount stays 4 during the pending insert, because a record counts only once it
// is posted.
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
    press(Qt::Key_Down);
    EXPECT_EQ(articles.State(), dsInsert) << "Down from the posted record appends the next one";
    EXPECT_EQ(articles.RecordCount(), 4);
    press(Qt::Key_Up);
    EXPECT_EQ(articles.State(), dsBrowse) << "Up on an untouched appended record cancels it";
    EXPECT_EQ(articles.RecordCount(), 4);
    articles.Last();
    EXPECT_EQ(code(), QStringLiteral("D4"));
}

// An appended record without input must not reach the dataset. A second Down keeps the same
// pending record, and Tab from its last column cancels it instead of posting it and appending
// another, so the count is still 3 and the dataset is back on "C3".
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
    press(Qt::Key_Tab);
    EXPECT_EQ(articles.State(), dsBrowse);
    EXPECT_EQ(articles.RecordCount(), 3);
    EXPECT_EQ(code(), QStringLiteral("C3"));
}

// The same key as in the append test, on the same cell, but a read-only grid may not insert: the
// column goes from 2 back to 0 while the record stays the last one.
TEST_F(GridFixture, ReadOnlyGridWrapsTabWithoutAppending)
{
    grid->SetReadOnly(true);
    articles.Last();
    grid->SetSelectedIndex(2);
    settle();
    grid->setFocus();
    press(Qt::Key_Tab);
    EXPECT_EQ(articles.State(), dsBrowse);
    EXPECT_EQ(articles.RecordCount(), 3);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(code(), QStringLiteral("C3"));
}

// Escape puts the field's value back in the editor. The Down that follows would post a pending
// edit, so reading "Pommes" after First shows that the abandoned "Cerises" was dropped from the
// record too and not only from the screen.
TEST_F(GridFixture, EscapeInTheEditorRestoresTheFieldValue)
{
    grid->SetSelectedIndex(1);
    settle();
    typeText(QStringLiteral("Cerises"));
    EXPECT_EQ(edit()->Text(), QStringLiteral("Cerises"));
    press(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(edit()->Text(), QStringLiteral("Pommes"));
    press(Qt::Key_Down);
    articles.First();
    EXPECT_EQ(articles.FieldByName(QStringLiteral("Libelle"))->AsString(), QStringLiteral("Pommes"));
}

// F6 leaves the grid as a whole, where Tab would only go to the next cell. The current editor
// still exists afterwards and is merely hidden, which is why it can be dereferenced here.
TEST_F(GridFixture, F6LeavesTheGridForTheNextControl)
{
    press(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_FALSE(grid->IsEntered());
    EXPECT_FALSE(grid->CurrentEditor()->isVisible());
}

// Shift+Down with nothing selected adds the starting row and then the row reached, so the count
// changes twice, 0 to 1 to 2. Multiple selection is off by default in this test's grid and is
// added to the options first.
TEST_F(GridFixture, ShiftDownSelectsRowsAndCopyPutsThemOnTheClipboard)
{
    grid->SetOptions(grid->Options() | kdgoMultiSelect);
    int changes = 0;
    grid->OnSelectedRowsCountChange = [&](QObject *) { ++changes; };
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetSelectedCount(), 2);
    EXPECT_EQ(changes, 2);
    // The second argument adds the line of titles; the same call with false, in the next test,
    // yields data lines only. The line separator is passed in the notation "#13#10" and comes out
    // as a carriage return and line feed. Numbers use a decimal comma, so 5.5 is copied as "5,5".
    grid->CopyToClipboard(false, true, false, QStringLiteral("#13#10"), true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Code\tLibelle\tTaux\r\nA1\tPommes\t5,5\r\nB2\tPoires\t20\r\n"));
    press(Qt::Key_PageDown);
    EXPECT_EQ(grid->GetSelectedCount(), 0) << "PageDown alone clears the selection";
}

// The three rows fit in one page, so a single Shift+PageDown ends on record 3 with all of them
// selected. Space then takes the current row, "C3", out of the selection. That leaves a difference
// between the two copies: CopyAllToClipboard ignores the selection, while CopyToClipboard writes
// only the two rows still selected.
TEST_F(GridFixture, ShiftPageDownSelectsEveryRowBetween)
{
    grid->SetOptions(grid->Options() | kdgoMultiSelect);
    grid->SetReadOnly(true);
    grid->setFocus();
    settle();
    press(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetSelectedCount(), 3);
    press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(grid->GetSelectedCount(), 2) << "Space toggles the current row";
    grid->CopyAllToClipboard(false, false, QStringLiteral("#13#10"), true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("A1\tPommes\t5,5\r\nB2\tPoires\t20\r\nC3\tPrunes\t10\r\n"));
    grid->CopyToClipboard(false, false, false, QStringLiteral("#13#10"), true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A1\tPommes\t5,5\r\nB2\tPoires\t20\r\n"));
}

// CellRect takes a visible column and a zero-based row on screen, so (1, 2) is "Prunes" in record
// 3. The click jumps over record 2 directly, which makes one row exit and not two.
TEST_F(GridFixture, ClickingAnotherRowMovesTheDatasetAndTheColumn)
{
    const QRect cell = grid->CellRect(1, 2);
    UiTesting::mouseClick(grid->viewport(), Qt::LeftButton, cell.center());
    settle();
    EXPECT_EQ(articles.RecNo(), 3);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    EXPECT_EQ(rowExits, 1);
}

// General indices count hidden columns and visible ones do not: once column 1 is hidden, visible
// index 1 is general index 2, "Taux". Hiding columns 0 and 2 as well would leave nothing, so the
// last request is ignored and one column remains.
TEST_F(GridFixture, HiddenColumnsLeaveTheLayoutButTheLastOneStays)
{
    grid->GetKDColumn(1)->SetVisible(false);
    EXPECT_EQ(grid->VisibleColumnCount(), 2);
    EXPECT_EQ(grid->GetVisibleKDColumn(1)->FieldName(), QStringLiteral("Taux"));
    grid->GetKDColumn(0)->SetVisible(false);
    grid->GetKDColumn(2)->SetVisible(false);
    EXPECT_EQ(grid->VisibleColumnCount(), 1) << "the only column on screen stays";
}

// Editors are kept by the grid, one for each editor class in use, and columns of the same class
// receive the same object. State set on an editor for one column is therefore seen by the next
// column that uses it. A new class name on column 2 adds a second editor.
TEST_F(GridFixture, ColumnsShareOneEditorPerClass)
{
    EXPECT_EQ(grid->GetKDColumn(0)->Editor(), grid->GetKDColumn(1)->Editor());
    EXPECT_EQ(grid->Editors().size(), 1u);
    grid->GetKDColumn(2)->SetComponentClassName(QStringLiteral("TKDGridCheckBox"));
    EXPECT_EQ(grid->Editors().size(), 2u);
    EXPECT_NE(grid->GetKDColumn(2)->Editor(), grid->GetKDColumn(0)->Editor());
}

// "code" is accepted next to "Code" because uniqueness respects case, while the search for "CODE"
// ignores it, matches both and returns the first column. A refused name leaves the old one in
// place, and an index or name that is not found throws instead of returning null.
TEST_F(GridFixture, ColumnNamesAreUniqueCaseSensitivelyAndFoundIgnoringCase)
{
    grid->GetKDColumn(1)->SetColName(QStringLiteral("code"));
    EXPECT_EQ(grid->GetKDColumnByName(QStringLiteral("CODE")), grid->GetKDColumn(0));
    // A try block instead of EXPECT_THROW, because the text of the message is checked as well as
    // its type. FAIL stops the test if nothing is thrown.
    try {
        grid->GetKDColumn(2)->SetColName(QStringLiteral("Code"));
        FAIL() << "a duplicate name is refused";
    } catch (const EKDGrid &e) {
        // A fault-report hook may add a full stop.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Nom de colonne dupliqué : Code"))) << e.Message().toStdString();
    }
    EXPECT_EQ(grid->GetKDColumn(2)->ColName(), QStringLiteral("Taux"));
    EXPECT_THROW(grid->GetKDColumn(3), EKDGrid);
    EXPECT_THROW(grid->GetKDColumnByName(QStringLiteral("Prix")), EKDGrid);
    EXPECT_THROW(grid->GetKDColumn(0)->SetComponentClassName(QStringLiteral("TInconnu")), EKDGrid);
}

// SetOptions corrects the set it is given: kdgoNumLines depends on kdgoIndicator and is removed
// when that is absent, so Options() may differ from what was passed.
TEST_F(GridFixture, NumLinesWithoutIndicatorIsDropped)
{
    grid->SetOptions(kdgoTitles | kdgoNumLines);
    EXPECT_FALSE(grid->Options().testFlag(kdgoNumLines));
}

// The tester listens to the model's signals and aborts on the first inconsistent one, so hiding a
// column, deleting a record and closing the dataset each have to announce their row and column
// changes correctly. Model columns are visible columns: the count falls to 2 as soon as one is
// hidden.
TEST_F(GridFixture, TheModelFollowsTheDataLinkWindow)
{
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

// Where a part of a scroll bar (slider, groove, page areas) lies in it.
QRect scrollBarPart(const QScrollBar *bar, QStyle::SubControl part)
{
    // QScrollBar keeps its own initStyleOption protected, so the option is filled by hand. The
    // style computes the slider's length and place from the range, the page step and the position,
    // so leaving one of these out would give a rectangle that is not where the bar draws its part.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// A title's centre, where a drag of that column starts or ends.
QPoint titleCentre(const TKDCustomGrid *grid, int visibleIndex)
{
    // The horizontal centre comes from the first data row, whose cells line up with the titles,
    // and the vertical one from half a row height below the top of the viewport. The column must
    // be on screen, since CellRect is null for one scrolled out.
    return {grid->CellRect(visibleIndex, 0).center().x(), grid->DefaultRowHeight() / 2};
}

// Both indices are visible ones. The target is worked out before the press, while the layout is
// still at rest, and the release happens exactly where the move ended. With from equal to to this
// amounts to a plain click on the title.
void dragTitle(TKDCustomGrid *grid, int from, int to)
{
    const QPoint target = titleCentre(grid, to);
    UiTesting::mousePress(grid->viewport(), Qt::LeftButton, titleCentre(grid, from));
    settle();
    UiTesting::mouseMove(grid->viewport(), target);
    UiTesting::mouseRelease(grid->viewport(), Qt::LeftButton, target);
    settle();
}

// Lists field names by general index, hidden columns included, so it shows the real order of the
// collection and not only what is on screen.
QStringList columnOrder(const TKDCustomGrid *grid)
{
    QStringList names;
    for (int i = 0; i < grid->KDColumns()->Count(); ++i)
        names << grid->GetKDColumn(i)->FieldName();
    return names;
}

// The dragged column always ends up at the visible index it was dropped on. From Code, Libelle,
// Taux, dragging 0 to 2 gives Libelle, Taux, Code, and dragging 2 to 0 gives Taux, Code, Libelle.
// A drag between two titles is not a title click, even when moving is switched off.
TEST_F(GridFixture, DraggingATitleMovesItsColumn)
{
    const TKDGridOptions moving = grid->Options();
    const TKDGridOptions fixed = moving & ~TKDGridOptions(kdgoColumnMove);
    struct Case
    {
        const char *name;
        TKDGridOptions options;
        int from, to;
        QStringList order;
        int titleClicks;
    };
    const Case cases[] = {
        {"to the right, after the column dropped on", moving, 0, 2, {"Libelle", "Taux", "Code"}, 0},
        {"to the left, before the column dropped on", moving, 2, 0, {"Taux", "Code", "Libelle"}, 0},
        {"dropped on itself: a title click", moving, 1, 1, {"Code", "Libelle", "Taux"}, 1},
        {"without kdgoColumnMove nothing moves", fixed, 0, 2, {"Code", "Libelle", "Taux"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetOptions(c.options);
        // Puts the columns back in field order, undoing the move of the previous case. It runs
        // before the handlers of this case are set, so their counts cover the drag alone.
        grid->KDColumns()->RebuildColumns();
        settle();
        std::vector<std::pair<int, int>> moves;
        grid->OnColumnMoved = [&](QObject *sender, int from, int to) {
            EXPECT_EQ(sender, grid);
            moves.emplace_back(from, to);
        };
        int clicks = 0;
        grid->OnTitleClick = [&](QObject *, int visible, int general, TKDColumn *column) {
            ++clicks;
            EXPECT_EQ(grid->GetKDColumn(general), column);
            EXPECT_EQ(visible, c.from);
        };
        dragTitle(grid, c.from, c.to);
        EXPECT_EQ(columnOrder(grid), c.order);
        EXPECT_EQ(grid->GetVisibleKDColumn(c.to)->FieldName(), c.order.at(c.to));
        using Moves = std::vector<std::pair<int, int>>;
        // The expected event follows from the expected order: an order that differs from the field
        // order means one move reported as (from, to), and an unchanged one means no event at all.
        const bool moved = c.order != QStringList({"Code", "Libelle", "Taux"});
        const Moves expected = moved ? Moves{{c.from, c.to}} : Moves{};
        EXPECT_EQ(moves, expected);
        EXPECT_EQ(clicks, c.titleClicks);
    }
}

// With "Libelle" hidden, visible indices 0 and 1 are general indices 0 and 2. The drop must be
// converted to general indices, or "Code" would land between "Libelle" and "Taux" and still appear
// before "Taux". The event keeps reporting visible indices, here 0 and 1.
TEST_F(GridFixture, AColumnDroppedAcrossAHiddenOneTakesThePlaceOfTheColumnDroppedOn)
{
    grid->GetKDColumn(1)->SetVisible(false);
    settle();
    std::vector<std::pair<int, int>> moves;
    grid->OnColumnMoved = [&](QObject *, int from, int to) { moves.emplace_back(from, to); };
    dragTitle(grid, 0, 1);
    EXPECT_EQ(columnOrder(grid), QStringList({"Libelle", "Taux", "Code"}));
    EXPECT_EQ(grid->GetVisibleKDColumn(0)->FieldName(), QStringLiteral("Taux"));
    EXPECT_EQ(grid->GetVisibleKDColumn(1)->FieldName(), QStringLiteral("Code"));
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 1}})) << "visible indices";
}

// The editor sits over the cell being moved and holds text not yet in the field. The value has to
// be written first; afterwards the current column is still "Code", now at index 2, and the editor
// has followed it there with the focus.
TEST_F(GridFixture, MovingTheCurrentColumnWritesThePendingEditAndKeepsItCurrent)
{
    typeText(QStringLiteral("Z9"));
    dragTitle(grid, 0, 2);
    EXPECT_EQ(code(), QStringLiteral("Z9")) << "the edit was written before the move";
    EXPECT_EQ(grid->SelectedIndex(), 2);
    EXPECT_EQ(grid->GetSelectedKDColumn()->FieldName(), QStringLiteral("Code"));
    EXPECT_EQ(QApplication::focusWidget(), edit());
    EXPECT_EQ(grid->CurrentEditor()->geometry(), grid->CurrentCellRect());
}

// The application object supplies the OnResourceObject event through which context messages are
// displayed. Each case tabs from column 0 through columns 1 and 2 and expects exactly the two
// texts in that order, so a message shown twice fails as surely as one left out.
TEST_F(GridFixture, EnteringAColumnWithoutEditorShowsItsContext)
{
    kdtest::BareAppli application;
    TKDAppli &appli = application.appli;
    QStringList shown;
    appli.OnResourceObject = [&](TKDAppli *, const QString &text) { shown << text; };
    const QString label = QStringLiteral("Libellé de l'article");
    const QString rate = QStringLiteral("Taux en pourcentage");
    struct Case
    {
        const char *name;
        std::function<void()> setUp;
        QStringList shown;
    };
    // An editor shows the Context it copied from its column when its edit is
    // entered: every column's message comes once, from the grid or from the
    // editor, never from both.
    const Case cases[] = {
        {"editable columns: their editors show it", [] {}, {label, rate}},
        {"a read-only column", [&] { grid->GetKDColumn(1)->SetReadOnly(true); }, {label, rate}},
        {"a read-only grid", [&] { grid->SetReadOnly(true); }, {label, rate}},
        {"a column without field", [&] { grid->GetKDColumn(2)->SetFieldName(QStringLiteral("Inconnu")); },
         {label, rate}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the read-only flag a previous case may have set, then rebuilds the columns. The
        // contexts are filled after the rebuild so that they belong to the columns now in the
        // grid.
        grid->SetReadOnly(false);
        grid->KDColumns()->RebuildColumns();
        grid->GetKDColumn(1)->Context()->SetText(label);
        grid->GetKDColumn(2)->Context()->SetText(rate);
        grid->SetSelectedIndex(0);
        grid->setFocus();
        settle();
        // The change for the case is made while column 0 is current, before the two columns under
        // test are entered. Clearing the list afterwards discards messages caused by the
        // preparation.
        c.setUp();
        shown.clear();
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        EXPECT_EQ(grid->SelectedIndex(), 2);
        EXPECT_EQ(shown, c.shown);
    }
}

// Assign is tested across grids: the receiving column belongs to another grid that has no dataset,
// so the message number and its library can only have come from the source column's context.
TEST_F(GridFixture, CopyingAColumnCopiesItsContext)
{
    grid->GetKDColumn(2)->Context()->SetMess(2121);
    grid->GetKDColumn(2)->Context()->SetDll(kdrKordan);
    TKDGrid other;
    TKDColumn *copy = other.KDColumns()->Add();
    copy->Assign(*grid->GetKDColumn(2));
    EXPECT_EQ(copy->Context()->Mess(), 2121);
    EXPECT_EQ(copy->Context()->Dll(), kdrKordan);
}

TEST_F(GridFixture, FooterCellsAreDrawnBetweenTheirLinesWithTheirEvents)
{
    // The position in FooterTexts is the footer row. Column 0 has text in both rows, column 2 only
    // in the first and column 1 in none, which covers full, partly filled and empty footer cells.
    grid->GetKDColumn(0)->FooterTexts = QStringList{QStringLiteral("Total"), QStringLiteral("Moyenne")};
    grid->GetKDColumn(2)->FooterTexts = QStringList{QStringLiteral("35,5")};
    grid->SetFooterRowCount(2);
    ASSERT_EQ(grid->FooterRowCount(), 2);
    // Makes the last data row the current one. The row state passed to the footer events is that
    // of the last data row drawn, so this is what makes kdgrsCurrent the expected value below.
    articles.Last();
    settle();
    struct Call
    {
        int footerRow, visible, general;
        QRect rect;
        TKDGridRowState rowState;
    };
    std::vector<Call> before, after;
    // Builds one handler per event, each appending to its own list. FooterRow() is read inside the
    // handler because it gives the row only during footer painting and returns -1 afterwards.
    const auto recorder = [&](std::vector<Call> &calls) {
        return [&calls, this](QObject *sender, const QRect &rect, int visible, int general, TKDColumn *column,
                              TGridDrawState state, TKDGridRowState rowState) {
            EXPECT_EQ(sender, grid);
            EXPECT_EQ(column, grid->GetKDColumn(general));
            EXPECT_EQ(state, TGridDrawState());
            calls.push_back({grid->FooterRow(), visible, general, rect, rowState});
        };
    };
    grid->BeforeDrawFooterCell = recorder(before);
    grid->OnDrawFooterCell = recorder(after);

    // Line colours: silver, grey on a silver footer.
    const struct
    {
        TColor footer;
        TColor lines;
    } colours[] = {{0x80FF80, clSilver}, {clSilver, clGray}};
    for (const auto &colour : colours) {
        before.clear();
        after.clear();
        grid->FooterColor = colour.footer;
        // Grabbing the viewport paints it synchronously, which fires the footer events, and also
        // gives the pixels checked at the end of the loop. The lists are cleared just before so
        // that they hold this painting only.
        const QImage image = grid->viewport()->grab().toImage();
        EXPECT_EQ(grid->FooterRow(), -1) << "outside footer painting";
        // Two footer rows of three columns make six calls for each event. These are assertions
        // that stop the test, because the loop below indexes both lists.
        ASSERT_EQ(after.size(), 6u);
        ASSERT_EQ(before.size(), 6u);
        const int lineHeight = grid->DefaultRowHeight() + 1;
        const int height = grid->viewport()->height();
        for (std::size_t i = 0; i < after.size(); ++i) {
            const Call &call = after[i];
            // Cells are drawn row by row, so the position in the list gives both indices: call 4
            // is row 1, column 1.
            const int row = static_cast<int>(i) / 3;
            const int column = static_cast<int>(i) % 3;
            SCOPED_TRACE(i);
            EXPECT_EQ(call.footerRow, row);
            EXPECT_EQ(before[i].footerRow, row);
            EXPECT_EQ(call.visible, column);
            EXPECT_EQ(call.general, column);
            EXPECT_EQ(call.rowState, kdgrsCurrent) << "the last data row drawn is the current one";
            const QRect cell = grid->CellRect(column, 0);
            // Footer rows are stacked up from the bottom of the viewport, two pixels above its
            // edge. With a line height of 20 and a viewport 200 high, row 0 starts at 158 and row
            // 1 at 178, ending at 197. The rectangle is one pixel wider than the data cell to take
            // in the vertical line.
            EXPECT_EQ(call.rect, QRect(cell.left(), height - lineHeight * (2 - row) - 2, cell.width() + 1, lineHeight));
        }
        // Column 1 has no footer text: its middle shows the footer colour, its top edge the line.
        const QRect empty = after[1].rect;
        EXPECT_EQ(image.pixelColor(empty.center()), ToQColor(colour.footer));
        EXPECT_EQ(image.pixelColor(empty.center().x(), empty.top()), ToQColor(colour.lines));
        EXPECT_EQ(image.pixelColor(empty.left(), empty.center().y()), ToQColor(colour.lines));
    }
    // The second argument adds the footers, each preceded by an empty line. Cells without footer
    // text are copied as empty but keep their tabs, so "Moyenne" is still followed by two of them
    // and the columns stay aligned when pasted.
    grid->CopyAllToClipboard(false, true, QStringLiteral("#13#10"), true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("A1\tPommes\t5,5\r\nB2\tPoires\t20\r\nC3\tPrunes\t10\r\n"
                             "\r\nTotal\t\t35,5\r\n\r\nMoyenne\t\t\r\n"));
}

// A negative count becomes 0, and an excessive one is cut to what the viewport can hold beside the
// title and one data row. With a viewport 260 high and lines of 20, (260 - 40) / 20 leaves 11
// footer rows.
TEST_F(GridFixture, FooterRowsThatDoNotFitAreReduced)
{
    grid->SetFooterRowCount(-3);
    EXPECT_EQ(grid->FooterRowCount(), 0);
    grid->SetFooterRowCount(100);
    const int line = grid->DefaultRowHeight() + 1;
    // The title row and one data row keep their place.
    EXPECT_EQ(grid->FooterRowCount(), (grid->viewport()->height() - 2 * line) / line);
}

// FixedCols counts the indicator, so 2 means the indicator and one data column. With the indicator
// and three data columns the highest value accepted is 3, which leaves one column to scroll. A
// refused request leaves the previous value.
TEST_F(GridFixture, FixedColsAreRefusedWhileColumnsSizeOrMove)
{
    const TKDGridOptions plain = kdgoTitles | kdgoIndicator | kdgoColLines | kdgoRowLines;
    struct Case
    {
        const char *name;
        TKDGridOptions options;
        int requested, fixedCols;
        // Where SetSelectedIndex(0) leaves the current column from 2.
        int firstCurrent;
    };
    const Case cases[] = {
        {"one fixed data column", plain, 2, 2, 2},
        {"refused with kdgoColumnResize", plain | kdgoColumnResize, 2, 1, 0},
        {"refused with kdgoColumnMove", plain | kdgoColumnMove, 2, 1, 0},
        {"every column but one to scroll", plain, 3, 3, 2},
        {"no column left to scroll: refused", plain, 4, 1, 0},
        {"FixedCols 1 without indicator: fixed yet selectable", kdgoTitles | kdgoColLines, 1, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Sizing columns puts FixedCols back to the indicator alone.
        grid->SetOptions(plain | kdgoColumnResize);
        // Each case must start from 1, as a refused request is recognised by FixedCols still
        // having that value.
        ASSERT_EQ(grid->FixedCols(), 1);
        grid->SetOptions(c.options);
        grid->SetFixedCols(c.requested);
        EXPECT_EQ(grid->FixedCols(), c.fixedCols);
        // Index 2 is not fixed in any of the cases, so it is a valid starting point from which to
        // try index 0.
        grid->SetSelectedIndex(2);
        grid->SetSelectedIndex(0);
        EXPECT_EQ(grid->SelectedIndex(), c.firstCurrent);
    }
}

TEST_F(GridFixture, FixedColumnsStayOnScreenAndNeverBecomeCurrent)
{
    // Leaves out kdgoColumnResize and kdgoColumnMove, since either of them would make
    // SetFixedCols(2) be refused.
    grid->SetOptions(kdgoTitles | kdgoIndicator | kdgoColLines | kdgoRowLines);
    grid->SetFixedCols(2);
    settle();
    EXPECT_EQ(grid->SelectedIndex(), 1) << "the current cell leaves the fixed column";

    UiTesting::mouseClick(grid->viewport(), Qt::LeftButton, grid->CellRect(0, 2).center());
    settle();
    EXPECT_EQ(articles.RecNo(), 3);
    EXPECT_EQ(grid->SelectedIndex(), 1) << "a click on a fixed cell moves the record only";

    articles.First();
    grid->SetSelectedIndex(2);
    settle();
    press(Qt::Key_Tab);
    EXPECT_EQ(articles.RecNo(), 2);
    EXPECT_EQ(grid->SelectedIndex(), 1) << "Tab wraps to the first column that is not fixed";
    press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectedIndex(), 1);

    // Columns too wide for the grid: going right scrolls the others under the fixed one.
    grid->GetKDColumn(1)->SetWidth(300);
    grid->GetKDColumn(2)->SetWidth(300);
    settle();
    const int fixedLeft = grid->CellRect(0, 0).left();
    int colEnters = 0;
    grid->OnColEnter = [&](QObject *) { ++colEnters; };
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    EXPECT_EQ(colEnters, 1) << "scrolling to the column enters it once";
    // LeftCol counts the indicator, so general index 2 gives 3. The scroll bar counts only the
    // columns scrolled out, here 3 minus the 2 fixed ones, which is 1.
    EXPECT_EQ(grid->LeftCol(), 3);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 1);
    EXPECT_EQ(grid->CellRect(0, 0).left(), fixedLeft);
    EXPECT_TRUE(grid->CellRect(1, 0).isNull()) << "scrolled out";
    // QRect::right() is the last pixel inside the rectangle, so the next cell starts 2 further on:
    // one step to leave the cell and one for the vertical line between them.
    EXPECT_EQ(grid->CellRect(2, 0).left(), grid->CellRect(0, 0).right() + 2);
    EXPECT_EQ(grid->CurrentEditor()->geometry(), grid->CurrentCellRect());

    // Footers follow: none for the column scrolled out.
    std::vector<int> footerColumns;
    grid->OnDrawFooterCell = [&](QObject *, const QRect &, int visible, int, TKDColumn *, TGridDrawState,
                                 TKDGridRowState) { footerColumns.push_back(visible); };
    // The footer row is added after the scroll and painted by the grab. The visible indices
    // recorded are 0 for the fixed column and 2 for the scrolled one; they are not renumbered
    // because column 1 is off screen.
    grid->SetFooterRowCount(1);
    grid->viewport()->grab();
    EXPECT_EQ(footerColumns, (std::vector<int>{0, 2}));

    // A click left of the bar's slider scrolls back one column.
    QScrollBar *bar = grid->horizontalScrollBar();
    UiTesting::mouseClick(bar, Qt::LeftButton, scrollBarPart(bar, QStyle::SC_ScrollBarSubPage).center());
    settle();
    EXPECT_EQ(grid->LeftCol(), 2);
    EXPECT_EQ(grid->CellRect(1, 0).left(), grid->CellRect(0, 0).right() + 2);
}

// The model exposes only a window of rows over 100 records, and that window slides. Labels run
// from R000 to R099, so the label is always the record number minus one.
TEST(GridWindow, PagingMovesTheWindowNotTheRowCount)
{
    TMemDataSet ds;
    std::vector<std::tuple<QString, QString, double>> rows;
    for (int i = 0; i < 100; ++i)
        rows.emplace_back(QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Ligne"), i);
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
    const int window = grid->Model()->rowCount();
    ASSERT_GT(window, 1);
    ASSERT_LT(window, 100) << "the model holds the rows on screen, not the dataset";
    EXPECT_EQ(grid->DataLink()->BufferCount(), grid->VisibleRowCount());
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    // Each PageDown advances by the number of visible rows from record 1. With 8 of them, two
    // presses reach record 17, whose label is R016.
    EXPECT_EQ(ds.RecNo(), 1 + 2 * grid->VisibleRowCount());
    EXPECT_EQ(grid->Model()->rowCount(), window);
    // The active record is an offset within the window and not a record number, so it can be used
    // directly as a model row.
    const int active = grid->DataLink()->ActiveRecord();
    EXPECT_EQ(grid->Model()->data(grid->Model()->index(active, 0)).toString(),
              QStringLiteral("R%1").arg(2 * grid->VisibleRowCount(), 3, 10, QLatin1Char('0')));
    EXPECT_EQ(grid->verticalScrollBar()->value(), ds.RecNo() - 1);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(ds.RecNo(), 100);
    EXPECT_EQ(grid->Model()->data(grid->Model()->index(grid->DataLink()->ActiveRecord(), 0)).toString(),
              QStringLiteral("R099"));
    grid->SetDataSource(nullptr);
}

// RebuildColumns picks the editor class from the field type, so neither records nor a visible form
// are needed here. A column added by hand has no field to take a width from and falls back to 64.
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
    TKDColumn *loose = grid.KDColumns()->Add();
    EXPECT_EQ(loose->GetDefaultWidth(), 64);
    grid.SetDataSource(nullptr);
}

// Two records whose boolean is false, with the check box in the second column. The current cell
// starts at the first column of the first record, so a click on the second record's box has to
// change row, column and value at once.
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

    // Moves the dataset to the record it reads. Callers must post their changes and make any check
    // on RecNo or State beforehand, as the tests below do.
    bool activeOf(int recNo)
    {
        ds.SetRecNo(recNo);
        return ds.FieldByName(QStringLiteral("Actif"))->AsBoolean();
    }
};

// The click both brings the editor to the cell and toggles it. If the press were handled by the
// grid and then again by the new editor, the value would be back to false. CommitValue passes the
// editor's value to the field, and only then is the record posted.
TEST_F(CheckBoxGrid, ClickingACheckBoxCellOfAnotherRowTogglesItOnce)
{
    UiTesting::mouseClick(grid->viewport(), Qt::LeftButton, grid->CellRect(1, 1).center());
    settle();
    ASSERT_EQ(ds.RecNo(), 2);
    grid->CurrentEditor()->CommitValue();
    ds.Post();
    EXPECT_TRUE(activeOf(2));
    EXPECT_FALSE(activeOf(1));
}

// The click still moves to record 2, but the dataset remains in browse state: a read-only column
// must not even open an edit that would have to be cancelled later.
TEST_F(CheckBoxGrid, AClickOnAReadOnlyColumnChangesNothing)
{
    grid->GetKDColumn(1)->SetReadOnly(true);
    UiTesting::mouseClick(grid->viewport(), Qt::LeftButton, grid->CellRect(1, 1).center());
    settle();
    ASSERT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_FALSE(activeOf(2));
}

// Entering the column copies its context into the check box. Emptying the column's text while the
// editor is displayed therefore leaves the box's text as it was.
TEST_F(CheckBoxGrid, TheBoxTakesACopyOfItsColumnContext)
{
    grid->GetKDColumn(1)->Context()->SetText(QStringLiteral("Cocher si l'article est actif"));
    press(Qt::Key_Tab);
    auto *editor = dynamic_cast<TKDGridCheckBox *>(grid->CurrentEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->CheckBox()->Context()->Text(), QStringLiteral("Cocher si l'article est actif"));
    grid->GetKDColumn(1)->Context()->SetText(QString());
    EXPECT_EQ(editor->CheckBox()->Context()->Text(), QStringLiteral("Cocher si l'article est actif")) << "a copy";
}

// Plugs an in-memory dataset into the list form's own source and grid. The key column is chosen by
// index after RebuildColumns, since the columns do not exist in their final form before that.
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
    // Members of a derived class are destroyed before its base, so the dataset goes before the
    // source in the form that refers to it. The link has to be cut here, while both are still
    // alive.
    ~ArticleList() override { kdds.SetDataSet(nullptr); }
};

// A letter typed in the list passes to the lookup, which takes the focus and finds "MARTIN" from a
// lower-case "m". The link works in both directions: moving up in the grid then puts "DURAND" in
// the lookup. The fake clock is declared first so that it outlives the form.
TEST(ListGrid, TypingALetterSearchesFromTheLookup)
{
    FakeTimerClock clock;
    ArticleList list;
    UiTesting::activate(&list);
    settle();
    EXPECT_EQ(list.kdlgData->KeyColumn()->FontColor(), clRed);
    EXPECT_EQ(list.kdllIncSearch->Text(), QStringLiteral("DUPONT"));
    list.kdlgData->setFocus();
    settle();
    press(Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
    EXPECT_EQ(QApplication::focusWidget(), list.kdllIncSearch);
    // Moves the fake clock forward by 800 so that a search held back by a timer runs now, without
    // the test waiting in real time.
    clock.advance(800);
    settle();
    EXPECT_EQ(list.articles.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("MARTIN"));
    EXPECT_EQ(list.kdllIncSearch->Text(), QStringLiteral("MARTIN"));
    list.kdlgData->setFocus();
    settle();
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
    // Clears the mrOk from the first double click; otherwise the check after Close could not tell
    // a refused double click from an accepted one.
    list.SetModalResult(mrNone);
    list.articles.Close();
    list.kdlgDataDblClick(nullptr);
    EXPECT_EQ(list.ModalResult(), mrNone);
    QChar escape(27);
    list.FormKeyPress(nullptr, escape);
    EXPECT_EQ(list.ModalResult(), mrCancel);
}

// A dataset that gives no record numbers and no count, as some queries do.
class UnnumberedDataSet : public TMemDataSet
{
public:
    // A count of -1 stands for unknown. The grid then cannot map the thumb to a record and uses a
    // bar from 0 to 4 instead, which the first test below goes through position by position.
    int RecordCount() const override { return -1; }
    int RecNo() const override { return -1; }
};

// Holds the same 100 records in two datasets, one with record numbers and one without; show()
// chooses which of them the grid displays. Codes run from R001 to R100 and equal the record
// number, unlike the zero-based labels of the paging test.
struct ThumbGrid : ::testing::Test
{
    UnnumberedDataSet unnumbered;
    TMemDataSet numbered;
    TDataSource source;
    TKDForm form;
    TKDGrid *grid = nullptr;
    int rowExits = 0;

    void SetUp() override
    {
        // The cast gives both elements of the braced list the same pointer type, without which the
        // loop's list could not be deduced.
        for (TMemDataSet *ds : {static_cast<TMemDataSet *>(&unnumbered), &numbered}) {
            std::vector<std::tuple<QString, QString, double>> rows;
            for (int i = 1; i <= 100; ++i)
                rows.emplace_back(QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), QString(), 0);
            fillArticles(*ds, rows);
        }
        auto *layout = new QVBoxLayout(&form);
        grid = new TKDGrid(&form);
        layout->addWidget(grid);
        form.resize(400, 300);
        grid->OnRowExit = [this](QObject *) { ++rowExits; };
        UiTesting::activate(&form);
    }
    void TearDown() override { grid->SetDataSource(nullptr); }

    // Has to be called before code() or dragThumbTo(), which rely on the source having a dataset
    // and the bar having a range. The grid is read-only so that scrolling involves no edits.
    void show(TMemDataSet &ds)
    {
        source.SetDataSet(&ds);
        grid->SetDataSource(&source);
        grid->KDColumns()->RebuildColumns();
        grid->SetReadOnly(true);
        grid->setFocus();
        settle();
    }

    QString code() const { return source.DataSet()->FieldByName(QStringLiteral("Code"))->AsString(); }

    // Drags the vertical thumb to the place of value and lets it go there.
    void dragThumbTo(int value)
    {
        QScrollBar *bar = grid->verticalScrollBar();
        const QRect slider = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
        const QRect groove = scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        // The slider's top can travel over the groove's height less its own. With a range of 0 to
        // 4 and 200 pixels of travel, value 3 lies 150 pixels below the groove's top.
        const int top = groove.top()
            + QStyle::sliderPositionFromValue(bar->minimum(), bar->maximum(), value, groove.height() - slider.height());
        const QPoint start = slider.center();
        // The pointer grips the slider at its centre and moves by the difference between the
        // wanted top and the present one, so the slider's top, not the pointer, lands on the
        // computed position.
        const QPoint end(start.x(), start.y() + top - slider.top());
        UiTesting::mousePress(bar, Qt::LeftButton, start);
        UiTesting::mouseMove(bar, end);
        UiTesting::mouseRelease(bar, Qt::LeftButton, end);
        settle();
    }
};

// The five positions act as commands: the ends jump to the first and last records, 1 and 3 move by
// a page, and 2 is neutral. After a page move the thumb returns to 2, and dropping it on 2 from
// the first record sends it back to 0.
TEST_F(ThumbGrid, WithoutRecordNumbersTheThumbTellsFirstMiddleOrLast)
{
    show(unnumbered);
    const int page = grid->VisibleRowCount();
    const auto codeOf = [](int record) { return QStringLiteral("R%1").arg(record, 3, 10, QLatin1Char('0')); };
    struct Case
    {
        const char *name;
        int start; // record number, 100 = last
        int thumbBefore;
        int dropAt;
        QString code;
        int rowExits;
        int thumbAfter;
    };
    const Case cases[] = {
        {"0 goes to the first record", 50, 2, 0, codeOf(1), 1, 0},
        {"1 goes a page up", 50, 2, 1, codeOf(50 - page), 1, 2},
        {"2 does nothing, not even OnRowExit", 1, 0, 2, codeOf(1), 0, 0},
        {"3 goes a page down", 50, 2, 3, codeOf(50 + page), 1, 2},
        {"4 goes to the last record", 50, 2, 4, codeOf(100), 1, 4},
        {"from the last record, 0 goes back to the first", 100, 4, 0, codeOf(1), 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.start == 100) {
            unnumbered.Last();
        } else {
            unnumbered.First();
            // MoveBy is relative to the first record, so a start of 50 moves by 49 and lands on
            // R050.
            unnumbered.MoveBy(c.start - 1);
        }
        settle();
        EXPECT_EQ(grid->verticalScrollBar()->maximum(), 4);
        EXPECT_EQ(grid->verticalScrollBar()->value(), c.thumbBefore);
        // Reset after the dataset has been positioned, so that only row exits caused by the drag
        // are counted.
        rowExits = 0;
        dragThumbTo(c.dropAt);
        EXPECT_EQ(code(), c.code);
        EXPECT_EQ(rowExits, c.rowExits);
        EXPECT_EQ(grid->verticalScrollBar()->value(), c.thumbAfter);
    }
}

// With record numbers the bar is zero-based: dropping at 49 goes to record 50 and the thumb stays
// at 49. The cases run on from one another, covering a jump to the last record, one back to the
// first and one to the middle.
TEST_F(ThumbGrid, WithRecordNumbersTheThumbGoesToItsRecord)
{
    show(numbered);
    const struct
    {
        int dropAt;
        int recNo;
    } cases[] = {{99, 100}, {0, 1}, {49, 50}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dropAt);
        dragThumbTo(c.dropAt);
        EXPECT_EQ(numbered.RecNo(), c.recNo);
        EXPECT_EQ(grid->verticalScrollBar()->value(), c.recNo - 1);
    }
}

} // namespace
