#include "KTVCommandFuzzInput.h"

#include "FakeProgress.h"
#include "ProgramStateReset.h"
#include "comm/CKTVCommand.h"
#include "comm/CommGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "platform/IMessageTarget.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fuzz {

namespace {

constexpr int UPGRADE_STEPS[8] = {0, 54, 55, 56, 57, 58, 59, 60};

constexpr std::uint8_t REC_LEVEL_HANDLED = 0x7C;
constexpr std::uint8_t REC_FINISH_UPGRADE = 0x7D;
constexpr std::uint8_t REC_RESET_PARSER = 0x7E;
constexpr std::uint8_t REC_CLEAR_QUEUE = 0x7F;
constexpr std::size_t LONGEST_TCP_CHUNK = 0x7B;

// Everything a reply may store, as one row of cells: the live image, the stored presets, the
// system settings, then the status values (one cell each).
constexpr std::size_t LIVE_AT = 0;
constexpr std::size_t PRESETS_AT = ParamImage::SIZE;
constexpr std::size_t SETTINGS_AT = PRESETS_AT + std::size_t{ParamImage::SIZE} * PRESET_IMAGE_COUNT;
constexpr std::size_t STATUS_AT = SETTINGS_AT + SYSTEM_SETTINGS_SIZE;
constexpr std::size_t STATE_CELLS = STATUS_AT + DEVICE_STATUS_SIZE;

// One stretch of that row in memory: its bytes, and the cells they hold.
struct Region
{
    const BYTE* pBytes;
    std::size_t nBytes;
    std::size_t nFirstCell;
    std::size_t nCellBytes;
};

std::array<Region, 3 + PRESET_IMAGE_COUNT> MakeRegions()
{
    std::array<Region, 3 + PRESET_IMAGE_COUNT> regions{};
    regions[0] = {g_ParamImage.Data(), ParamImage::SIZE, LIVE_AT, 1};
    for (int k = 0; k < PRESET_IMAGE_COUNT; ++k)
        regions[1 + static_cast<std::size_t>(k)] = {
            g_PresetImages[k].Data(), ParamImage::SIZE,
            PRESETS_AT + std::size_t{ParamImage::SIZE} * static_cast<std::size_t>(k), 1};
    regions[1 + PRESET_IMAGE_COUNT] = {g_bySystemSettings, SYSTEM_SETTINGS_SIZE, SETTINGS_AT, 1};
    regions[2 + PRESET_IMAGE_COUNT] = {reinterpret_cast<const BYTE*>(g_nDeviceStatus),
                                       sizeof g_nDeviceStatus, STATUS_AT, sizeof(int)};
    return regions;
}

// The regions lie in fixed arrays (the images hold their bytes inline): worked out once.
const std::array<Region, 3 + PRESET_IMAGE_COUNT>& Regions()
{
    static const std::array<Region, 3 + PRESET_IMAGE_COUNT> s_regions = MakeRegions();
    return s_regions;
}

constexpr std::size_t STATE_BYTES = std::size_t{ParamImage::SIZE} * (1 + PRESET_IMAGE_COUNT) +
                                    SYSTEM_SETTINGS_SIZE + sizeof(int) * DEVICE_STATUS_SIZE;

// Whether two stretches of fixed arrays (the state and its copy) hold the same bytes. This
// runs after every feed over every image, and was most of a run: the sanitizer's memcmp
// interceptor first scans both stretches' shadow, and a plain loop is several times slower
// than the C library's compare. So the C library's own memcmp is called, found past the
// interceptor; should it not be found, a loop of words in blocks without an exit inside,
// which the compiler turns into vector instructions.
using MemcmpFn = int (*)(const void*, const void*, std::size_t);

__attribute__((no_sanitize("address", "undefined"))) bool SameWords(const BYTE* pA, const BYTE* pB,
                                                                    std::size_t nBytes)
{
    constexpr std::size_t BLOCK = 64;
    std::size_t i = 0;
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    for (; i + BLOCK <= nBytes; i += BLOCK) {
        std::uint64_t nDiff = 0;
        for (std::size_t j = i; j < i + BLOCK; j += 8) {
            std::memcpy(&a, pA + j, 8);
            std::memcpy(&b, pB + j, 8);
            nDiff |= a ^ b;
        }
        if (nDiff != 0)
            return false;
    }
    std::uint64_t nDiff = 0;
    for (; i < nBytes; ++i)
        nDiff |= static_cast<std::uint64_t>(pA[i] ^ pB[i]);
    return nDiff == 0;
}

bool SameBytes(const BYTE* pA, const BYTE* pB, std::size_t nBytes)
{
    static const auto s_pMemcmp = reinterpret_cast<MemcmpFn>(::dlsym(RTLD_NEXT, "memcmp"));
    return s_pMemcmp != nullptr ? s_pMemcmp(pA, pB, nBytes) == 0 : SameWords(pA, pB, nBytes);
}

// A copy of those cells, followed after every feed. Fuzzing runs thousands of inputs a
// second: the copy is kept between inputs (taken afresh at each start) and compared
// stretch by stretch, down to the bytes that changed.
class CStoredState
{
public:
    void Take()
    {
        std::size_t nAt = 0;
        for (const Region& region : Regions()) {
            std::memcpy(m_bytes.data() + nAt, region.pBytes, region.nBytes);
            nAt += region.nBytes;
        }
    }

