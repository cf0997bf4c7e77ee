// What the program does to the device, without a window: the connect sequence's reads and
// the device synchronisation steps, the block sends and reads (one output, one input, one
// preset, all presets), the mutes around transfers, preset recall and save on the device,
// the device status copied into the system settings, the EQ resets' sends and the links'
// copies. It builds its frames through protocol/ under g_csSendQueue and appends them to
// the session's command queue; it shows nothing: a bulk transfer is reported to an
// ITransferObserver as plain numbers and states, and the window chooses texts and draws.
// The main view owns one beside its session and calls it from its handlers.
//
// Progress. A bulk operation numbers its frames from 0 (SendCount): each counted frame
// carries its number and the progress flag, and the engine moves the transfer window's bar
// to it when it is answered. The last frame of a batch carries the batch-end mark; its
// answer ends the busy state (WM_TRANSFER_DONE, or the images' messages for reads). A
// second batch queued while one runs goes behind it, and the busy state lasts until the
// last batch end queued has been answered (EndTransferBatch).
//
// Reading the device again. After the worker opened its link again (the device may have
// restarted meanwhile, with other values; the worker has checked its version first) and
// after a factory reset, the device is read as at connect (the names, system items and
// blocks), behind the frames already queued and without the transfer window; one such
// read at a time, besides the factory reset's. What the user changes meanwhile wins: the
// edits go out before the remaining reads (CLinkWorker), the replies leave alone what is
// about to be written (CKTVCommand, asking its CPendingWrites), and the model keeps its
// changed groups when it takes the image. The window changes only where the device holds
// something else: the system data and the image are applied as at connect when the replies
// stored anything that differed (CKTVCommand::TakeRereadChanges). After a link opened
// again, the preset name the model owes after a change is written only while something the
// user changed is still unacknowledged: a device that restarted keeps its own name when all
// of it had reached the device.
//
// A device that went away and is back is read whole before anything is written to it
// (ReadAfterReturn; the state is the engine's CDeviceReturn): whatever read was running is
// begun again from the start, and the writes wait in the engine until that read has been
// loaded into the model. While the window shows a device the read is a read again whose
// system data waits for its image, run as the connect's read is (TransferKind::ReturnRead:
// numbered 0..28, the busy state set, the window showing it, so that no transfer starts
// meanwhile); then, as one step, the writes still to go are merged field by field with what
// the device holds and the read ends (MergeAfterReturn), and the window takes system data
// and image as at connect and writes the name back; the batch ends once the image is loaded.
// Another return meanwhile begins the read again (the batch goes on). A transfer running
// when the device went is cut (its frames dropped, the observer told TransferEnd::Cut) and
// never finished on it.
//
// The factory reset supersedes whatever was to be written before it: every write queued
// behind the head or held, every send flag and every change the model has not sent yet are
// dropped (CPendingWrites::Drop), so nothing but the reads reaches the device between the
// reset and the read of its settings; its read is applied as at connect whatever it finds.
//
// Everything runs on the interface thread. Sends queue nothing while no link is connected;
// the model's side of an operation (a reset, a copy) happens all the same.
#pragma once

#include "comm/ITransferObserver.h"
#include "model/image/FrameRequest.h"
#include "platform/WinTypes.h"

#include <array>
#include <memory>
#include <span>

class CDeviceReturn;
class CDeviceSession;
class CKTVCommand;
class CKTV_Data;
class CSendData;

// The entries of g_nDeviceStatus that CopyDeviceStatus reads, the only ones a window shows:
// the input channel, the six channel levels, the volume switch and the link lamp. Only a
// status reply that changes one of them wakes the view (CKTVCommand::PostStatusChangesOnly);
// a window that comes to show more of the status (the output meters) adds its entries.
inline constexpr std::array<int, 9> kStatusEntriesShown{0, 2, 3, 4, 5, 6, 7, 14, 17};

// What a level reply changed in the system settings (CopyDeviceStatus).
struct DeviceStatusChange
{
    bool bInputChannel = false; // the device's input channel was taken
    bool bLevels = false;       // the channel levels or the volume switch were taken
    bool bLinkOn = false;       // the device's link indicator (status byte 17)
};

class CDeviceOperations
{
public:
    // pModel may be null (nothing to send from); the session, the model and the observer
    // must outlive this, or the session be detached first.
    CDeviceOperations(CDeviceSession* pSession, CKTV_Data* pModel, ITransferObserver& observer);
    ~CDeviceOperations();
    CDeviceOperations(const CDeviceOperations&) = delete;
    CDeviceOperations& operator=(const CDeviceOperations&) = delete;

    // The session is going (the view's window is closing): from now on nothing is
    // connected and nothing is sent; the model's side of an operation still happens.
    void DetachSession() { m_pSession = nullptr; }
    bool IsConnected() const;
    // The sequence number of the last counted frame queued (the progress range's end).
    int SendCount() const { return m_nSendCount; }

