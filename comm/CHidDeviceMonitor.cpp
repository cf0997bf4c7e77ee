#include "comm/CHidDeviceMonitor.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <libudev.h>
#include <poll.h>
#include <pthread.h>
#include <string_view>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

CHidDeviceMonitor::CHidDeviceMonitor(IHidBackend& backend, std::string strDeviceDir)
    : m_backend(backend), m_strDeviceDir(std::move(strDeviceDir))
{
}

CHidDeviceMonitor::~CHidDeviceMonitor()
{
    Stop();
}

CHidDeviceMonitor::Source CHidDeviceMonitor::Start(IMessageTarget& target, Watch eWatch)
{
    if (m_eSource.load() != Source::None)
        return m_eSource.load();
    m_pTarget = &target;
    m_stop.Reset();
    if (eWatch == Watch::System && StartUdev()) {
        m_eSource = Source::Udev;
        m_thread = std::thread([this] { UdevLoop(); });
    } else if (eWatch != Watch::Enumeration && StartDirectoryWatch()) {
        m_eSource = Source::DeviceDirectory;
        // The watch is armed before this first enumeration: a node created in between is
        // both seen here and announced to the loop, which then finds nothing new.
        m_thread = std::thread([this, present = PresentPaths()] { DirectoryLoop(present); });
    } else {
        m_eSource = Source::Polling;
        // The first enumeration happens here, so that only later changes count.
        m_thread = std::thread([this, present = PresentPaths()] { PollLoop(present); });
    }
    ::pthread_setname_np(m_thread.native_handle(), "hid-monitor");
    return m_eSource.load();
}