    // The first cell that changed since the copy and is not allowed to, or empty; the copy
    // then follows the state.
    std::string Follow(const std::vector<std::uint8_t>& allowed)
    {
        constexpr std::size_t STEP = 64;
        std::size_t nAt = 0;
        for (const Region& region : Regions()) {
            BYTE* pCopy = m_bytes.data() + nAt;
            nAt += region.nBytes;
            if (SameBytes(pCopy, region.pBytes, region.nBytes))
                continue;
            for (std::size_t nFrom = 0; nFrom < region.nBytes; nFrom += STEP) {
                const std::size_t n = std::min(STEP, region.nBytes - nFrom);
                if (SameBytes(pCopy + nFrom, region.pBytes + nFrom, n))
                    continue;
                for (std::size_t i = nFrom; i < nFrom + n; ++i) {
                    const std::size_t nCell = region.nFirstCell + i / region.nCellBytes;
                    if (pCopy[i] != region.pBytes[i] && allowed[nCell] == 0)
                        return "a reply changed cell " + std::to_string(nCell) +
                               " that no header addressed";
                }
            }
            std::memcpy(pCopy, region.pBytes, region.nBytes);
        }
        return {};
    }

private:
    std::array<BYTE, STATE_BYTES> m_bytes{};
};

// Where each system item's reply is stored in the settings, as the frame layout documents
// it (written out here rather than taken from the model, so a wrong slice shows).
struct ItemPlace
{
    BYTE byItem;
    std::size_t nAt;
    std::size_t nSize;
};
constexpr ItemPlace SYSTEM_ITEM_PLACES[] = {
    {ITEM_INPUT, 111, 8},        {ITEM_VERSION, 0, 12},       {ITEM_VOLUME, 119, 8},
    {ITEM_OUTPUT_MAP_1, 127, 8}, {ITEM_OUTPUT_MAP_2, 135, 8}, {ITEM_OPTIONS, 144, 8},
    {ITEM_MODE_TABLE, 12, 98},
};
constexpr std::size_t NAME_REPLY_CELLS = 15;
constexpr std::size_t MACHINE_PRESET_AT = 143;

void Allow(std::vector<std::uint8_t>& allowed, std::size_t nAt, std::size_t nCount)
{
    std::fill_n(allowed.begin() + static_cast<std::ptrdiff_t>(nAt), nCount, std::uint8_t{1});
}

std::size_t ImageAt(int nPreset)
{
    return nPreset == 0
               ? LIVE_AT
               : PRESETS_AT + std::size_t{ParamImage::SIZE} * static_cast<std::size_t>(nPreset - 1);
}

// The cells a data reply's header addresses: its block, item or name, no further than the
// payload reaches (a version text is cleared behind its bytes).
void AllowReply(const DecodedFrame& reply, std::vector<std::uint8_t>& allowed)
{
    const FrameFields& f = reply.fields;
    const std::size_t nLength = reply.payload.size();
    if (f.byOpcode != OP_DATA || nLength == 0)
        return;
    if (f.byClass == CLASS_MUSIC || f.byClass == CLASS_OUTPUT) {
        const int nOffset = ParamImage::BlockOffset(f.byClass, f.byItem);
        if (nOffset < 0 || f.byPreset > PRESET_IMAGE_COUNT)
            return;
        // A block of a stored preset when the whole block is read; otherwise (a recall of
        // preset p) the live image.
        const int nPreset = f.byGroup == FRAME_GROUP_BLOCK ? f.byPreset : 0;
        Allow(allowed, ImageAt(nPreset) + static_cast<std::size_t>(nOffset),
              std::min<std::size_t>(nLength,
                                    static_cast<std::size_t>(ParamImage::BlockSize(f.byClass))));
        return;
    }
    if (f.byClass != CLASS_SYSTEM)
        return;
    switch (f.byItem) {
    case ITEM_PRESET_NAME:
        if (f.byPreset <= PRESET_IMAGE_COUNT)
            Allow(allowed, ImageAt(f.byPreset), NAME_REPLY_CELLS);
        return;
    case ITEM_STATUS:
        Allow(allowed, STATUS_AT, std::min<std::size_t>(nLength, DEVICE_STATUS_SIZE));
        return;
    case ITEM_MACHINE_PRESET:
        Allow(allowed, LIVE_AT, NAME_REPLY_CELLS);
        Allow(allowed, SETTINGS_AT + MACHINE_PRESET_AT, 1);
        return;
    default:
        for (const ItemPlace& place : SYSTEM_ITEM_PLACES)
            if (place.byItem == f.byItem)
                Allow(allowed, SETTINGS_AT + place.nAt,
                      f.byItem == ITEM_VERSION ? place.nSize : std::min(nLength, place.nSize));
        return;
    }
}

// The bytes the engine was fed since the input began, and the cells that the data replies
// among them address. Every whole frame that starts anywhere in the stream counts, which
// is a superset of the frames the engine took; a cell outside all of them must not change.
// Kept between inputs for its memory, and cleared at each start.
class CAddressedCells
{
public:
    CAddressedCells() : m_allowed(STATE_CELLS, 0) {}

