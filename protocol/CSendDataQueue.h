// The command queue: every frame to the device waits here, first in first out, until the
// device has answered it. The interface thread appends the frames of user commands and
// bulk transfers; the worker appends the idle step's frame when the queue is empty,
// writes the head, and the reply handling removes the head once it is answered (a
// refused head stays, rewound, and is written again).
//
// The queue owns its messages: removing or clearing deletes them. Every operation holds
// g_csSendQueue. GetHead hands out the head itself, so a caller that uses it (cuts a
// report, reads its flags) holds g_csSendQueue for as long as it keeps the pointer; the
// other thread may remove the head at any moment the lock is free. A batch of frames that
// must stay together is appended with the lock held across all of them.
#pragma once

#include "protocol/CSendData.h"

#include <deque>
#include <functional>
#include <memory>

class CSendDataQueue
{
public:
    // Appends the message (a null message, a refused build, is not queued).
    void AddMessage(std::unique_ptr<CSendData> pMessage);
    // Puts the message before the head (the head must not be in the middle of an exchange).
    void AddFirst(std::unique_ptr<CSendData> pMessage);
    int GetCount() const;
    // The oldest message, or nullptr when the queue is empty.
    CSendData* GetHead() const;
    // Deletes the head; nothing when the queue is empty.
    void RemoveHead();
    // Deletes every message.
    void ClearQueue();
    // Hands every message over, oldest first, and leaves the queue empty.
    std::deque<std::unique_ptr<CSendData>> TakeAll();
    // Deletes every message from index nFirst on (0 the head) that the predicate picks;
    // the others keep their order. Returns the count deleted.
    int RemoveIf(const std::function<bool(const CSendData&)>& pick, int nFirst);
    // A message marked as the end of a read or a write batch is still queued.
    bool HasBatchEnd() const;
    // Message i (0 the head), nullptr past the end; valid while g_csSendQueue is held.
    const CSendData* GetAt(int nIndex) const;
    // The head's next report starts again at its first byte.
    void RewindHead();
    // Marks the head as refused by the device.
    void MarkHeadForResend();
    // Cuts the head's next HID report (CSendData::NextReport) under the lock; 0 when the
    // queue is empty or the head has been written whole.
    int NextHeadReport(std::span<BYTE, HID_REPORT_SIZE> report);

private:
    std::deque<std::unique_ptr<CSendData>> m_messages;
};
