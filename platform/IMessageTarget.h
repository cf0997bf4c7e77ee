// A window (or thread) that takes program messages, seen from code that knows no GUI toolkit.
//
// Model and communication code hold an IMessageTarget* where the original design held a
// window handle. PostMessage may be called from any thread and returns at once; the
// message is handled later on the thread that owns the target. SendMessage runs the
// handler before it returns and is only called on the thread that owns the target.
#pragma once

#include "platform/WinTypes.h"

class IMessageTarget
{
public:
    virtual ~IMessageTarget() = default;

    // Queues the message; false when the target no longer exists.
    virtual bool PostMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) = 0;

    // Handles the message now and returns the handler's result (0 when unhandled).
    virtual LRESULT SendMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) = 0;
};
