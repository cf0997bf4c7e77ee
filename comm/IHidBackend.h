// Access to the HID devices of the machine, behind one small interface: the hidapi (hidraw)
// implementation in the product, the simulator's fake in tests (sim/CFakeHidBackend).
#pragma once

#include "comm/IHidDevice.h"
#include "platform/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

// What enumeration tells about one device interface (hidapi's hid_device_info).
struct HidDeviceInfo
{
    std::string strPath; // interface path, e.g. "/dev/hidraw3"; what Open takes
    WORD wVendorId = 0;
    WORD wProductId = 0;
    WORD wVersion = 0; // release number (bcdDevice); the processor reports 0x0200
};

class IHidBackend
{
public:
    virtual ~IHidBackend() = default;

    // The device interfaces present now, in a stable order. A vendor or product id of 0
    // matches any (as with hid_enumerate); the version is not filtered here.
    virtual std::vector<HidDeviceInfo> Enumerate(WORD wVendorId, WORD wProductId) = 0;

    // Opens the device at a path from Enumerate; nullptr when it is gone or cannot be opened.
    // Opening does not give exclusive access (hidraw does not), so callers guard a device
    // against other running copies of the program themselves.
    virtual std::unique_ptr<IHidDevice> Open(const std::string& strPath) = 0;
};
