// Scripted adapters and ping answers for the network link's tests. A ping may be held
// until the test releases it (or the caller's quit event ends it).
#pragma once

#include "comm/INetProbe.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class FakeNetProbe : public INetProbe
{
public:
    std::vector<NetAdapter> LocalAdapters() override
    {
        ++m_nAdapterReads;
        std::scoped_lock lock(m_mutex);
        return m_adapters;
    }
    CEvent* AdapterChanges() override { return m_bTellsChanges ? &m_adapterChanges : nullptr; }
    bool Ping(const std::string& strAddress, const CEvent* pQuit) override
    {
        {
            std::scoped_lock lock(m_mutex);
            m_pinged.push_back(strAddress);
        }
        m_started.Set();
        if (m_bHold) {
            const CEvent* pQuitOrNone = pQuit != nullptr ? pQuit : &m_release;
            CEvent::WaitAny({&m_release, pQuitOrNone}, -1);
        }
        ++m_nReturned;
        return m_bAnswers.load();
    }

    void SetAdapters(std::vector<NetAdapter> adapters)
    {
        std::scoped_lock lock(m_mutex);
        m_adapters = std::move(adapters);
    }
    std::vector<std::string> Pinged()
    {
        std::scoped_lock lock(m_mutex);
        return m_pinged;
    }

    std::atomic<bool> m_bAnswers{true};
    std::atomic<bool> m_bHold{false}; // pings wait for m_release (or the caller's quit event)
    std::atomic<int> m_nReturned{0};  // pings that have ended
    CEvent m_started;                 // a ping has begun
    CEvent m_release;
    std::atomic<int> m_nAdapterReads{0};
    std::atomic<bool> m_bTellsChanges{false}; // AdapterChanges gives m_adapterChanges
    CEvent m_adapterChanges{false};           // the test sets it with SetAdapters

private:
    std::mutex m_mutex;
    std::vector<NetAdapter> m_adapters{{"127.0.0.1", "255.0.0.0"}};
    std::vector<std::string> m_pinged;
};
