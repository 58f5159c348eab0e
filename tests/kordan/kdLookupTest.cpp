// The framework lookup: incremental search on an injected clock, and its
// drop-down list.
#include "kordan/kdLookup.h"
#include "kordan/kdLookupDropDownList.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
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

} // namespace
