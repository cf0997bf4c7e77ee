// The firmware target's harness. How far an upload runs:
//
// A file with a DSP image uploads 5,958 DSP data frames whatever else it holds (the image
// has a fixed size), and building, checking and draining them costs some two hundred times
// what the rest of such an input costs. Run whole every time, they held the target to under
// 200 inputs a second. Yet past the first few frames the stream only repeats itself until the
// DSP part ends. So most inputs end their upload early, as a real upgrade ends early when
// the user cancels it or the link is lost, and that ending is checked in turn: the frames
// sent so far were the file's; nothing reported the upgrade done; after a cancel the queue
// holds only the file's next frames, after a lost link it is cleared (as the session clears
// it); and the next upgrade of the same file starts over from the enter pattern with
// sequence 0, as pressing Update again does.
//
// Which inputs run whole is decided by a mixed hash of all the input's bytes: one bucket in
// WHOLE_UPLOAD_BUCKETS. The same input always gives the same run (the replays agree), and
// the fuzzer cannot make whole uploads common by keeping one byte, since any mutation moves
// the hash; whole uploads stay about one new input in WHOLE_UPLOAD_BUCKETS whatever the
// corpus holds. (libFuzzer also runs inputs of its corpus again unchanged, and favours the
// whole uploads for their end steps: the fuzz target runs each whole input once per
// process, FirmwareFuzzer.cpp.) Each keeps every check: every frame byte for byte, the end
// steps, nothing after step 57. An input that ends early chooses where (byte 0): after 0 to
// EARLY_STOP_FRAMES frames, which with a DSP image covers the enter pattern, steps 54 and
// 58 and the first data frames; without one (an MCU-only upload is short and cheap) also
// just before and after each change of step and at the very end, which is a whole upload.
// A DSP upload cannot end at its switch to the MCU part or later without sending the whole
// DSP part first: those endings are left to the whole uploads.
//
// The bucket count and the early range were chosen by measurement (scripts/fuzz on one
// core): an input ended early costs a few tens of microseconds, a whole DSP upload seven
// milliseconds or more, so the rate is set by the share of whole DSP uploads. One bucket in
// 64 still spent two thirds of the time on them (under 5,000 inputs a second); one in 256,
// with repeats left out, gives over 10,000 a second and still runs some twenty thousand
// different whole uploads in a ten-million-input campaign.
#include "FirmwareFuzzInput.h"

#include "comm/CDeviceSession.h"
#include "comm/CFirmwareFile.h"
#include "comm/CFirmwareUpgrade.h"
#include "comm/CKTVCommand.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "model/image/SendQueueLock.h"
#include "platform/CEvent.h"
#include "platform/CMemorySettingsStore.h"
#include "platform/CMessageRecorder.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameCodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <span>
#include <vector>

