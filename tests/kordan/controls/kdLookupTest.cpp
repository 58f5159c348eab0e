// The framework lookup: incremental search on an injected clock, and its
// drop-down list.
#include "kordan/controls/kdLookup.h"
#include "kordan/controls/kdEditSideButtons.h"
#include "kordan/controls/kdLookupDropDownList.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/data/TStringField.h"
#include "platform/ui/Beep.h"
#include "platform/ui/FakeTimerClock.h"
#include "platform/ui/testing/UiTesting.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct LookupFixture : ::testing::Test
{
    FakeTimerClock clock;
    TMemDataSet names;
    TDataSource source;
    QWidget window;
    TKDLookup *lookup = nullptr;
    int searches = 0;
    QStringList searched;

    void SetUp() override
    {
        names.FieldDefs().Add(QStringLiteral("Nom"), ftString, 10);
        names.CreateDataSet();
        for (const char *name : {"DUPONT", "DURAND", "MARTIN"}) {
            names.Append();
            names.FieldByName(QStringLiteral("Nom"))->SetAsString(QString::fromLatin1(name));
            names.Post();
        }
        names.First();
        source.SetDataSet(&names);

        auto *layout = new QVBoxLayout(&window);
        lookup = new TKDLookup(&window);
        layout->addWidget(lookup);
        lookup->SetLinkActive(false);
        lookup->DropOnEnter = false;
        lookup->SetListSource(&source);
        lookup->SetKeyField(QStringLiteral("Nom"));
        // Counts the searches and makes the one the lookup would make.
        lookup->OnLocate = [this](QObject *, bool &found) {
            ++searches;
            searched << lookup->Text();
            found = names.Locate(QStringLiteral("Nom"), Variant(lookup->Text()), loPartialKey | loCaseInsensitive);
        };
        UiTesting::activate(&window);
        lookup->setFocus();
    }
};

TEST_F(LookupFixture, KeysTypedWithinTheDelaySearchOnceForTheWholeText)
{
    UiTesting::typeText(QStringLiteral("d"));
    clock.advance(500);
    UiTesting::typeText(QStringLiteral("ur"));
    clock.advance(299);
    EXPECT_EQ(searches, 0) << "later keys do not restart the timer";
    EXPECT_EQ(lookup->Text(), QStringLiteral("dur"));
    clock.advance(1);
    EXPECT_EQ(searched, QStringList{QStringLiteral("dur")});
    EXPECT_EQ(lookup->Text(), QStringLiteral("DURAND"));
    EXPECT_EQ(lookup->selectedText(), QStringLiteral("AND"));
    clock.advance(5000);
    EXPECT_EQ(searches, 1);
}

TEST_F(LookupFixture, AMissBeepsAndBringsBackThePreviousRow)
{
    UiTesting::typeText(QStringLiteral("du"));
    clock.advance(800);
    EXPECT_EQ(lookup->Text(), QStringLiteral("DUPONT"));
    EXPECT_EQ(lookup->selectedText(), QStringLiteral("PONT"));

    lookup->selectAll();
    const int beeps = BeepCount();
    UiTesting::typeText(QStringLiteral("dx"));
    clock.advance(800);
    EXPECT_EQ(BeepCount() - beeps, 1);
    EXPECT_EQ(lookup->Text(), QStringLiteral("DUPONT"));
    EXPECT_EQ(lookup->selectedText(), QStringLiteral("DUPONT"));
}

TEST_F(LookupFixture, ATextEndingInABlankIsKeptWhenNewValuesAreAllowed)
{
    lookup->NewValueAllowed = true;
    // Every text matches a row.
    lookup->OnLocate = [this](QObject *, bool &found) {
        ++searches;
        found = true;
    };
    UiTesting::typeText(QStringLiteral("du "));
    clock.advance(800);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(lookup->Text(), QStringLiteral("du "));
}

TEST_F(LookupFixture, IntervalsOfZeroAndBelow)
{
    lookup->SetTimerInterval(0);
    UiTesting::typeText(QStringLiteral("ma"));
    EXPECT_EQ(searches, 2) << "0: a search at each change";
    EXPECT_EQ(lookup->Text(), QStringLiteral("MARTIN"));

    lookup->SetText(QString());
    searches = 0;
    lookup->SetTimerInterval(-1);
    UiTesting::typeText(QStringLiteral("du"));
    clock.advance(5000);
    EXPECT_EQ(searches, 0) << "below 0: no search while typing";
    lookup->FlushSearch();
    EXPECT_EQ(searches, 0) << "nothing is armed";
}

TEST_F(LookupFixture, F4AndAltDownToggleTheList)
{
    struct Case
    {
        UiTesting::Key key;
        bool shownAfter;
    };
    const Case cases[] = {
        {{Qt::Key_F4}, true},
        {{Qt::Key_F4}, false},
        {{Qt::Key_Down, Qt::AltModifier}, true},
        {{Qt::Key_Up, Qt::AltModifier}, false},
    };
    for (const Case &c : cases) {
        UiTesting::typeKey(c.key);
        EXPECT_EQ(lookup->isListShown(), c.shownAfter);
    }
}

