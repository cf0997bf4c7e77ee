// The command engine: it owns the command queue, assembles the device's replies from the
// bytes the links read, checks them and acts on them. One engine exists, the device
// session's (comm/CDeviceSession.h). The links' read steps feed it on the worker thread.
//
// Assembly (protocol/CReplyAssembler.h, the rules are there): a reply starts at 0xEE after
// exactly three 0x82 bytes, split across chunks as it may; a length field above 387 is
// given up at the header. Bytes after a complete frame in the same chunk are dropped with
// it.
//
// Checking. The end byte must be AA and the check byte the XOR from the opcode through the
// payload; otherwise the frame is dropped and the head stays (the read step waits on and
// the frame is written again). The address byte is not compared, and nothing ties a reply
// to the frame at the head: the first good reply answers the head. A reply that finds the
// queue empty (cleared while the device was answering) is dropped.
//   51 ack   removes the head; result 1
//   52 nak   the head stays, rewound and marked for resend; result 0 (the read goes on)
//   53 data  dispatched below; result 1 whatever the dispatch did
//   other    result 1, nothing else
//
// Data replies, by the header of the reply:
//   - While g_bHandshakePending is set only the handshake answer (class 9, item CC, L = 1,
//     payload 0) is accepted: it removes the head and clears the flag. Every other reply,
//     an acknowledgement included, is dropped and the handshake read is written again.
//   - L = 0: the device needs firmware: g_bDeviceNeedsFirmware, WM_DEVICE_NEEDS_FIRMWARE;
//     the head stays.
//   - Class 3 / 4, music input 0..3 / output 0..11: group 77 with preset 1..6 goes into that
//     stored preset image, anything else into the live image. After output 11: group 77 and
//     preset 0 posts WM_DEVICE_IMAGE_RECEIVED (0, 0), group 77 and preset 6
//     WM_PRESET_IMAGES_RECEIVED (6, 0), any other group WM_DEVICE_IMAGE_RECEIVED (p, 0).
//   - Class 1 and 2: nothing stored.
//   - Class 9, by item:
//       0        name of the live image (preset 0) or of stored preset p: the first 13
//                bytes kept when printable (0x20..0x7F, else 0), bytes 13 and 14 cleared
//       2 5 6 7  their 8 bytes of the system settings; 8 likewise, then
//                WM_SYSTEM_DATA_RECEIVED
//       3        the status entries g_nDeviceStatus, WM_LEVEL_DATA_RECEIVED (0, entries)
//       4        the 11-byte version text, WM_DEVICE_VERSION_RECEIVED
//       52       the device's machine preset; a stored one's name (1..6) becomes the live name
//       64       the 98-byte mode table, WM_SYSTEM_DATA_RECEIVED
//       other    (CC outside the handshake, 65, 96) nothing
//   - A preset above 6, a channel out of range, an item-52 selection above 6 or an unknown
//     class: dropped, the head stays.
// Payloads are copied as far as they go and never further: a short reply leaves the rest of
// a block or setting unchanged (text fields are cleared behind the text), a long one fills
// the block, the 35 status entries or the 98-byte mode table and no more.
//
// Reading the device again while the window shows it (a read marked CSendData::IsReread at
// the head) stores only what the program is not about to write itself, as the engine's
// CPendingWrites answers it (comm/CPendingWrites.h): a block keeps every 8-byte group that
// the model has changed and not yet sent, or that a write queued behind the read (or held)
// covers, all of it for a whole block written; a system item or a preset name keeps its
// bytes while a write of it is queued, its send flag (g_bSendItem0, 2, 5, 8) is set or (the
// live name) the model owes the device the name; item 52 keeps the live name and the
// machine preset while the live name or item 52 is to be written. What such replies stored
// that differed from what was there is noted, for the system items the window takes
// (2, 5, 6, 7, 8) apart from the image (names, machine preset, blocks): TakeRereadChanges.
//
// A link the worker opened again (CLinkWorker) may lead to another device: before anything
// else goes out on it, the handshake and the version are read as at the connect
// (HoldForHandshake). The frames queued until then, and those queued meanwhile, wait behind
// those two reads (they are held) and go on, in their order, once the version reply passes
// the check (CheckDeviceVersion). A version refused leaves them held and nothing more goes
// out: the view closes the link, which empties the queue.
//
// A device that went away and is back (it may have restarted with other settings) is read
// whole before anything is written to it: whether writes wait has one owner, the engine's
// CDeviceReturn (comm/CDeviceReturn.h; Return), which the worker tells of the return. Then
// every read queued or held is dropped (HoldWritesForRead), since the view reads the device
// again from the start, and the writes wait, those queued before and those queued
// meanwhile, in their order, while the reads go on once the version has passed. They go once
// the view has loaded that read into the model: first, before the reads still to come
// (PutReleasedWritesFirst, between two exchanges). The one write that does not wait is the
// factory reset: the read that follows it is for the device it resets; the writes before it
// are dropped (it supersedes them).
//
// What the device holds as far as the replies and acknowledgements tell is kept in a
// CDeviceCopy (Device): every data reply stored, every status reply and every write the
// device acknowledged goes into it, so that the writes still to go after a return can be
// told field by field from what the device had taken.
//
// Progress follows accepted replies only (an acknowledgement, or a data reply that was
// stored): the head's sequence number moves g_pProgress, a batch end posts
// WM_TRANSFER_DONE, an upgrade step moves the upgrade dialog. A refused frame reports
// nothing; it reports when the resent frame is accepted. One exception: a refused upgrade
// step moves the dialog's status line as an accepted one does (the step is being written),
// but neither its bar, which counts accepted steps only, nor the ending: a refused last
// step is never a success.
//
// Threads: every entry takes g_csSendQueue for as long as it runs (microseconds), so the
// parser, the queue, the images and the settings are never seen half-written; messages are
// posted after the data they announce has been stored. At most one WM_LEVEL_DATA_RECEIVED
// is pending at a time: the view calls LevelDataHandled when it handles one.
//
// Status replies come with every idle poll, some two hundred a second over the network.
// Once the view has named the status entries it shows (PostStatusChangesOnly), a reply
// posts WM_LEVEL_DATA_RECEIVED only when one of them differs from the reply last posted,
// when the view did not take the last one (LevelDataHandled with false), after the queue
// was cleared (a new link), or when STATUS_REPOST_MS have passed since the last post; the
// other replies are stored all the same and wake nobody. The last rule bounds how long
// the view may show a value of its own that the device did not take. Nor is one posted
// within a display frame (STATUS_FRAME_MS) of the last: a device whose shown entries
// change with every reply has the window drawn at most at the display's pace, the change
// posted by a later reply (the view reads the latest status when it handles the message).
#pragma once

