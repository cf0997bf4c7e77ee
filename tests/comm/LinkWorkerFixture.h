// The worker thread on a real command engine and real links, against the simulated
// processor: over TCP to CSimTcpServer on 127.0.0.1 and over USB to the fake HID backend
// (through a recorder that keeps every report written and every report read). The
// simulator logs every frame it receives, so a test can read back what went out, in order.
#pragma once

#include "FakeNetProbe.h"
#include "FakeUsbLinkHost.h"
#include "WaitFor.h"
#include "comm/CDeviceSession.h"
#include "comm/CKTVCommand.h"
#include "comm/CLinkWorker.h"
#include "platform/CMemorySettingsStore.h"
#include "platform/CMessageRecorder.h"
#include "sim/CFakeHidBackend.h"
#include "sim/CSimLog.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimulator.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

enum class Link { Usb, Tcp };

// The bound of the link tests' waits, nominal: a minute of device time covers any chain of
// the worker's own steps that a test waits for (reconnects, exchanges with all their tries).
inline constexpr double LINK_WAIT_MS = 60000;

inline void PrintTo(Link eLink, std::ostream* pStream)
{
    *pStream << (eLink == Link::Usb ? "USB" : "TCP");
}

// A recorder that also calls a hook with every posted message, on the posting thread.
// The hook runs before the message is recorded, so a test that waits for the message
// always sees what the hook did.
class HookedRecorder : public CMessageRecorder
{
public:
    bool PostMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (m_hook)
            m_hook(nMsg, lParam);
        return CMessageRecorder::PostMessage(nMsg, wParam, lParam);
    }
    // Set before the worker starts.
    std::function<void(UINT, LPARAM)> m_hook;
};

// The fake HID backend with a record of the reports that crossed each opened handle.
class RecordingHidBackend : public IHidBackend
{
public:
    struct Event
    {
        bool bWrite;
        std::array<BYTE, IHidDevice::REPORT_SIZE> report;
        std::chrono::steady_clock::time_point when;
    };

    explicit RecordingHidBackend(IHidBackend& inner) : m_inner(inner) {}
    std::vector<HidDeviceInfo> Enumerate(WORD wVendorId, WORD wProductId) override
    {
        return m_inner.Enumerate(wVendorId, wProductId);
    }
    std::unique_ptr<IHidDevice> Open(const std::string& strPath) override;

    std::vector<Event> Events() const
    {
        std::scoped_lock lock(m_mutex);
        return m_events;
    }
    int Opens() const
    {
        std::scoped_lock lock(m_mutex);
        return m_nOpens;
    }

private:
    friend class RecordingHidDevice;
    void Record(bool bWrite, const BYTE* pReport);

    IHidBackend& m_inner;
    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
    int m_nOpens = 0;
};

class LinkWorkerFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the link as the view's connect does and makes it the link the worker uses.
    void Open(Link eLink) { Open(eLink, m_session); }
    // The same for another session of the test's own.
    void Open(Link eLink, CDeviceSession& session);
    // Appends a frame as the interface thread does.
    void Queue(std::unique_ptr<CSendData> pMessage);
    // Waits (WaitFor, LINK_WAIT_MS) until the view has received the message.
    [[nodiscard]] bool WaitForMessage(UINT nMsg);
    // Frames the simulator received, in order.
    std::vector<std::vector<BYTE>> FramesOnTheWire() const;
    // Sets the clock scale for this test (restored afterwards).
    void SetScale(double dScale);
    // What the view does once it has read a device back whole and loaded the read: the
    // writes that waited for it go (CDeviceReturn::Loaded).
    void ReadLoaded();
    // The bytes of a frame the builders make now.
    static std::vector<BYTE> Bytes(const std::unique_ptr<CSendData>& pMessage);

    CSimulator m_sim;
    CSimLog m_log;
    std::string m_strLogPath;
    CFakeHidBackend m_fakeBackend;
    RecordingHidBackend m_backend{m_fakeBackend};
    std::string m_strUsbPath;
    CMemorySettingsStore m_settings;
    FakeUsbLinkHost m_host;
    FakeNetProbe m_probe;
    HookedRecorder m_view;
    CDeviceSession m_session{{m_view, m_backend, m_settings, m_host, m_probe}};
    CKTVCommand& m_engine = m_session.Command();
    CUsbLink& m_usb = m_session.Usb();
    CNet_Socket& m_net = m_session.Net();
    CLinkWorker& m_worker = m_session.Worker();
    CSimTcpServer m_server{m_sim};

private:
    double m_dSavedScale = 1;
};