TEST_F(LookupFixture, DownMovesTheOpenListAndEnterKeepsTheRow)
{
    lookup->SetText(QStringLiteral("DUPONT"));
    UiTesting::typeKey({Qt::Key_F4});
    ASSERT_TRUE(lookup->isListShown());
    EXPECT_EQ(lookup->DropDownList()->count(), 3);
    EXPECT_EQ(lookup->DropDownList()->currentRow(), 0);
    UiTesting::typeKey({Qt::Key_Down});
    UiTesting::typeKey({Qt::Key_Down});
    EXPECT_EQ(lookup->Text(), QStringLiteral("MARTIN"));
    UiTesting::typeKey({Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")});
    EXPECT_FALSE(lookup->isListShown());
    EXPECT_EQ(lookup->Text(), QStringLiteral("MARTIN"));
}

TEST_F(LookupFixture, DownWithoutDropDownBrowsesTheListDataSet)
{
    lookup->DropDown = false;
    UiTesting::typeKey({Qt::Key_Down});
    EXPECT_EQ(lookup->Text(), QStringLiteral("DURAND"));
    EXPECT_FALSE(lookup->isListShown());
    UiTesting::typeKey({Qt::Key_F4});
    EXPECT_FALSE(lookup->isListShown()) << "no drop-down, no list command";
}

TEST_F(LookupFixture, EscapeClosesTheListAndKeepsTheText)
{
    lookup->SetText(QStringLiteral("DURAND"));
    UiTesting::typeKey({Qt::Key_F4});
    ASSERT_TRUE(lookup->isListShown());
    UiTesting::typeKey({Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")});
    EXPECT_FALSE(lookup->isListShown());
    EXPECT_EQ(lookup->Text(), QStringLiteral("DURAND"));
    EXPECT_TRUE(lookup->hasFocus());
}

TEST_F(LookupFixture, AClickOnARowChoosesItAndClosesTheList)
{
    UiTesting::typeKey({Qt::Key_F4});
    QApplication::processEvents();
    ASSERT_TRUE(lookup->isListShown());
    EXPECT_TRUE(lookup->hasFocus()) << "the list never takes the focus";
    TKDDropDownList *list = lookup->DropDownList();
    UiTesting::mouseClick(list->viewport(), Qt::LeftButton, list->visualItemRect(list->item(2)).center());
    EXPECT_FALSE(lookup->isListShown());
    EXPECT_EQ(lookup->Text(), QStringLiteral("MARTIN"));
}

TEST_F(LookupFixture, TheListButtonOpensTheList)
{
    ASSERT_NE(lookup->SideButtons(), nullptr);
    QWidget *button = lookup->SideButtons()->ListButton();
    ASSERT_NE(button, nullptr) << "a drop-down comes with its list button";
    UiTesting::mouseClick(button);
    EXPECT_TRUE(lookup->isListShown());
    UiTesting::mouseClick(button);
    EXPECT_FALSE(lookup->isListShown());

    lookup->SetDropDown(false);
    EXPECT_EQ(lookup->SideButtons()->ListButton(), nullptr);
}

TEST_F(LookupFixture, EnteringOpensTheListWithDropOnEnter)
{
    auto *other = new TKDEdit(&window);
    window.layout()->addWidget(other);
    other->show();
    other->setFocus();
    lookup->DropOnEnter = true;
    lookup->setFocus();
    EXPECT_TRUE(lookup->isListShown());
    other->setFocus();
    EXPECT_FALSE(lookup->isListShown()) << "leaving closes it";
}

TEST_F(LookupFixture, DropDownWrittenDirectlyTakesEffectWhenShown)
{
    auto *plain = new TKDLookup;
    plain->DropDown = false;
    window.layout()->addWidget(plain);
    plain->show();
    EXPECT_EQ(plain->Buttons(), TKDEditButtons());
}

TEST_F(LookupFixture, ASearchValueIsSearchedAtOnceOrWhenNextFocused)
{
    lookup->SetSearchValue(Variant(QStringLiteral("mar")));
    EXPECT_EQ(searched, QStringList{QStringLiteral("mar")});
    EXPECT_EQ(lookup->Text(), QStringLiteral("MARTIN"));
    EXPECT_EQ(lookup->selectedText(), QStringLiteral("TIN"));

    auto *other = new TKDEdit(&window);
    window.layout()->addWidget(other);
    other->show();
    other->setFocus();
    searched.clear();
    lookup->hide();
    lookup->SetSearchValue(Variant(QStringLiteral("dur")));
    EXPECT_TRUE(searched.isEmpty());
    EXPECT_EQ(lookup->Text(), QStringLiteral("dur"));
    lookup->show();
    lookup->setFocus();
    EXPECT_EQ(searched, QStringList{QStringLiteral("dur")});
    EXPECT_EQ(lookup->Text(), QStringLiteral("DURAND"));
}

// The data-aware use: the key found is written to the edited field.
struct LinkedLookupFixture : LookupFixture
{
    TMemDataSet orders;
    TDataSource orderSource;

    void SetUp() override
    {
        LookupFixture::SetUp();
        orders.FieldDefs().Add(QStringLiteral("Client"), ftString, 10);
        orders.CreateDataSet();
        orders.Append();
        orders.FieldByName(QStringLiteral("Client"))->SetAsString(QStringLiteral("DURAND"));
        orders.Post();
        orderSource.SetDataSet(&orders);
        lookup->OnLocate = nullptr;
        lookup->SetLinkActive(true);
        lookup->SetDataSource(&orderSource);
        lookup->SetDataField(QStringLiteral("Client"));
        lookup->clearFocus();
        lookup->setFocus();
        lookup->selectAll();
    }
};

// Regression: the field's value coming back when the link started editing
// reset the text and the selection, so the first letter typed was appended.
TEST_F(LinkedLookupFixture, TheRowFoundIsWrittenToTheField)
{
    EXPECT_EQ(lookup->Text(), QStringLiteral("DURAND"));
    UiTesting::typeText(QStringLiteral("ma"));
    EXPECT_EQ(orders.State(), dsEdit);
    clock.advance(800);
    EXPECT_EQ(lookup->Text(), QStringLiteral("MARTIN"));
    lookup->UpdateRecord();
    EXPECT_EQ(orders.FieldByName(QStringLiteral("Client"))->AsString(), QStringLiteral("MARTIN"));
}

TEST_F(LinkedLookupFixture, AnEmptyTextIsKeptWhenNullIsAllowed)
{
    lookup->NullAllowed = true;
    UiTesting::typeKey({Qt::Key_Delete});
    EXPECT_EQ(lookup->Text(), QString());
    clock.advance(800);
    lookup->UpdateRecord();
    EXPECT_EQ(lookup->Text(), QString());
    EXPECT_EQ(orders.FieldByName(QStringLiteral("Client"))->AsString(), QString());
}

} // namespace

namespace {

// A lookup bound to a lookup field lists the field's lookup dataset and
// writes the key of the row chosen to the field's key field.
TEST(LookupField, TheKeyOfTheRowFoundGoesToTheKeyField)
{
    FakeTimerClock clock;
    TMemDataSet clients;
    clients.FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
    clients.FieldDefs().Add(QStringLiteral("Nom"), ftString, 10);
    clients.CreateDataSet();
    for (const auto &[code, name] : {std::pair{"D", "DURAND"}, std::pair{"M", "MARTIN"}})
        clients.AppendRecord({QString::fromLatin1(code), QString::fromLatin1(name)});

    TMemDataSet orders;
    orders.CreateField<TStringField>(QStringLiteral("ClientCode"), fkData, 5);
    TField *client = orders.CreateField<TStringField>(QStringLiteral("Client"), fkLookup, 10);
    client->SetLookupDataSet(&clients);
    client->SetKeyFields(QStringLiteral("ClientCode"));
    client->SetLookupKeyFields(QStringLiteral("Code"));
    client->SetLookupResultField(QStringLiteral("Nom"));
    orders.CreateDataSet();
    orders.AppendRecord({QStringLiteral("D")});
    TDataSource source;
    source.SetDataSet(&orders);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *lookup = new TKDLookup(&window);
    layout->addWidget(lookup);
    lookup->DropOnEnter = false;
    lookup->SetDataSource(&source);
    lookup->SetDataField(QStringLiteral("Client"));
    UiTesting::activate(&window);
    lookup->setFocus();
    lookup->selectAll();
    EXPECT_EQ(lookup->Text(), QStringLiteral("DURAND"));
    ASSERT_NE(lookup->ListSource(), nullptr);
    EXPECT_EQ(lookup->ListSource()->DataSet(), &clients);
    EXPECT_EQ(lookup->KeyField(), QStringLiteral("Nom"));

    UiTesting::typeText(QStringLiteral("ma"));
    clock.advance(800);
    EXPECT_EQ(lookup->Text(), QStringLiteral("MARTIN"));
    lookup->UpdateRecord();
    EXPECT_EQ(orders.FieldByName(QStringLiteral("ClientCode"))->AsString(), QStringLiteral("M"));
    orders.Post();
    EXPECT_EQ(client->AsString(), QStringLiteral("MARTIN"));

    // The lookup field may be written only as far as its key field may.
    orders.FieldByName(QStringLiteral("ClientCode"))->SetReadOnly(true);
    lookup->selectAll();
    UiTesting::typeText(QStringLiteral("du"));
    EXPECT_EQ(orders.State(), dsBrowse);
    EXPECT_EQ(lookup->Text(), QStringLiteral("MARTIN"));
    lookup->SetDataSource(nullptr);
}

} // namespace