namespace {

class NoHidBackend : public IHidBackend
{
public:
    std::vector<HidDeviceInfo> Enumerate(WORD, WORD) override { return {}; }
    std::unique_ptr<IHidDevice> Open(const std::string&) override { return nullptr; }
};

class NoUsbHost : public IUsbLinkHost
{
public:
    bool IsConnected() override { return false; }
    int ConnectUsbPath(const std::string&) override { return 0; }
    void HandleDeviceRemoval() override {}
    void ShowUsbConnectFailure() override {}
    void OnUsbClosed() override {}
};

class NoNetProbe : public INetProbe
{
public:
    std::vector<NetAdapter> LocalAdapters() override { return {}; }
    CEvent* AdapterChanges() override { return nullptr; }
    bool Ping(const std::string&, const CEvent*) override { return false; }
};

// One session for the whole run: building one starts and joins the reachability thread,
// which cost most of a small input. An input reaches only the upgrade's step machine and
// the engine's queue, and both start afresh with each file (Begin below); the corpus
// replay runs the seeds forwards and backwards to show it. A function's static, so it is
// built after the program's statics and its thread has ended before they go; the events'
// shared condition among them, which a thread still waiting on it would hold at exit.
struct Harness
{
    NoHidBackend backend;
    CMemorySettingsStore settings;
    NoUsbHost host;
    NoNetProbe probe;
    CMessageRecorder view;
    CDeviceSession session{{view, backend, settings, host, probe}};
};

Harness& TheHarness()
{
    static const bool s_bEventsReady = [] {
        CEvent().Set();
        return true;
    }();
    static Harness s_harness;
    (void)s_bEventsReady;
    return s_harness;
}

constexpr std::size_t DSP_IMAGE_SIZE = CFirmwareFile::DSP_IMAGE_SIZE;
constexpr std::size_t DSP_FRAME = CFirmwareUpgrade::DSP_FRAME_BYTES;
constexpr std::size_t MCU_FRAME = CFirmwareUpgrade::MCU_FRAME_BYTES;
constexpr std::size_t MCU_START = CFirmwareFile::MCU_START_BYTES;
constexpr std::size_t DSP_FRAMES = (DSP_IMAGE_SIZE + DSP_FRAME - 1) / DSP_FRAME;
constexpr std::size_t MAX_ROUNDS = 100000;
using fuzz::EARLY_STOP_FRAMES;
using fuzz::UploadEnding;

// The file of an input, kept between inputs for its memory. A DSP image rises by one per
// byte from the seed byte: it is copied out of a ramp that starts at every byte value, and
// only when the buffer does not hold that image already (an input without one writes over
// it).
class CFileBuilder
{
public:
    CFileBuilder() : m_ramp(DSP_IMAGE_SIZE + 256)
    {
        for (std::size_t i = 0; i < m_ramp.size(); ++i)
            m_ramp[i] = static_cast<BYTE>(i);
    }

    std::span<const BYTE> Build(const std::uint8_t* pData, std::size_t nSize)
    {
        std::size_t nTail = 1;
        std::size_t nAt = 0;
        if ((pData[0] & 1) != 0) {
            const BYTE bySeed = nSize > 1 ? pData[1] : 0;
            nTail = 2;
            nAt = CFirmwareFile::DSP_FORM_SIZE;
            Reserve(nAt + (nSize > nTail ? nSize - nTail : 0));
            if (m_nImageSeed != bySeed) {
                std::memcpy(m_file.data(), "WDSP", 4);
                std::memcpy(m_file.data() + 4, m_ramp.data() + bySeed, DSP_IMAGE_SIZE);
                m_file[nAt - 1] = 0;
                m_nImageSeed = bySeed;
            }
        } else {
            m_nImageSeed = NO_IMAGE;
        }
        const std::size_t nRest = nSize > nTail ? nSize - nTail : 0;
        Reserve(nAt + nRest);
        if (nRest > 0)
            std::memcpy(m_file.data() + nAt, pData + nTail, nRest);
        return {m_file.data(), nAt + nRest};
    }

private:
    static constexpr int NO_IMAGE = -1;

    // Grows only: a shorter file is a prefix of the buffer.
    void Reserve(std::size_t n)
    {
        if (m_file.size() < n)
            m_file.resize(n);
    }

