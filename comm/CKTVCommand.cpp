/*
 * Turns incoming bytes into device reply frames and matches each against the head of the send
 * queue. USB reports, network chunks and serial bytes all go through m_assembler under
 * g_csSendQueue; a complete frame is decoded, and an acknowledgement or a stored data reply
 * updates progress and removes the head, while a refusal rewinds the head to be written again.
 * Data replies are copied into g_ParamImage, the preset images or the system fields; on a reread
 * the copy skips anything a queued write covers and sets change flags that TakeRereadChanges hands
 * out once. A second queue, m_held, keeps messages back during the handshake and version check, or
 * while m_return reports that writes wait. Results and progress reach the owner as posted
 * messages.
 */
#include "comm/CKTVCommand.h"

#include "comm/CommGlobals.h"
#include "model/image/ByteOrder.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// A name reply fills the first 15 bytes of the 16-byte name: the 13 bytes a name keeps
// (CDeviceCopy::KeepName), bytes 13 and 14 cleared.
constexpr int NAME_REPLY_BYTES = 15;

// Copies as many payload bytes as the field takes and the payload has; the rest of the
// field keeps its bytes. Returns the count copied.
std::size_t CopyPrefix(std::span<const BYTE> payload, std::span<BYTE> field)
{
    // Example: a 20-byte payload into a 16-byte field copies 16 bytes; a 5-byte payload copies 5
    // and leaves bytes 5 to 15 as they were.
    const std::size_t n = std::min(payload.size(), field.size());
    std::copy_n(payload.begin(), n, field.begin());
    return n;
}

// A text field: the bytes the payload has, zeros behind them.
void CopyText(std::span<const BYTE> payload, std::span<BYTE> field)
{
    const std::size_t n = CopyPrefix(payload, field);
    // Example: a 5-byte payload into a 12-byte field zeroes bytes 5 to 11, so no tail of an older
    // text remains.
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(n), field.end(), BYTE{0});
}

} // namespace

void CKTVCommand::SetOwner(IMessageTarget* pOwner)
{
    m_pOwner = pOwner;
    // A new owner has no status message of its own to answer, so LevelDataHandled would never
    // clear this flag and OnLevelReply would post nothing more.
    m_bLevelPending = false;
}

bool CKTVCommand::Post(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The pointer is loaded once so the test and the call use the same owner. False when there is
    // no owner or the post fails; OnLevelReply relies on that to undo its pending flag.
    IMessageTarget* pOwner = m_pOwner.load();
    return pOwner != nullptr && pOwner->PostMessage(nMsg, wParam, lParam);
}

// ---- feeds and assembly

int CKTVCommand::OnUsbData(std::span<BYTE> report)
{
    // With no bytes at all there is nothing to skip or feed; the assembler is not touched.
    if (report.empty())
        return 1;
    // Only the bytes after the first one are fed.
    const std::span<BYTE> bytes = report.subspan(1);
    const int nResult = AssembleReply(bytes);
    // The bytes are cleared once fed; the frame found lives in the assembler's buffer, not in the
    // report.
    std::fill(bytes.begin(), bytes.end(), BYTE{0});
    return nResult;
}

int CKTVCommand::OnNetworkData(std::span<BYTE> bytes)
{
    const int nResult = AssembleReply(bytes);
    std::fill(bytes.begin(), bytes.end(), BYTE{0});
    return nResult;
}

int CKTVCommand::OnSerialByte(BYTE by)
{
    // Fed one byte at a time. 0 means no whole frame yet, -1 a whole frame that fails to decode,
    // and anything else is CheckReply's result.
    std::scoped_lock lock(g_csSendQueue);
    const std::span<const BYTE> frame = m_assembler.Feed(std::span<const BYTE>(&by, 1));
    if (frame.empty())
        return 0;
    if (DecodeFrame(frame).eError != FrameError::None)
        return -1;
    return CheckReply(frame);
}

int CKTVCommand::AssembleReply(std::span<const BYTE> bytes)
{
    std::scoped_lock lock(g_csSendQueue);
    // 0 covers both an incomplete frame and, through CheckReply, one that fails to decode.
    const std::span<const BYTE> frame = m_assembler.Feed(bytes);
    // Whole: whatever follows in this chunk goes with it.
    return frame.empty() ? 0 : CheckReply(frame);
}

void CKTVCommand::ResetParser()
{
    std::scoped_lock lock(g_csSendQueue);
    m_assembler.Reset();
}

// ---- checking and opcodes

