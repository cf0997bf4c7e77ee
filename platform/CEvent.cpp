#include "platform/CEvent.h"

#include "platform/CTiming.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

// All events share one lock and one condition variable: the program has a handful of
// events, and one shared condition makes waiting on several of them at once simple.
// Both are made once and never destroyed: the process may end (exit) while a thread still
// waits on an event, and destroying a condition that a thread waits on blocks until that
// thread leaves its wait, which a thread waiting without limit never does.
namespace {
std::mutex& EventMutex()
{
    static auto* s_pMutex = new std::mutex;
    return *s_pMutex;
}
std::condition_variable& EventCondition()
{
    static auto* s_pCondition = new std::condition_variable;
    return *s_pCondition;
}
} // namespace

CEvent::CEvent(bool bManualReset, bool bInitiallySet)
    : m_bManualReset(bManualReset), m_bSet(bInitiallySet)
{
}

void CEvent::Set()
{
    {
        std::scoped_lock lock(EventMutex());
        m_bSet = true;
    }
    EventCondition().notify_all();
}

void CEvent::Reset()
{
    std::scoped_lock lock(EventMutex());
    m_bSet = false;
}

bool CEvent::IsSet() const
{
    std::scoped_lock lock(EventMutex());
    return m_bSet;
}

bool CEvent::ConsumeLocked() const
{
    if (!m_bSet)
        return false;
    if (!m_bManualReset)
        m_bSet = false;
    return true;
}

bool CEvent::Wait(double dNominalMs) const
{
    return WaitAny({this}, dNominalMs) == 0;
}

int CEvent::WaitAny(std::initializer_list<const CEvent*> events, double dNominalMs)
{
    std::unique_lock lock(EventMutex());
    int nFound = -1;
    auto ready = [&] {
        int i = 0;
        for (const CEvent* pEvent : events) {
            if (pEvent->ConsumeLocked()) {
                nFound = i;
                return true;
            }
            ++i;
        }
        return false;
    };
    if (dNominalMs < 0)
        EventCondition().wait(lock, ready);
    else
        EventCondition().wait_for(lock, CTiming::Scaled(dNominalMs), ready);
    return nFound;
}
