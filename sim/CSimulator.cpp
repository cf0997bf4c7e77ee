/*
 * Turns the bytes a link receives into the chunks it should send back. OnBytes feeds a link's own
 * frame reader, and Respond handles each parsed result. NoteFrame, under m_mutex, records the
 * frame and resolves the run's faults for that frame. The device then answers, or stays silent, or
 * sends a NAK. AppendChunks cuts the answer into timed pieces, and Shape damages each frame's
 * bytes as the faults ask. The mutex guards the faults, the stop state, the frame times and the
 * log pointer. The frame and byte counters are atomic. The reader and the device calls are used
 * without that mutex.
 */
#include "sim/CSimulator.h"

#include "sim/CSimLog.h"
#include "sim/CSimTuning.h"

#include <algorithm>

CSimulator::CSimulator(Start eStart)
{
    if (eStart == Start::Tuned)
        CSimTuning::Apply(m_device);
}

CSimulator::CSimulator(const std::vector<BYTE>& factoryImage) : m_device(factoryImage) {}

void CSimulator::SetFaults(const CSimFaults& faults)
{
    std::scoped_lock lock(m_mutex);
    m_faults = faults;
    // Restarts the silent period and clears the stop fault's count and state. The per-item step
    // counts in m_stepFrames are kept.
    m_nFaultsSetAt = CTiming::PerfCounter();
    m_nStopFrames = 0;
    m_bStopped = false;
}

bool CSimulator::Stopped() const
{
    std::scoped_lock lock(m_mutex);
    return m_bStopped;
}

CSimFaults CSimulator::Faults() const
{
    std::scoped_lock lock(m_mutex);
    return m_faults;
}

CSimFaults CSimulator::NoteFrame(const CSimFrame& request, long long nFrame)
{
    std::scoped_lock lock(m_mutex);
    // Keeps only the last FRAME_TIMES_KEPT receive times by dropping the oldest.
    if (m_frameTimes.size() == FRAME_TIMES_KEPT)
        m_frameTimes.pop_front();
    m_frameTimes.push_back(CSimDevice::Clock::now());
    CSimFaults faults = m_faults;
    // Hits this frame, as every fault counted with N = nFrame would.
    const int nThisFrame = static_cast<int>(nFrame <= 0x7FFFFFFF ? nFrame : 1);
    if (faults.m_dSilentForMs > 0 &&
        CTiming::ElapsedNominalMs(m_nFaultsSetAt) < faults.m_dSilentForMs)
        faults.m_nSilentEvery = nThisFrame;
    // Counts only the frames the stop fault aims at. After nCount of them, m_bStopped stays set
    // until SetFaults is called again.
    if (faults.m_stopAt.Aims(request.m_byOpcode, request.m_byPreset) &&
        ++m_nStopFrames >= faults.m_stopAt.nCount)
        m_bStopped = true;
    if (m_bStopped) {
        // A stopped processor neither answers this frame nor applies it.
        faults.m_nSilentEvery = nThisFrame;
        faults.m_bSilentApplies = false;
    }
    if (request.m_byClass != CSimFrame::CLASS_SYSTEM || request.m_byOpcode != CSimFrame::OP_WRITE)
        return faults;
    // Counts every system write per item, whether or not a step fault hits, so a step fault's
    // count refers to that item's writes since the simulator was made.
    const long long nSeen = ++m_stepFrames[request.m_byItem];
    // A step fault that hits this frame acts as the counted fault of its kind would.
    const auto resolve = [&](const CSimFaults::StepFault& step, int& nEvery) {
        if (step.Hits(request.m_byItem, nSeen))
            nEvery = nThisFrame;
    };
    resolve(faults.m_silentStep, faults.m_nSilentEvery);
    resolve(faults.m_nakStep, faults.m_nNakEvery);
    resolve(faults.m_closeStep, faults.m_nCloseEvery);
    return faults;
}

std::vector<CSimDevice::Clock::time_point> CSimulator::FrameTimes() const
{
    std::scoped_lock lock(m_mutex);
    return {m_frameTimes.begin(), m_frameTimes.end()};
}

void CSimulator::SetLog(CSimLog* pLog)
{
    std::scoped_lock lock(m_mutex);
    m_pLog = pLog;
}