int CKTVCommand::CheckReply(std::span<const BYTE> frame)
{
    // The payload stays in the assembler's buffer until the next frame starts.
    const DecodedFrame reply = DecodeFrame(frame);
    // A frame that fails to decode is ignored; the head stays and will be written again.
    if (reply.eError != FrameError::None)
        return 0;
    // Unknown opcodes return 1 and leave the queue alone. A data reply returns 1 even when
    // DispatchDataReply refuses it.
    switch (reply.fields.byOpcode) {
    case OP_ACK:
        return OnAck();
    case OP_NAK:
        return OnNak();
    case OP_DATA:
        DispatchDataReply(reply);
        return 1;
    default:
        return 1;
    }
}

int CKTVCommand::OnAck()
{
    CSendData* pHead = m_queue.GetHead();
    // During the handshake an acknowledgement is a wrong answer to the handshake read: the
    // read stays and is written again (removing it would leave the flag set for good).
    if (pHead == nullptr || g_bHandshakePending)
        return 1;
    // Progress and device holds are taken from the head before it is removed. NotifyReplyResult(1)
    // keeps the head, so the removal here is the only one.
    UpdateProgress(*pHead);
    NoteDeviceHolds(*pHead);
    NotifyReplyResult(1);
    m_queue.RemoveHead();
    return 1;
}

void CKTVCommand::NoteDeviceHolds(const CSendData& write)
{
    // Only an acknowledged write tells what the device now holds; its own queued frame is decoded
    // and its fields passed on.
    if (write.Opcode() != OP_WRITE)
        return;
    const DecodedFrame frame = DecodeFrame(write.Frame());
    if (frame.eError == FrameError::None)
        NoteDeviceHolds(frame);
}

void CKTVCommand::NoteDeviceHolds(const DecodedFrame& frame)
{
    const FrameFields& f = frame.fields;
    m_device.Take(f.byOpcode, f.byPreset, f.byClass, f.byItem, f.byGroup, frame.payload);
}

int CKTVCommand::OnNak()
{
    // Bytes still in the assembler after a refusal are thrown away, and the refusal is counted in
    // m_nRefusals.
    ResetParser();
    ++m_nRefusals;
    CSendData* pHead = m_queue.GetHead();
    if (pHead == nullptr)
        return 0;
    // An upgrade step (command and sequence both set) shows its status as refused, with the bar
    // left where it is.
    if (pHead->GetCommand() != 0 && pHead->GetSequence() != 0)
        UpdateUpgradeProgress(pHead->GetCommand(), true);
    // The head starts over from its first byte. When its result is to be notified,
    // NotifyReplyResult removes it and posts 0; otherwise it is flagged for resending.
    pHead->Rewind();
    if (!NotifyReplyResult(0))
        pHead->SetResendFlag(1);
    return 0;
}

int CKTVCommand::NotifyReplyResult(int nResult)
{
    // Returns 1 only for a head that asks for its result. On failure the head is removed here; on
    // success the caller removes it.
    const CSendData* pHead = m_queue.GetHead();
    if (pHead == nullptr || !pHead->GetNotifyResult())
        return 0;
    if (nResult == 0)
        m_queue.RemoveHead();
    Post(WM_COMMAND_RESULT, 0, nResult);
    return 1;
}

// ---- data replies

int CKTVCommand::DispatchDataReply(const DecodedFrame& reply)
{
    const CSendData* pHead = m_queue.GetHead();
    if (pHead == nullptr)
        return 0;
    const FrameFields& f = reply.fields;
    // While the handshake is pending, only a system handshake reply with the single payload byte 0
    // counts. Anything else returns 0 and leaves the handshake read at the head to be written
    // again.
    if (g_bHandshakePending) {
        const bool bHandshake = f.byClass == CLASS_SYSTEM && f.byItem == ITEM_HANDSHAKE &&
                                reply.payload.size() == 1 && reply.payload[0] == 0;
        if (!bHandshake)
            return 0;
        UpdateProgress(*pHead);
        m_queue.RemoveHead();
        g_bHandshakePending = 0;
        return 1;
    }
    // An empty data reply outside the handshake marks the device as needing firmware and leaves
    // the head in place.
    if (reply.payload.empty()) {
        g_bDeviceNeedsFirmware = 1;
        Post(WM_DEVICE_NEEDS_FIRMWARE, 0, 0);
        return 0;
    }
    // A reply that cannot be stored leaves the head queued, so the read is written again.
    if (!IsStorable(reply))
        return 0;
    UpdateProgress(*pHead);
    NoteDeviceHolds(reply);
    // Each class stores its reply before the head is removed, because StoreBlock and the system
    // handlers look at the head to see whether it is a reread.
    switch (f.byClass) {
    case CLASS_MUSIC:
        OnMusicReply(reply);
        break;
    case CLASS_OUTPUT:
        OnOutputReply(reply);
        break;
    case CLASS_SYSTEM:
        HandleSystemReply(reply);
        break;
    default: // microphone and effect blocks are read by nothing; their replies store nothing
        break;
    }
    m_queue.RemoveHead();
    return 1;
}