    void Clear()
    {
        m_stream.clear();
        m_pending.clear();
        std::fill(m_allowed.begin(), m_allowed.end(), std::uint8_t{0});
    }

    void Feed(std::span<const BYTE> bytes)
    {
        const std::size_t nOld = m_stream.size();
        m_stream.insert(m_stream.end(), bytes.begin(), bytes.end());
        // Frames may end in the new bytes only if they start no earlier than the longest
        // frame before them. A start already looked at is looked at again only while its
        // frame was not yet whole; its bytes are as they were.
        constexpr std::size_t LONGEST = FRAME_OVERHEAD + CKTVCommand::MAX_REPLY_PAYLOAD;
        const std::size_t nFrom = nOld > LONGEST ? nOld - LONGEST : 0;
        std::erase_if(m_pending, [&](std::size_t i) { return i < nFrom || !Look(i); });
        const std::size_t nNew = nOld + 1 > FRAME_OVERHEAD ? nOld + 1 - FRAME_OVERHEAD : 0;
        for (std::size_t i = std::max(nFrom, nNew); i + FRAME_OVERHEAD <= m_stream.size(); ++i) {
            if (m_stream[i] != FRAME_PREAMBLE_BYTE || m_stream[i + 3] != FRAME_START_BYTE ||
                m_stream[i + 1] != FRAME_PREAMBLE_BYTE || m_stream[i + 2] != FRAME_PREAMBLE_BYTE)
                continue;
            if (Look(i))
                m_pending.push_back(i);
        }
    }

    const std::vector<std::uint8_t>& Allowed() const { return m_allowed; }

private:
    // Decodes the frame that starts at i, allowing what a whole data reply addresses; true
    // while the frame is not yet whole.
    bool Look(std::size_t i)
    {
        const DecodedFrame frame = DecodeFrame(std::span<const BYTE>(m_stream).subspan(i));
        if (frame.eError == FrameError::None)
            AllowReply(frame, m_allowed);
        return frame.eError == FrameError::Short;
    }

    std::vector<BYTE> m_stream;
    std::vector<std::size_t> m_pending; // starts whose frame was not yet whole
    std::vector<std::uint8_t> m_allowed;
};

// The frames queued before the first feed: a copy of one system read each, with the flags
// of its byte (the frame is built once; only its flags differ).
void QueueFrames(CKTVCommand& engine, const std::vector<std::uint8_t>& flags)
{
    static const std::unique_ptr<CSendData> s_pFrame = BuildSystemReadFrame(3, 0);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        auto pMessage = std::make_unique<CSendData>(*s_pFrame);
        const std::uint8_t by = flags[i];
        pMessage->SetSequence(by & 0x01 ? static_cast<int>(i) + 1 : 0);
        pMessage->SetReadBatchEnd((by >> 1) & 1);
        pMessage->SetWriteBatchEnd((by >> 2) & 1);
        pMessage->SetDoneOnAck((by >> 3) & 1);
        pMessage->SetNotifyResult((by >> 4) & 1);
        pMessage->SetCommand(UPGRADE_STEPS[by >> 5]);
        engine.AddMessage(std::move(pMessage));
    }
}

// The program's start as far as an input can reach it: what the engine stores (the images,
// the settings, the status values, all in the model's state or the regions above) and the
// comm layer's state. Taken once after the layers' resets and copied back before each
// input, which costs a fraction of the resets themselves; nothing else is written by the
// engine, and the corpus replay shows each input alone gives what it gives after others.
class CStartState
{
public:
    CStartState()
    {
        ResetProgramState();
        m_model = g_ModelState;
        std::size_t nAt = 0;
        for (const Region& region : Regions()) {
            std::memcpy(m_bytes.data() + nAt, region.pBytes, region.nBytes);
            nAt += region.nBytes;
        }
    }

