#pragma once
// A clock for tests: time moves only through advance(), which fires the ticks
// due on the way in time order. Installed as the current clock for its
// lifetime; timers created meanwhile keep working (inert) if it goes first.
#include "platform/ui/TimerClock.h"

#include <vector>

class FakeTimerClock : public TimerClock
{
public:
    FakeTimerClock();
    ~FakeTimerClock() override;
    FakeTimerClock(const FakeTimerClock &) = delete;
    FakeTimerClock &operator=(const FakeTimerClock &) = delete;

    std::unique_ptr<TimerDriver> createDriver(std::function<void()> tick) override;

    // Milliseconds since the clock was made.
    long long now() const { return m_now; }
    void advance(int ms);
    int runningTimers() const;

private:
    class Driver;
    friend class Driver;
    std::vector<Driver *> m_drivers;
    long long m_now = 0;
    TimerClock *m_previous;
};