void CSimulator::LogRecv(const std::vector<BYTE>& bytes)
{
    std::scoped_lock lock(m_mutex);
    if (m_pLog != nullptr)
        m_pLog->Recv(bytes);
}

void CSimulator::LogSent(const std::vector<BYTE>& bytes)
{
    std::scoped_lock lock(m_mutex);
    if (m_pLog != nullptr)
        m_pLog->Sent(bytes);
}

void CSimulator::LogNote(const std::string& strText)
{
    std::scoped_lock lock(m_mutex);
    if (m_pLog != nullptr)
        m_pLog->Note(strText);
}

std::vector<CSimulator::Chunk> CSimulator::OnBytes(CSimFrameReader& reader, const BYTE* p,
                                                   std::size_t n, Link eLink)
{
    // Counts every byte, including ones that never form a frame.
    m_nBytes += static_cast<long long>(n);
    std::vector<CSimFrameReader::Result> results;
    reader.Feed(p, n, results);
    std::vector<Chunk> chunks;
    for (const CSimFrameReader::Result& result : results)
        Respond(result, eLink, chunks);
    return chunks;
}

void CSimulator::Respond(const CSimFrameReader::Result& result, Link eLink,
                         std::vector<Chunk>& chunks)
{
    using Status = CSimFrameReader::Status;
    const CSimFrame& request = result.frame;
    // Damaged or oversized frames do not advance m_nFrames, so the counted faults go by
    // well-formed frames only.
    if (result.eStatus != Status::GOOD) {
        LogRecv(result.raw);
        // An oversized length field gets no reply at all.
        if (result.eStatus == Status::TOO_LONG) {
            LogNote("length field above " + std::to_string(CSimFrameReader::MAX_PAYLOAD) +
                    ": frame ignored");
            return;
        }
        // A damaged request is refused, so that the program writes it again.
        LogNote(result.eStatus == Status::BAD_CHECK ? "wrong check byte: refused"
                                                    : "wrong end byte: refused");
        chunks.push_back({CSimFrame::ReplyTo(request, CSimFrame::OP_NAK).Encode(), 0, false});
        return;
    }

    const long long nFrame = ++m_nFrames;
    const CSimFaults faults = NoteFrame(request, nFrame);
    if (CSimFaults::Hits(faults.m_nSilentEvery, nFrame)) {
        // With m_bSilentApplies the device state changes but the answer is dropped; otherwise the
        // frame has no effect.
        if (faults.m_bSilentApplies)
            m_device.Answer(request);
        LogRecv(result.raw);
        LogNote("frame " + std::to_string(nFrame) +
                (faults.m_bSilentApplies ? " applied, its answer lost" : " not answered (silent)"));
        return;
    }
    std::vector<CSimFrame> answer;
    if (CSimFaults::Hits(faults.m_nNakEvery, nFrame)) {
        answer.push_back(CSimFrame::ReplyTo(request, CSimFrame::OP_NAK));
        // Without m_bNakThenReply the device never sees the request, so a NAKed write changes
        // nothing.
        if (faults.m_bNakThenReply) {
            const std::vector<CSimFrame> real = m_device.Answer(request);
            answer.insert(answer.end(), real.begin(), real.end());
        }
    } else {
        answer = m_device.Answer(request);
    }
    // Logged once the device has taken it: whoever sees a frame in the log finds what it
    // wrote in the device.
    LogRecv(result.raw);

    // A close fault stops here, so a truncated answer never triggers a restart.
    if (!AppendChunks(answer, faults, nFrame, chunks))
        return;
    // The restart needs the last answer frame to be an ACK to a USB system write. The chunks.empty
    // check guards chunks.back() below.
    const bool bAccepted = eLink == Link::USB && request.m_byOpcode == CSimFrame::OP_WRITE &&
                           request.m_byClass == CSimFrame::CLASS_SYSTEM && !answer.empty() &&
                           answer.back().m_byOpcode == CSimFrame::OP_ACK && !chunks.empty();
    if (bAccepted && request.m_byItem == CSimDevice::STEP_APPLY) {
        LogNote("firmware step 54 accepted: the device restarts in its loader");
        chunks.back().bCloseAfter = true;
        chunks.back().eRestart = Restart::Loader;
    } else if (bAccepted && request.m_byItem == CSimDevice::STEP_MCU_END) {
        LogNote("firmware step 57 accepted: the device restarts into its new firmware");
        chunks.back().bCloseAfter = true;
        chunks.back().eRestart = Restart::Firmware;
    }
}