bool CKTVCommand::IsStorable(const DecodedFrame& reply) const
{
    const FrameFields& f = reply.fields;
    switch (f.byClass) {
    // Microphone and effect replies pass without checks, since nothing is stored from them.
    case CLASS_MIC:
    case CLASS_EFFECT:
        return true;
    case CLASS_MUSIC:
    case CLASS_OUTPUT:
        // Preset 0 is the live image and 1 to PRESET_IMAGE_COUNT the stored presets. A negative
        // block offset means the item has no block in the image.
        return f.byPreset <= PRESET_IMAGE_COUNT &&
               ParamImage::BlockOffset(f.byClass, f.byItem) >= 0;
    case CLASS_SYSTEM:
        if (f.byItem == ITEM_PRESET_NAME)
            return f.byPreset <= PRESET_IMAGE_COUNT;
        if (f.byItem == ITEM_MACHINE_PRESET)
            return reply.payload[0] <= PRESET_IMAGE_COUNT;
        return true;
    default:
        return false;
    }
}

void CKTVCommand::StoreBlock(const DecodedFrame& reply)
{
    const FrameFields& f = reply.fields;
    // Example: a block-group reply for preset 3 goes into g_PresetImages[2]. Preset 0, or any
    // other group such as a recall, goes into the live g_ParamImage.
    ParamImage& image = f.byGroup == FRAME_GROUP_BLOCK && f.byPreset >= 1
                            ? g_PresetImages[f.byPreset - 1]
                            : g_ParamImage;
    const std::span<BYTE> block = image.Block(f.byClass, f.byItem);
    if (!HeadIsReread()) {
        CopyPrefix(reply.payload, block);
        return;
    }
    // Group by group, those about to be written left as they are.
    const std::size_t nCopied = std::min(reply.payload.size(), block.size());
    for (std::size_t i = 0; i < nCopied; i += ParamImage::GROUP_SIZE) {
        const std::size_t n = std::min<std::size_t>(ParamImage::GROUP_SIZE, nCopied - i);
        // A group that a queued write is about to change keeps its bytes, since the write is newer
        // than this reply. Only groups whose bytes differ set m_bRereadImageChanged.
        if (!m_pending.CoversGroup(f.byPreset, f.byClass, f.byItem,
                                   static_cast<int>(i / ParamImage::GROUP_SIZE), 1) &&
            CopyIfChanged(reply.payload.subspan(i, n), block.subspan(i, n)))
            m_bRereadImageChanged = true;
    }
}

bool CKTVCommand::HeadIsReread() const
{
    const CSendData* pHead = m_queue.GetHead();
    return pHead != nullptr && pHead->IsReread() != 0;
}

bool CKTVCommand::IsItemPendingBehindHead(BYTE byItem, BYTE byPreset) const
{
    return m_pending.CoversItem(byItem, byPreset, 1);
}

int CKTVCommand::DropPendingWrites()
{
    std::scoped_lock lock(g_csSendQueue);
    // The flags recorded that a write followed the last status reply; once the writes are dropped,
    // that no longer holds.
    m_bStatusBeforeInput = false;
    m_bStatusBeforeVolume = false;
    return m_pending.Drop();
}

int CKTVCommand::DropShownReads()
{
    std::scoped_lock lock(g_csSendQueue);
    // A recall's reads stay: each loads a block of the preset into what the device plays, and
    // the volume stays off until the last of them has gone.
    const auto shown = [](const CSendData& message) {
        // Reads that feed a progress display or a reread go; every write and every recall read
        // stays.
        return message.Opcode() == OP_READ && !message.IsRecallRead() &&
               (message.GetProgressFlag() != 0 || message.IsReread() != 0);
    };
    // The head stays: it may be on its way.
    return m_queue.RemoveIf(shown, 1);
}

bool CKTVCommand::StatusPredatesWrite(BYTE byItem) const
{
    std::scoped_lock lock(g_csSendQueue);
    return (byItem == ITEM_INPUT && m_bStatusBeforeInput) ||
           (byItem == ITEM_VOLUME && m_bStatusBeforeVolume);
}

