/*
 * Each timer made here is entered as a raw pointer in the clock's list; advance() fires the
 * earliest one due, moves the time to it and searches again until nothing is due within the step.
 * Either side may go first: a driver takes itself off the list, and a dying clock clears its
 * pointer in the drivers left.
 */
#include "platform/ui/FakeTimerClock.h"

#include <algorithm>

class FakeTimerClock::Driver : public TimerDriver
{
public:
    Driver(FakeTimerClock *clock, std::function<void()> tick) : clock(clock), tick(std::move(tick)) {}
    ~Driver() override
    {
        if (clock)
            std::erase(clock->m_drivers, this);
    }
    void start(int intervalMs) override
    {
        // With an interval of 0 the timer would stay due at the same time and advance() would
        // never end.
        interval = intervalMs > 0 ? intervalMs : 1;
        due = (clock ? clock->m_now : 0) + interval;
        running = clock != nullptr;
    }
    void stop() override { running = false; }

    FakeTimerClock *clock;
    std::function<void()> tick;
    long long due = 0;
    int interval = 0;
    bool running = false;
};

FakeTimerClock::FakeTimerClock()
    : m_previous(&TimerClock::current())
{
    TimerClock::setCurrent(this);
}

FakeTimerClock::~FakeTimerClock()
{
    for (Driver *d : m_drivers) {
        d->clock = nullptr;
        d->running = false;
    }
    TimerClock::setCurrent(m_previous);
}

std::unique_ptr<TimerDriver> FakeTimerClock::createDriver(std::function<void()> tick)
{
    auto driver = std::make_unique<Driver>(this, std::move(tick));
    m_drivers.push_back(driver.get());
    return driver;
}

void FakeTimerClock::advance(int ms)
{
    const long long target = m_now + ms;
    for (;;) {
        Driver *next = nullptr;
        for (Driver *d : m_drivers)
            if (d->running && d->due <= target && (!next || d->due < next->due))
                next = d;
        if (!next)
            break;
        m_now = next->due;
        // Rearmed before the tick, so that a restart made by the tick is not overwritten. With an
        // interval of 10 started at 0, advance(25) fires at 10 and 20 and leaves 30 due.
        next->due += next->interval;
        // The tick may stop, restart or destroy any timer, this one included.
        const std::function<void()> tick = next->tick;
        tick();
    }
    m_now = target;
}

int FakeTimerClock::runningTimers() const
{
    return static_cast<int>(std::count_if(m_drivers.begin(), m_drivers.end(), [](Driver *d) { return d->running; }));
}