bool CHidDeviceMonitor::StartUdev()
{
    // Without the udev daemon the "udev" netlink group stays silent (and the kernel's own
    // events come before the device node's permissions are set): poll instead.
    if (::access("/run/udev/control", F_OK) != 0)
        return false;
    udev* pUdev = udev_new();
    if (pUdev == nullptr)
        return false;
    udev_monitor* pMonitor = udev_monitor_new_from_netlink(pUdev, "udev");
    if (pMonitor == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(pMonitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(pMonitor) < 0 || ::pipe2(m_wakePipe, O_CLOEXEC) != 0) {
        if (pMonitor != nullptr)
            udev_monitor_unref(pMonitor);
        udev_unref(pUdev);
        return false;
    }
    m_pUdev = pUdev;
    m_pUdevMonitor = pMonitor;
    return true;
}

bool CHidDeviceMonitor::StartDirectoryWatch()
{
    if (m_strDeviceDir.empty())
        return false;
    const int nInotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (nInotify < 0)
        return false;
    // Nodes are created and deleted in the directory itself (a node renamed into place
    // counts as created); the directory going away ends the watch.
    constexpr std::uint32_t kMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                    IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    if (::inotify_add_watch(nInotify, m_strDeviceDir.c_str(), kMask) < 0 ||
        ::pipe2(m_wakePipe, O_CLOEXEC) != 0) {
        ::close(nInotify);
        return false;
    }
    m_nInotify = nInotify;
    return true;
}

void CHidDeviceMonitor::UdevLoop()
{
    auto* pMonitor = static_cast<udev_monitor*>(m_pUdevMonitor);
    pollfd fds[2] = {{udev_monitor_get_fd(pMonitor), POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
    while (!m_stop.IsSet()) {
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents != 0)
            break;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        udev_device* pDevice = udev_monitor_receive_device(pMonitor);
        if (pDevice == nullptr)
            continue;
        const char* pszAction = udev_device_get_action(pDevice);
        const char* pszNode = udev_device_get_devnode(pDevice);
        if (pszAction != nullptr && pszNode != nullptr) {
            const std::string strAction = pszAction;
            if (strAction == "add")
                Queue(DBT_DEVICEARRIVAL, pszNode);
            else if (strAction == "remove")
                Queue(DBT_DEVICEREMOVECOMPLETE, pszNode);
        }
        udev_device_unref(pDevice);
    }
}

void CHidDeviceMonitor::DirectoryLoop(std::set<std::string> present)
{
    pollfd fds[2] = {{m_nInotify, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
    alignas(inotify_event) char buffer[4096];
    bool bWatching = true;
    while (bWatching && !m_stop.IsSet()) {
        if (::poll(fds, 2, -1) < 0) {
            bWatching = errno == EINTR;
            continue;
        }
        if (fds[1].revents != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0) {
            bWatching = fds[0].revents == 0;
            continue;
        }
        // Only hidraw nodes matter; the rest of the directory's traffic just wakes us. At
        // most a bounded batch per wake; what is left wakes the poll again.
        bool bChanged = false;
        ssize_t nRead = 0;
        for (int nReads = 0; nReads < 64 && (nRead = ::read(m_nInotify, buffer, sizeof buffer)) > 0;
             ++nReads) {
            for (ssize_t i = 0; i < nRead;) {
                const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + i);
                if ((pEvent->mask & IN_Q_OVERFLOW) != 0)
                    bChanged = true;
                if ((pEvent->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) != 0)
                    bWatching = false;
                if (pEvent->len > 0 && std::string_view(pEvent->name).starts_with("hidraw"))
                    bChanged = true;
                i += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
            }
        }
        if (bChanged || !bWatching)
            QueueChanges(present, PresentPaths());
    }
    if (m_stop.IsSet())
        return;
    // The directory (or the watch) went away: nothing announces its nodes any more.
    m_eSource = Source::Polling;
    PollLoop(std::move(present));
}

void CHidDeviceMonitor::PollLoop(std::set<std::string> present)
{
    while (!m_stop.Wait(POLL_PERIOD_MS))
        QueueChanges(present, PresentPaths());
}

void CHidDeviceMonitor::QueueChanges(std::set<std::string>& present, std::set<std::string> now)
{
    for (const std::string& strPath : present)
        if (now.count(strPath) == 0)
            Queue(DBT_DEVICEREMOVECOMPLETE, strPath);
    for (const std::string& strPath : now)
        if (present.count(strPath) == 0)
            Queue(DBT_DEVICEARRIVAL, strPath);
    present = std::move(now);
}

std::set<std::string> CHidDeviceMonitor::PresentPaths()
{
    // Watching the directory, a device whose node is gone is gone: the kernel deletes the
    // node before it takes the device out of the list that enumeration reads.
    const bool bNodesOnly = m_eSource.load() == Source::DeviceDirectory;
    const std::string strPrefix = m_strDeviceDir + "/";
    std::set<std::string> paths;
    for (const HidDeviceInfo& info : m_backend.Enumerate(0, 0))
        if (!bNodesOnly || !info.strPath.starts_with(strPrefix) ||
            ::access(info.strPath.c_str(), F_OK) == 0)
            paths.insert(info.strPath);
    return paths;
}

void CHidDeviceMonitor::Queue(UINT nEvent, const std::string& strPath)
{
    {
        std::scoped_lock lock(m_mutex);
        m_events.push_back({nEvent, strPath});
    }
    m_pTarget->PostMessage(WM_DEVICECHANGE, nEvent, 0);
}

void CHidDeviceMonitor::Stop()
{
    if (m_eSource.load() == Source::None)
        return;
    m_stop.Set();
    if (m_wakePipe[1] >= 0) {
        const char byWake = 1;
        [[maybe_unused]] const auto n = ::write(m_wakePipe[1], &byWake, 1);
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_pUdevMonitor != nullptr)
        udev_monitor_unref(static_cast<udev_monitor*>(m_pUdevMonitor));
    if (m_pUdev != nullptr)
        udev_unref(static_cast<udev*>(m_pUdev));
    m_pUdevMonitor = nullptr;
    m_pUdev = nullptr;
    if (m_nInotify >= 0)
        ::close(m_nInotify);
    m_nInotify = -1;
    for (int& fd : m_wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    m_eSource = Source::None;
}

std::vector<HidDeviceEvent> CHidDeviceMonitor::TakeEvents()
{
    std::scoped_lock lock(m_mutex);
    std::vector<HidDeviceEvent> events;
    events.swap(m_events);
    return events;
}
