// Follows HID devices being plugged in and unplugged, for the USB link's arrival and
// removal handling.
//
// Events come from a libudev monitor on the "hidraw" subsystem while the system's udev
// daemon runs; otherwise (no udev, as in a container) the monitor enumerates the backend
// every second and reports the paths that appeared and disappeared. Either way each event
// is queued and WM_DEVICECHANGE (event, 0) is posted to the target; the target's handler
// takes the queued events on its own thread (TakeEvents) and acts on them there.
#pragma once

#include "comm/IHidBackend.h"
#include "platform/CEvent.h"
#include "platform/IMessageTarget.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Device-change events (wParam of WM_DEVICECHANGE).
constexpr UINT DBT_DEVICEARRIVAL = 0x8000;
constexpr UINT DBT_DEVICEREMOVECOMPLETE = 0x8004;

struct HidDeviceEvent
{
    UINT nEvent = 0;     // DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE
    std::string strPath; // the device's interface path, as enumeration gives it

    bool operator==(const HidDeviceEvent&) const = default;
};

class CHidDeviceMonitor
{
public:
    enum class Source { None, Udev, Polling };

    // Nominal period of the enumeration fallback.
    static constexpr double POLL_PERIOD_MS = 1000;

    explicit CHidDeviceMonitor(IHidBackend& backend);
    ~CHidDeviceMonitor();
    CHidDeviceMonitor(const CHidDeviceMonitor&) = delete;
    CHidDeviceMonitor& operator=(const CHidDeviceMonitor&) = delete;

    // Starts watching (once; later calls change nothing) and returns the source in use.
    // bAllowUdev false forces the enumeration fallback.
    Source Start(IMessageTarget& target, bool bAllowUdev = true);
    // Stops the watching thread; queued events stay.
    void Stop();
    Source GetSource() const { return m_eSource.load(); }

    // The events queued so far, oldest first; the queue is emptied.
    std::vector<HidDeviceEvent> TakeEvents();

private:
    bool StartUdev();
    void UdevLoop();
    void PollLoop(std::set<std::string> present);
    std::set<std::string> PresentPaths();
    void Queue(UINT nEvent, const std::string& strPath);

    IHidBackend& m_backend;
    IMessageTarget* m_pTarget = nullptr;
    std::atomic<Source> m_eSource{Source::None};
    std::thread m_thread;
    CEvent m_stop;
    int m_wakePipe[2] = {-1, -1};   // wakes the udev loop's poll on Stop
    void* m_pUdev = nullptr;        // struct udev*
    void* m_pUdevMonitor = nullptr; // struct udev_monitor*
    std::mutex m_mutex;             // the event queue
    std::vector<HidDeviceEvent> m_events;
};
