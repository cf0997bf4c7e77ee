// The HID backend of the product: hidapi over the kernel's hidraw driver.
//
// hidapi enumerates through sysfs without opening the devices and gives each hidraw node
// as its path ("/dev/hidraw3"). hidraw lets any number of processes open one node, so
// Open also takes an exclusive advisory lock (flock) on the node, held until the device
// is closed: a second running copy of the program cannot open a device that is open
// here, even when the claim in the settings was lost.
#pragma once

#include "comm/IHidBackend.h"

class CHidApiBackend : public IHidBackend
{
public:
    CHidApiBackend();
    ~CHidApiBackend() override;
    CHidApiBackend(const CHidApiBackend&) = delete;
    CHidApiBackend& operator=(const CHidApiBackend&) = delete;

    std::vector<HidDeviceInfo> Enumerate(WORD wVendorId, WORD wProductId) override;
    std::unique_ptr<IHidDevice> Open(const std::string& strPath) override;
};
