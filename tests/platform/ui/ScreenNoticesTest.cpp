/*
 * Focus changes are simulated by emitting QApplication's focusChanged directly, so no window has
 * to be shown, and two counters record which notices ran. The handlers capture locals of the test,
 * so clear() must come before those go out of scope.
 */
#include "platform/ui/ScreenNotices.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ScreenNotices, FollowFocusChangesUntilCleared)
{
    QWidget firstForm, secondForm;
    auto *a = new QLineEdit(&firstForm);
    auto *b = new QLineEdit(&firstForm);
    auto *c = new QLineEdit(&secondForm);
    int controls = 0, forms = 0;
    ScreenNotices::setOnActiveControlChange([&] { ++controls; });
    ScreenNotices::setOnActiveFormChange([&] { ++forms; });

    emit qApp->focusChanged(a, b); // same form
    EXPECT_EQ(controls, 1);
    EXPECT_EQ(forms, 0);
    emit qApp->focusChanged(b, c); // another form
    EXPECT_EQ(controls, 2);
    EXPECT_EQ(forms, 1);
    // Focus coming from nowhere into the first form counts as a form change, since the second form
    // had it last.
    emit qApp->focusChanged(nullptr, a);
    EXPECT_EQ(forms, 2);

    ScreenNotices::clear();
    emit qApp->focusChanged(a, c);
    EXPECT_EQ(controls, 3);
    EXPECT_EQ(forms, 2);
}

} // namespace
