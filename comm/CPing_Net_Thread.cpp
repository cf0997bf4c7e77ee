#include "comm/CPing_Net_Thread.h"

#include "platform/CTiming.h"

#include <cmath>
#include <pthread.h>
#include <utility>

CPing_Net_Thread::CPing_Net_Thread(Tick tick) : m_tick(std::move(tick)), m_stopTick(true, true)
{
    m_thread = std::thread([this] { Run(); });
    ::pthread_setname_np(m_thread.native_handle(), "net-reach");
}

CPing_Net_Thread::~CPing_Net_Thread()
{
    StopTimer();
    Quit();
}

UINT CPing_Net_Thread::StartTimer(UINT nElapse)
{
    m_nElapse = nElapse > 0 ? nElapse : 1;
    const UINT nId = ++m_nLastId != 0 ? m_nLastId : ++m_nLastId;
    m_stopTick.Reset();
    m_nTimerId = nId;
    m_bRunning = 1;
    m_wake.Set();
    return nId;
}

void CPing_Net_Thread::StopTimer()
{
    if (m_bRunning == 0)
        return;
    m_bRunning = 0;
    m_nTimerId = 0;
    m_stopTick.Set();
    m_wake.Set();
    while (m_bBusy != 0)
        CTiming::Sleep(50);
}

void CPing_Net_Thread::OnTimer(UINT nId)
{
    // Busy first, then the check: StopTimer clears the flag first, then looks at busy, so
    // one of the two always sees the other.
    m_bBusy = 1;
    if (nId != 0 && nId == m_nTimerId && m_bRunning != 0 && m_tick)
        m_tick(&m_bRunning, &m_stopTick);
    m_bBusy = 0;
}

bool CPing_Net_Thread::HoldTick(double dMinMs, const CEvent* pStop)
{
    if (std::this_thread::get_id() != m_thread.get_id() || m_bRunning == 0)
        return CTiming::Sleep(dMinMs, pStop);
    const double dNow = CTiming::ElapsedNominalMs(m_nArmedAt);
    const double dDue = std::ceil((dNow + dMinMs) / m_dPeriod) * m_dPeriod;
    // The timer stopped or armed again meanwhile: the pause ends, so that a new arming's
    // first tick comes one period after it, not after this pause.
    if (!WaitForTick(m_nArmedId, dDue))
        return pStop == nullptr || !pStop->IsSet();
    m_bHeld = true;
    return true;
}

void CPing_Net_Thread::Quit()
{
    std::scoped_lock lock(m_quitMutex);
    m_bQuit = true;
    m_wake.Set();
    if (m_thread.joinable())
        m_thread.join();
}

bool CPing_Net_Thread::WaitForTick(UINT nId, double dDue)
{
    // The wake of the arming itself can come after the thread has seen the timer (it looks
    // before StartTimer sets the event): such a wake is taken and the wait goes on. Taken
    // first, then the timer looked at, so that a later change is never taken unseen.
    for (double dLeft = dDue - CTiming::ElapsedNominalMs(m_nArmedAt); dLeft > 0;
         dLeft = dDue - CTiming::ElapsedNominalMs(m_nArmedAt)) {
        if (!m_wake.Wait(dLeft))
            return true;
        m_wake.Reset();
        if (m_bQuit || m_bRunning == 0 || m_nTimerId != nId)
            return false;
    }
    return true;
}

void CPing_Net_Thread::Run()
{
    while (!m_bQuit) {
        m_wake.Reset();
        if (m_bQuit)
            break;
        const UINT nId = m_nTimerId;
        if (m_bRunning == 0 || nId == 0) {
            m_wake.Wait(-1);
            continue;
        }
        // Ticks fall due at whole periods from the arming; those missed while a tick ran
        // are skipped, except the one a tick held the thread to (HoldTick), which runs at
        // once.
        m_dPeriod = m_nElapse;
        m_nArmedId = nId;
        m_nArmedAt = CTiming::PerfCounter();
        m_bHeld = false;
        double dNext = m_dPeriod;
        // StopTimer clears the running flag before the id: either ends the arming.
        while (!m_bQuit && m_bRunning != 0 && m_nTimerId == nId) {
            const double dWait = dNext - CTiming::ElapsedNominalMs(m_nArmedAt);
            if (!m_bHeld && dWait > 0) {
                ++m_nTimerWaits;
                if (!WaitForTick(nId, dNext))
                    break; // the timer changed: start over
            }
            m_bHeld = false;
            OnTimer(nId);
            dNext = (std::floor(CTiming::ElapsedNominalMs(m_nArmedAt) / m_dPeriod) + 1) * m_dPeriod;
        }
    }
}