bool CKTVCommand::CopyIfChanged(std::span<const BYTE> bytes, std::span<BYTE> field)
{
    // Only the first n bytes are compared and copied. True means at least one differed and all n
    // were written.
    const std::size_t n = std::min(bytes.size(), field.size());
    if (std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), field.begin()))
        return false;
    std::copy_n(bytes.begin(), n, field.begin());
    return true;
}

bool CKTVCommand::TakeRereadChanges(RereadPart ePart)
{
    std::scoped_lock lock(g_csSendQueue);
    bool& bChanged =
        ePart == RereadPart::SystemData ? m_bRereadSystemChanged : m_bRereadImageChanged;
    // Each change is reported once: the flag is returned and cleared in the same step.
    return std::exchange(bChanged, false);
}

void CKTVCommand::OnMusicReply(const DecodedFrame& reply)
{
    StoreBlock(reply);
}

void CKTVCommand::OnOutputReply(const DecodedFrame& reply)
{
    StoreBlock(reply);
    const FrameFields& f = reply.fields;
    // Only the last output item ends an image. Block-group replies for presets between 1 and
    // PRESET_IMAGE_COUNT minus 1 post nothing.
    if (f.byItem != ParamImage::OUTPUT_COUNT - 1)
        return;
    if (f.byGroup != FRAME_GROUP_BLOCK)
        Post(WM_DEVICE_IMAGE_RECEIVED, f.byPreset, 0); // a recall of preset p into the live image
    else if (f.byPreset == 0)
        Post(WM_DEVICE_IMAGE_RECEIVED, 0, 0);
    else if (f.byPreset == PRESET_IMAGE_COUNT)
        Post(WM_PRESET_IMAGES_RECEIVED, PRESET_IMAGE_COUNT, 0);
}

void CKTVCommand::HandleSystemReply(const DecodedFrame& reply)
{
    const BYTE byItem = reply.fields.byItem;
    switch (byItem) {
    case ITEM_PRESET_NAME:
        OnNameReply(reply);
        break;
    case ITEM_STATUS:
        OnLevelReply(reply.payload);
        break;
    case ITEM_VERSION:
        // The version text is zero-filled behind the reply's bytes before it is checked.
        CopyText(reply.payload, SystemItemSlice(byItem));
        Post(WM_DEVICE_VERSION_RECEIVED, 0, 0);
        // Held messages go out only when CheckDeviceVersion returns 0; any other result keeps them
        // held.
        if (m_bHolding && CheckDeviceVersion(g_szDeviceVersion) == 0)
            ReleaseHeld();
        break;
    case ITEM_INPUT:
    case ITEM_VOLUME:
    case ITEM_OUTPUT_MAP_1:
    case ITEM_OUTPUT_MAP_2:
        StoreSystemItem(reply);
        break;
    case ITEM_OPTIONS:
    case ITEM_MODE_TABLE:
        // Options and the mode table are stored like the other items but also tell the owner that
        // system data arrived.
        StoreSystemItem(reply);
        Post(WM_SYSTEM_DATA_RECEIVED, 0, 0);
        break;
    case ITEM_MACHINE_PRESET:
        OnMachinePresetReply(reply);
        break;
    default: // the handshake outside the connect, the reset items: nothing to store
        break;
    }
}

void CKTVCommand::StoreSystemItem(const DecodedFrame& reply)
{
    const BYTE byItem = reply.fields.byItem;
    const std::span<BYTE> field = SystemItemSlice(byItem);
    // Not a reread: the reply is copied plainly. On a reread, an item a queued write will change
    // keeps its value.
    if (!HeadIsReread()) {
        CopyPrefix(reply.payload, field);
        return;
    }
    if (!IsItemPendingBehindHead(byItem, reply.fields.byPreset) &&
        CopyIfChanged(reply.payload, field))
        m_bRereadSystemChanged = true;
}

void CKTVCommand::OnNameReply(const DecodedFrame& reply)
{
    const BYTE byPreset = reply.fields.byPreset;
    // IsStorable has already limited byPreset to at most PRESET_IMAGE_COUNT.
    ParamImage& image = byPreset == 0 ? g_ParamImage : g_PresetImages[byPreset - 1];
    std::array<BYTE, NAME_REPLY_BYTES> name{};
    const CDeviceCopy::KeptName kept = CDeviceCopy::KeepName(reply.payload);
    std::copy(kept.begin(), kept.end(), name.begin());
    // Only the first NAME_REPLY_BYTES of the name are written; the last byte of the 16 keeps what
    // it held.
    const std::span<BYTE> field = image.Name().first(NAME_REPLY_BYTES);
    if (!HeadIsReread()) {
        std::copy(name.begin(), name.end(), field.begin());
        return;
    }
    if (!IsItemPendingBehindHead(ITEM_PRESET_NAME, byPreset) && CopyIfChanged(name, field))
        m_bRereadImageChanged = true;
}

