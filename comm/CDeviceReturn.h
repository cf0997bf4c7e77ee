// A device that goes away and comes back: the one owner of the return's state. The device
// may have restarted meanwhile with other settings, so it is read whole before anything is
// written to it, and only then gets what the user changed, field by field; a transfer that
// its going away cut is never finished on it.
//
// States of a link, and who may write when:
//   Present   writes go as they are queued; the worker's idle step adds the model's changes.
//   Away      the device ended the link itself (TCP: it closed or reset the connection, or a
//             send failed; USB: its handle closed) or a reconnect found no device: no change
//             of the model leaves; what is queued waits for the link.
//   Back      the worker opened the link again after it was away: every write waits (the
//             engine holds them, a factory reset the user confirmed excepted) until the read
//             that follows the return has been loaded into the model; reads and the status
//             poll go; no change of the model leaves.
//   Released  that read is loaded: the writes that waited go first, at the worker's next
//             exchange, which makes the state Present again; a write queued meanwhile waits
//             behind them.
// A link opened again without the device having been away (a reply lost on a connection it
// keeps open) stays Present: what was queued goes on in its order.
//
// The read that follows a return (Read):
//   Whole     the window showed a device: the connect's reads again, marked as a read again
//             (a reply leaves alone what is about to be written), numbered and shown as the
//             connect's (a transfer of its own, TransferKind::ReturnRead); its system data
//             waits for its image, and then, as one step, the writes still to go are merged
//             with what the device holds (CPendingWrites::MergeFieldByField) and the read
//             ends (LoadWholeRead); the window takes system data and image as at a connect
//             where the device holds something else than it shows, and the name is written
//             back;
//   Connect   the connect's read or a recall was running, or the version of this link had
//             not passed yet: the connect's read (begun again), applied as at a connect.
// A transfer running at the return (a preset written or recalled, the stored presets written
// or read) went with the device that went: it is cut (CutsTransfer); its frames are dropped
// and the user is told. The connect's read and the Wi-Fi module's reset are not cut, nor is
// the whole read of an earlier return: it begins again.
//
// For the merge it keeps what the device had acknowledged or reported when it went away
// (a copy of the engine's CDeviceCopy, taken at the first return and kept until the read
// after the last one is loaded); a cut transfer's writes of the live settings are put into
// it as if taken, since the window showed them: the user changed the rest. The merge and the
// end of the read are one step under one hold of the lock: a device that goes again after
// it finds the copy dropped, and its own return takes a new one from what the engine has
// heard since (the device read, the merged writes the user's fields against it); merged
// writes are never merged again against the first device's copy.
//
// Who asks what:
//   - the worker (its own thread): LinkEnded, DeviceGone, Reopened; MayAddChanges before its
//     idle step adds a change of the model; TakeReleased between two exchanges;
//   - the engine: WritesWait, for every frame it queues (a write waits while it is true);
//   - the device operations (the interface thread): Reset at a link's open, close or a
//     cleared queue, VersionPassed, which read follows a return (BeginRead, ReturnRead), how
//     its answers are applied (DefersSystemData, ImageArrived), its end (LoadWholeRead,
//     Loaded), which transfer is cut;
//   - anyone, e.g. the program's end: CanTakeWrites, whether a write queued now goes out
//     (the device is neither away nor waiting to be read).
// Every call takes g_csSendQueue, which both threads hold around the queue: the state and the
// queue always change together.
#pragma once

#include "comm/CDeviceCopy.h"
#include "comm/ITransferObserver.h"

#include <functional>
#include <memory>

class CDeviceReturn
{
public:
    enum class State { Present, Away, Back, Released };
    // How the worker found the link it opened again.
    enum class Reopen {
        Kept,     // the device did not go away: nothing changes
        Ended,    // the device had ended the link itself
        WentAway, // a reconnect had found no device
    };
    enum class Read { None, Whole, Connect };
    // What an image of the live settings (WM_DEVICE_IMAGE_RECEIVED (0, 0)) is to the return.
    enum class Arrival {
        Other,  // not the whole read's: applied as the reads that asked for it say
        Merge,  // the whole read's, loaded now: merge, then system data and image
        Ignore, // a whole read's that went with a device that went again: the next one counts
    };

    CDeviceReturn();
    ~CDeviceReturn();
    CDeviceReturn(const CDeviceReturn&) = delete;
    CDeviceReturn& operator=(const CDeviceReturn&) = delete;

    State GetState() const;

    // ---- the worker
    // The device ended the link / a reconnect found none: Away.
    void LinkEnded();
    void DeviceGone();
    // The worker opened its link again. Back (a device that was away; bHoldWrites false, a
    // firmware upgrade: Present again, nothing waits), the copy of what it had acknowledged
    // taken from device; Kept otherwise.
    Reopen Reopened(bool bHoldWrites, const CDeviceCopy& device);
    // Present: the idle step may add the model's next change.
    bool MayAddChanges() const;
    // Released once: the writes that waited go first now, and the state is Present.
    bool TakeReleased();

    // ---- the engine
    // A write queued now waits: the device back is being read, or the writes that waited
    // for that read have not been put first yet.
    bool WritesWait() const;

    // ---- the device operations
    // Present, with no read, no version passed and no copy: a link opened or
    // closed, or its queue cleared.
    void Reset();
    // The version of this link passed: true only the first time since the link opened.
    bool VersionPassed();
    bool HasVersionPassed() const;
    // The read that follows the return (the view has had WM_LINK_REOPENED (1, 0)).
    void BeginRead(Read eRead);
    Read ReturnRead() const;
    // The system data of a whole read waits for its image.
    bool DefersSystemData() const;
    Arrival ImageArrived() const;
    // The image of the whole read is in and is loaded now: merge runs with what the device
    // had acknowledged before it went (the writes still to go take the user's fields), and in
    // the same hold of the lock the read ends: Released, the copy dropped. Nothing (false)
    // unless Back with a whole read begun since the last return.
    bool LoadWholeRead(const std::function<void(const CDeviceCopy& acknowledged)>& merge);
    // The connect's read after the return is loaded into the model: Released, the copy
    // dropped. Nothing while no such read has begun after the last return.
    void Loaded();
    // What the device had acknowledged or reported when it went away; nullptr unless Back.
    CDeviceCopy* Acknowledged();
    const CDeviceCopy* Acknowledged() const;
    // A transfer of this kind running when the device went away is cut.
    static bool CutsTransfer(TransferKind eKind);

    // ---- anyone
    // A write queued now goes out: the device is neither away nor waiting to be read.
    bool CanTakeWrites() const;

private:
    // The read after the return ends: Released, the copy dropped (the lock held).
    void Release();

    State m_eState = State::Present;
    bool m_bGone = false;          // Away: a reconnect found no device
    bool m_bVersionPassed = false; // on this link
    Read m_eRead = Read::None;
    bool m_bReadBegun = false; // BeginRead has come since the last Reopened
    std::unique_ptr<CDeviceCopy> m_pAcknowledged;
};
