// The framework memo bound to a text field and to a blob it loads on demand.
#include "kordan/controls/kdEditSideButtons.h"
#include "kordan/controls/kdMemo.h"
#include "kordan/controls/kdMemoWantKeysObject.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/ui/testing/UiTesting.h"

#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct MemoFixture : ::testing::Test
{
    TMemDataSet ds;
    TDataSource source;
    QWidget window;
    TKDMemo *memo = nullptr;

    void SetUp() override
    {
        ds.FieldDefs().Add(QStringLiteral("Nom"), ftString, 20);
        ds.FieldDefs().Add(QStringLiteral("Notes"), ftMemo);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("Nom"))->SetAsString(QStringLiteral("avant"));
        ds.FieldByName(QStringLiteral("Notes"))->SetAsString(QStringLiteral("ligne 1\nligne 2"));
        ds.Post();
        source.SetDataSet(&ds);
        auto *layout = new QVBoxLayout(&window);
        memo = new TKDMemo(&window);
        layout->addWidget(memo);
        memo->SetDataSource(&source);
        UiTesting::activate(&window);
    }
};

TEST_F(MemoFixture, TypingEditsTheFieldAndEscapeBringsItBack)
{
    memo->SetDataField(QStringLiteral("Nom"));
    memo->setFocus();
    EXPECT_TRUE(memo->isReadOnly()) << "read-only until the link edits";
    memo->moveCursor(QTextCursor::End);
    UiTesting::typeKey({Qt::Key_X, Qt::NoModifier, QStringLiteral("x")});
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("avantx"));
    EXPECT_EQ(ds.State(), dsEdit);
    UiTesting::typeKey({Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")});
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("avant"));

    UiTesting::typeKey({Qt::Key_Y, Qt::NoModifier, QStringLiteral("y")});
    memo->DataLink()->UpdateRecord();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Nom"))->AsString(), memo->toPlainText());
}

TEST_F(MemoFixture, ABlobWithoutAutoDisplayLoadsOnEnter)
{
    memo->SetAutoDisplay(false);
    memo->SetDataField(QStringLiteral("Notes"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("(Notes)"));
    EXPECT_FALSE(memo->isLoaded());
    memo->setFocus();
    UiTesting::typeKey({Qt::Key_A, Qt::NoModifier, QStringLiteral("a")});
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("(Notes)")) << "keys are dropped until loaded";
    UiTesting::typeKey({Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")});
    EXPECT_TRUE(memo->isLoaded());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ligne 1\nligne 2"));
    EXPECT_FALSE(memo->DataLink()->IsModified()) << "loading is no change";
}

TEST_F(MemoFixture, ListKeysFireOnList)
{
    int lists = 0;
    memo->OnList = [&](QObject *) { ++lists; };
    memo->SetDataField(QStringLiteral("Nom"));
    memo->setFocus();
    UiTesting::typeKey({Qt::Key_F4});
    UiTesting::typeKey({Qt::Key_Down, Qt::AltModifier});
    UiTesting::typeKey({Qt::Key_Up, Qt::AltModifier});
    UiTesting::typeKey({Qt::Key_Down});
    EXPECT_EQ(lists, 3);
}

TEST_F(MemoFixture, TheTabFlagAndWantTabsAreOneSetting)
{
    memo->WantKeys()->SetTab(true);
    EXPECT_TRUE(memo->WantTabs());
    memo->SetWantTabs(false);
    EXPECT_FALSE(memo->WantKeys()->Tab());
    memo->SetWantTabs(true);
    EXPECT_TRUE(memo->WantKeys()->Tab());
}

TEST_F(MemoFixture, OnlyTheListButtonIsMadeAndItFollowsTheLink)
{
    int lists = 0;
    memo->OnList = [&](QObject *) { ++lists; };
    memo->SetDataField(QStringLiteral("Nom"));
    memo->SetButtons(kdsbList | kdsbSpin | kdsbComplement);
    EXPECT_EQ(memo->Buttons(), TKDEditButtons(kdsbList));
    QWidget *list = memo->SideButtons()->ListButton();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->x(), memo->x() + memo->width());
    memo->setFocus();
    UiTesting::mouseClick(list);
    EXPECT_EQ(lists, 1);

    memo->SetReadOnly(true);
    EXPECT_FALSE(list->isEnabled());
    UiTesting::typeKey({Qt::Key_F4});
    EXPECT_EQ(lists, 1) << "a visible disabled list button stops the list keys";
    memo->SetReadOnly(false);
    UiTesting::typeKey({Qt::Key_F4});
    EXPECT_EQ(lists, 2);
}

} // namespace