// The device's selected preset; its stored name becomes the live name.
void CKTVCommand::OnMachinePresetReply(const DecodedFrame& reply)
{
    const BYTE byPreset = reply.payload[0];
    const bool bReread = HeadIsReread();
    // On a reread, a queued write of the selected preset or of the live name is newer than this
    // reply, so the reply is dropped whole.
    if (bReread && (IsItemPendingBehindHead(ITEM_MACHINE_PRESET, 0) ||
                    IsItemPendingBehindHead(ITEM_PRESET_NAME, 0)))
        return;
    bool bChanged = g_byMachinePreset != byPreset;
    // The name copy is written first in the expression so that it runs even when the preset number
    // has already changed. With preset 0 the live name stays.
    if (byPreset >= 1)
        bChanged = CopyIfChanged(g_PresetImages[byPreset - 1].Name().first(NAME_REPLY_BYTES),
                                 g_ParamImage.Name().first(NAME_REPLY_BYTES)) ||
                   bChanged;
    g_byMachinePreset = byPreset;
    if (bReread && bChanged)
        m_bRereadImageChanged = true;
}

void CKTVCommand::OnLevelReply(std::span<const BYTE> payload)
{
    // At most DEVICE_STATUS_SIZE entries are copied; a shorter payload leaves the rest of
    // g_nDeviceStatus as it was.
    const std::size_t nCount = std::min<std::size_t>(payload.size(), DEVICE_STATUS_SIZE);
    std::copy_n(payload.begin(), nCount, g_nDeviceStatus);
    m_device.TakeStatus(payload);
    // The poll at the head; a write behind it, or flagged, is newer than this reply.
    m_bStatusBeforeInput = IsItemPendingBehindHead(ITEM_INPUT, 0);
    m_bStatusBeforeVolume = IsItemPendingBehindHead(ITEM_VOLUME, 0);
    // Only one status message is outstanding at a time; the next is considered only after
    // LevelDataHandled clears the flag.
    if (m_bLevelPending || !StatusWorthPosting())
        return;
    // Cleared before the post: the view's answer to this message may ask for the next.
    // Only this (under g_csSendQueue) sets the pending flag; the view clears it.
    m_bPostNextStatus = false;
    m_bLevelPending = true;
    // If the post fails, both flags are undone so the next reply is posted whatever it holds.
    if (!Post(WM_LEVEL_DATA_RECEIVED, 0, static_cast<LPARAM>(nCount))) {
        m_bLevelPending = false;
        m_bPostNextStatus = true;
        return;
    }
    // The posted values and their time are what StatusWorthPosting compares the next replies
    // against.
    std::copy(std::begin(g_nDeviceStatus), std::end(g_nDeviceStatus), m_statusPosted.begin());
    m_nStatusPostedAt = CTiming::PerfCounter();
}

bool CKTVCommand::StatusWorthPosting() const
{
    if (!m_bStatusFiltered)
        return true;
    // Example: with a 40 ms frame, a reply 25 ms after the last post is dropped. At 60 ms it is
    // posted if a post was asked for, if STATUS_REPOST_MS has passed, or if a watched entry
    // changed.
    const double dSincePost = CTiming::ElapsedNominalMs(m_nStatusPostedAt);
    if (dSincePost < m_dStatusFrameMs)
        return false;
    if (m_bPostNextStatus || dSincePost >= STATUS_REPOST_MS)
        return true;
    // Only the watched entries are compared. With none watched this is false, so only time or the
    // request flag lead to a post.
    return std::any_of(m_statusShown.begin(), m_statusShown.end(), [this](int nEntry) {
        return g_nDeviceStatus[nEntry] != m_statusPosted[static_cast<std::size_t>(nEntry)];
    });
}

void CKTVCommand::LevelDataHandled(bool bTaken)
{
    // A message the view did not take makes the next reply post whether or not anything changed.
    if (!bTaken)
        m_bPostNextStatus = true;
    m_bLevelPending = false;
}

