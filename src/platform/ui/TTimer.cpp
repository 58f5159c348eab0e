/*
 * Keeps a tick driver in step with the timer's settings: each setter stores its value, then update
 * starts or stops the driver.
 */
#include "platform/ui/TTimer.h"

TTimer::TTimer()
    : m_driver(TimerClock::current().createDriver([this] {
        // A copy: the handler may free the timer.
        if (const std::function<void()> handler = m_onTimer)
            handler();
    }))
{
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int ms)
{
    m_interval = ms;
    update();
}

void TTimer::SetEnabled(bool value)
{
    m_enabled = value;
    update();
}

void TTimer::SetOnTimer(std::function<void()> handler)
{
    m_onTimer = std::move(handler);
    update();
}

void TTimer::update()
{
    // An interval of 0 or less stops the timer but leaves Enabled as it was.
    m_running = m_enabled && m_interval > 0 && m_onTimer;
    if (m_running)
        m_driver->start(m_interval);
    else
        m_driver->stop();
}
