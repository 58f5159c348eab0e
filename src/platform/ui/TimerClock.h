#pragma once
// Where timers get their ticks: Qt's timers in the program, a clock that tests
// move by hand (FakeTimerClock) so that repeat delays are checked without
// waiting. A timer takes the clock current when it is created.
#include <functional>
#include <memory>

class TimerDriver
{
public:
    virtual ~TimerDriver() = default;
    // Ticks every intervalMs from now on (a running timer starts again).
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

class TimerClock
{
public:
    virtual ~TimerClock() = default;
    virtual std::unique_ptr<TimerDriver> createDriver(std::function<void()> tick) = 0;

    static TimerClock &current();
    // nullptr gives back Qt's clock.
    static void setCurrent(TimerClock *clock);
};