void CKTVCommand::PostStatusChangesOnly(std::span<const int> entries, double dFrameMs)
{
    std::scoped_lock lock(g_csSendQueue);
    m_statusShown.clear();
    for (const int nEntry : entries) {
        // Entries out of range are dropped, so StatusWorthPosting indexes only inside
        // g_nDeviceStatus and m_statusPosted.
        if (nEntry >= 0 && nEntry < DEVICE_STATUS_SIZE)
            m_statusShown.push_back(nEntry);
    }
    m_bStatusFiltered = true;
    m_dStatusFrameMs = dFrameMs;
    // The first reply after a new filter is posted, so the view starts from the current values.
    m_bPostNextStatus = true;
}

// ---- a link opened again

int CKTVCommand::CheckDeviceVersion(std::span<const BYTE, 12> version)
{
    static constexpr std::string_view kFamily = "RDKZ-DV";
    // Returns 1 when the first bytes do not match kFamily; otherwise byte 7 decides between 0 and
    // 2. Only 0 lets HandleSystemReply release held messages.
    if (!std::equal(kFamily.begin(), kFamily.end(), version.begin()))
        return 1;
    return version[7] == '1' ? 0 : 2;
}

void CKTVCommand::HoldForHandshake(std::unique_ptr<CSendData> pHandshake,
                                   std::unique_ptr<CSendData> pVersion)
{
    std::scoped_lock lock(g_csSendQueue);
    const CSendData* pHead = m_queue.GetHead();
    // With a handshake read already at the head the check is running: the queues stay as they are,
    // and both messages passed in are destroyed when they go out of scope.
    if (pHead != nullptr && pHead->IsSystemItem(OP_READ, ITEM_HANDSHAKE))
        return;
    // The reads of an earlier check give way to these, but a version read already queued
    // goes on with its write count; everything else waits.
    for (std::unique_ptr<CSendData>& pMessage : m_queue.TakeAll()) {
        // A queued version read replaces the one passed in, which is destroyed; queued handshake
        // reads are dropped; every other message keeps its order in m_held.
        if (pMessage->IsSystemItem(OP_READ, ITEM_VERSION))
            pVersion = std::move(pMessage);
        else if (!pMessage->IsSystemItem(OP_READ, ITEM_HANDSHAKE))
            m_held.AddMessage(std::move(pMessage));
    }
    // The handshake goes first and the version read second. g_bHandshakePending then makes OnAck
    // and DispatchDataReply accept only the handshake reply, and m_bHolding sends every new
    // message to m_held.
    m_queue.AddMessage(std::move(pHandshake));
    m_queue.AddMessage(std::move(pVersion));
    m_bHolding = true;
    g_bHandshakePending = 1;
}

void CKTVCommand::ForgetWrites()
{
    std::scoped_lock lock(g_csSendQueue);
    for (CSendDataQueue* pQueue : {&m_queue, &m_held}) {
        // Each queue is emptied and refilled in the same order, so only the retry counts change.
        for (std::unique_ptr<CSendData>& pMessage : pQueue->TakeAll()) {
            pMessage->SetRetryCount(0);
            pQueue->AddMessage(std::move(pMessage));
        }
    }
}

void CKTVCommand::HoldWritesForRead()
{
    std::scoped_lock lock(g_csSendQueue);
    std::deque<std::unique_ptr<CSendData>> frames = m_queue.TakeAll();
    // Positions before held came from m_queue; the rest came from m_held.
    const auto held = static_cast<std::ptrdiff_t>(frames.size());
    for (std::unique_ptr<CSendData>& pMessage : m_held.TakeAll())
        frames.push_back(std::move(pMessage));
    // A factory reset still to be written supersedes the writes before it.
    const auto lastReset = std::find_if(frames.rbegin(), frames.rend(), [](const auto& pMessage) {
        return pMessage->IsSystemItem(OP_WRITE, ITEM_FACTORY_RESET);
    });
    // base() of the found reverse iterator is one past the reset, so subtracting 1 points at the
    // reset itself. With no reset, rend().base() is begin() and nothing is superseded. Example: W1
    // R W2 RESET W3 keeps RESET and W3 only, since R is a read.
    const auto superseded = lastReset.base() - (lastReset == frames.rend() ? 0 : 1);
    for (auto it = frames.begin(); it != frames.end(); ++it) {
        // The check of the link opened again stays (HoldForHandshake decides on it).
        const bool bRead = (*it)->Opcode() == OP_READ &&
                           !(*it)->IsSystemItem(OP_READ, ITEM_HANDSHAKE) &&
                           !(*it)->IsSystemItem(OP_READ, ITEM_VERSION);
        const bool bSuperseded = it < superseded && (*it)->Opcode() == OP_WRITE;
        if (bRead || bSuperseded)
            continue;
        // What was held for a version stays held; the writes wait.
        const bool bHeld = (it - frames.begin() >= held && m_bHolding) || WaitsForRead(**it);
        (bHeld ? m_held : m_queue).AddMessage(std::move(*it));
    }
}

