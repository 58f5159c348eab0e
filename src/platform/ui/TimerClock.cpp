/*
 * Supplies tick drivers, built on QTimer unless another clock has been set. Changing the clock
 * affects later createDriver calls; drivers already made keep running as they were.
 */
#include "platform/ui/TimerClock.h"

#include <QTimer>

namespace {

class QtTimerDriver : public TimerDriver
{
public:
    explicit QtTimerDriver(std::function<void()> tick)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
    }
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

class QtTimerClock : public TimerClock
{
public:
    std::unique_ptr<TimerDriver> createDriver(std::function<void()> tick) override
    {
        return std::make_unique<QtTimerDriver>(std::move(tick));
    }
};

TimerClock *currentClock = nullptr;

} // namespace

TimerClock &TimerClock::current()
{
    static QtTimerClock qtClock;
    return currentClock ? *currentClock : qtClock;
}

void TimerClock::setCurrent(TimerClock *clock)
{
    // The pointer is kept without ownership, so the clock must outlive its time as the current
    // one.
    currentClock = clock;
}