#include "comm/CDeviceCopy.h"
#include "comm/CDeviceReturn.h"
#include "comm/CPendingWrites.h"
#include "comm/IStatusText.h"
#include "model/image/ModelGlobals.h"
#include "platform/IMessageTarget.h"
#include "platform/WinTypes.h"
#include "protocol/CReplyAssembler.h"
#include "protocol/CSendDataQueue.h"
#include "protocol/FrameCodec.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class CKTV_Data;

class CKTVCommand
{
public:
    // Bytes of the reply buffer, from the 0xEE to the end byte, and the longest payload it
    // takes. The longest real reply, an output block, is 309 bytes.
    static constexpr int RX_FRAME_SIZE = CReplyAssembler::RX_FRAME_SIZE;
    static constexpr int RX_HEADER_SIZE = CReplyAssembler::RX_HEADER_SIZE;
    static constexpr int MAX_REPLY_PAYLOAD = CReplyAssembler::MAX_REPLY_PAYLOAD; // 387

    CKTVCommand() = default;
    CKTVCommand(const CKTVCommand&) = delete;
    CKTVCommand& operator=(const CKTVCommand&) = delete;

    // The window that receives the engine's messages (nullptr: none are posted).
    void SetOwner(IMessageTarget* pOwner);
    // The root model whose changes not yet sent count among the pending writes (nullptr:
    // none); it must outlive the engine.
    void SetModel(CKTV_Data* pModel) { m_pending.SetModel(pModel); }

    // Feeds. Each returns 1 when the bytes completed the exchange (an acknowledgement or a
    // data reply was handled, or an unknown opcode came), else 0 (no whole frame yet, a
    // malformed frame, a refusal).
    // A USB input report: byte 0 is the report id, bytes 1.. carry reply bytes; they are
    // assembled and cleared in the report. An empty report returns 1 and does nothing.
    int OnUsbData(std::span<BYTE> report);
    // Bytes received over TCP; they are assembled and cleared in the buffer.
    int OnNetworkData(std::span<BYTE> bytes);
    // One byte from the serial link; -1 when it completed a frame that failed its check
    // (the serial link then writes its frame again).
    int OnSerialByte(BYTE by);
    int AssembleReply(std::span<const BYTE> bytes);

    // Forgets the frame being assembled and the preamble count.
    void ResetParser();