void CKTVCommand::PutReleasedWritesFirst()
{
    std::scoped_lock lock(g_csSendQueue);
    // Nothing moves while holding, or when m_return reports no release.
    if (m_bHolding || !m_return.TakeReleased())
        return;
    // Before the first read: behind a write queued first (a factory reset), which is older.
    std::deque<std::unique_ptr<CSendData>> queued = m_queue.TakeAll();
    const auto firstRead = std::find_if(queued.begin(), queued.end(), [](const auto& pMessage) {
        return pMessage->Opcode() == OP_READ;
    });
    std::deque<std::unique_ptr<CSendData>> writes = m_held.TakeAll();
    // With no read queued, firstRead is end() and the writes go last. Example: RESET R1 R2 with
    // held W1 W2 becomes RESET W1 W2 R1 R2.
    queued.insert(firstRead, std::make_move_iterator(writes.begin()),
                  std::make_move_iterator(writes.end()));
    for (std::unique_ptr<CSendData>& pMessage : queued)
        m_queue.AddMessage(std::move(pMessage));
}

bool CKTVCommand::WaitsForRead(const CSendData& message) const
{
    // A factory reset never waits for a read.
    return message.Opcode() == OP_WRITE && !message.IsSystemItem(OP_WRITE, ITEM_FACTORY_RESET) &&
           m_return.WritesWait();
}

void CKTVCommand::ReleaseHeld()
{
    m_bHolding = false;
    // Messages that still wait for a read go back into m_held, in their order; all others join
    // m_queue.
    for (std::unique_ptr<CSendData>& pMessage : m_held.TakeAll())
        (WaitsForRead(*pMessage) ? m_held : m_queue).AddMessage(std::move(pMessage));
}

bool CKTVCommand::IsHolding() const
{
    std::scoped_lock lock(g_csSendQueue);
    return m_bHolding;
}

int CKTVCommand::HeldCount() const
{
    return m_held.GetCount();
}

// ---- progress

void CKTVCommand::UpdateProgress(const CSendData& head)
{
    // A message marked done-on-ack posts transfer done with lParam 0 and shows no progress.
    if (head.GetDoneOnAck()) {
        Post(WM_TRANSFER_DONE, 0, 0);
        return;
    }
    const int nSequence = head.GetSequence();
    if (nSequence == 0)
        return;
    if (head.GetCommand() != 0) {
        UpdateUpgradeProgress(head.GetCommand());
        return;
    }
    // The bar shows the sequence number. The end of a write batch posts lParam 1, the end of a
    // read batch lParam 0.
    if (IProgressCtrl* pProgress = g_pProgress.load())
        pProgress->SetPos(nSequence);
    if (head.IsWriteBatchEnd())
        Post(WM_TRANSFER_DONE, 0, 1);
    if (head.IsReadBatchEnd())
        Post(WM_TRANSFER_DONE, 0, 0);
}

void CKTVCommand::UpdateUpgradeProgress(int nStep, bool bRefused)
{
    // Without a bar the range stays 0 to 0, so the clamp below is skipped and the position goes
    // nowhere.
    IProgressCtrl* pBar = g_pUpgradeProgress.load();
    int nLower = 0;
    int nUpper = 0;
    int nPos = 0;
    if (pBar != nullptr) {
        pBar->GetRange(nLower, nUpper);
        nPos = pBar->GetPos() + 1;
    }
    std::optional<UpgradeStatus> status;
    switch (nStep) {
    case HEXApply:
        status = UpgradeStatus::Begins;
        m_bUpgradeDataPhase = false;
        break;
    case HEXStart:
        m_bUpgradeDataPhase = false;
        break;
    case HEXData:
        // The Programming status is shown once, on the first data step, not on each one.
        if (!m_bUpgradeDataPhase)
            status = UpgradeStatus::Programming;
        m_bUpgradeDataPhase = true;
        break;
    case HEXEnd:
        if (bRefused)
            return; // written again; the status line keeps what it shows
        ReportUpgradeDone(true);
        return;
    case IAP_DSP_REQUEST_INFO:
    case IAP_DSP_DATA:
        status = UpgradeStatus::Programming;
        m_bUpgradeDataPhase = true;
        break;
    case IAP_DSP_END_INF:
        // Ends the upgrade only when no MCU part follows the DSP part, and only accepted.
        if (!g_bMcuImageLoaded) {
            if (!bRefused)
                ReportUpgradeDone(false);
            return;
        }
        m_bUpgradeDataPhase = false;
        break;
    default:
        break;
    }
    // Only the last step fills the bar: every other stops one short of it, so that a full
    // bar always stands beside "Update successfully".
    if (nUpper > nLower)
        nPos = std::min(nPos, nUpper - 1);
    // A refused step shows its status only; the bar stays where it was.
    if (bRefused)
        ShowUpgradeStatus(status);
    else
        ShowUpgradeProgress(status, nPos);
}

