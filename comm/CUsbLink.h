// The USB-HID link to the processor: finding the matching devices, choosing one that no
// other running copy of the program uses, opening and closing it, the claims that the
// running copies keep in the shared settings, and the reaction to devices being plugged
// in and unplugged. The main view owns one CUsbLink and forwards its own operations of
// these names to it. Everything runs on the interface thread, except that the worker
// reopens the device (OpenUsbDevice, ReopenUsb) and uses the open handle.
//
// A device is the processor when vendor, product and version are 0483, 5750 and 0200.
//
// Claims: section g_pszUsbRegKey of the settings store, one value per claimed device,
// named by the device path (which holds '/'; the store escapes it), with the owner's
// process id and its start time as data ("PID STARTTIME", the start time in clock ticks
// since boot as /proc gives it). A claim whose owner no longer runs is free, so a crash
// does not lock the device; data in any other form counts as a live claim.
#pragma once

#include "comm/CHidDeviceMonitor.h"
#include "comm/IHidBackend.h"
#include "comm/IUsbLinkHost.h"
#include "comm/LinkGlobals.h"
#include "platform/ISettingsStore.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>

class CUsbLink
{
public:
    CUsbLink(IHidBackend& backend, ISettingsStore& settings, IUsbLinkHost& host);
    ~CUsbLink();
    CUsbLink(const CUsbLink&) = delete;
    CUsbLink& operator=(const CUsbLink&) = delete;

    // The device filter: vendor, product and version all equal the processor's.
    static bool IsProcessorDevice(const HidDeviceInfo& info);
    // Device paths compare without regard to letter case.
    static bool IsSamePath(const std::string& strA, const std::string& strB);
    // The claim data for a process ("PID STARTTIME"); and whether such data names a live owner.
    static std::string ClaimRecord(int nPid);
    static bool IsClaimAlive(const std::string& strRecord);

    // Starts following device arrival and removal: WM_DEVICECHANGE is posted to the target,
    // whose handler calls OnDeviceChangeMessage. bSystemDevices false (a backend whose
    // devices are not the system's, as in tests) enumerates every second instead of watching
    // the system's devices.
    void RegisterHidNotification(IMessageTarget& target, bool bSystemDevices = true);
    // The claim section needs no creating in the settings store; kept for the start-up order.
    void CreateUsbRegistryKey();

    // Lists the matching devices in g_UsbDevicePaths; with none, clears every claim and
    // g_bUsbOpen. True when at least one matches.
    bool EnumHidDevices();
    // No live claim of any running copy (this one included) on the path.
    bool IsUsbPathFree(const std::string& strPath);
    // Keeps g_strUsbDevicePath while it is free, else takes the first free matching device.
    bool SelectUsbDevice();
    // Opens g_strUsbDevicePath, claims it, sets g_bUsbOpen; resets g_nReconnectCount when
    // not connected.
    bool OpenUsbDevice();
    // SelectUsbDevice and OpenUsbDevice, else every free path in turn; g_nLinkType = LINK_USB
    // on success, g_strUsbDevicePath emptied on failure.
    bool OpenUsb();
    int ClaimUsbPath();
    int ReleaseUsbPath();
    void ClearUsbClaims();
    // Closes the handle, runs the view's side of closing, releases the claim, LINK_NONE.
    int CloseUsb();
    // Closes the handle alone, enumerates again and opens (OpenUsb): a device that came
    // back under another path is found too.
    bool ReopenUsb();

    // One device notification: arrival of a matching device while idle connects it;
    // removal of the open device closes and reports, except while a firmware upgrade has
    // just sent the step that makes the device leave (54) or enter (255) its loader. While
    // the upgrade dialog waits for the device, its probe alone looks for one: nothing is
    // open, and the probe thread owns the device path and list meanwhile.
    bool OnDeviceChange(UINT nEvent, const std::string& strPath);
    // Handler of WM_DEVICECHANGE: every queued notification in turn.
    void OnDeviceChangeMessage();
    CHidDeviceMonitor& Monitor() { return m_monitor; }

    // The open device (both handles of the original design are this one).
    bool IsDeviceOpen() const;
    // Closes the handle and zeroes both report buffers (step 2 of CloseUsb); the worker is
    // stopped.
    void CloseHandle();
    // Closes the handle while the worker may be exchanging on it (the device opened again on
    // a USB link: the worker's next write opens it again); the report buffers stay the
    // worker's.
    void DropHandle();
    // One 65-byte report out / in (IHidDevice); -1 when no device is open or it failed.
    int WriteReport(const BYTE* pReport);
    int ReadReport(BYTE* pReport, double dTimeoutMs);

    // The worker's HID reports in the 65-byte layout: byte 0 the report id 0, bytes 1..64
    // frame bytes. The worker thread uses them; CloseHandle zeroes them (the interface
    // thread does so only while the worker is stopped).
    std::array<BYTE, IHidDevice::REPORT_SIZE> m_HidOutReport{};
    std::array<BYTE, IHidDevice::REPORT_SIZE> m_HidInReport{};

private:
    bool IsMatchingPath(const std::string& strPath);
    void HandleOpenDeviceRemoved();
    std::shared_ptr<IHidDevice> Device() const;

    IHidBackend& m_backend;
    ISettingsStore& m_settings;
    IUsbLinkHost& m_host;
    CHidDeviceMonitor m_monitor;
    mutable std::mutex
        m_mutex; // the handle: the worker uses it while the interface thread may close it
    std::shared_ptr<IHidDevice> m_pDevice;
};
