/*
 * Finds, claims, opens and closes the processor's HID device, and reacts to plug events. Paths
 * come from the backend's enumeration into g_UsbDevicePaths. A path is free when the settings
 * store holds no live claim on it, and opening writes this process's claim, so several running
 * copies each take a different device. The handle sits in a shared_ptr under m_mutex: the worker
 * copies it for each report while the interface thread may drop it, and the last copy closes the
 * device.
 */
#include "comm/CUsbLink.h"

#include "comm/LinkGlobals.h"
#include "model/image/ProgramTexts.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <strings.h>
#include <unistd.h>

namespace {

// Start time of a process in clock ticks since boot (field 22 of /proc/PID/stat); 0 when
// the process does not exist or cannot be read.
unsigned long long ProcessStartTime(int nPid)
{
    // For a missing process the open fails, getline fails, and 0 is returned.
    std::ifstream file("/proc/" + std::to_string(nPid) + "/stat");
    std::string strStat;
    if (!std::getline(file, strStat))
        return 0;
    // The command name (field 2) is in parentheses and may hold blanks and ')'.
    const std::size_t nClose = strStat.rfind(')');
    if (nClose == std::string::npos)
        return 0;
    std::istringstream rest(strStat.substr(nClose + 1));
    std::string strField;
    // Fields 3..21 come before the start time.
    for (int i = 3; i <= 21; ++i)
        if (!(rest >> strField))
            return 0;
    unsigned long long nStart = 0;
    // Field 22 is the next token; a token that is not a number also gives 0.
    return (rest >> nStart) ? nStart : 0;
}

} // namespace

CUsbLink::CUsbLink(IHidBackend& backend, ISettingsStore& settings, IUsbLinkHost& host)
    : m_backend(backend), m_settings(settings), m_host(host), m_monitor(backend)
{
}

CUsbLink::~CUsbLink()
{
    m_monitor.Stop();
}

bool CUsbLink::IsProcessorDevice(const HidDeviceInfo& info)
{
    return info.wVendorId == g_nHidVendorId && info.wProductId == g_nHidProductId &&
           info.wVersion == g_nHidVersion;
}

bool CUsbLink::IsSamePath(const std::string& strA, const std::string& strB)
{
    return strA.size() == strB.size() && ::strcasecmp(strA.c_str(), strB.c_str()) == 0;
}

std::string CUsbLink::ClaimRecord(int nPid)
{
    // Process 4242 started at tick 98765 gives "4242 98765"; an unreadable start time is written
    // as 0.
    return std::to_string(nPid) + " " + std::to_string(ProcessStartTime(nPid));
}

bool CUsbLink::IsClaimAlive(const std::string& strRecord)
{
    std::istringstream in(strRecord);
    long long nPid = 0;
    unsigned long long nStart = 0;
    std::string strExtra;
    // Exactly two numbers are required, and the pid must be positive and fit a pid_t. A third
    // token, text or an out-of-range pid keeps the claim alive, so foreign data never frees a
    // device.
    if (!(in >> nPid >> nStart) || (in >> strExtra) || nPid <= 0 || nPid > 0x7FFFFFFF)
        return true; // not ours to judge: a claim all the same
    // Only ESRCH proves the owner gone; EPERM, a process of another user, still counts as alive.
    if (::kill(static_cast<pid_t>(nPid), 0) != 0 && errno == ESRCH)
        return false;
    // The id may have been given to another process since; the start time tells.
    const unsigned long long nNowStart = ProcessStartTime(static_cast<int>(nPid));
    // A zero on either side means the start time is unknown, and the claim is kept. Only two
    // known, different times free it: "4242 98765" with pid 4242 now started at tick 120000.
    return nNowStart == 0 || nStart == 0 || nNowStart == nStart;
}

void CUsbLink::RegisterHidNotification(IMessageTarget& target, bool bSystemDevices)
{
    m_monitor.Start(target, bSystemDevices ? CHidDeviceMonitor::Watch::System
                                           : CHidDeviceMonitor::Watch::Enumeration);
}

void CUsbLink::CreateUsbRegistryKey()
{
    // A section of the settings store exists as soon as a value is written to it.
}

