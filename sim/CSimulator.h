// The simulator as the links see it: the processor (CSimDevice), the faults of the run, the
// traffic log and the count of frames received. Each link keeps its own request parser and
// hands its bytes to OnBytes, which says what to send back, piece by piece.
#pragma once

#include "platform/CTiming.h"
#include "sim/CSimDevice.h"
#include "sim/CSimFaults.h"
#include "sim/CSimFrameReader.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CSimLog;

class CSimulator
{
public:
    enum class Link { TCP, USB };

    // Bytes to send, after a nominal wait; the link closes after them when bCloseAfter is
    // set. A frame split into pieces comes as several chunks, the later ones bContinues.
    // What the processor does after a chunk that ends an answer: over USB it restarts after
    // acknowledging firmware step 54 (into its loader) and step 57 (into the new firmware).
    enum class Restart { None, Loader, Firmware };

    struct Chunk
    {
        std::vector<BYTE> bytes;
        double dDelayMs = 0;
        bool bCloseAfter = false;
        bool bContinues = false;
        Restart eRestart = Restart::None; // with bCloseAfter
    };

    // Factory: the processor's factory state (CSimDevice); Tuned: the demo tuning
    // (CSimTuning) over it, which a factory reset of the device undoes.
    enum class Start { Factory, Tuned };

    // A processor in its factory state, in the state chosen, or starting from the image given.
    CSimulator() = default;
    explicit CSimulator(Start eStart);
    explicit CSimulator(const std::vector<BYTE>& factoryImage);

    CSimDevice& Device() { return m_device; }
    const CSimDevice& Device() const { return m_device; }

    // The faults from now on; a silent period (CSimFaults::m_dSilentForMs) starts now, and
    // a processor stopped by CSimFaults::m_stopAt runs again.
    void SetFaults(const CSimFaults& faults);
    CSimFaults Faults() const;
    // The stop fault has hit: the processor answers nothing until the faults are set again.
    bool Stopped() const;

    // The log is not owned; nullptr logs nothing.
    void SetLog(CSimLog* pLog);

    // Parses bytes received on one link and returns the answers to every frame they
    // complete. Over USB, the acknowledgements of firmware steps 54 and 57 end with
    // bCloseAfter and a restart: the processor leaves its application for the loader, or
    // the loader for the new firmware, and enumerates again.
    std::vector<Chunk> OnBytes(CSimFrameReader& reader, const BYTE* p, std::size_t n, Link eLink);

    // Well-formed frames received so far (the count the faults go by).
    long long FramesReceived() const { return m_nFrames.load(); }
    // Bytes received so far on every link, frames or not (the upgrade's enter pattern).
    long long BytesReceived() const { return m_nBytes.load(); }
    // The moments the last FRAME_TIMES_KEPT well-formed frames were received, oldest first:
    // the gaps between them are the program's pauses between exchanges as the device sees
    // them.
    static constexpr std::size_t FRAME_TIMES_KEPT = 8192;
    std::vector<CSimDevice::Clock::time_point> FrameTimes() const;

    // For the links: log lines about bytes that went out and other events.
    void LogSent(const std::vector<BYTE>& bytes);
    void LogNote(const std::string& strText);

private:
    // Notes the receipt of a well-formed frame; the faults it is answered with, the step
    // faults and the silent period resolved into counted faults that hit this frame
    // (nFrame).
    CSimFaults NoteFrame(const CSimFrame& request, long long nFrame);
    void Respond(const CSimFrameReader::Result& result, Link eLink, std::vector<Chunk>& chunks);
    // Cuts the answer's frames into chunks with their faults; false when the link closes.
    bool AppendChunks(const std::vector<CSimFrame>& answer, const CSimFaults& faults,
                      long long nFrame, std::vector<Chunk>& chunks);
    std::vector<BYTE> Shape(const CSimFrame& frame, const CSimFaults& faults,
                            long long nFrame) const;
    void LogRecv(const std::vector<BYTE>& bytes);

    CSimDevice m_device;
    mutable std::mutex m_mutex; // faults, log pointer and frame times
    CSimFaults m_faults;
    std::int64_t m_nFaultsSetAt = CTiming::PerfCounter(); // the silent period's start
    std::map<BYTE, long long> m_stepFrames;               // frames received per upgrade step
    int m_nStopFrames = 0;                                // frames the stop fault aims at, seen
    bool m_bStopped = false;                              // the stop fault has hit
    std::deque<CSimDevice::Clock::time_point> m_frameTimes;
    CSimLog* m_pLog = nullptr;
    std::atomic<long long> m_nFrames{0};
    std::atomic<long long> m_nBytes{0};
};
