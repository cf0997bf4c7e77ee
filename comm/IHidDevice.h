// One open HID device, as the USB link sees it.
//
// Reports are always handled in the 65-byte layout the link code works with: byte 0 is the
// report id (0: the processor has one unnumbered report each way), bytes 1..64 carry frame
// bytes. hidapi takes this layout on write (hid_write wants the report id first) but drops
// the id byte on read for unnumbered reports; an implementation over hidapi therefore reads
// into bytes 1..64 and stores 0 in byte 0 itself, so that every implementation returns the
// same 65 bytes.
//
// Time-outs are nominal milliseconds (platform/CTiming scales them). Implementations must
// never block longer than the time-out given.
#pragma once

#include "platform/WinTypes.h"

class IHidDevice
{
public:
    static constexpr int REPORT_SIZE = 65;

    virtual ~IHidDevice() = default;

    // Writes one output report: nLength must be REPORT_SIZE and pReport[0] the report id 0.
    // Returns REPORT_SIZE when the report went out, -1 when it did not (device gone or
    // failed, or a report of another size or id).
    virtual int WriteReport(const BYTE* pReport, int nLength) = 0;

    // Waits at most dTimeoutMs (nominal ms; 0 polls, a negative value counts as 0) for one
    // input report and stores it as REPORT_SIZE bytes with byte 0 = 0 into pReport, which
    // holds nSize >= REPORT_SIZE bytes. Returns REPORT_SIZE, 0 on time-out, or -1 when the
    // device is gone or failed (or nSize is too small).
    virtual int ReadReport(BYTE* pReport, int nSize, double dTimeoutMs) = 0;

    // Closes the device; later calls fail with -1. The destructor closes as well.
    virtual void Close() = 0;
};