bool CUsbLink::EnumHidDevices()
{
    std::vector<std::string> paths;
    for (const HidDeviceInfo& info : m_backend.Enumerate(g_nHidVendorId, g_nHidProductId))
        if (IsProcessorDevice(info))
            paths.push_back(info.strPath);
    // The list is replaced on every call, including with an empty one.
    g_UsbDevicePaths = paths;
    if (!paths.empty())
        return true;
    // With no device attached, every claim in the section is removed, other copies' claims
    // included.
    ClearUsbClaims();
    g_bUsbOpen = 0;
    return false;
}

bool CUsbLink::IsUsbPathFree(const std::string& strPath)
{
    bool bFree = true;
    // The read and the removal of a stale claim run as one Exclusive call on the store.
    m_settings.Exclusive([&] {
        if (!m_settings.HasValue(g_pszUsbRegKey, strPath))
            return;
        // This process's own claim is alive too, so a path it already holds is not free.
        if (IsClaimAlive(m_settings.GetString(g_pszUsbRegKey, strPath))) {
            bFree = false;
            return;
        }
        // The owner is gone: tidy the stale claim away.
        m_settings.DeleteValue(g_pszUsbRegKey, strPath);
    });
    return bFree;
}

bool CUsbLink::SelectUsbDevice()
{
    // The current path is kept while still free, without a new enumeration.
    if (!g_strUsbDevicePath.empty() && IsUsbPathFree(g_strUsbDevicePath))
        return true;
    if (!EnumHidDevices())
        return false;
    for (const std::string& strPath : g_UsbDevicePaths) {
        if (IsUsbPathFree(strPath)) {
            g_strUsbDevicePath = strPath;
            return true;
        }
    }
    g_strUsbDevicePath.clear();
    return false;
}

bool CUsbLink::OpenUsbDevice()
{
    // Opened before the lock is taken, so a slow open does not hold up the worker's Device calls.
    std::unique_ptr<IHidDevice> pDevice = m_backend.Open(g_strUsbDevicePath);
    if (pDevice == nullptr)
        return false;
    {
        std::scoped_lock lock(m_mutex);
        m_pDevice = std::move(pDevice);
    }
    g_bUsbOpen = 1;
    ClaimUsbPath();
    // Reconnect counting starts over only for a fresh connect; a reopen while connected keeps the
    // count.
    if (!m_host.IsConnected())
        g_nReconnectCount = 0;
    return true;
}

bool CUsbLink::OpenUsb()
{
    if (SelectUsbDevice() && OpenUsbDevice()) {
        g_nLinkType = LINK_USB;
        return true;
    }
    // A copy is walked, so a change to g_UsbDevicePaths during the attempts does not affect the
    // loop. This pass also retries a selected path that failed to open.
    const std::vector<std::string> paths = g_UsbDevicePaths;
    for (const std::string& strPath : paths) {
        if (!IsUsbPathFree(strPath))
            continue;
        g_strUsbDevicePath = strPath;
        if (OpenUsbDevice()) {
            g_nLinkType = LINK_USB;
            return true;
        }
    }
    g_strUsbDevicePath.clear();
    return false;
}

int CUsbLink::ClaimUsbPath()
{
    // Written without Exclusive; the value is named by the open path and overwrites any earlier
    // data for it.
    m_settings.WriteString(g_pszUsbRegKey, g_strUsbDevicePath,
                           ClaimRecord(static_cast<int>(::getpid())));
    return 1;
}

int CUsbLink::ReleaseUsbPath()
{
    // Deletes the value under the current path, so callers release before they clear
    // g_strUsbDevicePath.
    m_settings.DeleteValue(g_pszUsbRegKey, g_strUsbDevicePath);
    return 1;
}

void CUsbLink::ClearUsbClaims()
{
    m_settings.Exclusive([&] {
        for (const std::string& strKey : m_settings.GetKeys(g_pszUsbRegKey))
            m_settings.DeleteValue(g_pszUsbRegKey, strKey);
    });
}

int CUsbLink::CloseUsb()
{
    // The handle is closed first, then the host's side runs, and the claim is released last.
    CloseHandle();
    m_host.OnUsbClosed();
    ReleaseUsbPath();
    g_nLinkType = LINK_NONE;
    return 1;
}