    // 0 the version text passes (family "RDKZ-DV", major version 1), 1 another family, 2
    // another major version.
    static int CheckDeviceVersion(std::span<const BYTE, 12> version);
    // The worker opened its link again: the handshake and version reads given go first and
    // everything else queued waits until the version has passed (see the top of this file).
    // Nothing changes when the handshake is the head already (not yet answered: it goes
    // first anyway); a version read still queued is kept instead of the one given, so that
    // its write count goes on. Sets g_bHandshakePending.
    void HoldForHandshake(std::unique_ptr<CSendData> pHandshake,
                          std::unique_ptr<CSendData> pVersion);
    // The device went away and came back (the worker's reconnect found no device before one
    // found it): the writes of the frames queued and held went to the device that went, and
    // count no more; each is written up to twice again.
    void ForgetWrites();
    // The device went away and is back (Return() is Back): reads dropped (but the
    // handshake's and the version's), writes held while Return().WritesWait() (see the top
    // of this file); the worker calls it between two exchanges, before HoldForHandshake.
    void HoldWritesForRead();
    // The read after the return has been loaded (Return() Released): the writes held go on,
    // ahead of the reads still to come; the worker calls it between two exchanges, so that
    // a change the idle step puts first later goes after them.
    void PutReleasedWritesFirst();
    // Whether a device that went away is back, writes wait, and which read follows the
    // return: one owner, which the worker, the device operations and the view ask.
    CDeviceReturn& Return() { return m_return; }
    const CDeviceReturn& Return() const { return m_return; }
    // What the device holds as far as its replies and acknowledgements tell.
    const CDeviceCopy& Device() const { return m_device; }
    // Frames wait for the version of a link opened again; how many frames are held (for the
    // version, or writes for the device's read).
    bool IsHolding() const;
    int HeldCount() const;

    // Whether replies to reads again stored something other than what was there, since the
    // last call for that part (see the top of this file); the call forgets it.
    enum class RereadPart { SystemData, Image };
    bool TakeRereadChanges(RereadPart ePart);

    // What the program is about to write and the device has not acknowledged yet: the one
    // answer for the engine, the device operations and the factory reset.
    CPendingWrites& Pending() { return m_pending; }
    const CPendingWrites& Pending() const { return m_pending; }
    // The factory reset: every pending write dropped (CPendingWrites::Drop), and with them
    // the status replies' notes of a write still to go. Returns the frames dropped.
    int DropPendingWrites();
    // The program's end: the reads queued behind the head whose answers a window was to show
    // (numbered for a transfer's progress, or reading the device again) are dropped, so that
    // the writes behind them go at once; the handshake's reads stay (writes may wait for
    // them), and so do a recall's (CSendData::IsRecallRead: the device loads the preset as
    // they go). Returns the frames dropped.
    int DropShownReads();
    // The status reply last stored came while a write of item 2 (the input channel and
    // levels) or 5 (the volume switch) was still to go: those of its entries may be older
    // than what the device is about to take.
    bool StatusPredatesWrite(BYTE byItem) const;
    // Refusals (NAK) received so far: the network read step tells a refused frame that got
    // no answer after its refusal from a silent device by it.
    long long Refusals() const { return m_nRefusals.load(); }

    // The network upgrade's last step, which is not read back: reports the upgrade complete
    // (status line, full bar, WM_UPGRADE_DONE (0, 57)) and removes the head.
    void FinishUpgrade();

    // The view has handled WM_LEVEL_DATA_RECEIVED: the next status reply posts another.
    // bTaken false: the view did not apply the reply (not connected, or the user's edit
    // holds the display), so the next reply is posted even when it repeats that one.
    void LevelDataHandled(bool bTaken = true);
    // From now on a status reply is posted only when it changes one of these entries of
    // g_nDeviceStatus (entries outside 0..DEVICE_STATUS_SIZE-1 are ignored); the rules
    // are at the top of this file. Until it is called every reply is posted.
    // dFrameMs: the least nominal time between two posts (STATUS_FRAME_MS).
    void PostStatusChangesOnly(std::span<const int> entries, double dFrameMs = STATUS_FRAME_MS);
    // Nominal time after which a status reply is posted even when it changes nothing shown.
    static constexpr double STATUS_REPOST_MS = 100;
    // Nominal time of a display frame (60 a second).
    static constexpr double STATUS_FRAME_MS = 1000.0 / 60;

