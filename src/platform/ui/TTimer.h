#pragma once
// The platform's timer: ticks every Interval milliseconds while Enabled and an
// OnTimer handler is set. Setting Interval or Enabled starts counting again.
// A new timer is enabled with an interval of 1000 ms, as the platform's.
#include "platform/ui/TimerClock.h"

#include <functional>
#include <memory>

class TTimer
{
public:
    TTimer();
    ~TTimer();
    TTimer(const TTimer &) = delete;
    TTimer &operator=(const TTimer &) = delete;

    int Interval() const { return m_interval; }
    void SetInterval(int ms);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    void SetOnTimer(std::function<void()> handler);
    bool isRunning() const { return m_running; }

private:
    void update();

    std::unique_ptr<TimerDriver> m_driver;
    std::function<void()> m_onTimer;
    int m_interval = 1000;
    bool m_enabled = true;
    bool m_running = false;
};
