// The side buttons of the framework edit: where they sit, what their clicks
// run, and how their state rules the list and complement keys.
#include "kordan/controls/kdButton.h"
#include "kordan/controls/kdEdit.h"
#include "kordan/controls/kdEditSideButtons.h"
#include "kordan/controls/kdSpinEditButton.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/ui/testing/UiTesting.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct SideButtonsFixture : ::testing::Test
{
    QWidget window;
    TKDEdit *edit = nullptr;
    int lists = 0, complements = 0;

    void SetUp() override
    {
        window.resize(400, 100);
        edit = new TKDEdit(&window);
        edit->setGeometry(10, 10, 100, 20);
        edit->SetLinkActive(false);
        edit->SetDataType(ftInteger);
        edit->Increment = 1;
        edit->SetText(QStringLiteral("5"));
        edit->OnList = [this](QObject *) { ++lists; };
        edit->OnComplement = [this](QObject *) { ++complements; };
        UiTesting::activate(&window);
        edit->setFocus();
    }

    TKDEditSideButtons *buttons() const { return edit->SideButtons(); }
};

TEST_F(SideButtonsFixture, ListSpinComplementSitRightOfTheEditAndFollowIt)
{
    edit->SetButtons(kdsbComplement | kdsbSpin | kdsbList);
    ASSERT_NE(buttons(), nullptr);
    const QWidget *list = buttons()->ListButton();
    const QWidget *spin = buttons()->SpinButton();
    const QWidget *complement = buttons()->ComplementButton();
    EXPECT_EQ(list->geometry(), QRect(110, 11, 16, 18));
    EXPECT_EQ(spin->geometry(), QRect(126, 11, 16, 18));
    EXPECT_EQ(complement->geometry(), QRect(142, 11, 16, 18));
    EXPECT_EQ(list->parentWidget(), &window);

    edit->setGeometry(20, 40, 80, 20);
    EXPECT_EQ(list->geometry(), QRect(100, 41, 16, 18));
    EXPECT_EQ(complement->geometry(), QRect(132, 41, 16, 18));
    edit->hide();
    EXPECT_FALSE(spin->isVisible());
    edit->show();
    EXPECT_TRUE(spin->isVisible());
}

TEST_F(SideButtonsFixture, AFlagRemovedFreesItsButton)
{
    edit->SetButtons(kdsbSpin | kdsbList);
    QPointer<QWidget> spin = buttons()->SpinButton();
    QPointer<QWidget> list = buttons()->ListButton();
    edit->SetButtons(kdsbList);
    EXPECT_TRUE(spin.isNull());
    EXPECT_FALSE(list.isNull());
    EXPECT_EQ(list->x(), 110);
    delete edit;
    EXPECT_TRUE(list.isNull()) << "the buttons go with their edit";
}

TEST_F(SideButtonsFixture, ClicksRunTheirCommands)
{
    edit->SetButtons(kdsbComplement | kdsbSpin | kdsbList);
    UiTesting::mouseClick(buttons()->ListButton());
    EXPECT_EQ(lists, 1);
    UiTesting::mouseClick(buttons()->ComplementButton());
    EXPECT_EQ(complements, 1);
    UiTesting::mouseClick(buttons()->SpinButton()->UpButton());
    EXPECT_EQ(edit->Text(), QStringLiteral("6"));
    UiTesting::mouseClick(buttons()->SpinButton()->DownButton());
    UiTesting::mouseClick(buttons()->SpinButton()->DownButton());
    EXPECT_EQ(edit->Text(), QStringLiteral("4"));
    EXPECT_TRUE(edit->isSpinUsed());
    EXPECT_TRUE(edit->hasFocus()) << "no button takes the focus";
}

TEST_F(SideButtonsFixture, SpinPressFocusesTheEdit)
{
    edit->SetButtons(kdsbSpin);
    auto *other = new TKDEdit(&window);
    other->setGeometry(10, 60, 100, 20);
    other->show();
    other->setFocus();
    UiTesting::mouseClick(buttons()->SpinButton()->UpButton());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->Text(), QStringLiteral("6"));
}

// The list and complement keys depend on the buttons: F8 needs a complement
// button that is enabled or hidden; a visible disabled list button stops F4.
TEST_F(SideButtonsFixture, ButtonStatesRuleTheKeys)
{
    struct Case
    {
        const char *what;
        TKDEditButtons buttons;
        bool enabled, hidden;
        int lists, complements; // after F4 then F8
    };
    const Case cases[] = {
        {"no button", {}, true, false, 1, 0},
        {"enabled", kdsbList | kdsbComplement, true, false, 1, 1},
        {"disabled", kdsbList | kdsbComplement, false, false, 0, 0},
        {"hidden", kdsbList | kdsbComplement, false, true, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        edit->SetButtons(c.buttons);
        if (buttons()) {
            buttons()->SetEnabled(c.enabled);
            for (QWidget *b : {static_cast<QWidget *>(buttons()->ListButton()),
                               static_cast<QWidget *>(buttons()->ComplementButton())})
                if (b)
                    b->setHidden(c.hidden);
        }
        lists = complements = 0;
        UiTesting::typeKey({Qt::Key_F4});
        UiTesting::typeKey({Qt::Key_F8});
        EXPECT_EQ(lists, c.lists);
        EXPECT_EQ(complements, c.complements);
    }
}

TEST(SideButtonsLinked, EnabledOnlyWhileTheLinkMayWrite)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Nom"), ftString, 8);
    ds.CreateDataSet();
    TDataSource source;
    source.SetDataSet(&ds);
    QWidget window;
    auto *edit = new TKDEdit(&window);
    edit->SetDataSource(&source);
    edit->SetDataField(QStringLiteral("Nom"));
    edit->SetButtons(kdsbList);
    const QWidget *list = edit->SideButtons()->ListButton();
    EXPECT_TRUE(list->isEnabled());
    edit->SetReadOnly(true);
    EXPECT_FALSE(list->isEnabled());
    edit->SetReadOnly(false);
    edit->setEnabled(false);
    EXPECT_FALSE(list->isEnabled());
    edit->setEnabled(true);
    EXPECT_TRUE(list->isEnabled());
}

} // namespace
