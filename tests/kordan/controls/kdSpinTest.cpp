#include "kordan/controls/kdSpin.h"
#include "platform/ui/FakeTimerClock.h"
#include "platform/ui/TForm.h"
#include "platform/ui/testing/UiTesting.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class SpinButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(200, 100);
        edit = new QLineEdit(&form);
        edit->setGeometry(0, 0, 100, 25);
        spin = new TKDSpinButton(&form);
        spin->move(100, 0);
        spin->OnUpClick = [this](QObject *) { ++ups; };
        spin->OnDownClick = [this](QObject *) { ++downs; };
        UiTesting::activate(&form);
    }

    FakeTimerClock clock; // before the buttons, which take it at their first press
    TForm form;
    QLineEdit *edit = nullptr;
    TKDSpinButton *spin = nullptr;
    int ups = 0;
    int downs = 0;
};

} // namespace

TEST_F(SpinButton, HeldButtonRepeatsAfter400ThenEvery100Milliseconds)
{
    UiTesting::mousePress(spin->UpButton());
    clock.advance(399);
    EXPECT_EQ(ups, 0);
    clock.advance(1);
    EXPECT_EQ(ups, 1);
    clock.advance(300);
    EXPECT_EQ(ups, 4);
    UiTesting::mouseRelease(spin->UpButton());
    EXPECT_EQ(ups, 5) << "the button's own click at release";
    clock.advance(1000);
    EXPECT_EQ(ups, 5);
    EXPECT_EQ(downs, 0);

    UiTesting::mousePress(spin->DownButton());
    clock.advance(250);
    UiTesting::mouseRelease(spin->DownButton());
    EXPECT_EQ(downs, 1) << "released before the first repeat";
    UiTesting::mousePress(spin->DownButton());
    clock.advance(450);
    EXPECT_EQ(downs, 2) << "each press starts with the long delay again";
}

TEST_F(SpinButton, PointerOffTheButtonPausesTheRepeat)
{
    TKDTimerSpeedButton *up = spin->UpButton();
    UiTesting::mousePress(up);
    UiTesting::mouseMove(up, QPoint(-20, -20));
    clock.advance(600);
    EXPECT_EQ(ups, 0);
    UiTesting::mouseRelease(up, Qt::LeftButton, QPoint(-20, -20));
    EXPECT_EQ(ups, 0);

    UiTesting::mousePress(up, Qt::RightButton);
    clock.advance(600);
    EXPECT_EQ(ups, 0) << "only the left button presses";
}

TEST_F(SpinButton, ClickThatRaisesStopsTheRepeat)
{
    spin->OnUpClick = [this](QObject *) {
        if (++ups == 2)
            throw std::runtime_error("refused");
    };
    UiTesting::mousePress(spin->UpButton());
    EXPECT_THROW(clock.advance(500), std::runtime_error);
    clock.advance(1000);
    EXPECT_EQ(ups, 2);
}

TEST_F(SpinButton, ButtonsShareTheHeightAndOverlapByAPixel)
{
    struct Case {
        QSize size;
        QRect up;
        QRect down;
    };
    const Case cases[] = {
        {{20, 25}, {0, 0, 20, 12}, {0, 11, 20, 14}},
        {{18, 40}, {0, 0, 18, 20}, {0, 19, 18, 21}},
        {{10, 21}, {0, 0, 15, 10}, {0, 9, 15, 12}}, // never narrower than 15
    };
    EXPECT_EQ(spin->size(), QSize(20, 25));
    for (const Case &c : cases) {
        spin->resize(c.size);
        EXPECT_EQ(spin->UpButton()->geometry(), c.up) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(spin->DownButton()->geometry(), c.down) << c.size.width() << "x" << c.size.height();
    }
}

TEST_F(SpinButton, ArrowsAndSpaceClickThroughTheFocusMark)
{
    spin->SetTabStop(true);
    spin->setFocus();
    EXPECT_TRUE(spin->FocusedButton()->FocusRect());
    UiTesting::typeKey({Qt::Key_Down});
    UiTesting::typeKey({Qt::Key_Space, Qt::NoModifier, " "});
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(spin->FocusedButton(), spin->DownButton());
    EXPECT_FALSE(spin->UpButton()->FocusRect());
    UiTesting::typeKey({Qt::Key_Up});
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(spin->hasFocus()) << "the spin button keeps its arrows";
    edit->setFocus();
    EXPECT_FALSE(spin->FocusedButton()->FocusRect());
}

TEST_F(SpinButton, PressGivesTheFocusToTheFocusControlOrTakesIt)
{
    spin->SetFocusControl(edit);
    form.setFocus();
    UiTesting::mouseClick(spin->DownButton());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(spin->FocusedButton(), spin->UpButton()) << "no tab stop: the mark stays";

    spin->SetTabStop(true);
    spin->SetFocusControl(nullptr);
    UiTesting::mouseClick(spin->DownButton());
    EXPECT_TRUE(spin->hasFocus());
    EXPECT_EQ(spin->FocusedButton(), spin->DownButton());

    auto *other = new QLineEdit(&form);
    spin->SetFocusControl(other);
    delete other;
    EXPECT_EQ(spin->FocusControl(), nullptr);
}