bool CSimulator::AppendChunks(const std::vector<CSimFrame>& answer, const CSimFaults& faults,
                              long long nFrame, std::vector<Chunk>& chunks)
{
    // Example: a 20-byte frame with m_nSplitBytes 8 becomes pieces of 8, 8 and 4 bytes. With a
    // close fault it is first cut to 10 bytes, giving 8 and 2, and any later frames are dropped.
    const bool bClose = CSimFaults::Hits(faults.m_nCloseEvery, nFrame);
    const std::size_t nPiece =
        faults.m_nSplitBytes > 0 ? static_cast<std::size_t>(faults.m_nSplitBytes) : 0;
    for (std::size_t f = 0; f < answer.size(); ++f) {
        std::vector<BYTE> bytes = Shape(answer[f], faults, nFrame);
        if (bClose)
            bytes.resize(std::max<std::size_t>(1, bytes.size() / 2));
        const std::size_t nStep = nPiece != 0 ? nPiece : bytes.size();
        for (std::size_t i = 0; i < bytes.size(); i += nStep) {
            Chunk chunk;
            chunk.bytes.assign(bytes.begin() + i,
                               bytes.begin() + std::min(bytes.size(), i + nStep));
            // Only the answer's first piece waits the fault's delay. Every other piece, including
            // the first piece of a later frame, waits PIECE_PAUSE_MS. bContinues marks pieces
            // after the first within a frame.
            chunk.dDelayMs = (f == 0 && i == 0) ? faults.m_dDelayMs : CSimFaults::PIECE_PAUSE_MS;
            chunk.bContinues = i > 0;
            chunks.push_back(std::move(chunk));
        }
        if (bClose) {
            LogNote("frame " + std::to_string(nFrame) +
                    ": link closed in the middle of the answer");
            chunks.back().bCloseAfter = true;
            return false;
        }
    }
    return true;
}

std::vector<BYTE> CSimulator::Shape(const CSimFrame& frame, const CSimFaults& faults,
                                    long long nFrame) const
{
    std::vector<BYTE> bytes = frame.Encode();
    const std::size_t nLength = frame.m_payload.size();
    // Writes the 16-bit little-endian length field at bytes 12 and 13 of the encoded frame.
    auto setLength = [&](std::size_t nField) {
        bytes[12] = static_cast<BYTE>(nField & 0xFF);
        bytes[13] = static_cast<BYTE>((nField >> 8) & 0xFF);
    };
    // Either way, the frame then carries one payload byte more than its length field says. With an
    // empty payload, a zero byte is inserted because the field cannot go below 0.
    if (CSimFaults::Hits(faults.m_nShortLengthEvery, nFrame)) {
        if (nLength == 0)
            bytes.insert(bytes.begin() + CSimFrame::HEADER_SIZE, BYTE{0});
        else
            setLength(nLength - 1);
        CSimFrame::Reseal(bytes);
    }
    if (CSimFaults::Hits(faults.m_nLongLengthEvery, nFrame)) {
        setLength(CSimFaults::LONG_LENGTH);
        CSimFrame::Reseal(bytes);
    }
    // Done after any Reseal call, so the flipped check byte and the replaced end byte stay as set.
    if (CSimFaults::Hits(faults.m_nBadCheckEvery, nFrame))
        bytes[bytes.size() - 2] ^= 0xFF;
    if (CSimFaults::Hits(faults.m_nBadEndEvery, nFrame))
        bytes.back() = CSimFaults::BAD_END;
    // Inserted last, so the offsets 12, 13 and size() - 2 used above still point into the frame
    // itself.
    if (CSimFaults::Hits(faults.m_nGarbageEvery, nFrame))
        bytes.insert(bytes.begin(), CSimFaults::Garbage().begin(), CSimFaults::Garbage().end());
    return bytes;
}
