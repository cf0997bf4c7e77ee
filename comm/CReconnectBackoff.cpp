/*
 * Keeps the delay, the earliest next automatic attempt and whether the outage's failure was told.
 */
#include "comm/CReconnectBackoff.h"

#include <algorithm>

bool CReconnectBackoff::OnFailure(double dNowMs)
{
    m_dNotBeforeMs = dNowMs + m_dDelayMs;
    // Successive losses wait 2000, 4000, 8000, 16000, 32000, then 60000 ms from the sixth on.
    m_dDelayMs = std::min(2 * m_dDelayMs, MAX_DELAY_MS);
    return OnNotFound();
}

bool CReconnectBackoff::OnNotFound()
{
    const bool bTell = !m_bFailureTold;
    m_bFailureTold = true;
    return bTell;
}

void CReconnectBackoff::OnUserAttempt()
{
    m_dNotBeforeMs = 0;
    m_bFailureTold = false;
}

void CReconnectBackoff::Restart()
{
    m_dDelayMs = FIRST_DELAY_MS;
    m_dNotBeforeMs = 0;
}

void CReconnectBackoff::EndOutage()
{
    Restart();
    m_bFailureTold = false;
}

double CReconnectBackoff::WaitLeft(double dNowMs) const
{
    return std::max(0.0, m_dNotBeforeMs - dNowMs);
}
