// A HID backend whose devices are simulated processors, for link tests: devices are
// plugged in and unplugged by the test, enumerated like hidraw devices and opened as
// CFakeHidDevice handles (several handles on one device are allowed, as with hidraw; each
// gets the answers to its own reports).
#pragma once

#include "comm/IHidBackend.h"
#include "sim/CFakeHidDevice.h"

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

    // Plugs in a device served by sim (not owned; it must outlive every handle opened on
    // the device). Returns its path, "/sim/hidrawN".
    std::string Plug(CSimulator& sim, WORD wVendorId = VENDOR_ID, WORD wProductId = PRODUCT_ID,
                     WORD wVersion = VERSION);
    // Unplugs it: it leaves the enumeration and its open handles fail from now on.
    void Unplug(const std::string& strPath);

    std::vector<HidDeviceInfo> Enumerate(WORD wVendorId, WORD wProductId) override;
    std::unique_ptr<IHidDevice> Open(const std::string& strPath) override;

private:
    struct Slot
    {
        HidDeviceInfo info;
        std::shared_ptr<CFakeHidDevice::Port> pPort;
    };

    std::mutex m_mutex;
    std::vector<Slot> m_slots;
    int m_nNextIndex = 0;
};
