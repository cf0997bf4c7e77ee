// What the machine-preset dialog and the parameter table use of the main view. The
// dialogs never include app/; the view implements this interface and hands itself to them.
#pragma once

#include "platform/WinTypes.h"

class IProgramHost
{
public:
    virtual ~IProgramHost() = default;

    // Recalls machine preset 1..6 from the device (0: the current settings).
    virtual void ReadAllFromDevice(int nPreset, int nUnused) = 0;
    // Queues the name of stored preset nPreset and the selection 0.
    virtual void SendPresetNameAndSelect(int nPreset) = 0;
    // Stores the current settings as machine preset nPreset.
    virtual void SendPreset(int nPreset, BOOL bFull) = 0;
    // Shows the live preset name; with TRUE the next synchronisation step sends it.
    virtual void ShowPresetName(BOOL bSendName) = 0;
    // True while a link to the device is open.
    virtual bool IsConnected() = 0;
    // Queues system item nItem of preset nPreset (0: the current settings).
    virtual void SendCommand(int nItem, int nPreset) = 0;
    // Tells the user that no link is open: the current link type's failure text, or
    // "Not connected devices" when there is none.
    virtual void ShowNotConnected() = 0;
};
