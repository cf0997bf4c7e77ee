/*
 * Answers, under g_csSendQueue, whether a group, a system item or anything at all is still to be
 * written, by checking the root model's changed groups and owed name, the system send flags, write
 * frames in the command queue from a given index, and all held frames. Frames are matched on
 * opcode and the preset, class and item bytes of their header, and a payload longer than one group
 * counts as a block write. The same queues are also edited in place: taken names, cut transfers or
 * all writes are removed, and MergeFieldByField turns the model's changes into held frames and
 * then rewrites each held write's payload, the image and the system settings.
 */
#include "comm/CPendingWrites.h"

#include "comm/CDeviceCopy.h"
#include "model/data/CKTV_Data.h"
#include "model/image/GroupFields.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "protocol/CSendDataQueue.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace {

bool IsWrite(const CSendData& message)
{
    // The size check lets Covers read the header offsets and subtract FRAME_OVERHEAD without going
    // below zero.
    return message.Opcode() == OP_WRITE && message.GetSize() >= FRAME_OVERHEAD;
}

// The write covers group nGroup of (preset, class, item); nGroup -1: any write of them (a
// system item). A group write carries one group, a block write (group byte 0) the block.
bool Covers(const CSendData& message, BYTE byPreset, BYTE byClass, BYTE byItem, int nGroup)
{
    const std::span<const BYTE> frame = message.Frame();
    if (!IsWrite(message) || frame[FRAME_OFS_PRESET] != byPreset ||
        frame[FRAME_OFS_CLASS] != byClass || frame[FRAME_OFS_ITEM] != byItem)
        return false;
    const std::size_t nLength = frame.size() - FRAME_OVERHEAD;
    // With 8-byte groups, a two-group payload covers group 5 whatever its group byte holds, while
    // a one-group payload with group byte 3 covers only group 3.
    return nGroup < 0 || nLength > ParamImage::GROUP_SIZE || frame[FRAME_OFS_GROUP] == nGroup;
}

// Changes of the synchronisation step turned into frames before a merge: every changed group
// (a band still ramping takes a frame per step) and flagged item, well within this bound.
constexpr int MAX_CHANGE_FRAMES = 4096;

template <typename Predicate>
bool AnyFrom(const CSendDataQueue& queue, int nFirst, Predicate predicate)
{
    // The condition declares pMessage, and the loop stops at the first index where GetAt gives
    // null, so an nFirst past the end yields false.
    for (int i = nFirst; const CSendData* pMessage = queue.GetAt(i); ++i) {
        if (predicate(*pMessage))
            return true;
    }
    return false;
}

} // namespace

void CPendingWrites::SetModel(CKTV_Data* pModel)
{
    // The pointer is set under the same lock every query reads it under.
    std::scoped_lock lock(g_csSendQueue);
    m_pModel = pModel;
}

bool CPendingWrites::CoversGroup(BYTE byPreset, BYTE byClass, BYTE byChannel, int nGroup,
                                 int nFirst) const
{
    std::scoped_lock lock(g_csSendQueue);
    // Only preset 0, the live settings, has changes in the model; other presets are answered by
    // frames alone.
    if (byPreset == 0 && m_pModel != nullptr &&
        m_pModel->IsGroupChanged(byClass, byChannel, nGroup))
        return true;
    const auto covers = [&](const CSendData& message) {
        return Covers(message, byPreset, byClass, byChannel, nGroup);
    };
    // The command queue is searched from nFirst, the held frames all from their start.
    return AnyFrom(m_queue, nFirst, covers) || AnyFrom(m_held, 0, covers);
}

bool CPendingWrites::CoversItem(BYTE byItem, BYTE byPreset, int nFirst) const
{
    std::scoped_lock lock(g_csSendQueue);
    if (byPreset == 0) {
        // Each of the four items has its own send flag; any other item is never flagged here and
        // is answered by the frames.
        const bool bFlagged = (byItem == ITEM_VOLUME && g_bSendItem5) ||
                              (byItem == ITEM_INPUT && g_bSendItem2) ||
                              (byItem == ITEM_PRESET_NAME && g_bSendItem0) ||
                              (byItem == ITEM_OPTIONS && g_bSendItem8);
        if (bFlagged)
            return true;
        if (byItem == ITEM_PRESET_NAME && m_pModel != nullptr && m_pModel->OwesPresetName())
            return true;
    }
    const auto covers = [&](const CSendData& message) {
        // Group -1 makes any write of the item match, whether its payload is one group or more.
        return Covers(message, byPreset, CLASS_SYSTEM, byItem, -1);
    };
    return AnyFrom(m_queue, nFirst, covers) || AnyFrom(m_held, 0, covers);
}

