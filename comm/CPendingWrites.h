// What the program is about to write to the device, or has written and the device has not
// acknowledged yet: the one place that answers it. It gathers four stages of one write:
//   1. a group the user changed and the synchronisation step has not sent yet, and the
//      preset name the step owes the device after a change (the root model: CKTV_Data's
//      IsGroupChanged, HasChanges, OwesPresetName);
//   2. a system item whose send flag is set (g_bSendItem0, 2, 5, 8);
//   3. a write frame (opcode A1) in the command queue, the head included while it waits for
//      its answer;
//   4. a write frame held for the version of a link opened again, or for the device's read
//      after it went away and is back (CKTVCommand::HoldWritesForRead).
// A write leaves it when the device acknowledges the frame: the engine removes the head.
//
// After a device's return the writes still to go are merged field by field with what the
// returned device holds (MergeFieldByField): stages 1 and 2 become frames first (the model
// writes its changed groups into the image, as the synchronisation step does, and the items
// flagged are built from the system settings), then in every write of the live settings'
// groups, blocks and system items a field that differs from what the device had acknowledged
// before it went is the user's and every other field takes the returned device's value
// (model/image/GroupFields.h). The frame, the image and the system settings get the result,
// so the window, loaded from them, shows what the device gets. The live name keeps what its
// write says: the name a change gives the preset follows the change, whatever the device
// was called; a name the device had already taken is no change and goes before the read
// (SettleName). A cut transfer's frames go (DropTransfer).
//
// Who asks:
//   - the command engine, reading the device again: a reply leaves alone what is about to
//     be written (CoversGroup, CoversItem), and a status reply notes a write of item 2 or 5
//     still to go;
//   - the device operations: the status copied into the settings leaves those items alone
//     likewise; a read again after a link opened again keeps the name owed only while
//     anything else is still unacknowledged (SettleName: a name whose changes have all been
//     acknowledged is not written over the device's own); the factory reset drops all of it
//     (Drop);
//   - the synchronisation step, by the same predicates of the model: it sends what stage 1
//     holds, and writes the name exactly when OwesPresetName says so;
//   - the device operations after a return: a cut transfer is dropped, and once the whole
//     read is in, the writes are merged with what the device holds.
//
// Every call takes g_csSendQueue: the worker changes the queue and the model's flags under
// it, the interface thread the flags and the model.
#pragma once

#include "platform/WinTypes.h"

class CDeviceCopy;
class CKTV_Data;
class CSendData;
class CSendDataQueue;

class CPendingWrites
{
public:
    // The engine's command queue and the frames it holds for a version; both outlive this.
    CPendingWrites(CSendDataQueue& queue, CSendDataQueue& held) : m_queue(queue), m_held(held) {}
    CPendingWrites(const CPendingWrites&) = delete;
    CPendingWrites& operator=(const CPendingWrites&) = delete;

    // The root model whose changes count as well (nullptr: none); it must outlive this.
    void SetModel(CKTV_Data* pModel);

    // 8-byte group nGroup of block (preset, class, channel) is about to be written: changed
    // in the model (the live settings), or covered by a write queued from message nFirst on
    // (0 the head) or held. A block write covers every group of its block.
    bool CoversGroup(BYTE byPreset, BYTE byClass, BYTE byChannel, int nGroup, int nFirst) const;
    // System item byItem of preset byPreset (item 0: that preset's name) is about to be
    // written: the live settings' send flag, the live name the model owes, or a write of it
    // queued from message nFirst on or held.
    bool CoversItem(BYTE byItem, BYTE byPreset, int nFirst) const;
    // Anything at all waits for the device's acknowledgement, the head included.
    bool Any() const;

    // A read of the device again is about to begin: the name the model owes after a change
    // stays owed only while something is still unacknowledged; otherwise every change has
    // reached the device, and the name the device reports is taken as it is. After a return
    // (pAcknowledged: what the device had taken before it went), a live name flagged or
    // written outside a transfer that the device had already taken is no change of the
    // user's either (a machine preset saved names the live settings, and the synchronisation
    // step writes that name once more): it goes, and the returned device's own name is read
    // and kept. A name the model owes after a change stays: that one is the user's.
    void SettleName(const CDeviceCopy* pAcknowledged = nullptr);
    // The factory reset supersedes every write queued or flagged before it: the write frames
    // queued behind the head and those held are dropped (reads stay), the send flags and the
    // model's changes are cleared, no name is owed. The head stays: it may be on its way,
    // and the reset that follows it undoes it anyway. Returns the frames dropped.
    int Drop();

    // What a merge did: the frames merged, and whether any of them took a value of the
    // device's where the user's write held another (in a group of the live settings, or in
    // a system item): there the window shows what the device will not get.
    struct Merged
    {
        int nFrames = 0;
        bool bGroupsChanged = false;
        bool bItemsChanged = false;
    };
    // The device is back and read whole: every change of the model and every item flagged
    // becomes a held write frame, and every write of the live settings still to go takes
    // the user's fields (those differing from acknowledged) and the device's elsewhere, in
    // its frame, in the image and in the system settings (see the top of this file).
    Merged MergeFieldByField(const CDeviceCopy& acknowledged, const CDeviceCopy& device);
    // A transfer the device's going away cut: its frames (CSendData::IsTransfer) are
    // dropped from behind the head and from those held; what its writes of the live
    // settings carried goes into pAcknowledged (when given), since the window showed it.
    // Returns the frames dropped.
    int DropTransfer(CDeviceCopy* pAcknowledged);

private:
    // SettleName's part after a return: the live name already taken goes.
    void DropNameTaken(const CDeviceCopy& acknowledged);
    // One write's payload merged (see MergeFieldByField) and noted in merged.
    static void MergeWrite(CSendData& write, const CDeviceCopy& acknowledged,
                           const CDeviceCopy& device, Merged& merged);

    CSendDataQueue& m_queue;
    CSendDataQueue& m_held;
    CKTV_Data* m_pModel = nullptr;
};
