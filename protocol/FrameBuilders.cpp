/*
 * Turns the model's requests into encoded frames, each wrapped in a new message. Each builder
 * checks that its numbers fit a byte and name something that exists. It then picks the source
 * bytes: a group or block of the live or a stored parameter image, an effect preset record, or a
 * slice of the system settings. It fills the header through Fields and encodes through
 * MakeMessage. BuildFrame passes a FrameRequest to the builder of its kind, and every builder but
 * BuildUpgradeFrame holds g_csSendQueue while it reads shared state.
 */
#include "protocol/FrameBuilders.h"

#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "protocol/FrameCodec.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

namespace {

// Bytes of the effect block that a block write carries.
constexpr int EFFECT_BLOCK_SENT = 96;
constexpr int LAST_EQ_GROUP = 30;
constexpr int CROSSOVER_GROUP = 32;
constexpr int MIX_A_GROUP = 33;
// Lock marks in the name slot of output 0 (bytes of the block).
constexpr int LOCK_STATE_BYTE = ParamImage::OUT_NAME;
constexpr int LOCK_PASSWORD = ParamImage::OUT_NAME + 2;
constexpr int LOCK_PASSWORD_SIZE = 6;
constexpr BYTE LOCKED = '!';
constexpr BYTE UNLOCKED = ' ';

bool FitsByte(int n)
{
    return n >= 0 && n <= 0xFF;
}

bool IsStoredPreset(int nPreset)
{
    return nPreset >= 1 && nPreset <= PRESET_IMAGE_COUNT;
}

FrameFields Fields(BYTE byOpcode, int nPreset, int nClass, int nItem, int nGroup = 0, int bLink = 0)
{
    FrameFields f;
    f.byOpcode = byOpcode;
    // Every frame carries the global device address cut to its low byte; only the upgrade builder
    // overwrites it.
    f.byAddress = static_cast<BYTE>(g_nDeviceAddress);
    f.byPreset = static_cast<BYTE>(nPreset);
    f.byClass = static_cast<BYTE>(nClass);
    f.byItem = static_cast<BYTE>(nItem);
    f.byGroup = static_cast<BYTE>(nGroup);
    f.byLink = bLink ? 1 : 0;
    return f;
}

std::unique_ptr<CSendData> MakeMessage(const FrameFields& fields, std::span<const BYTE> payload)
{
    return std::make_unique<CSendData>(EncodeFrame(fields, payload));
}

std::unique_ptr<CSendData> MakeRead(int nPreset, int nClass, int nItem, int nGroup)
{
    const std::array<BYTE, FRAME_ZERO_PAYLOAD> zeros{};
    return MakeMessage(Fields(OP_READ, nPreset, nClass, nItem, nGroup), zeros);
}

int GroupLinkFlag(int nClass, int nChannel, int nGroup)
{
    if (nClass != CLASS_OUTPUT)
        return 0;
    // Example: output group 31 or 34 gives 0; group 5, 32 or 33 gives the output's link state.
    if (nGroup <= LAST_EQ_GROUP || nGroup == CROSSOVER_GROUP || nGroup == MIX_A_GROUP)
        return IsOutputLinked(nChannel);
    return 0;
}

// The block a write takes its bytes from, or an empty span when it does not exist.
std::span<const BYTE> BlockSource(int nPreset, int nClass, int nChannel, int bLive,
                                  int bPresetEffect)
{
    std::span<const BYTE> block;
    // A non-live effect block that is not bPresetEffect comes from an effect preset record, past
    // the record's name bytes; nPreset counts from EFFECT_PRESET_FIRST, and a preset outside the
    // record range yields no block.
    if (nClass == CLASS_EFFECT && !bLive && !bPresetEffect) {
        const int nRecord = nPreset - EFFECT_PRESET_FIRST;
        if (nRecord < 0 || nRecord >= EFFECT_PRESET_COUNT)
            return {};
        block = std::span<const BYTE>(g_EffectPresetRecords[nRecord] + ParamImage::NAME_SIZE,
                                      ParamImage::EFFECT_SIZE);
    } else if (bLive) {
        // std::as_const picks the const Block overload, so the read never goes through the
        // writable accessor.
        block = std::as_const(g_ParamImage).Block(nClass, nChannel);
    } else if (IsStoredPreset(nPreset)) {
        // Stored images are indexed from 0 while presets count from 1; preset 0, or one past the
        // stored range, leaves the block empty.
        block = std::as_const(g_PresetImages[nPreset - 1]).Block(nClass, nChannel);
    }
    if (nClass == CLASS_EFFECT && !block.empty())
        block = block.first(EFFECT_BLOCK_SENT);
    return block;
}

// Output 0 as the device must see it while the tuning is locked or an unlock is pending.
void ApplyLockMarks(std::span<BYTE> block)
{
    // A locked device takes precedence over a pending unlock; with neither set, the block goes out
    // as the image holds it.
    if (g_bDeviceLocked) {
        block[LOCK_STATE_BYTE] = LOCKED;
        // The password goes through a 7-byte text field: six characters and a terminator.
        std::array<BYTE, LOCK_PASSWORD_SIZE + 1> field{};
        TextToField(field.data(), static_cast<int>(field.size()), g_strLockPassword);
        // Only the six character bytes are copied, never the field's seventh byte.
        std::copy_n(field.begin(), LOCK_PASSWORD_SIZE, block.begin() + LOCK_PASSWORD);
    } else if (g_bUnlockPending) {
        block[LOCK_STATE_BYTE] = UNLOCKED;
    }
}

} // namespace