    // --- the connect sequence
    // A link has just opened: the queue emptied, the model's changed flags cleared, the
    // handshake reads queued with g_bConnectPending set. The caller starts the worker.
    void BeginConnect();
    // 0 the version passed, 1 another family (silent), 2 another major version.
    static int CheckDeviceVersion(std::span<const BYTE, 12> version);
    // The version passed: the connect reads and the live settings' read, numbered 0..28
    // (false: no link is connected).
    bool ReadDeviceAfterVersion();
    // WM_DEVICE_VERSION_RECEIVED, the version passed: the connect's reads the first time on
    // this link (ReadDeviceAfterVersion); after that (the worker opened the link again and
    // checked the device) nothing, the frames held for the check having gone on. False: no
    // link is connected.
    bool ContinueAfterVersion();
    // The version was refused (the link already closed): nothing of the connect is left.
    void AbandonConnect();
    // Preset 0: the live settings after a verified version (the caller holds the queue lock
    // and has queued the block reads with the connect list). Presets 1..6: a recall, muted.
    // False, with g_bDeviceSynced cleared, when no link is connected.
    bool ReadAllFromDevice(int nPreset);
    // WM_DEVICE_IMAGE_RECEIVED: the model loads the image (the caller holds the lock);
    // bKeepEdits (a read again): the groups the user changed and not yet sent stay ...
    void LoadModelFromImage(int nPreset, bool bKeepEdits = false);
    // ... and once the window shows it the device is in step and the batch ends; the read
    // after a return loaded lets the writes that waited for it go.
    void ImageApplied();
    // The image of the read after a return (RereadImageArrived: Returned, in the same hold
    // of the lock): the writes still to go merged with what the device holds
    // (CPendingWrites::MergeFieldByField), in the image and settings the window loads, and
    // the read over (CDeviceReturn::LoadWholeRead), as one step. Then the window takes the
    // system data (or writes the name back, FinishSystemData, when it shows them already)
    // and the image (or only ImageApplied, which ends the batch): each part as at connect
    // where the device holds something else.
    struct ReturnChanges
    {
        bool bSystemData = false;
        bool bImage = false;
    };
    ReturnChanges MergeAfterReturn();
    // WM_SYSTEM_DATA_RECEIVED: the input EQ switch, the source selection and the speaker
    // map taken from the device's system items (a repaired map is sent back) ...
    void TakeSystemData();
    // ... and the preset name written back, which ends the connect; after a return it waits
    // with the other writes until the read has been loaded.
    void FinishSystemData();
    // The speaker map from g_byOutputMap; duplicates repaired and written back (items 6, 7).
    bool LoadSpeakerMapFromOutputMap();
    // Each output takes the speaker map's type (model only).
    void ApplyOutputTypes();
    // WM_LEVEL_DATA_RECEIVED: the engine may post the next level reply; bTaken false when
    // the reply was not applied (CKTVCommand::LevelDataHandled).
    void LevelDataHandled(bool bTaken = true);
    // The device's status (g_nDeviceStatus) copied into the system settings: its input
    // channel, its channel levels and volume switch; what changed is returned. The channel
    // and levels stay while a write of item 2 is to go or the status is older than one, the
    // switch likewise for item 5.
    DeviceStatusChange CopyDeviceStatus();

    // --- reading the device again
    // What a re-read's system data or image asks of the window: no re-read is waiting for
    // it (apply as usual), the device holds what the window shows (nothing to do), or it
    // holds something else (apply as at connect). After a return: the system data waits for
    // the image (Deferred), which brings both (Returned: MergeAfterReturn, then the system
    // data and the image applied as at connect).
    enum class Reread { None, Unchanged, Changed, Deferred, Returned };
    // The worker opened its link again: the device is read again once the frames already
    // queued are out, unless the window shows no device read yet (the connect or a recall
    // is still reading) or a re-read is on its way. False when nothing was queued.
    bool RereadAfterReopen();
    // The worker opened its link again to a device that went away and is back (it may have
    // restarted): the engine has dropped the reads queued and holds the writes. A transfer
    // running is cut. The device is read whole, behind the handshake and the version: read
    // again, the edits not yet acknowledged kept, while the window shows a device, as a batch
    // of its own (TransferKind::ReturnRead, begun again at another return); otherwise the
    // connect's read begins again, applied as at connect, and what was to be written goes (a
    // factory reset asked for stays, first). The writes go once the read is loaded.
    // False when nothing was queued (no link, not back, or the version of this link still to
    // pass: the connect's read follows it).
    bool ReadAfterReturn();
    // Menu "Restore factory settings": every write pending before it dropped, system item
    // 96, and the device read again right after it has accepted it, the window taking what
    // it reads. False without a link (nothing queued).
    bool RestoreFactorySettings();
    // WM_SYSTEM_DATA_RECEIVED and WM_DEVICE_IMAGE_RECEIVED (0, 0): what a re-read's answer
    // asks of the window. A re-read with another one behind it leaves the comparison to the
    // last. The caller holds the queue lock.
    Reread RereadSystemDataArrived();
    Reread RereadImageArrived();
    // A read again, or the read after a device's return, has not been answered whole yet.
    bool IsRereading() const;

