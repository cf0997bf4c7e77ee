#include "comm/CDeviceCopy.h"

#include "model/image/FrameRequest.h"
#include "protocol/FrameCodec.h"

#include <algorithm>

namespace {

// Status entries that items 2 and 5 carry: the input channel and the six levels (item 2
// bytes 0 and 2..7), the volume switch (item 5 byte 6).
constexpr std::size_t STATUS_INPUT_CHANNEL = 0;
constexpr std::size_t STATUS_LEVELS = 2;
constexpr std::size_t STATUS_LEVEL_COUNT = 6;
constexpr std::size_t STATUS_VOLUME_ON = 14;
constexpr std::size_t ITEM5_VOLUME_ON = 6;

} // namespace

// The item's place in the program's settings is its place here.
std::span<BYTE> CDeviceCopy::ItemBytes(int nItem)
{
    const std::span<BYTE> slice = SystemItemSlice(nItem);
    if (slice.empty())
        return {};
    return std::span<BYTE>(m_settings)
        .subspan(static_cast<std::size_t>(slice.data() - g_bySystemSettings), slice.size());
}

std::span<const BYTE> CDeviceCopy::Item(int nItem) const
{
    const std::span<BYTE> slice = SystemItemSlice(nItem);
    if (slice.empty())
        return {};
    return std::span<const BYTE>(m_settings)
        .subspan(static_cast<std::size_t>(slice.data() - g_bySystemSettings), slice.size());
}

void CDeviceCopy::Take(BYTE byOpcode, BYTE byPreset, BYTE byClass, BYTE byItem, BYTE byGroup,
                       std::span<const BYTE> payload)
{
    const bool bWrite = byOpcode == OP_WRITE;
    if (!bWrite && byOpcode != OP_DATA)
        return;
    if (byClass == CLASS_MUSIC || byClass == CLASS_OUTPUT) {
        // A group write carries one group of the live settings; a block write (group byte 0)
        // or a block reply the whole block: of the live settings from preset 0, and a
        // recall's reply (another group byte than 77) the stored block now live.
        const bool bBlock = payload.size() > ParamImage::GROUP_SIZE;
        const bool bLive = bWrite ? byPreset == 0 : byPreset == 0 || byGroup != FRAME_GROUP_BLOCK;
        if (!bLive)
            return;
        const std::span<BYTE> target =
            bBlock ? m_live.Block(byClass, byItem) : m_live.Group(byClass, byItem, byGroup);
        std::copy_n(payload.begin(), std::min(payload.size(), target.size()), target.begin());
        return;
    }
    if (byClass != CLASS_SYSTEM)
        return;
    if (byItem == ITEM_PRESET_NAME) {
        if (byPreset == 0)
            m_liveName = KeepName(payload);
        else if (byPreset <= PRESET_IMAGE_COUNT)
            m_storedNames[byPreset - 1] = KeepName(payload);
        return;
    }
    if (byPreset != 0)
        return;
    // A machine preset selected: its stored name is the live name now.
    if (byItem == ITEM_MACHINE_PRESET && !payload.empty() && payload[0] >= 1 &&
        payload[0] <= PRESET_IMAGE_COUNT)
        m_liveName = m_storedNames[payload[0] - 1];
    const std::span<BYTE> item = ItemBytes(byItem);
    std::copy_n(payload.begin(), std::min(payload.size(), item.size()), item.begin());
}

CDeviceCopy::KeptName CDeviceCopy::KeepName(std::span<const BYTE> name)
{
    KeptName kept{};
    for (std::size_t i = 0; i < kept.size() && i < name.size(); ++i)
        kept[i] = name[i] >= 0x20 && name[i] <= 0x7F ? name[i] : BYTE{0};
    return kept;
}

void CDeviceCopy::TakeStatus(std::span<const BYTE> status)
{
    const std::span<BYTE> input = ItemBytes(ITEM_INPUT);
    if (status.size() > STATUS_INPUT_CHANNEL)
        input[0] = status[STATUS_INPUT_CHANNEL];
    for (std::size_t i = 0; i < STATUS_LEVEL_COUNT && STATUS_LEVELS + i < status.size(); ++i)
        input[2 + i] = status[STATUS_LEVELS + i];
    if (status.size() > STATUS_VOLUME_ON)
        ItemBytes(ITEM_VOLUME)[ITEM5_VOLUME_ON] = status[STATUS_VOLUME_ON];
}

std::span<const BYTE> CDeviceCopy::Group(int nClass, int nChannel, int nGroup) const
{
    return m_live.Group(nClass, nChannel, nGroup);
}