std::unique_ptr<CSendData> BuildGroupWriteFrame(int nClass, int nChannel, int nGroup)
{
    std::scoped_lock lock(g_csSendQueue);
    // The poll class is handled first, because the class range check below would refuse it.
    if (nClass == CLASS_POLL)
        return MakeRead(0, CLASS_SYSTEM, ITEM_STATUS, 0);
    if (nClass < CLASS_MIC || nClass > CLASS_OUTPUT)
        return nullptr;
    const std::span<const BYTE> group = std::as_const(g_ParamImage).Group(nClass, nChannel, nGroup);
    if (group.empty())
        return nullptr;
    return MakeMessage(
        Fields(OP_WRITE, 0, nClass, nChannel, nGroup, GroupLinkFlag(nClass, nChannel, nGroup)),
        group);
}

std::unique_ptr<CSendData> BuildBlockWriteFrame(int nPreset, int nClass, int nChannel, int bLive,
                                                int bPresetEffect)
{
    std::scoped_lock lock(g_csSendQueue);
    // The preset goes into a single header byte, so 256 or a negative preset is refused rather
    // than wrapped.
    if (!FitsByte(nPreset) || nClass < CLASS_MIC || nClass > CLASS_OUTPUT)
        return nullptr;
    const std::span<const BYTE> source =
        BlockSource(nPreset, nClass, nChannel, bLive, bPresetEffect);
    if (source.empty())
        return nullptr;
    // The payload is a copy, so the lock marks below change only what is sent, never the image.
    std::vector<BYTE> payload(source.begin(), source.end());
    if (bLive && nClass == CLASS_OUTPUT && nChannel == 0)
        ApplyLockMarks(payload);
    // Only live music and output writes mark the model as changed; microphone and effect writes do
    // not.
    if (bLive && (nClass == CLASS_MUSIC || nClass == CLASS_OUTPUT))
        g_bModelChanged = 1;
    const int bLink = nClass == CLASS_OUTPUT ? IsOutputLinked(nChannel) : 0;
    return MakeMessage(Fields(OP_WRITE, nPreset, nClass, nChannel, 0, bLink), payload);
}

