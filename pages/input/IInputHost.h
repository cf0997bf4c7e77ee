// What the mix panel, the gain strip and the input dialogs use of the main view. The
// pages never include app/; the view implements this interface and hands itself to them.
#pragma once

#include "platform/CRect.h"
#include "platform/WinTypes.h"

#include <span>

class IMessageTarget;

class IInputHost
{
public:
    virtual ~IInputHost() = default;

    // The view's message target: the panels post WM_GAIN_CHANGED, WM_SHOW_MIX_PANEL ... to it.
    virtual IMessageTarget* ViewTarget() = 0;
    // The areas of the twelve mix columns in the mix panel's client coordinates.
    virtual std::span<CRect, 12> MixColumnRects() = 0;

    // System item 5 goes with the next synchronisation step (TRUE) or not.
    virtual void RequestSendItem5(BOOL bSend) = 0;
    // Queues the write of a system item while a device is connected.
    virtual void SendCommand(int nItem, int nPreset) = 0;
    // One second in which the device's level replies do not overwrite the gain strip.
    virtual void StartHoldTimer() = 0;
    // A page changed the input channel or configuration in the model (g_byInputChannel is
    // the one store of the channel): the view shows it wherever it shows the channel.
    virtual void InputChannelChanged() = 0;

    // Music inputs (the input EQ page).
    virtual void SendInputBlock(int nInput, int nFlag) = 0;
    virtual void ResetInputEq(int nInput) = 0;

    // The EQ-curve display option ("Line_Set"); SaveLineSet stores it (where the setting
    // exists) and redraws the output graph.
    virtual int& LineSet() = 0;
    virtual int SaveLineSet() = 0;
    // The input source changed through a dialog.
    virtual void NotifyInputSourceChanged() = 0;
};
