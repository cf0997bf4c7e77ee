/*
 * Implements one handle on a simulated USB HID port. WriteReport drops the report id and passes
 * the frame bytes to the simulator, then groups the chunks that come back into frames and queues
 * them as timed input reports. ReadReport hands those reports out once their ready time has
 * passed, sleeping on the port's condition variable until then. The queue, this handle's flags and
 * the port's presence flag are all guarded by the port's mutex, which every handle on the port
 * shares. Restart hooks run only after that lock has been released.
 */
#include "sim/CFakeHidDevice.h"

#include "platform/CTiming.h"

#include <algorithm>

CFakeHidDevice::CFakeHidDevice(std::shared_ptr<Port> pPort)
    : m_pPort(std::move(pPort)), m_lastReady(Clock::now())
{
    m_pPort->pSim->LogNote("usb " + m_pPort->strPath + " opened");
}

CFakeHidDevice::~CFakeHidDevice()
{
    Close();
}

void CFakeHidDevice::Close()
{
    std::scoped_lock lock(m_pPort->mutex);
    // Close is idempotent, and the destructor calls it as well, so the note is logged once and the
    // queue is cleared once.
    if (m_bClosed)
        return;
    m_bClosed = true;
    m_reports.clear();
    m_pPort->pSim->LogNote("usb " + m_pPort->strPath + " closed");
}

bool CFakeHidDevice::UsableLocked() const
{
    return !m_bClosed && !m_bLinkEnded && m_pPort->bPresent;
}

int CFakeHidDevice::WriteReport(const BYTE* pReport, int nLength)
{
    // Only a full report with report id 0 is accepted, so the simulator always gets exactly
    // REPORT_SIZE - 1 frame bytes.
    if (pReport == nullptr || nLength != REPORT_SIZE || pReport[0] != 0)
        return -1;
    CSimulator::Restart eRestart = CSimulator::Restart::None;
    {
        std::scoped_lock lock(m_pPort->mutex);
        // Once a frame has closed the link, writes fail even though reads can still drain the
        // queued answer.
        if (!UsableLocked() || m_bLinkEnding)
            return -1;
        const std::vector<CSimulator::Chunk> chunks =
            m_pPort->pSim->OnBytes(m_reader, pReport + 1, REPORT_SIZE - 1, CSimulator::Link::USB);
        // m_lastReady never moves backwards, so a new answer queues behind reports that are still
        // pending, and its delays count from the write when nothing is pending.
        m_lastReady = std::max(Clock::now(), m_lastReady);
        // A chunk marked bContinues belongs to the frame before it. Each run of chunks is queued
        // as one frame, and the loop stops at the first frame that closes the link, dropping any
        // chunks after it.
        for (std::size_t i = 0; i < chunks.size() && !m_bLinkEnding;) {
            std::size_t nEnd = i + 1;
            while (nEnd < chunks.size() && chunks[nEnd].bContinues)
                ++nEnd;
            QueueFrameLocked(chunks, i, nEnd);
            // Only a frame's last chunk carries its restart, and a later frame's restart replaces
            // an earlier one.
            if (chunks[nEnd - 1].eRestart != CSimulator::Restart::None)
                eRestart = chunks[nEnd - 1].eRestart;
            i = nEnd;
        }
        m_pPort->changed.notify_all();
    }
    // The hook is called outside the lock because it may take the port away, which needs the same
    // mutex.
    if (eRestart != CSimulator::Restart::None && m_pPort->onRestart)
        m_pPort->onRestart(eRestart);
    return REPORT_SIZE;
}

void CFakeHidDevice::QueueFrameLocked(const std::vector<CSimulator::Chunk>& chunks,
                                      std::size_t nBegin, std::size_t nEnd)
{
    constexpr std::size_t DATA = REPORT_SIZE - 1;
    auto scaled = [](double dMs) {
        return std::chrono::duration_cast<Clock::duration>(CTiming::Scaled(dMs));
    };
    // The receiver appends all 64 bytes of every report to the frame it assembles, so the
    // pieces of a split frame cannot be padded apart. Instead the frame is shifted behind
    // zero filler, so that a report boundary falls right after its first piece.
    std::vector<BYTE> stream;
    // With 64 data bytes per report, a first piece of 10 bytes gets (64 - 10) % 64 = 54 zeros in
    // front, so it ends exactly at byte 64. A 64-byte first piece gets no filler, and a frame in
    // one piece is never shifted.
    if (nEnd - nBegin > 1)
        stream.assign((DATA - chunks[nBegin].bytes.size() % DATA) % DATA, 0);
    for (std::size_t k = nBegin; k < nEnd; ++k) {
        stream.insert(stream.end(), chunks[k].bytes.begin(), chunks[k].bytes.end());
        m_pPort->pSim->LogSent(chunks[k].bytes);
    }
    // Every report after the first waits the second chunk's delay. Delays of later chunks are not
    // used.
    const double dPauseMs = nEnd - nBegin > 1 ? chunks[nBegin + 1].dDelayMs : 0;
    m_lastReady += scaled(chunks[nBegin].dDelayMs);
    for (std::size_t i = 0; i < stream.size(); i += DATA) {
        if (i > 0)
            m_lastReady += scaled(dPauseMs);
        Report report;
        // The last report copies only what remains, so its tail and byte 0 (the report id) keep
        // the zeros of the value-initialised array.
        std::copy_n(stream.begin() + i, std::min(DATA, stream.size() - i),
                    report.bytes.begin() + 1);
        report.ready = m_lastReady;
        m_reports.push_back(report);
    }
    if (chunks[nEnd - 1].bCloseAfter) {
        m_bLinkEnding = true;
        // With nothing queued there is no report to carry the flag, so the link ends at once.
        if (m_reports.empty())
            m_bLinkEnded = true;
        else
            m_reports.back().bLinkEndsAfter = true;
    }
}

int CFakeHidDevice::ReadReport(BYTE* pReport, int nSize, double dTimeoutMs)
{
    if (pReport == nullptr || nSize < REPORT_SIZE)
        return -1;
    // A negative timeout is clamped to zero, so the loop looks once and returns 0 if nothing is
    // ready.
    const Clock::time_point deadline =
        Clock::now() +
        std::chrono::duration_cast<Clock::duration>(CTiming::Scaled(std::max(0.0, dTimeoutMs)));
    std::unique_lock lock(m_pPort->mutex);
    while (true) {
        if (!UsableLocked())
            return -1;
        const Clock::time_point now = Clock::now();
        // Only the front report is checked, because ready times rise along the queue as
        // m_lastReady rises.
        if (!m_reports.empty() && m_reports.front().ready <= now) {
            const Report report = m_reports.front();
            m_reports.pop_front();
            std::copy(report.bytes.begin(), report.bytes.end(), pReport);
            if (report.bLinkEndsAfter) {
                m_bLinkEnded = true;
                m_pPort->pSim->LogNote("usb " + m_pPort->strPath + " link ended by the device");
            }
            return REPORT_SIZE;
        }
        // A timeout returns 0, while an unusable handle returns -1.
        if (now >= deadline)
            return 0;
        // The thread sleeps until the deadline or the front report's ready time, whichever comes
        // first. A write's notify_all can wake it early, and the loop re-checks everything after
        // any wakeup.
        const Clock::time_point wakeAt =
            m_reports.empty() ? deadline : std::min(deadline, m_reports.front().ready);
        m_pPort->changed.wait_until(lock, wakeAt);
    }
}
