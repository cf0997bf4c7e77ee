// Follows HID devices being plugged in and unplugged, for the USB link's arrival and
// removal handling.
//
// Events come from a libudev monitor on the "hidraw" subsystem while the system's udev
// daemon runs. Without udev (as in a container) an inotify watch on the device directory
// (/dev) wakes the monitor when a hidraw node appears or disappears; it then enumerates
// the backend and reports the paths that appeared and disappeared. Neither waits by time:
// with no device coming or going the monitor's thread sleeps. Backends whose devices have
// no node in the system (the simulator's) are enumerated every second instead. Each event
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
    enum class Source { None, Udev, DeviceDirectory, Polling };
    // How Start follows the devices. System: udev when its daemon runs, else the device
    // directory, else (no inotify) enumeration. DeviceDirectory: the directory even when
    // udev runs. Enumeration: every second, for backends whose devices are not the system's.
    enum class Watch { System, DeviceDirectory, Enumeration };

    // Nominal period of the enumeration fallback.
    static constexpr double POLL_PERIOD_MS = 1000;

    // strDeviceDir: where the system's hidraw nodes live ("/dev"; tests give their own).
    explicit CHidDeviceMonitor(IHidBackend& backend, std::string strDeviceDir = "/dev");
    ~CHidDeviceMonitor();
    CHidDeviceMonitor(const CHidDeviceMonitor&) = delete;
    CHidDeviceMonitor& operator=(const CHidDeviceMonitor&) = delete;

    // Starts watching (once; later calls change nothing) and returns the source in use.
    Source Start(IMessageTarget& target, Watch eWatch = Watch::System);
    // Stops the watching thread; queued events stay.
    void Stop();
    Source GetSource() const { return m_eSource.load(); }

    // The events queued so far, oldest first; the queue is emptied.
    std::vector<HidDeviceEvent> TakeEvents();

private:
    bool StartUdev();
    bool StartDirectoryWatch();
    void UdevLoop();
    void DirectoryLoop(std::set<std::string> present);
    void PollLoop(std::set<std::string> present);
    std::set<std::string> PresentPaths();
    void QueueChanges(std::set<std::string>& present, std::set<std::string> now);
    void Queue(UINT nEvent, const std::string& strPath);

    IHidBackend& m_backend;
    const std::string m_strDeviceDir;
    IMessageTarget* m_pTarget = nullptr;
    std::atomic<Source> m_eSource{Source::None};
    std::thread m_thread;
    CEvent m_stop;
    int m_wakePipe[2] = {-1, -1};   // wakes the udev or directory loop's poll on Stop
    int m_nInotify = -1;            // the device directory's watch
    void* m_pUdev = nullptr;        // struct udev*
    void* m_pUdevMonitor = nullptr; // struct udev_monitor*
    std::mutex m_mutex;             // the event queue
    std::vector<HidDeviceEvent> m_events;
};