std::unique_ptr<CSendData> BuildReadFrame(int nPreset, int nClass, int nChannel, int bRecall,
                                          int bStored)
{
    std::scoped_lock lock(g_csSendQueue);
    // A negative BlockOffset rejects a channel that the image has no block for.
    if (!FitsByte(nPreset) || nClass < CLASS_MIC || nClass > CLASS_OUTPUT ||
        ParamImage::BlockOffset(nClass, nChannel) < 0)
        return nullptr;
    // bStored only says why the caller reads; the group byte follows bRecall.
    const int nGroup = (bRecall && nPreset != 0) ? 0 : FRAME_GROUP_BLOCK;
    return MakeRead(nPreset, nClass, nChannel, nGroup);
}

std::unique_ptr<CSendData> BuildSystemReadFrame(int nItem, int nPreset)
{
    std::scoped_lock lock(g_csSendQueue);
    if (!FitsByte(nItem) || !FitsByte(nPreset))
        return nullptr;
    return MakeRead(nPreset, CLASS_SYSTEM, nItem, 0);
}

std::unique_ptr<CSendData> BuildSystemWriteFrame(int nItem, int nPreset)
{
    std::scoped_lock lock(g_csSendQueue);
    if (!FitsByte(nPreset))
        return nullptr;
    std::vector<BYTE> payload;
    switch (nItem) {
    case ITEM_PRESET_NAME: {
        if (nPreset != 0 && !IsStoredPreset(nPreset))
            return nullptr;
        const ParamImage& image = nPreset == 0 ? g_ParamImage : g_PresetImages[nPreset - 1];
        payload.assign(image.Name().begin(), image.Name().end());
        // The last copied name byte is forced to 0, so the device always receives a terminated
        // name.
        payload.back() = 0;
        break;
    }
    case ITEM_INPUT:
    case ITEM_VOLUME:
    case ITEM_OUTPUT_MAP_1:
    case ITEM_OUTPUT_MAP_2:
    case ITEM_OPTIONS:
    case ITEM_MACHINE_PRESET:
    case ITEM_MODE_TABLE: {
        const std::span<const BYTE> slice = SystemItemSlice(nItem);
        payload.assign(slice.begin(), slice.end());
        break;
    }
    case ITEM_WIFI_RESET:
    case ITEM_FACTORY_RESET:
        payload.assign(FRAME_ZERO_PAYLOAD, BYTE{0});
        break;
    // Any other item, the read-only ones included, has no write frame.
    default:
        return nullptr;
    }
    return MakeMessage(Fields(OP_WRITE, nPreset, CLASS_SYSTEM, nItem), payload);
}

std::unique_ptr<CSendData> BuildFrame(const FrameRequest& request)
{
    switch (request.eKind) {
    case FrameKind::GroupWrite:
        return BuildGroupWriteFrame(request.nClass, request.nChannel, request.nGroup);
    case FrameKind::BlockWrite:
        return BuildBlockWriteFrame(request.nPreset, request.nClass, request.nChannel,
                                    request.bLive, request.bPresetEffect);
    case FrameKind::SystemWrite:
        // A system write request carries its item number in nChannel.
        return BuildSystemWriteFrame(request.nChannel, request.nPreset);
    case FrameKind::StatusPoll:
        return BuildGroupWriteFrame(CLASS_POLL, 0, 0);
    case FrameKind::None:
        break;
    }
    return nullptr;
}

std::unique_ptr<CSendData> BuildUpgradeFrame(int nStep, std::span<const BYTE> payload)
{
    if (!FitsByte(nStep))
        return nullptr;
    constexpr BYTE UPGRADE_ADDRESS = 1;
    FrameFields f = Fields(OP_WRITE, 0, CLASS_SYSTEM, nStep);
    // Fields wrote the device address; upgrade frames replace it with address 1.
    f.byAddress = UPGRADE_ADDRESS;
    std::unique_ptr<CSendData> pMessage = MakeMessage(f, payload);
    pMessage->SetCommand(nStep);
    return pMessage;
}