bool CPendingWrites::Any() const
{
    std::scoped_lock lock(g_csSendQueue);
    // Reads waiting in either queue do not count: only IsWrite frames make the last check true.
    if (g_bSendItem0 || g_bSendItem2 || g_bSendItem5 || g_bSendItem8)
        return true;
    if (m_pModel != nullptr && (m_pModel->HasChanges() || m_pModel->OwesPresetName()))
        return true;
    return AnyFrom(m_queue, 0, IsWrite) || AnyFrom(m_held, 0, IsWrite);
}

void CPendingWrites::SettleName(const CDeviceCopy* pAcknowledged)
{
    std::scoped_lock lock(g_csSendQueue);
    // DropNameTaken runs first, so a name it removes no longer counts in the Any check that
    // decides whether g_bModelChanged is cleared.
    if (pAcknowledged != nullptr)
        DropNameTaken(*pAcknowledged);
    if (!Any())
        g_bModelChanged = 0;
}

void CPendingWrites::DropNameTaken(const CDeviceCopy& acknowledged)
{
    const std::optional<CDeviceCopy::KeptName>& taken = acknowledged.LiveName();
    // Nothing goes when the device kept no name, or while the model still owes the name after a
    // change.
    if (!taken || (m_pModel != nullptr && m_pModel->OwesPresetName()))
        return;
    // Both names are compared in the kept form, so the flag clears only when those forms are
    // equal.
    if (g_bSendItem0 && CDeviceCopy::KeepName(g_ParamImage.Name()) == *taken)
        g_bSendItem0 = 0;
    const auto alreadyTaken = [&taken](const CSendData& message) {
        // Transfer frames are left to DropTransfer, and a frame that fails to decode is kept.
        if (message.IsTransfer() || !Covers(message, 0, CLASS_SYSTEM, ITEM_PRESET_NAME, -1))
            return false;
        const DecodedFrame frame = DecodeFrame(message.Frame());
        return frame.eError == FrameError::None && CDeviceCopy::KeepName(frame.payload) == *taken;
    };
    m_queue.RemoveIf(alreadyTaken, 1);
    m_held.RemoveIf(alreadyTaken, 0);
}

int CPendingWrites::Drop()
{
    std::scoped_lock lock(g_csSendQueue);
    // As the header says of Drop, index 1 leaves the command queue's head in place; held frames
    // are searched from index 0.
    const int nDropped = m_queue.RemoveIf(IsWrite, 1) + m_held.RemoveIf(IsWrite, 0);
    g_bSendItem0 = 0;
    g_bSendItem2 = 0;
    g_bSendItem5 = 0;
    g_bSendItem8 = 0;
    // With every write gone, nothing is left to mark the model as changed.
    g_bModelChanged = 0;
    if (m_pModel != nullptr)
        m_pModel->DropChanges();
    return nDropped;
}

CPendingWrites::Merged CPendingWrites::MergeFieldByField(const CDeviceCopy& acknowledged,
                                                         const CDeviceCopy& device)
{
    std::scoped_lock lock(g_csSendQueue);
    // The changes still in the model and the items flagged, as the synchronisation step
    // would send them: the frames carry the user's values.
    for (int i = 0; m_pModel != nullptr && i < MAX_CHANGE_FRAMES; ++i) {
        // Each call hands out one change; StatusPoll means none is left and ends the loop, and
        // MAX_CHANGE_FRAMES bounds it if that answer never comes.
        const FrameRequest request = m_pModel->SendNextChange();
        if (request == FrameRequest::StatusPoll())
            break;
        // Built into the held queue, the changes are merged below like every held write.
        m_held.AddMessage(BuildFrame(request));
    }
    Merged merged;
    // TakeAll empties the held queue; each frame is merged and put back one by one in the order
    // taken.
    for (std::unique_ptr<CSendData>& pWrite : m_held.TakeAll()) {
        MergeWrite(*pWrite, acknowledged, device, merged);
        m_held.AddMessage(std::move(pWrite));
    }
    return merged;
}