    void Restore() const
    {
        g_ModelState = m_model;
        std::size_t nAt = 0;
        for (const Region& region : Regions()) {
            std::memcpy(const_cast<BYTE*>(region.pBytes), m_bytes.data() + nAt, region.nBytes);
            nAt += region.nBytes;
        }
        ResetCommState();
    }

private:
    ModelState m_model;
    std::array<BYTE, STATE_BYTES> m_bytes{};
};

// Sets the program-wide state an input asks for, and puts it back afterwards.
class CGlobalsScope
{
public:
    CGlobalsScope(std::uint8_t bySetup, IProgressCtrl* pUpgradeBar, IStatusText* pStatus,
                  IProgressCtrl* pBar)
    {
        // Every input starts from the program's start, whatever the one before left.
        static const CStartState s_start;
        s_start.Restore();
        g_bHandshakePending = bySetup & 0x01;
        g_pUpgradeProgress = bySetup & 0x02 ? pUpgradeBar : nullptr;
        g_pUpgradeStatus = bySetup & 0x02 ? pStatus : nullptr;
        g_bUpgradeCancel = (bySetup >> 2) & 1;
        g_bMcuImageLoaded = (bySetup >> 3) & 1;
        g_pProgress = bySetup & 0x10 ? pBar : nullptr;
    }
    ~CGlobalsScope() { ResetCommState(); }
    CGlobalsScope(const CGlobalsScope&) = delete;
    CGlobalsScope& operator=(const CGlobalsScope&) = delete;
};

// The view: counts the level messages the engine posts (all the checks need of it).
class CLevelCounter final : public IMessageTarget
{
public:
    bool PostMessage(UINT nMsg, WPARAM, LPARAM) override
    {
        m_nLevel += nMsg == WM_LEVEL_DATA_RECEIVED ? 1 : 0;
        return true;
    }
    LRESULT SendMessage(UINT, WPARAM, LPARAM) override { return 0; }
    std::size_t Level() const { return m_nLevel; }

private:
    std::size_t m_nLevel = 0;
};

} // namespace

std::string RunKTVCommandInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize < 2)
        return {};
    CFakeProgressCtrl upgradeBar(200);
    CFakeProgressCtrl transferBar(40);
    CFakeStatusText status;
    CGlobalsScope globals(pData[0], &upgradeBar, &status, &transferBar);

    std::size_t i = 2;
    std::vector<std::uint8_t> flags;
    for (int n = pData[1] & 0x0F; n > 0 && i < nSize; --n)
        flags.push_back(pData[i++]);

    CLevelCounter view;
    CKTVCommand engine;
    engine.SetOwner(&view);
    QueueFrames(engine, flags);

    static CAddressedCells s_addressed;
    static CStoredState s_state;
    CAddressedCells& addressed = s_addressed;
    addressed.Clear();
    s_state.Take();
    std::size_t nLevelSeen = 0;
    while (i < nSize) {
        const std::uint8_t byControl = pData[i++];
        const std::size_t nLeft = nSize - i;
        int nResult = 0;
        if (byControl & 0x80) {
            std::array<BYTE, HID_REPORT_SIZE> report{};
            const std::size_t n =
                std::min<std::size_t>({byControl & 0x7Fu, HID_REPORT_PAYLOAD, nLeft});
            std::copy_n(pData + i, n, report.begin() + 1);
            i += n;
            addressed.Feed(std::span<const BYTE>(report).subspan(1));
            nResult = engine.OnUsbData(report);
            if (std::any_of(report.begin(), report.end(), [](BYTE by) { return by != 0; }))
                return "a USB report was not cleared";
        } else if (byControl == REC_LEVEL_HANDLED) {
            engine.LevelDataHandled();
            nLevelSeen = view.Level();
        } else if (byControl == REC_FINISH_UPGRADE) {
            engine.FinishUpgrade();
        } else if (byControl == REC_RESET_PARSER) {
            engine.ResetParser();
        } else if (byControl == REC_CLEAR_QUEUE) {
            engine.ClearQueue();
            QueueFrames(engine, flags);
        } else {
            const std::size_t n = std::min<std::size_t>(byControl, nLeft);
            std::array<BYTE, LONGEST_TCP_CHUNK> chunk;
            std::copy_n(pData + i, n, chunk.begin());
            i += n;
            addressed.Feed(std::span<const BYTE>(chunk.data(), n));
            nResult = engine.OnNetworkData(std::span<BYTE>(chunk.data(), n));
        }
        if (nResult != 0 && nResult != 1)
            return "a feed returned " + std::to_string(nResult);
        if (view.Level() > nLevelSeen + 1)
            return "two level messages pending";
        if (engine.GetCount() > static_cast<int>(flags.size()))
            return "the queue grew";
        if (std::string strStray = s_state.Follow(addressed.Allowed()); !strStray.empty())
            return strStray;
    }
    return {};
}

} // namespace fuzz
