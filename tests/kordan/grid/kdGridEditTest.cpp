// The grid's edit and lookup cell editors driven by keys and clicks: the
// list command of a lookup cell (a pick list of its own without drop-down,
// the drop-down with one), the list button inside or outside the cell, and
// the column's Context handed to the edit.
#include "kordan/controls/kdEditSideButtons.h"
#include "kordan/forms/kdForm.h"
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColMessObject.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridColumns.h"
#include "kordan/grid/kdGridEdit.h"
#include "kordan/grid/kdGridLookup.h"
#include "kordan/controls/kdLookup.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/ui/TButton.h"
#include "platform/ui/testing/UiTesting.h"

#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void settleGridEditor()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void pressInEditor(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    UiTesting::typeKey({qtKey, modifiers, {}});
    settleGridEditor();
}

void fillStrings(TMemDataSet &ds, const QStringList &fields, const std::vector<QStringList> &rows)
{
    for (const QString &f : fields)
        ds.FieldDefs().Add(f, ftString, 10);
    ds.CreateDataSet();
    for (const QStringList &row : rows) {
        ds.Append();
        for (int i = 0; i < fields.size(); ++i)
            ds.FieldByName(fields.at(i))->SetAsString(row.at(i));
        ds.Post();
    }
    ds.First();
}

// Two lookup columns set up as a page of the wizard sets them on entering a
// cell: Code without drop-down, with a pick list of its own (counted);
// Mode with the drop-down over a list of modes.
struct LookupCellGrid : ::testing::Test
{
    TMemDataSet rows;
    TMemDataSet modes;
    TDataSource source;
    TDataSource modeSource;
    // Freed before the data sources: a lookup freed while still linked to a
    // live source must not run its own data change from the edit's destructor.
    TKDForm form;
    TKDGrid *grid = nullptr;
    TButton *other = nullptr;
    int listsOpened = 0;
    bool codeHasListHandler = true;

    void SetUp() override
    {
        fillStrings(rows, {QStringLiteral("Code"), QStringLiteral("Mode")},
                    {{QStringLiteral("V2"), QStringLiteral("Tous")}, {QStringLiteral("V3"), QStringLiteral("Tous")}});
        fillStrings(modes, {QStringLiteral("Code")}, {{QStringLiteral("Tous")}, {QStringLiteral("Certains")}});
        source.SetDataSet(&rows);
        modeSource.SetDataSet(&modes);
        auto *layout = new QVBoxLayout(&form);
        grid = new TKDGrid(&form);
        other = new TButton(&form);
        layout->addWidget(grid);
        layout->addWidget(other);
        form.resize(400, 300);
        grid->SetDataSource(&source);
        grid->KDColumns()->RebuildColumns();
        for (int i = 0; i < 2; ++i)
            grid->GetKDColumn(i)->SetComponentClassName(QStringLiteral("TKDGridLookup"));
        grid->OnComponentCellEnter = [this](QObject *, TKDCustomGridPanel *editor) {
            TKDLookup *lookup = static_cast<TKDGridLookup *>(editor)->GetLookup();
            lookup->OnList = nullptr;
            if (grid->GetSelectedKDColumn()->FieldName() == QLatin1String("Mode")) {
                lookup->SetListSource(&modeSource);
                lookup->SetKeyField(QStringLiteral("Code"));
                lookup->SetDropDown(true);
            } else {
                lookup->SetDropDown(false);
                if (codeHasListHandler)
                    lookup->OnList = [this](QObject *) { ++listsOpened; };
            }
        };
        UiTesting::activate(&form);
    }

    void TearDown() override { grid->SetDataSource(nullptr); }

    TKDGridLookup *editor() const { return static_cast<TKDGridLookup *>(grid->CurrentEditor()); }
    TKDLookup *lookup() const { return editor()->GetLookup(); }
    // Entering the grid from another control shows the column's editor.
    void enterColumn(int index)
    {
        other->setFocus();
        settleGridEditor();
        grid->SetSelectedIndex(index);
        grid->setFocus();
        settleGridEditor();
    }
};