    // --- the link's end
    // The link has closed: connected, pending, busy and synchronised flags cleared, and the
    // model's changed flags.
    void LinkClosed();
    // The system items waiting for the synchronisation step are dropped (a closed USB link).
    void ForgetPendingItems();
    // The link was lost (after it was closed): the queue emptied, and a batch that was
    // running ends as lost.
    void LinkLost();
    // Empties the command queue.
    void ClearQueue();
    // The reply parser forgets a broken connection's bytes (a reconnect).
    void ResetParser();

    // --- single sends
    // Queues the write of a system item; the Wi-Fi module's reset runs as a batch that the
    // window drives itself.
    void SendCommand(int nItem, int nPreset);
    // The Wi-Fi module's reset was answered over USB: the busy state ends.
    void EndFactoryReset();
    // Queues system items 6 and 7 and the crossovers of all outputs (bAll) or of one, which
    // first takes the speaker map's type.
    void SendOutputChannels(int nChannel, BOOL bAll);
    // The name of stored preset nPreset and the selection 0.
    void SendPresetNameAndSelect(int nPreset);
    // The volume switch off (saved) or back as saved, sent; the caller holds the lock in a
    // send that is connected.
    void MuteForTransfer(BOOL bRestore);
    // System items 5 and 2 go with the next synchronisation step (TRUE and connected) or not.
    void RequestSendItem5(BOOL bSet);
    void RequestSendItem2(BOOL bSet);
    // Builds the frame a request names under the queue lock and appends it; nothing without
    // a link.
    void QueueRequest(const FrameRequest& request);

    // --- block sends, resets and copies
    void SendOutputBlock(int nOutput);
    void MuteOutputOnDevice(int nOutput);
    void SendInputBlock(int nInput);
    // Output nCurrent and every other output of its link group back to the standard bands,
    // their blocks sent muted.
    void ResetLinkedOutputEq(int nCurrent);
    void ResetOutputEq(int nOutput);
    void ResetInputEq(int nInput);
    void CopyChannel(int nFrom, int nTo);
    void CopyChannelWithCrossover(int nFrom, int nTo);
    BOOL CopyLeftRightPairs(int nDirection);

    // --- presets
    // False when no link is connected (nothing queued).
    bool SendPreset(int nPreset, BOOL bFull);
    bool SendAllPresets();
    // The six stored presets read (the all-presets save, its file chosen).
    bool ReadAllPresets();
    // A batch end was answered: the busy state ends unless another batch end is queued or
    // the read of a device back has not been loaded yet.
    void EndTransferBatch();

private:
    // Frames of a bulk transfer: counted ones are numbered for the progress bar; the write
    // batch's last frame keeps the count reached before it.
    enum class BatchMark { Uncounted, Counted, WriteEnd };
    void Queue(std::unique_ptr<CSendData> pMessage);
    void QueueBatchFrame(std::unique_ptr<CSendData> pMessage, BatchMark eMark);
    // The busy state set and the observer told; the caller holds the lock.
    void StartBatch(TransferKind eKind);
    // Queues the re-read's frames behind those queued; the caller holds the lock.
    void QueueReread();
    // The device's return (nullptr without a session).
    CDeviceReturn* Return();
    // A batch running when the device went away: a transfer cut, the connect's read lost.
    void EndBatchAtReturn(CKTVCommand& command, CDeviceReturn& back);
    // One of the answers counted in nPending has come; the last one tells whether the
    // replies stored anything that differed, or a factory reset (bReset, then cleared)
    // asks the window to take them anyway.
    Reread RereadArrived(int& nPending, bool& bReset, bool bSystemData);

    CDeviceSession* m_pSession;
    CKTV_Data* m_pModel;
    ITransferObserver& m_observer;
    int m_nSendCount = 0;
    BYTE m_bySavedVolumeOn = 0;
    bool m_bBatchRunning = false; // a batch was queued and has not ended
    TransferKind m_eBatchKind = TransferKind::ConnectRead;
    // The frames queued now are a bulk transfer's (CSendData::IsTransfer).
    bool m_bQueueingTransfer = false;
    // Re-reads queued whose system data, and whose image, have not arrived yet.
    int m_nRereadSystemData = 0;
    int m_nRereadImages = 0;
    // A factory reset's read is queued: its system data and its image are applied as at
    // connect.
    bool m_bResetSystemData = false;
    bool m_bResetImage = false;
};
