/*
 * Sends real tool-tip events to a small window and checks the hint that HintController puts up.
 * The fixture installs a factory that counts the windows it builds, so a test can tell a reused
 * hint window from a rebuilt one. The switch, the factory and the hide pause are static settings
 * shared by the whole test process, which is why they are put back after use.
 */
#include "platform/ui/FakeTimerClock.h"
#include "platform/ui/HintController.h"
#include "platform/ui/THintWindow.h"
#include "platform/ui/testing/UiTesting.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class CountingHintWindow : public THintWindow
{
public:
    explicit CountingHintWindow(int *made) { ++*made; }
};

// Hints on for one test, everything put back afterwards.
class HintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory captures this and writes to made, so it must not stay installed once the
        // fixture is gone; TearDown replaces it with an empty one.
        HintController::SetHintWindowClass([this] { return std::make_unique<CountingHintWindow>(&made); });
        HintController::SetShowHint(true);
        auto *layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("Premier"), &window);
        button->setToolTip(QStringLiteral("Premier|Aller au premier enregistrement"));
        plain = new QPushButton(QStringLiteral("Sans bulle"), &window);
        layout->addWidget(button);
        layout->addWidget(plain);
        UiTesting::activate(&window);
    }
    void TearDown() override
    {
        HintController::SetShowHint(false);
        HintController::SetHintWindowClass({});
    }
    // The tool-tip request Qt sends when the mouse rests on widget.
    bool requestHint(QWidget *widget)
    {
        // QHelpEvent wants the point in widget and in global coordinates.
        const QPoint pos = widget->rect().center();
        QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
        return QApplication::sendEvent(widget, &event);
    }

    // Counts windows built, not hints shown: two hints through one window leave it at 1.
    int made = 0;
    QWidget window;
    QPushButton *button = nullptr;
    QPushButton *plain = nullptr;
};

} // namespace

TEST(GetShortHint, TextBeforeTheBar)
{
    EXPECT_EQ(GetShortHint(QStringLiteral("Premier|")), QStringLiteral("Premier"));
    // Only the first bar counts; what follows, second bar included, is dropped.
    EXPECT_EQ(GetShortHint(QStringLiteral("Suivant|Long|Autre")), QStringLiteral("Suivant"));
    EXPECT_EQ(GetShortHint(QStringLiteral("Sans barre")), QStringLiteral("Sans barre"));
    // An empty short part stays empty: the long text does not stand in for it.
    EXPECT_EQ(GetShortHint(QStringLiteral("|Long seul")), QString());
}

TEST_F(HintTest, AToolTipRequestShowsTheShortHintInTheApplicationsClass)
{
    requestHint(button);
    THintWindow *hint = HintController::HintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->Hint(), QStringLiteral("Premier"));
    // grab() renders the window, so the hint's painting is run here as well.
    EXPECT_FALSE(hint->grab().isNull());
    // Below the mouse pointer.
    EXPECT_GT(hint->geometry().top(), button->mapToGlobal(button->rect().center()).y());

    // A key press hides it; the same window serves the next hint.
    UiTesting::typeKey({Qt::Key_A, Qt::NoModifier, QStringLiteral("a")}, button);
    EXPECT_FALSE(hint->isVisible());
    requestHint(button);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(made, 1);
    UiTesting::mousePress(plain);
    EXPECT_FALSE(hint->isVisible());
    UiTesting::mouseRelease(plain);
}

TEST_F(HintTest, NoHintForAWidgetWithoutToolTipNorWhileHintsAreOff)
{
    requestHint(plain);
    // SetUp switched hints on, yet no window exists: it is built by the first hint that has
    // something to show.
    EXPECT_EQ(HintController::HintWindow(), nullptr);

    HintController::SetShowHint(false);
    requestHint(button);
    EXPECT_EQ(HintController::HintWindow(), nullptr);
    EXPECT_EQ(made, 0);
}

TEST_F(HintTest, SwitchingHintsOffAndOnRebuildsTheWindow)
{
    requestHint(button);
    ASSERT_EQ(made, 1);
    HintController::SetShowHint(false);
    HintController::SetShowHint(true);
    // The old window went with the switch and the new one waits for a request, so a pointer from
    // HintWindow() must be fetched again after hints were off.
    EXPECT_EQ(HintController::HintWindow(), nullptr);
    requestHint(button);
    EXPECT_EQ(made, 2);
}

TEST_F(HintTest, TheHintGoesWhenTheHidePauseRunsOut)
{
    FakeTimerClock clock;
    const int previous = HintController::HintHidePause();
    HintController::SetHintHidePause(500);
    requestHint(button);
    THintWindow *hint = HintController::HintWindow();
    ASSERT_NE(hint, nullptr);
    // At 499 of 500 the hint must still be up; the single step after it reaches the pause and
    // hides it.
    clock.advance(499);
    EXPECT_TRUE(hint->isVisible());
    clock.advance(1);
    EXPECT_FALSE(hint->isVisible());
    HintController::SetHintHidePause(previous);
}
