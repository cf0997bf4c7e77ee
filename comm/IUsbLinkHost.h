// What the USB link needs of the window that owns it (the main view): its connection
// state, the connection control it starts on a device arrival, and the interface steps of
// closing and of a device removal. Called on the interface thread, except IsConnected,
// which the worker also asks when it opens the device again.
#pragma once

#include "platform/WinTypes.h"

#include <string>

class IUsbLinkHost
{
public:
    virtual ~IUsbLinkHost() = default;

    // A link is open and the worker exchanges on it (the view's m_bConnected).
    virtual bool IsConnected() = 0;

    // Connects the device at this path (a matching device just arrived while idle).
    virtual int ConnectUsbPath(const std::string& strPath) = 0;

    // The open device was unplugged: stop the worker and close the link by link type;
    // during a firmware upgrade also report the failed update.
    virtual void HandleDeviceRemoval() = 0;

    // The USB connection failure message (none during a firmware upgrade).
    virtual void ShowUsbConnectFailure() = 0;

    // The interface side of closing the USB link: timer 1 stopped, the connected, busy and
    // synchronised flags cleared, transfer progress 0, the device-name texts emptied, the
    // pending system items and the model's changed flags cleared, the transfer window
    // hidden, the caption "not connected" and the link lamp off.
    virtual void OnUsbClosed() = 0;
};
