/*
 * Forwards each call to the wrapped probe and calls the callback after an unanswered ping, unless
 * the quit event was set by then.
 */
#include "comm/CWatchedNetProbe.h"

CWatchedNetProbe::CWatchedNetProbe(INetProbe& probe, std::function<void()> onUnanswered)
    : m_probe(probe), m_onUnanswered(std::move(onUnanswered))
{
}

bool CWatchedNetProbe::Ping(const std::string& strAddress, const CEvent* pQuit)
{
    const bool bAnswered = m_probe.Ping(strAddress, pQuit);
    if (!bAnswered && (pQuit == nullptr || !pQuit->IsSet()) && m_onUnanswered)
        m_onUnanswered();
    return bAnswered;
}
