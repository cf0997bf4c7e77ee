// One open handle on a fake HID device: the program's side of a simulated processor on USB.
//
// A written output report (byte 0 the report id 0, bytes 1..64 frame bytes) goes straight
// to the simulator; its answer is queued as input reports, each frame starting a new report
// (bytes 1..64, the last one zero-padded), readable once its nominal delay has passed. A
// frame split by the split fault is shifted in its reports so that a report boundary falls
// after its first piece. When an answer ends with the link closed (a close fault, or the processor
// restarting after firmware step 54 or 57), the handle fails once those reports have been read:
// the program must open the device again. A restart is also told to the backend (the port's
// restart hook), which may take the device away for a while. Unplugging the device fails
// every handle at once.
#pragma once

#include "comm/IHidDevice.h"
#include "sim/CSimFrameReader.h"
#include "sim/CSimulator.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class CFakeHidDevice : public IHidDevice
{
public:
    // A plugged-in fake device, shared by the backend and the handles opened on it.
    struct Port
    {
        std::string strPath;
        CSimulator* pSim = nullptr;
        std::mutex mutex; // also guards the handles' report queues
        std::condition_variable changed;
        bool bPresent = true;
        // Called without the port's lock when an answer ends in a restart of the processor.
        std::function<void(CSimulator::Restart)> onRestart;
    };

    explicit CFakeHidDevice(std::shared_ptr<Port> pPort);
    ~CFakeHidDevice() override;

    int WriteReport(const BYTE* pReport, int nLength) override;
    int ReadReport(BYTE* pReport, int nSize, double dTimeoutMs) override;
    void Close() override;

private:
    using Clock = std::chrono::steady_clock;
    struct Report
    {
        std::array<BYTE, REPORT_SIZE> bytes{};
        Clock::time_point ready;
        bool bLinkEndsAfter = false;
    };

    bool UsableLocked() const;
    // Queues the reports of one answer frame: chunks [nBegin, nEnd).
    void QueueFrameLocked(const std::vector<CSimulator::Chunk>& chunks, std::size_t nBegin,
                          std::size_t nEnd);

    std::shared_ptr<Port> m_pPort;
    CSimFrameReader m_reader;
    std::deque<Report> m_reports;
    Clock::time_point m_lastReady;
    bool m_bClosed = false;
    bool m_bLinkEnding = false; // no more writes; reads drain the queue, then fail
    bool m_bLinkEnded = false;
};