TEST_F(LookupCellGrid, TheListCommandOfACellWithoutDropDownOpensItsPickListAndLeavesTheGridWhereItIs)
{
    struct Case
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case &c : {Case{"F4", Qt::Key_F4, Qt::NoModifier}, Case{"Alt+Down", Qt::Key_Down, Qt::AltModifier},
                          Case{"Alt+Up", Qt::Key_Up, Qt::AltModifier}}) {
        SCOPED_TRACE(c.name);
        enterColumn(0);
        ASSERT_TRUE(lookup()->hasFocus());
        listsOpened = 0;
        pressInEditor(c.key, c.modifiers);
        EXPECT_EQ(listsOpened, 1);
        EXPECT_EQ(rows.RecNo(), 1);
        EXPECT_EQ(grid->SelectedIndex(), 0);
        EXPECT_FALSE(lookup()->isListShown());
    }
    pressInEditor(Qt::Key_Down);
    EXPECT_EQ(rows.RecNo(), 2) << "Down without Alt is still the grid's";
    EXPECT_EQ(listsOpened, 1);
}

TEST_F(LookupCellGrid, WithoutAListHandlerTheListCommandIsDroppedByALookupWithoutDropDown)
{
    codeHasListHandler = false;
    enterColumn(0);
    pressInEditor(Qt::Key_F4);
    pressInEditor(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(rows.RecNo(), 1);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_FALSE(lookup()->isListShown());
}

TEST_F(LookupCellGrid, AltDownInALookupCellWithDropDownOpensItsListInsteadOfMovingTheGrid)
{
    enterColumn(1);
    ASSERT_TRUE(lookup()->DropDown);
    pressInEditor(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(lookup()->isListShown());
    EXPECT_EQ(rows.RecNo(), 1);
    pressInEditor(Qt::Key_F4);
    EXPECT_FALSE(lookup()->isListShown()) << "the list command closes a shown list";
}

TEST_F(LookupCellGrid, TheListButtonLiesInsideTheCellAndOpensTheDropDown)
{
    enterColumn(1);
    const QRect cell = grid->CurrentCellRect();
    EXPECT_EQ(editor()->geometry(), cell);
    ASSERT_NE(lookup()->SideButtons(), nullptr);
    TKDSpeedButton *button = lookup()->SideButtons()->ListButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(lookup()->geometry(), QRect(0, 0, cell.width() - TKDEditSideButtons::ButtonWidth, cell.height()));
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->geometry(), QRect(lookup()->width(), 1, TKDEditSideButtons::ButtonWidth, cell.height() - 2))
        << "the button lies inside the cell";

    UiTesting::mouseClick(button);
    settleGridEditor();
    EXPECT_TRUE(lookup()->isListShown());
    EXPECT_TRUE(lookup()->hasFocus());

    // The code column has no drop-down: no button, the edit fills the cell.
    enterColumn(0);
    EXPECT_FALSE(lookup()->Buttons().testFlag(kdsbList));
    EXPECT_EQ(lookup()->geometry(), QRect(QPoint(0, 0), grid->CurrentCellRect().size()));
}

TEST_F(LookupCellGrid, WithOutColButtonsTheEditorIsWiderThanTheCellByTheButtons)
{
    enterColumn(1);
    const int cellWidth = grid->CurrentCellRect().width();
    editor()->SetOutColButtons(true);
    EXPECT_EQ(editor()->width(), cellWidth + TKDEditSideButtons::ButtonWidth);
    editor()->SetEditorBounds(grid->CurrentCellRect());
    EXPECT_EQ(editor()->width(), cellWidth + TKDEditSideButtons::ButtonWidth);
    EXPECT_EQ(lookup()->width(), cellWidth) << "the edit keeps the whole cell";
    editor()->SetOutColButtons(false);
    EXPECT_EQ(editor()->width(), cellWidth);
}

TEST_F(LookupCellGrid, TheEditTakesACopyOfItsColumnContext)
{
    grid->GetKDColumn(0)->Context()->SetText(QStringLiteral("Code de TVA"));
    grid->GetKDColumn(1)->Context()->SetText(QStringLiteral("Tous ou certains articles"));
    enterColumn(0);
    pressInEditor(Qt::Key_Tab);
    ASSERT_EQ(grid->SelectedIndex(), 1);
    EXPECT_EQ(lookup()->Context()->Text(), QStringLiteral("Tous ou certains articles"));
    pressInEditor(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(lookup()->Context()->Text(), QStringLiteral("Code de TVA"));
    grid->GetKDColumn(0)->Context()->SetText(QString());
    EXPECT_EQ(lookup()->Context()->Text(), QStringLiteral("Code de TVA")) << "a copy";
}

} // namespace
