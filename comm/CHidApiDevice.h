// One HID device opened through hidapi (hidraw), in the 65-byte report layout of
// IHidDevice: hidapi writes the report id with the report but reads unnumbered reports
// without it, so a read lands in bytes 1..64 and byte 0 is set to the id 0 here.
#pragma once

#include "comm/IHidDevice.h"

#include <mutex>

struct hid_device_;

class CHidApiDevice : public IHidDevice
{
public:
    // Takes over an open hidapi handle and the descriptor that holds the node's lock.
    CHidApiDevice(hid_device_* pDevice, int nLockFd);
    ~CHidApiDevice() override;
    CHidApiDevice(const CHidApiDevice&) = delete;
    CHidApiDevice& operator=(const CHidApiDevice&) = delete;

    int WriteReport(const BYTE* pReport, int nLength) override;
    int ReadReport(BYTE* pReport, int nSize, double dTimeoutMs) override;
    void Close() override;

private:
    std::mutex m_mutex; // Close against a read or write on another thread
    hid_device_* m_pDevice;
    int m_nLockFd;
};