bool CUsbLink::ReopenUsb()
{
    CloseHandle();
    // The list is refreshed first, since OpenUsb's second pass walks it.
    EnumHidDevices();
    return OpenUsb();
}

bool CUsbLink::IsMatchingPath(const std::string& strPath)
{
    for (const HidDeviceInfo& info : m_backend.Enumerate(g_nHidVendorId, g_nHidProductId))
        if (IsProcessorDevice(info) && IsSamePath(info.strPath, strPath))
            return true;
    return false;
}

bool CUsbLink::OnDeviceChange(UINT nEvent, const std::string& strPath)
{
    // While the upgrade dialog waits, notifications are dropped unhandled.
    if (g_bUpgradeWaiting)
        return true;
    if (nEvent == DBT_DEVICEARRIVAL) {
        if (g_nLinkType == LINK_NONE && !m_host.IsConnected() && IsMatchingPath(strPath))
            m_host.ConnectUsbPath(strPath);
        return true;
    }
    if (nEvent != DBT_DEVICEREMOVECOMPLETE)
        return true;
    // Removal of any other device, or any removal while the link is not USB, only refreshes the
    // list.
    if (!IsSamePath(strPath, g_strUsbDevicePath) || g_nLinkType != LINK_USB) {
        EnumHidDevices();
        return true;
    }
    if (!g_bUsbOpen || !m_host.IsConnected())
        return true;
    // The firmware upgrade's own restarts of the device. Only while an upgrade runs: a step
    // code left over from an earlier upgrade must not swallow the removal.
    if (g_bUpgradeMode && g_nUpgradeStepSent == HEXApply) {
        g_bUsbOpen = 0; // the upgrade's read step reopens the device
        return true;
    }
    // After UPGRADE_ENTER, the removal is the device restarting into its loader and is ignored.
    if (g_bUpgradeMode && g_nUpgradeStepSent == UPGRADE_ENTER)
        return true;
    HandleOpenDeviceRemoved();
    return true;
}

void CUsbLink::HandleOpenDeviceRemoved()
{
    g_bUsbOpen = 0;
    m_host.HandleDeviceRemoval();
    m_host.ShowUsbConnectFailure();
    // The claim is released while g_strUsbDevicePath still names the device; the path is cleared
    // last.
    ReleaseUsbPath();
    EnumHidDevices();
    // The upgrade flags are reset, so a later removal is not taken for an upgrade restart.
    g_bUpgradeMode = 0;
    g_nUpgradeStepSent = 0;
    g_strUsbDevicePath.clear();
}

void CUsbLink::OnDeviceChangeMessage()
{
    for (const HidDeviceEvent& event : m_monitor.TakeEvents())
        OnDeviceChange(event.nEvent, event.strPath);
}

std::shared_ptr<IHidDevice> CUsbLink::Device() const
{
    std::scoped_lock lock(m_mutex);
    // Returns a copy that keeps the device alive while the caller uses it, even if DropHandle runs
    // meanwhile.
    return m_pDevice;
}

bool CUsbLink::IsDeviceOpen() const
{
    return Device() != nullptr;
}

void CUsbLink::CloseHandle()
{
    DropHandle();
    m_HidInReport.fill(0);
    m_HidOutReport.fill(0);
}

void CUsbLink::DropHandle()
{
    std::shared_ptr<IHidDevice> pDevice;
    {
        std::scoped_lock lock(m_mutex);
        // Swapped out under the lock and released after it, so the close itself runs without
        // m_mutex held.
        pDevice.swap(m_pDevice);
    }
    pDevice.reset(); // closes it unless an exchange still holds it; then that one closes it
}

int CUsbLink::WriteReport(const BYTE* pReport)
{
    const std::shared_ptr<IHidDevice> pDevice = Device();
    return pDevice != nullptr ? pDevice->WriteReport(pReport, IHidDevice::REPORT_SIZE) : -1;
}

int CUsbLink::ReadReport(BYTE* pReport, double dTimeoutMs)
{
    const std::shared_ptr<IHidDevice> pDevice = Device();
    return pDevice != nullptr ? pDevice->ReadReport(pReport, IHidDevice::REPORT_SIZE, dTimeoutMs)
                              : -1;
}
