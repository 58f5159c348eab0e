// The popup calendar of the framework's date edits, clicked with the mouse.
#include "kordan/controls/kdEdit.h"
#include "kordan/controls/kdEditCalendar.h"

#include "platform/rtl/DateTime.h"
#include "platform/ui/testing/UiTesting.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct CalendarFixture : ::testing::Test
{
    QWidget window;
    TKDEdit *edit = nullptr;
    TKDEdit *other = nullptr;

    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new TKDEdit(&window);
        layout->addWidget(edit);
        other = new TKDEdit(&window);
        layout->addWidget(other);
        edit->SetLinkActive(false);
        edit->SetDataType(ftDate);
        edit->SetText(QStringLiteral("14/12/2026"));
        UiTesting::activate(&window);
        edit->setFocus();
    }

    TEditCalendar *calendar() const { return edit->Calendar(); }

    // Clicks the cell of day in the month shown.
    void clickDay(int day)
    {
        auto *view = calendar()->findChild<QTableView *>();
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel *model = view->model();
        // Other months' days fill the first and last rows; a day of 15 only
        // ever belongs to the month shown.
        ASSERT_EQ(day, 15);
        for (int row = 1; row < model->rowCount(); ++row)
            for (int column = 1; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                if (model->data(index).toInt() == day) {
                    UiTesting::mouseClick(view->viewport(), Qt::LeftButton, view->visualRect(index).center());
                    return;
                }
            }
        FAIL() << "no cell for day " << day;
    }
};

TEST_F(CalendarFixture, F4OpensOnTheEditsDate)
{
    UiTesting::typeKey({Qt::Key_F4});
    ASSERT_NE(calendar(), nullptr);
    EXPECT_TRUE(calendar()->isVisible());
    EXPECT_EQ(calendar()->Date(), EncodeDate(2026, 12, 14));
    EXPECT_TRUE(edit->hasFocus()) << "the calendar never takes the focus";
    EXPECT_EQ(calendar()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    UiTesting::typeKey({Qt::Key_Down, Qt::AltModifier});
    EXPECT_FALSE(calendar()->isVisible()) << "the list keys toggle it";
}

TEST_F(CalendarFixture, ChangingTheMonthKeepsItOpenAndADayIsChosen)
{
    UiTesting::typeKey({Qt::Key_F4});
    ASSERT_NE(calendar(), nullptr);
    auto *next = calendar()->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth"));
    ASSERT_NE(next, nullptr);
    UiTesting::mouseClick(next);
    EXPECT_TRUE(calendar()->isVisible());
    EXPECT_EQ(edit->Text(), QStringLiteral("14/12/2026"));
    EXPECT_EQ(calendar()->monthShown(), 1);

    clickDay(15);
    EXPECT_FALSE(calendar()->isVisible());
    EXPECT_EQ(edit->Text(), QStringLiteral("15/01/2027"));
    EXPECT_EQ(edit->selectedText(), edit->EditText());
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(CalendarFixture, OnCalendarMayChangeTheOpeningDate)
{
    edit->OnCalendar = [](QObject *, TDateTime &date) { date = EncodeDate(2027, 3, 1); };
    UiTesting::typeKey({Qt::Key_F4});
    EXPECT_EQ(calendar()->Date(), EncodeDate(2027, 3, 1));
}

TEST_F(CalendarFixture, LeavingTheEditHidesIt)
{
    UiTesting::typeKey({Qt::Key_F4});
    ASSERT_TRUE(calendar()->isVisible());
    other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_FALSE(calendar()->isVisible());
}

TEST_F(CalendarFixture, DeactivatedCalendarLeavesTheListToOnList)
{
    edit->CalendarStatus = caDeactivated;
    int lists = 0;
    edit->OnList = [&](QObject *) { ++lists; };
    UiTesting::typeKey({Qt::Key_F4});
    EXPECT_EQ(calendar(), nullptr);
    EXPECT_EQ(lists, 1);
}

} // namespace
