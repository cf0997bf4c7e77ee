// The main view as the USB link sees it, for tests: a settable connection state and a
// record of what the link asked of it.
#pragma once

#include "comm/IUsbLinkHost.h"

#include <atomic>
#include <string>
#include <vector>

class FakeUsbLinkHost : public IUsbLinkHost
{
public:
    bool IsConnected() override { return m_bConnected.load(); }
    int ConnectUsbPath(const std::string& strPath) override
    {
        m_calls.push_back("ConnectUsbPath " + strPath);
        return 1;
    }
    void HandleDeviceRemoval() override { m_calls.push_back("HandleDeviceRemoval"); }
    void ShowUsbConnectFailure() override { m_calls.push_back("ShowUsbConnectFailure"); }
    void OnUsbClosed() override { m_calls.push_back("OnUsbClosed"); }

    std::atomic<bool> m_bConnected{false};
    std::vector<std::string> m_calls;
};
