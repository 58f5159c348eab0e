/*
 * Drives TTimer from a fake clock, so delays pass by calls to advance() and the exact time of each
 * tick can be compared. The clock is created before the timers it is to drive.
 */
#include "platform/ui/FakeTimerClock.h"
#include "platform/ui/TTimer.h"

#include <gtest/gtest.h>

TEST(Timer, RepeatsAfterAFirstLongerDelay)
{
    FakeTimerClock clock;
    TTimer timer;
    std::vector<long long> ticks;
    timer.SetEnabled(false);
    timer.SetInterval(400);
    timer.SetOnTimer([&] {
        ticks.push_back(clock.now());
        // Changes the interval from inside the tick: the first wait is 400, the later ones 100.
        timer.SetInterval(100);
    });
    clock.advance(1000);
    EXPECT_TRUE(ticks.empty()) << "disabled";

    timer.SetEnabled(true);
    clock.advance(399);
    EXPECT_TRUE(ticks.empty());
    // Enabled at 1000, the timer is due at 1400; 399 + 301 brings the clock to 1700, the fourth
    // tick included.
    clock.advance(301);
    EXPECT_EQ(ticks, (std::vector<long long>{1400, 1500, 1600, 1700}));
    timer.SetEnabled(false);
    clock.advance(1000);
    EXPECT_EQ(ticks.size(), 4u);
    EXPECT_EQ(clock.runningTimers(), 0);
}

TEST(Timer, TicksOfSeveralTimersComeInTimeOrder)
{
    FakeTimerClock clock;
    TTimer slow;
    TTimer fast;
    std::string order;
    slow.SetInterval(250);
    fast.SetInterval(100);
    slow.SetOnTimer([&] { order += 's'; });
    fast.SetOnTimer([&] { order += 'f'; });
    clock.advance(500);
    EXPECT_EQ(order, "ffsffsf"); // both due at 500: the older timer first
    EXPECT_EQ(TTimer().Interval(), 1000);
}

TEST(Timer, MayBeFreedByItsOwnTickOrOutliveTheClock)
{
    std::unique_ptr<TTimer> survivor;
    {
        FakeTimerClock clock;
        auto timer = std::make_unique<TTimer>();
        int ticks = 0;
        timer->SetInterval(10);
        timer->SetOnTimer([&] {
            ++ticks;
            // Destroys the timer while its own handler is running; the remaining 90 of the advance
            // must bring no second tick.
            timer.reset();
        });
        clock.advance(100);
        EXPECT_EQ(ticks, 1);
        survivor = std::make_unique<TTimer>();
        survivor->SetOnTimer([] {});
    }
    survivor->SetInterval(5); // inert, and no use of the clock gone
    survivor.reset();
}