    std::vector<BYTE> m_ramp;
    std::vector<BYTE> m_file;
    // The seed byte of the DSP image the buffer's front holds, or NO_IMAGE.
    int m_nImageSeed = NO_IMAGE;
};

// A hash of all the input's bytes (FNV-1a, then mixed so that every bit of every byte
// reaches the low bits the bucket is taken from).
std::uint64_t InputHash(const std::uint8_t* pData, std::size_t nSize)
{
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (std::size_t i = 0; i < nSize; ++i)
        h = (h ^ pData[i]) * 0x100000001B3ULL;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

// Whether the input's upload runs whole: its hash falls in the one bucket of
// WHOLE_UPLOAD_BUCKETS that does.
bool RunsWhole(const std::uint8_t* pData, std::size_t nSize)
{
    return InputHash(pData, nSize) % fuzz::WHOLE_UPLOAD_BUCKETS == 0;
}

bool HasMagic(std::span<const BYTE> file, std::size_t nAt, const char* pMagic)
{
    return file.size() >= nAt + 4 && std::memcmp(file.data() + nAt, pMagic, 4) == 0;
}

// What the file should give, worked out from its bytes as the file format describes it.
struct Expected
{
    bool bLoaded = false;
    std::span<const BYTE> dsp;
    std::span<const BYTE> mcu;
    BYTE byCheck = CFirmwareFile::MCU_CHECK_SEED;
    int nBlocks = 0;
    std::size_t nDspFrames = 0;
    std::size_t nMcuFrames = 0;
    std::size_t nFrames = 0;
};

Expected Expect(std::span<const BYTE> file)
{
    Expected e;
    if (file.size() > CFirmwareFile::MAX_FILE_SIZE)
        return e;
    const bool bDspForm = file.size() >= CFirmwareFile::DSP_FORM_SIZE;
    if (!HasMagic(file, 0, bDspForm ? "WDSP" : "WMCU"))
        return e;
    if (bDspForm)
        e.dsp = file.subspan(CFirmwareFile::DSP_IMAGE_OFFSET, DSP_IMAGE_SIZE);
    // The MCU image: after its own tag in the DSP form (optional there), else after the
    // file's; it must reach past the bytes of step 55.
    if (!bDspForm || HasMagic(file, CFirmwareFile::DSP_MCU_TAG_OFFSET, "WMCU")) {
        e.mcu = file.subspan(bDspForm ? CFirmwareFile::DSP_MCU_TAG_OFFSET + 4 : 4);
        if (e.mcu.size() <= MCU_START)
            return e;
    }
    e.bLoaded = true;
    for (std::size_t i = MCU_START; i < e.mcu.size(); ++i)
        e.byCheck ^= e.mcu[i];
    const int nLength = static_cast<int>(file.size());
    e.nBlocks =
        bDspForm ? (nLength - 5 - static_cast<int>(DSP_IMAGE_SIZE)) / 48 + 5957 : nLength / 48;
    e.nDspFrames = e.dsp.empty() ? 0 : DSP_FRAMES;
    e.nMcuFrames = e.mcu.empty() ? 0 : (e.mcu.size() - MCU_START + MCU_FRAME - 1) / MCU_FRAME;
    // Enter, 54, [58, 59 ...], [55, 56 ...], 57.
    e.nFrames =
        2 + (e.dsp.empty() ? 0 : 1 + e.nDspFrames) + (e.mcu.empty() ? 0 : 1 + e.nMcuFrames) + 1;
    return e;
}

// Where an upload that ends early ends, as the number of frames sent: the input's choice
// (nChoice) among 0 .. EARLY_STOP_FRAMES and, for a file without a DSP image, the frames
// just before and after each change of step and the end of the stream (its whole length).
std::size_t StopPoint(const Expected& e, unsigned nChoice)
{
    std::array<std::size_t, EARLY_STOP_FRAMES + 8> points{};
    std::size_t nPoints = 0;
    for (std::size_t k = 0; k <= EARLY_STOP_FRAMES && k < e.nFrames; ++k)
        points[nPoints++] = k;
    if (e.dsp.empty()) {
        // Enter, 54, 55, 56 x m, 57: the steps change at frames 1, 2, 3 and the last.
        const std::size_t nLast = e.nFrames - 1;
        for (const std::size_t k : {nLast - 1, nLast, e.nFrames})
            if (k > points[nPoints - 1])
                points[nPoints++] = k;
    }
    return points[nChoice % nPoints];
}

// The payload frame k of the stream must carry: its step, and its bytes (those of the
// file the span points into, then the padding byte up to nLength).
struct Payload
{
    int nStep = 0;
    std::array<BYTE, 4> head{}; // a DSP frame's address, before its image bytes
    std::size_t nHead = 0;
    std::span<const BYTE> bytes;
    BYTE byPad = 0;
    std::size_t nLength = 0;
};

const std::array<BYTE, CFirmwareUpgrade::ENTER_PAYLOAD>& EnterPattern()
{
    static const auto s_pattern = [] {
        std::array<BYTE, CFirmwareUpgrade::ENTER_PAYLOAD> pattern{};
        for (std::size_t i = 0; i < pattern.size(); ++i)
            pattern[i] = i % 2 == 0 ? 0x43 : 0x11;
        return pattern;
    }();
    return s_pattern;
}

Payload PayloadAt(const Expected& e, std::size_t k)
{
    Payload p;
    if (k == 0) {
        p.nStep = UPGRADE_ENTER;
        p.bytes = EnterPattern();
        p.nLength = p.bytes.size();
        return p;
    }
    if (k == 1) {
        p.nStep = HEXApply;
        p.nLength = CFirmwareUpgrade::ZERO_STEP_PAYLOAD;
        return p;
    }
    k -= 2;
    if (!e.dsp.empty()) {
        if (k == 0) {
            p.nStep = IAP_DSP_REQUEST_INFO;
            p.nLength = CFirmwareUpgrade::ZERO_STEP_PAYLOAD;
            return p;
        }
        if (k <= e.nDspFrames) {
            const std::size_t nFrom = (k - 1) * DSP_FRAME;
            const auto nAddress = static_cast<std::uint32_t>(nFrom);
            p.nStep = IAP_DSP_DATA;
            for (std::size_t i = 0; i < 4; ++i)
                p.head[i] = static_cast<BYTE>(nAddress >> (8 * i));
            p.nHead = 4;
            p.bytes = e.dsp.subspan(nFrom, std::min(DSP_FRAME, e.dsp.size() - nFrom));
            p.nLength = 4 + DSP_FRAME;
            return p;
        }
        k -= 1 + e.nDspFrames;
    }
    if (!e.mcu.empty()) {
        if (k == 0) {
            p.nStep = HEXStart;
            p.bytes = e.mcu.first(MCU_START);
            p.nLength = MCU_START;
            return p;
        }
        if (k <= e.nMcuFrames) {
            const std::size_t nFrom = MCU_START + (k - 1) * MCU_FRAME;
            p.nStep = HEXData;
            p.bytes = e.mcu.subspan(nFrom, std::min(MCU_FRAME, e.mcu.size() - nFrom));
            p.byPad = 0xFF;
            p.nLength = MCU_FRAME;
            return p;
        }
        k -= 1 + e.nMcuFrames;
    }
    p.nStep = HEXEnd;
    p.head[0] = e.byCheck;
    p.nHead = 1;
    p.nLength = 1;
    return p;
}

// Whether the queued message is frame k of the stream, byte for byte: the header of an
// upgrade write of its step, the payload, the check byte and the end byte, the step code
// and the sequence number (0 for the enter pattern, then 1, 2 ...).
bool IsFrame(const CSendData& message, const Expected& e, std::size_t k)
{
    const Payload p = PayloadAt(e, k);
    const std::span<const BYTE> frame = message.Frame();
    if (message.GetCommand() != p.nStep || message.GetSequence() != static_cast<int>(k) ||
        frame.size() != p.nLength + FRAME_OVERHEAD)
        return false;
    constexpr BYTE START[] = {FRAME_PREAMBLE_BYTE, FRAME_PREAMBLE_BYTE, FRAME_PREAMBLE_BYTE,
                              FRAME_START_BYTE};
    const BYTE header[] = {OP_WRITE,
                           1,
                           0,
                           CLASS_SYSTEM,
                           static_cast<BYTE>(p.nStep),
                           0,
                           0,
                           0,
                           static_cast<BYTE>(p.nLength),
                           static_cast<BYTE>(p.nLength >> 8)};
    if (std::memcmp(frame.data(), START, 4) != 0 ||
        std::memcmp(frame.data() + FRAME_OFS_OPCODE, header, sizeof header) != 0)
        return false;
    const BYTE* pPayload = frame.data() + FRAME_HEADER_SIZE;
    if (std::memcmp(pPayload, p.head.data(), p.nHead) != 0 ||
        (!p.bytes.empty() && std::memcmp(pPayload + p.nHead, p.bytes.data(), p.bytes.size()) != 0))
        return false;
    for (std::size_t i = p.nHead + p.bytes.size(); i < p.nLength; ++i)
        if (pPayload[i] != p.byPad)
            return false;
    BYTE byCheck = 0;
    for (std::size_t i = FRAME_OFS_OPCODE; i + 2 < frame.size(); ++i)
        byCheck ^= frame[i];
    return frame[frame.size() - 2] == byCheck && frame[frame.size() - 1] == FRAME_END_BYTE;
}

// Folds a frame into the run's digest (FNV-1a), for the replay's comparison only.
void Fold(std::uint64_t& nDigest, const CSendData& message)
{
    auto fold = [&](std::uint64_t n) { nDigest = (nDigest ^ n) * 0x100000001B3ULL; };
    fold(static_cast<std::uint64_t>(message.GetCommand()));
    fold(static_cast<std::uint64_t>(message.GetSequence()));
    for (const BYTE by : message.Frame())
        fold(by);
}

} // namespace

namespace fuzz {

bool RunsWholeDspUpload(const std::uint8_t* pData, std::size_t nSize)
{
    // An input with the DSP flag always makes a file of the DSP form that starts with
    // "WDSP", which is always loaded.
    return nSize > 0 && (pData[0] & 1) != 0 && RunsWhole(pData, nSize);
}

std::string RunFirmwareInput(const std::uint8_t* pData, std::size_t nSize,
                             FirmwareRunSummary* pSummary, FirmwareRunKind* pKind)
{
    if (pSummary != nullptr)
        *pSummary = {};
    if (pKind != nullptr)
        *pKind = FirmwareRunKind::Refused;
    if (nSize == 0)
        return "";
    static CFileBuilder s_builder;
    const std::span<const BYTE> file = s_builder.Build(pData, nSize);
    const Expected e = Expect(file);
    const bool bWhole = RunsWhole(pData, nSize);
    const std::size_t nStop = !e.bLoaded ? 0 : bWhole ? e.nFrames : StopPoint(e, pData[0] >> 2);
    const bool bEarly = e.bLoaded && nStop < e.nFrames;
    const UploadEnding eEnding = !bEarly               ? UploadEnding::Whole
                                 : (pData[0] & 2) != 0 ? UploadEnding::LinkLost
                                                       : UploadEnding::Cancelled;
    if (pKind != nullptr && e.bLoaded)
        *pKind = e.dsp.empty() ? FirmwareRunKind::McuOnly
                 : bEarly      ? FirmwareRunKind::DspEarly
                               : FirmwareRunKind::DspWhole;

    Harness& h = TheHarness();
    CFirmwareUpgrade& upgrade = h.session.Upgrade();
    CKTVCommand& command = h.session.Command();
    // What an earlier input may have left: its messages (an upload that ended early leaves
    // some, as does one that failed before draining them), and the program-wide values the
    // upgrade sets, back at their start.
    command.ClearQueue();
    g_bMcuImageLoaded = 0;
    g_nFirmwareBlockCount = 0;
    g_bUpgradeFinished = 0;
    const std::size_t nPostedBefore = h.view.Count(WM_UPGRADE_DONE) + h.view.Count(WM_LINK_LOST);

    const CFirmwareFile::Result eResult = upgrade.LoadFirmwareBytes(file);
    if ((eResult == CFirmwareFile::Result::Loaded) != e.bLoaded)
        return e.bLoaded ? "a good file was refused" : "a bad file was loaded";
    std::uint64_t nDigest = 0xCBF29CE484222325ULL;
    std::size_t nFrames = 0;
    {
        std::scoped_lock lock(g_csSendQueue);
        for (std::size_t nRound = 0; nRound < MAX_ROUNDS && !(bEarly && nFrames == nStop);
             ++nRound) {
            upgrade.QueueNextUpgradeMessages();
            if (command.GetCount() == 0)
                break;
            while (const CSendData* pHead = command.GetHead()) {
                if (!e.bLoaded)
                    return "a refused file queued steps";
                if (nFrames >= e.nFrames)
                    return "steps after step 57";
                if (!IsFrame(*pHead, e, nFrames))
                    return "frame " + std::to_string(nFrames) + " (step " +
                           std::to_string(pHead->GetCommand()) + ") is not the file's";
                if (pSummary != nullptr)
                    Fold(nDigest, *pHead);
                ++nFrames;
                command.RemoveHead();
                if (bEarly && nFrames == nStop)
                    break;
            }
        }
    }
    if (pSummary != nullptr)
        *pSummary = {static_cast<int>(eResult), nFrames, nDigest, g_nFirmwareBlockCount.load(),
                     g_bMcuImageLoaded.load(),  eEnding};
    if (!e.bLoaded)
        return "";
    if (nFrames != nStop)
        return "the steps ended after " + std::to_string(nFrames) + " frames of " +
               std::to_string(nStop);
    // Queueing steps is not an upgrade done: that takes the device's answer to the last.
    if (g_bUpgradeFinished != 0 ||
        h.view.Count(WM_UPGRADE_DONE) + h.view.Count(WM_LINK_LOST) != nPostedBefore)
        return "the upgrade was reported ended without an answer";
    const CFirmwareFile& parsed = upgrade.File();
    if (parsed.DspImage().size() != e.dsp.size() || parsed.McuImage().size() != e.mcu.size() ||
        parsed.McuCheck() != e.byCheck)
        return "the images differ from the file";
    if (parsed.BlockCount() != e.nBlocks || g_nFirmwareBlockCount != e.nBlocks + 6)
        return "wrong block count";
    if (g_bMcuImageLoaded != (e.mcu.empty() ? 0 : 1))
        return "wrong MCU flag";
    if (!bEarly)
        return "";

    std::scoped_lock lock(g_csSendQueue);
    if (eEnding == UploadEnding::Cancelled) {
        // The worker stopped: what it had not sent yet stays queued, and it is the file's.
        for (int i = 0; const CSendData* pLeft = command.GetAt(i); ++i)
            if (nFrames + static_cast<std::size_t>(i) >= e.nFrames ||
                !IsFrame(*pLeft, e, nFrames + static_cast<std::size_t>(i)))
                return "after a cancel the queue holds what is not the file's next frame";
    } else {
        // A lost link: the session clears the queue.
        command.ClearQueue();
    }
    // Update again with the same file: it is loaded again, opening the link clears the
    // queue, and the upload starts over: the enter pattern (sequence 0), then the first
    // batch of steps from 54 with sequence 1. They stay queued, as a second cancel would
    // leave them.
    if (upgrade.LoadFirmwareBytes(file) != CFirmwareFile::Result::Loaded)
        return "the file was refused when loaded again";
    command.ClearQueue();
    upgrade.QueueNextUpgradeMessages();
    const CSendData* pEnter = command.GetHead();
    if (command.GetCount() != 1 || pEnter == nullptr || !IsFrame(*pEnter, e, 0))
        return "the upgrade after an early end does not start with the enter pattern";
    command.RemoveHead();
    upgrade.QueueNextUpgradeMessages();
    if (command.GetCount() == 0)
        return "the upgrade after an early end does not go on after the enter pattern";
    for (int i = 0; const CSendData* pNext = command.GetAt(i); ++i)
        if (1 + static_cast<std::size_t>(i) >= e.nFrames ||
            !IsFrame(*pNext, e, 1 + static_cast<std::size_t>(i)))
            return "the upgrade after an early end does not start over at step 54";
    return "";
}

} // namespace fuzz