    // The command queue (protocol/CSendDataQueue.h). ClearQueue also resets the parser and
    // drops the frames held. While frames are held AddMessage appends behind them (while
    // writes wait for the device's read, a write behind the writes held, a read to the
    // queue), and GetCount counts the frames the worker may write. A head pointer is valid
    // only while g_csSendQueue is held.
    void AddMessage(std::unique_ptr<CSendData> pMessage);
    int GetCount() const;
    CSendData* GetHead() const;
    void RemoveHead();
    void ClearQueue();
    // A batch end (read or write) is still queued: a bulk transfer is not over yet.
    bool HasBatchEndQueued() const;
    // Puts a frame before the head, which must not be in the middle of an exchange (the
    // worker, between two exchanges).
    void AddFirst(std::unique_ptr<CSendData> pMessage);
    // Message i of the queue (0 the head), nullptr past the end; valid while g_csSendQueue
    // is held. GetHeldAt: of the frames held.
    const CSendData* GetAt(int nIndex) const { return m_queue.GetAt(nIndex); }
    const CSendData* GetHeldAt(int nIndex) const { return m_held.GetAt(nIndex); }
    void RewindHead();
    void MarkHeadForResend();
    int NextHeadReport(std::span<BYTE, HID_REPORT_SIZE> report);

private:
    int CheckReply(std::span<const BYTE> frame);
    int OnAck();
    int OnNak();
    int DispatchDataReply(const DecodedFrame& reply);
    bool IsStorable(const DecodedFrame& reply) const;
    void OnMusicReply(const DecodedFrame& reply);
    void OnOutputReply(const DecodedFrame& reply);
    void StoreBlock(const DecodedFrame& reply);
    void HandleSystemReply(const DecodedFrame& reply);
    void OnNameReply(const DecodedFrame& reply);
    void OnMachinePresetReply(const DecodedFrame& reply);
    // A system item of the window's system data (2, 5, 6, 7, 8) or the mode table (64).
    void StoreSystemItem(const DecodedFrame& reply);
    // The head is a read again (CSendData::IsReread).
    bool HeadIsReread() const;
    // A system item or preset name the program is about to write, behind the head (a read
    // or the status poll being answered).
    bool IsItemPendingBehindHead(BYTE byItem, BYTE byPreset) const;
    // Copies the bytes into the field when they differ; true when they did.
    static bool CopyIfChanged(std::span<const BYTE> bytes, std::span<BYTE> field);
    void OnLevelReply(std::span<const BYTE> payload);
    // The status reply just stored is worth a WM_LEVEL_DATA_RECEIVED (g_csSendQueue held).
    bool StatusWorthPosting() const;
    void UpdateProgress(const CSendData& head);
    // bRefused: the device refused the step; the status line follows, the bar stays and the
    // last step does not end the upgrade.
    void UpdateUpgradeProgress(int nStep, bool bRefused = false);
    // The last step answered: "Update successfully", the bar full, WM_UPGRADE_DONE (0, 57);
    // bFinished also sets g_bUpgradeFinished.
    void ReportUpgradeDone(bool bFinished);
    // Reports the status to the upgrade dialog's status line (unless there is none) and
    // moves its bar; the dialog chooses the text.
    void ShowUpgradeProgress(std::optional<UpgradeStatus> status, int nPos);
    // The status line alone (nothing without a status or while the dialog cancels).
    void ShowUpgradeStatus(std::optional<UpgradeStatus> status);
    int NotifyReplyResult(int nResult);
    bool Post(UINT nMsg, WPARAM wParam, LPARAM lParam);

    std::atomic<IMessageTarget*> m_pOwner{nullptr};
    CSendDataQueue m_queue;
    // Frames waiting for the version of a link opened again (HoldForHandshake), and writes
    // waiting for the device's read after its return (HoldWritesForRead); these change under
    // g_csSendQueue.
    CSendDataQueue m_held;
    // The writes queued, held, flagged or still in the model.
    CPendingWrites m_pending{m_queue, m_held};
    bool m_bHolding = false;
    // The device's return (under g_csSendQueue) and what the device holds.
    CDeviceReturn m_return;
    CDeviceCopy m_device;
    // Reads again stored something else (TakeRereadChanges); under g_csSendQueue.
    bool m_bRereadSystemChanged = false;
    bool m_bRereadImageChanged = false;
    // StatusPredatesWrite of the status reply last stored; under g_csSendQueue.
    bool m_bStatusBeforeInput = false;
    bool m_bStatusBeforeVolume = false;

    CReplyAssembler m_assembler;

    // The version passed: the frames held go on (writes stay while they wait for the read).
    void ReleaseHeld();
    // The message waits for the device's read: a write other than the factory reset.
    bool WaitsForRead(const CSendData& message) const;
    // A write the device acknowledged, or a data reply it sent, into m_device.
    void NoteDeviceHolds(const CSendData& write);
    void NoteDeviceHolds(const DecodedFrame& reply);

    // The upgrade is in its data phase (the "programming" text is up).
    bool m_bUpgradeDataPhase = false;
    std::atomic<long long> m_nRefusals{0};
    // A WM_LEVEL_DATA_RECEIVED has been posted and not yet handled.
    std::atomic<bool> m_bLevelPending{false};
    // The status entries the view shows (PostStatusChangesOnly), and what they held in
    // the reply last posted and when; these change under g_csSendQueue.
    std::vector<int> m_statusShown;
    bool m_bStatusFiltered = false;
    double m_dStatusFrameMs = 0;
    std::array<int, DEVICE_STATUS_SIZE> m_statusPosted{};
    std::int64_t m_nStatusPostedAt = 0;
    // The next status reply is posted whatever it holds (set from the interface thread).
    std::atomic<bool> m_bPostNextStatus{true};
};
