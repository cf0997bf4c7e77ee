/*
 * Shares hidapi's process-wide setup among backends through a mutex-guarded count, lists the
 * devices of a vendor and product with one entry per node path, and opens a node only after taking
 * an exclusive non-blocking flock on a descriptor of its own. That descriptor passes with the
 * hidapi handle into the CHidApiDevice, which releases both when closed.
 */
#include "comm/CHidApiBackend.h"

#include "comm/CHidApiDevice.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace {
// hid_init and hid_exit are process-wide; the last backend to go releases the library.
std::mutex g_initMutex;
int g_nBackends = 0;
} // namespace

CHidApiBackend::CHidApiBackend()
{
    std::scoped_lock lock(g_initMutex);
    // The post-increment tests the old count, so only the first backend calls hid_init; the
    // destructor's pre-decrement lets only the last one call hid_exit.
    if (g_nBackends++ == 0)
        hid_init();
}

CHidApiBackend::~CHidApiBackend()
{
    std::scoped_lock lock(g_initMutex);
    if (--g_nBackends == 0)
        hid_exit();
}

std::vector<HidDeviceInfo> CHidApiBackend::Enumerate(WORD wVendorId, WORD wProductId)
{
    std::vector<HidDeviceInfo> devices;
    // hidapi treats a 0 vendor or product id as any.
    hid_device_info* pList = hid_enumerate(wVendorId, wProductId);
    for (const hid_device_info* p = pList; p != nullptr; p = p->next) {
        if (p->path == nullptr)
            continue;
        HidDeviceInfo info;
        info.strPath = p->path;
        info.wVendorId = p->vendor_id;
        info.wProductId = p->product_id;
        info.wVersion = p->release_number;
        // One node may be listed once per top-level collection; keep the first.
        const bool bSeen = std::any_of(devices.begin(), devices.end(), [&](const HidDeviceInfo& d) {
            return d.strPath == info.strPath;
        });
        if (!bSeen)
            devices.push_back(info);
    }
    hid_free_enumeration(pList);
    return devices;
}

std::unique_ptr<IHidDevice> CHidApiBackend::Open(const std::string& strPath)
{
    const int nLockFd = ::open(strPath.c_str(), O_RDWR | O_CLOEXEC);
    if (nLockFd < 0)
        return nullptr;
    // LOCK_NB makes a node already locked elsewhere fail at once instead of waiting; each failure
    // closes the descriptor, leaving no lock behind.
    if (::flock(nLockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(nLockFd);
        return nullptr;
    }
    hid_device* pDevice = hid_open_path(strPath.c_str());
    if (pDevice == nullptr) {
        ::close(nLockFd);
        return nullptr;
    }
    return std::make_unique<CHidApiDevice>(pDevice, nLockFd);
}
