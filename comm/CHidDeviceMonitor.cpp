#include "comm/CHidDeviceMonitor.h"

#include <fcntl.h>
#include <libudev.h>
#include <poll.h>
#include <unistd.h>

CHidDeviceMonitor::CHidDeviceMonitor(IHidBackend& backend) : m_backend(backend) {}

CHidDeviceMonitor::~CHidDeviceMonitor()
{
    Stop();
}

CHidDeviceMonitor::Source CHidDeviceMonitor::Start(IMessageTarget& target, bool bAllowUdev)
{
    if (m_eSource.load() != Source::None)
        return m_eSource.load();
    m_pTarget = &target;
    m_stop.Reset();
    if (bAllowUdev && StartUdev()) {
        m_eSource = Source::Udev;
        m_thread = std::thread([this] { UdevLoop(); });
    } else {
        m_eSource = Source::Polling;
        // The first enumeration happens here, so that only later changes count.
        m_thread = std::thread([this, present = PresentPaths()] { PollLoop(present); });
    }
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

void CHidDeviceMonitor::PollLoop(std::set<std::string> present)
{
    while (!m_stop.Wait(POLL_PERIOD_MS)) {
        std::set<std::string> now = PresentPaths();
        for (const std::string& strPath : present)
            if (now.count(strPath) == 0)
                Queue(DBT_DEVICEREMOVECOMPLETE, strPath);
        for (const std::string& strPath : now)
            if (present.count(strPath) == 0)
                Queue(DBT_DEVICEARRIVAL, strPath);
        present = std::move(now);
    }
}

std::set<std::string> CHidDeviceMonitor::PresentPaths()
{
    std::set<std::string> paths;
    for (const HidDeviceInfo& info : m_backend.Enumerate(0, 0))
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
