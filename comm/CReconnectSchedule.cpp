/*
 * Each event updates the hold and gone flags or the back-off; WaitsOn then decides from the clock
 * whether the timer runs before a found device is connected.
 */
#include "comm/CReconnectSchedule.h"

#include "platform/CTiming.h"

#include <algorithm>

CReconnectSchedule::CReconnectSchedule(IReconnectTimer& timer, std::function<double()> clock)
    : m_timer(timer), m_clock(std::move(clock)), m_nClockStart(CTiming::PerfCounter())
{
}

double CReconnectSchedule::NowMs() const
{
    // An injected clock replaces CTiming's, which counts from construction.
    return m_clock ? m_clock() : CTiming::ElapsedNominalMs(m_nClockStart);
}

void CReconnectSchedule::OnUserAttempt()
{
    m_bHeld = false;
    m_timer.Stop();
    m_backoff.OnUserAttempt();
}

void CReconnectSchedule::HoldAttempts()
{
    m_bHeld = true;
    m_timer.Stop();
}

bool CReconnectSchedule::OnLoss()
{
    m_bHeld = false;
    return m_backoff.OnFailure(NowMs());
}

bool CReconnectSchedule::OnDeviceFound()
{
    // While a loss is being told, no attempt starts even when the device is found.
    if (m_bHeld)
        return false;
    // Gone and back: another start of the device, not the same silence again.
    if (m_bGone.exchange(false))
        m_backoff.Restart();
    if (WaitsOn())
        return false;
    m_timer.Stop();
    return true;
}

CReconnectSchedule::Due CReconnectSchedule::OnDue()
{
    // Kept until the device is found again, which then restarts the schedule.
    if (m_bGone) {
        m_timer.Start(LOOK_AGAIN_MS);
        return Due::Gone;
    }
    return WaitsOn() ? Due::LookAgain : Due::Connect;
}

bool CReconnectSchedule::WaitsOn()
{
    const double dWaitMs = m_backoff.WaitLeft(NowMs());
    if (dWaitMs <= 0)
        return false;
    // With 7000 ms left the timer runs 2000 ms; with 500 ms left, 500 ms.
    m_timer.Start(std::min(dWaitMs, LOOK_AGAIN_MS));
    return true;
}

void CReconnectSchedule::EndOutage()
{
    m_bHeld = false;
    m_bGone = false;
    m_timer.Stop();
    m_backoff.EndOutage();
}

void CReconnectSchedule::Stop()
{
    m_timer.Stop();
}
