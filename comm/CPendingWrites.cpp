#include "comm/CPendingWrites.h"

#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "model/image/SendQueueLock.h"
#include "protocol/CSendDataQueue.h"
#include "protocol/FrameCodec.h"

#include <mutex>

namespace {

bool IsWrite(const CSendData& message)
{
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
    return nGroup < 0 || nLength > ParamImage::GROUP_SIZE || frame[FRAME_OFS_GROUP] == nGroup;
}

template <typename Predicate>
bool AnyFrom(const CSendDataQueue& queue, int nFirst, Predicate predicate)
{
    for (int i = nFirst; const CSendData* pMessage = queue.GetAt(i); ++i) {
        if (predicate(*pMessage))
            return true;
    }
    return false;
}

} // namespace

void CPendingWrites::SetModel(CKTV_Data* pModel)
{
    std::scoped_lock lock(g_csSendQueue);
    m_pModel = pModel;
}

bool CPendingWrites::CoversGroup(BYTE byPreset, BYTE byClass, BYTE byChannel, int nGroup,
                                 int nFirst) const
{
    std::scoped_lock lock(g_csSendQueue);
    if (byPreset == 0 && m_pModel != nullptr &&
        m_pModel->IsGroupChanged(byClass, byChannel, nGroup))
        return true;
    const auto covers = [&](const CSendData& message) {
        return Covers(message, byPreset, byClass, byChannel, nGroup);
    };
    return AnyFrom(m_queue, nFirst, covers) || AnyFrom(m_held, 0, covers);
}

bool CPendingWrites::CoversItem(BYTE byItem, BYTE byPreset, int nFirst) const
{
    std::scoped_lock lock(g_csSendQueue);
    if (byPreset == 0) {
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
        return Covers(message, byPreset, CLASS_SYSTEM, byItem, -1);
    };
    return AnyFrom(m_queue, nFirst, covers) || AnyFrom(m_held, 0, covers);
}

bool CPendingWrites::Any() const
{
    std::scoped_lock lock(g_csSendQueue);
    if (g_bSendItem0 || g_bSendItem2 || g_bSendItem5 || g_bSendItem8)
        return true;
    if (m_pModel != nullptr && (m_pModel->HasChanges() || m_pModel->OwesPresetName()))
        return true;
    return AnyFrom(m_queue, 0, IsWrite) || AnyFrom(m_held, 0, IsWrite);
}

void CPendingWrites::SettleName()
{
    std::scoped_lock lock(g_csSendQueue);
    if (!Any())
        g_bModelChanged = 0;
}

int CPendingWrites::Drop()
{
    std::scoped_lock lock(g_csSendQueue);
    const int nDropped = m_queue.RemoveIf(IsWrite, 1) + m_held.RemoveIf(IsWrite, 0);
    g_bSendItem0 = 0;
    g_bSendItem2 = 0;
    g_bSendItem5 = 0;
    g_bSendItem8 = 0;
    g_bModelChanged = 0;
    if (m_pModel != nullptr)
        m_pModel->DropChanges();
    return nDropped;
}
