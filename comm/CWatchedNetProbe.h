// A net probe that tells its owner when the device did not answer: each ping of the device
// (the reachability thread's, and the one every connect makes first) passes to the probe
// it wraps, and one that went unanswered calls the callback, on the pinging thread. A ping
// that a quit event ended early says nothing of the device and is not told.
#pragma once

#include "comm/INetProbe.h"

#include <functional>

class CWatchedNetProbe final : public INetProbe
{
public:
    CWatchedNetProbe(INetProbe& probe, std::function<void()> onUnanswered);

    std::vector<NetAdapter> LocalAdapters() override { return m_probe.LocalAdapters(); }
    bool Ping(const std::string& strAddress, const CEvent* pQuit) override;
    CEvent* AdapterChanges() override { return m_probe.AdapterChanges(); }

private:
    INetProbe& m_probe;
    std::function<void()> m_onUnanswered;
};
