/*
 * Wraps one hidapi handle and its lock descriptor. Every call takes the mutex, so Close on one
 * thread cannot free the handle during a read or write, after which both return -1.
 */
#include "comm/CHidApiDevice.h"

#include "platform/CTiming.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <unistd.h>

CHidApiDevice::CHidApiDevice(hid_device_* pDevice, int nLockFd)
    : m_pDevice(pDevice), m_nLockFd(nLockFd)
{
}

CHidApiDevice::~CHidApiDevice()
{
    Close();
}

int CHidApiDevice::WriteReport(const BYTE* pReport, int nLength)
{
    // Only a full REPORT_SIZE report starting with id 0 is written; anything else fails without
    // touching the device.
    if (pReport == nullptr || nLength != REPORT_SIZE || pReport[0] != 0)
        return -1;
    std::scoped_lock lock(m_mutex);
    if (m_pDevice == nullptr)
        return -1;
    return hid_write(m_pDevice, pReport, REPORT_SIZE) == REPORT_SIZE ? REPORT_SIZE : -1;
}

int CHidApiDevice::ReadReport(BYTE* pReport, int nSize, double dTimeoutMs)
{
    if (pReport == nullptr || nSize < REPORT_SIZE)
        return -1;
    // hid_read_timeout counts whole real milliseconds; a wait shorter than one still waits
    // one, so that a scaled-down clock does not turn every read into a poll.
    int nRealMs = 0;
    // A zero or negative wait stays 0, which makes hid_read_timeout return at once; a scaled 2.4
    // ms becomes 3.
    if (dTimeoutMs > 0) {
        const auto real = std::chrono::ceil<std::chrono::milliseconds>(CTiming::Scaled(dTimeoutMs));
        nRealMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(1, real.count()));
    }
    std::scoped_lock lock(m_mutex);
    if (m_pDevice == nullptr)
        return -1;
    BYTE buffer[REPORT_SIZE] = {};
    // The buffer is zeroed, so a report shorter than 64 bytes comes back zero-padded yet still
    // counted as REPORT_SIZE.
    const int n = hid_read_timeout(m_pDevice, buffer + 1, REPORT_SIZE - 1, nRealMs);
    if (n < 0)
        return -1;
    if (n == 0)
        return 0;
    buffer[0] = 0;
    std::memcpy(pReport, buffer, REPORT_SIZE);
    return REPORT_SIZE;
}

void CHidApiDevice::Close()
{
    std::scoped_lock lock(m_mutex);
    if (m_pDevice != nullptr) {
        hid_close(m_pDevice);
        m_pDevice = nullptr;
    }
    // Closing the descriptor releases the flock; the reset fields make a second Close harmless.
    if (m_nLockFd >= 0) {
        ::close(m_nLockFd);
        m_nLockFd = -1;
    }
}