void CPendingWrites::MergeWrite(CSendData& write, const CDeviceCopy& acknowledged,
                                const CDeviceCopy& device, Merged& merged)
{
    const DecodedFrame frame = DecodeFrame(write.Frame());
    const FrameFields& f = frame.fields;
    // Frames that fail to decode, reads, other presets and transfer frames are neither merged nor
    // counted in nFrames.
    if (frame.eError != FrameError::None || f.byOpcode != OP_WRITE || f.byPreset != 0 ||
        write.IsTransfer())
        return;
    // user keeps the payload as queued, so the end can tell whether the merge changed a byte.
    const std::vector<BYTE> user(frame.payload.begin(), frame.payload.end());
    std::vector<BYTE> result = user;
    bool* pChanged = nullptr;
    if (f.byClass == CLASS_MUSIC || f.byClass == CLASS_OUTPUT) {
        // A group write carries group f.byGroup, a block write every group from 0.
        const int nFirst = result.size() > ParamImage::GROUP_SIZE ? 0 : f.byGroup;
        // A trailing part shorter than a group keeps the user's bytes.
        for (std::size_t i = 0; i + ParamImage::GROUP_SIZE <= result.size();
             i += ParamImage::GROUP_SIZE) {
            const int nGroup = nFirst + static_cast<int>(i / ParamImage::GROUP_SIZE);
            const std::span<BYTE> image = g_ParamImage.Group(f.byClass, f.byItem, nGroup);
            // A group the image does not have is skipped and keeps the user's bytes in the frame.
            if (image.empty())
                continue;
            const std::span<BYTE> group =
                std::span<BYTE>(result).subspan(i, ParamImage::GROUP_SIZE);
            // group is both the user's input and the output, so result is merged in place.
            MergeFields(GroupFieldWidths(f.byClass, nGroup), group,
                        acknowledged.Group(f.byClass, f.byItem, nGroup),
                        device.Group(f.byClass, f.byItem, nGroup), group);
            // The image gets the group even when the merge changed nothing.
            std::copy(group.begin(), group.end(), image.begin());
        }
        pChanged = &merged.bGroupsChanged;
    } else if (f.byClass == CLASS_SYSTEM && !ItemFieldWidths(f.byItem).empty()) {
        const std::span<BYTE> settings = SystemItemSlice(f.byItem);
        // A payload whose size differs from the item's slice of the system settings is left alone
        // and not counted.
        if (result.size() != settings.size())
            return;
        MergeFields(ItemFieldWidths(f.byItem), result, acknowledged.Item(f.byItem),
                    device.Item(f.byItem), result);
        std::copy(result.begin(), result.end(), settings.begin());
        pChanged = &merged.bItemsChanged;
    } else {
        return;
    }
    // Counted whether or not the merge changed a byte.
    ++merged.nFrames;
    if (result == user)
        return;
    *pChanged = true;
    // Only a changed payload is encoded again, under the same header fields.
    write.SetData(EncodeFrame(f, result));
}

int CPendingWrites::DropTransfer(CDeviceCopy* pAcknowledged)
{
    std::scoped_lock lock(g_csSendQueue);
    // Every transfer frame is removed whether or not it decodes; only a decoded write is first
    // recorded in pAcknowledged.
    const auto dropped = [pAcknowledged](const CSendData& message) {
        if (!message.IsTransfer())
            return false;
        const DecodedFrame frame = DecodeFrame(message.Frame());
        const FrameFields& f = frame.fields;
        if (pAcknowledged != nullptr && frame.eError == FrameError::None && f.byOpcode == OP_WRITE)
            pAcknowledged->Take(f.byOpcode, f.byPreset, f.byClass, f.byItem, f.byGroup,
                                frame.payload);
        return true;
    };
    return m_queue.RemoveIf(dropped, 1) + m_held.RemoveIf(dropped, 0);
}
