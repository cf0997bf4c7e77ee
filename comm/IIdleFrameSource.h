// Where the worker gets a frame when the command queue is empty: the root data model's
// synchronisation step (the frame of the next changed parameter group, or the status poll
// when nothing has changed). Called on the worker thread with g_csSendQueue held.
#pragma once

#include "protocol/CSendData.h"

#include <memory>

class IIdleFrameSource
{
public:
    virtual ~IIdleFrameSource() = default;

    // The next frame to send; nullptr queues nothing (the worker asks again next time).
    virtual std::unique_ptr<CSendData> SendNextChange() = 0;
    // The frame of the next change, and nullptr when nothing has changed (no poll): the
    // worker sends the user's edits before the reads of a read again (CSendData::IsReread).
    virtual std::unique_ptr<CSendData> NextChange() { return nullptr; }
};
