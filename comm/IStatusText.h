// A one-line status text as the communication code sees it: the firmware-upgrade dialog's
// status line (g_pUpgradeStatus).
//
// Called on the worker thread, possibly while g_csSendQueue is held: an implementation
// queues the text to the interface thread and returns at once.
#pragma once

#include <string_view>

class IStatusText
{
public:
    virtual ~IStatusText() = default;

    // UTF-8 text.
    virtual void SetWindowText(std::string_view strText) = 0;
};