void CKTVCommand::ReportUpgradeDone(bool bFinished)
{
    int nLower = 0;
    int nUpper = 0;
    if (IProgressCtrl* pBar = g_pUpgradeProgress.load())
        pBar->GetRange(nLower, nUpper);
    ShowUpgradeProgress(UpgradeStatus::Done, nUpper);
    m_bUpgradeDataPhase = false;
    if (bFinished)
        g_bUpgradeFinished = 1;
    // lParam carries HEXEnd for both the hex end and the end of a DSP-only upgrade.
    Post(WM_UPGRADE_DONE, 0, HEXEnd);
}

void CKTVCommand::ShowUpgradeProgress(std::optional<UpgradeStatus> status, int nPos)
{
    // A cancelling dialog is left alone.
    if (g_bUpgradeCancel)
        return;
    ShowUpgradeStatus(status);
    if (IProgressCtrl* pBar = g_pUpgradeProgress.load())
        pBar->SetPos(nPos);
}

void CKTVCommand::ShowUpgradeStatus(std::optional<UpgradeStatus> status)
{
    if (g_bUpgradeCancel || !status.has_value())
        return;
    if (IStatusText* pStatus = g_pUpgradeStatus.load())
        pStatus->ShowUpgradeStatus(*status);
}

void CKTVCommand::FinishUpgrade()
{
    std::scoped_lock lock(g_csSendQueue);
    ReportUpgradeDone(true);
    // The head is removed after the report, as an accepted end step would be.
    m_queue.RemoveHead();
}

// ---- the queue

void CKTVCommand::AddMessage(std::unique_ptr<CSendData> pMessage)
{
    std::scoped_lock lock(g_csSendQueue);
    if (pMessage == nullptr)
        return;
    // While holding, every message goes to m_held; otherwise only writes that must wait for a read
    // do.
    const bool bHeld = m_bHolding || WaitsForRead(*pMessage);
    (bHeld ? m_held : m_queue).AddMessage(std::move(pMessage));
}

void CKTVCommand::AddFirst(std::unique_ptr<CSendData> pMessage)
{
    m_queue.AddFirst(std::move(pMessage));
}

bool CKTVCommand::HasBatchEndQueued() const
{
    std::scoped_lock lock(g_csSendQueue);
    // Both queues count, since a held batch end is still to come.
    return m_queue.HasBatchEnd() || m_held.HasBatchEnd();
}

int CKTVCommand::GetCount() const
{
    return m_queue.GetCount();
}

CSendData* CKTVCommand::GetHead() const
{
    return m_queue.GetHead();
}

void CKTVCommand::RemoveHead()
{
    m_queue.RemoveHead();
}

void CKTVCommand::ClearQueue()
{
    std::scoped_lock lock(g_csSendQueue);
    // Both queues go, the hold and the read-return state are reset, and the reread and status
    // flags are cleared so nothing from the old link carries over.
    m_queue.ClearQueue();
    m_held.ClearQueue();
    m_bHolding = false;
    m_return.Reset();
    m_bRereadSystemChanged = false;
    m_bRereadImageChanged = false;
    m_bStatusBeforeInput = false;
    m_bStatusBeforeVolume = false;
    ResetParser();
    // A new link, or none: what the view shows of the status (the link lamp went out)
    // is no longer the last reply posted.
    m_bPostNextStatus = true;
}

void CKTVCommand::RewindHead()
{
    m_queue.RewindHead();
}

void CKTVCommand::MarkHeadForResend()
{
    m_queue.MarkHeadForResend();
}

int CKTVCommand::NextHeadReport(std::span<BYTE, HID_REPORT_SIZE> report)
{
    return m_queue.NextHeadReport(report);
}
