#include "KTVCommandFuzzInput.h"

#include "FakeProgress.h"
#include "ProgramStateReset.h"
#include "comm/CKTVCommand.h"
#include "comm/CommGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "platform/CMessageRecorder.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <algorithm>
#include <array>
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

// Everything a reply may store, as one row of cells: the live image, the stored presets, the
// system settings, then the status values (one cell each).
constexpr std::size_t LIVE_AT = 0;
constexpr std::size_t PRESETS_AT = ParamImage::SIZE;
constexpr std::size_t SETTINGS_AT = PRESETS_AT + std::size_t{ParamImage::SIZE} * PRESET_IMAGE_COUNT;
constexpr std::size_t STATUS_AT = SETTINGS_AT + SYSTEM_SETTINGS_SIZE;
constexpr std::size_t STATE_CELLS = STATUS_AT + DEVICE_STATUS_SIZE;

// A copy of those cells, taken after every feed (plain copies: a fuzz run takes thousands).
struct StoredState
{
    std::array<ParamImage, 1 + PRESET_IMAGE_COUNT> images;
    std::array<BYTE, SYSTEM_SETTINGS_SIZE> settings;
    std::array<int, DEVICE_STATUS_SIZE> status;

    void Take()
    {
        images[0] = g_ParamImage;
        std::copy(std::begin(g_PresetImages), std::end(g_PresetImages), images.begin() + 1);
        std::copy(std::begin(g_bySystemSettings), std::end(g_bySystemSettings), settings.begin());
        std::copy(std::begin(g_nDeviceStatus), std::end(g_nDeviceStatus), status.begin());
    }

    bool operator==(const StoredState&) const = default;

    int Cell(std::size_t i) const
    {
        if (i < SETTINGS_AT)
            return images[i / ParamImage::SIZE][i % ParamImage::SIZE];
        if (i < STATUS_AT)
            return settings[i - SETTINGS_AT];
        return status[i - STATUS_AT];
    }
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

void Allow(std::vector<bool>& allowed, std::size_t nAt, std::size_t nCount)
{
    std::fill_n(allowed.begin() + static_cast<std::ptrdiff_t>(nAt), nCount, true);
}

std::size_t ImageAt(int nPreset)
{
    return nPreset == 0
               ? LIVE_AT
               : PRESETS_AT + std::size_t{ParamImage::SIZE} * static_cast<std::size_t>(nPreset - 1);
}

// The cells a data reply's header addresses: its block, item or name, no further than the
// payload reaches (a version text is cleared behind its bytes).
void AllowReply(const DecodedFrame& reply, std::vector<bool>& allowed)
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
class CAddressedCells
{
public:
    CAddressedCells() : m_allowed(STATE_CELLS, false) {}

    void Feed(std::span<const BYTE> bytes)
    {
        m_stream.insert(m_stream.end(), bytes.begin(), bytes.end());
        // Frames may end in the new bytes only if they start no earlier than the longest
        // frame before them.
        constexpr std::size_t LONGEST = FRAME_OVERHEAD + CKTVCommand::MAX_REPLY_PAYLOAD;
        const std::size_t nFrom = m_nScanned > LONGEST ? m_nScanned - LONGEST : 0;
        for (std::size_t i = nFrom; i + FRAME_OVERHEAD <= m_stream.size(); ++i) {
            if (m_stream[i] != FRAME_PREAMBLE_BYTE || m_stream[i + 3] != FRAME_START_BYTE ||
                m_stream[i + 1] != FRAME_PREAMBLE_BYTE || m_stream[i + 2] != FRAME_PREAMBLE_BYTE)
                continue;
            const DecodedFrame frame = DecodeFrame(std::span<const BYTE>(m_stream).subspan(i));
            if (frame.eError == FrameError::None)
                AllowReply(frame, m_allowed);
        }
        m_nScanned = m_stream.size();
    }

    // What changed between the two states outside the addressed cells, or empty.
    std::string Stray(const StoredState& before, const StoredState& after) const
    {
        if (before == after)
            return {};
        for (std::size_t i = 0; i < STATE_CELLS; ++i)
            if (!m_allowed[i] && before.Cell(i) != after.Cell(i))
                return "a reply changed cell " + std::to_string(i) + " that no header addressed";
        return {};
    }

private:
    std::vector<BYTE> m_stream;
    std::size_t m_nScanned = 0;
    std::vector<bool> m_allowed;
};

void QueueFrames(CKTVCommand& engine, const std::vector<std::uint8_t>& flags)
{
    for (std::size_t i = 0; i < flags.size(); ++i) {
        std::unique_ptr<CSendData> pMessage = BuildSystemReadFrame(3, 0);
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

// Sets the program-wide state an input asks for, and puts it back afterwards.
class CGlobalsScope
{
public:
    CGlobalsScope(std::uint8_t bySetup, IProgressCtrl* pUpgradeBar, IStatusText* pStatus,
                  IProgressCtrl* pBar)
    {
        // Every input starts from the program's start, whatever the one before left.
        ResetProgramState();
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

    CMessageRecorder view;
    CKTVCommand engine;
    engine.SetOwner(&view);
    QueueFrames(engine, flags);

    CAddressedCells addressed;
    auto pState = std::make_unique<StoredState>();
    auto pAfter = std::make_unique<StoredState>();
    pState->Take();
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
            nLevelSeen = view.Count(WM_LEVEL_DATA_RECEIVED);
        } else if (byControl == REC_FINISH_UPGRADE) {
            engine.FinishUpgrade();
        } else if (byControl == REC_RESET_PARSER) {
            engine.ResetParser();
        } else if (byControl == REC_CLEAR_QUEUE) {
            engine.ClearQueue();
            QueueFrames(engine, flags);
        } else {
            const std::size_t n = std::min<std::size_t>(byControl, nLeft);
            std::vector<BYTE> chunk(pData + i, pData + i + n);
            i += n;
            addressed.Feed(chunk);
            nResult = engine.OnNetworkData(chunk);
        }
        if (nResult != 0 && nResult != 1)
            return "a feed returned " + std::to_string(nResult);
        if (view.Count(WM_LEVEL_DATA_RECEIVED) > nLevelSeen + 1)
            return "two level messages pending";
        if (engine.GetCount() > static_cast<int>(flags.size()))
            return "the queue grew";
        pAfter->Take();
        if (std::string strStray = addressed.Stray(*pState, *pAfter); !strStray.empty())
            return strStray;
        std::swap(pState, pAfter);
    }
    return {};
}

} // namespace fuzz
