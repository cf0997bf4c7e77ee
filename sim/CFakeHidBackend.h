// A HID backend whose devices are simulated processors, for link tests: devices are
// plugged in and unplugged by the test, enumerated like hidraw devices and opened as
// CFakeHidDevice handles (several handles on one device are allowed, as with hidraw; each
// gets the answers to its own reports).
//
// Restarts of the processor during a firmware upgrade: after acknowledging step 54 the open
// handle ends and the device stays enumerated under its path (the program opens it again);
// after step 57 the device leaves and arrives again RESTART_ABSENCE_MS (nominal) later.
// With SetNewPathOnRestart both restarts take the device away for that time and bring it
// back under a new path, as a loader that enumerates as another hidraw node would.
#pragma once

#include "comm/IHidBackend.h"
#include "sim/CFakeHidDevice.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CSimulator;

class CFakeHidBackend : public IHidBackend
{
public:
    // The processor's identity on USB.
    static constexpr WORD VENDOR_ID = 0x0483;
    static constexpr WORD PRODUCT_ID = 0x5750;
    static constexpr WORD VERSION = 0x0200;
    // Longer than the device monitor's enumeration period, so that a device that comes back
    // under the same path is seen leaving; shorter than the upgrade's 5 s wait after 54.
    static constexpr double RESTART_ABSENCE_MS = 2000;

    // Plugs in a device served by sim (not owned; it must outlive every handle opened on
    // the device). Returns its path, "/sim/hidrawN".
    std::string Plug(CSimulator& sim, WORD wVendorId = VENDOR_ID, WORD wProductId = PRODUCT_ID,
                     WORD wVersion = VERSION);
    // Unplugs it: it leaves the enumeration and its open handles fail from now on.
    void Unplug(const std::string& strPath);
    // Restarts bring the device back under a new path (off: the same path).
    void SetNewPathOnRestart(bool bNewPath);
    // Restarts after step 57 so far (the device's new firmware starting).
    int FirmwareRestarts() const;

    std::vector<HidDeviceInfo> Enumerate(WORD wVendorId, WORD wProductId) override;
    std::unique_ptr<IHidDevice> Open(const std::string& strPath) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Slot
    {
        HidDeviceInfo info;
        std::shared_ptr<CFakeHidDevice::Port> pPort;
        Clock::time_point absentUntil{}; // restarting: not enumerated before then
    };

    std::shared_ptr<CFakeHidDevice::Port> NewPortLocked(const std::string& strPath,
                                                        CSimulator& sim);
    void OnRestart(const CFakeHidDevice::Port* pPort, CSimulator::Restart eRestart);
    bool PresentLocked(const Slot& slot) const;

    mutable std::mutex m_mutex;
    std::vector<Slot> m_slots;
    int m_nNextIndex = 0;
    bool m_bNewPathOnRestart = false;
    int m_nFirmwareRestarts = 0;
};
