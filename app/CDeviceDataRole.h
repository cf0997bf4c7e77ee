// The main view's device-data role: what the worker receives from the processor (a preset
// image, the system data, a level reply) shown on every page, and passed on to the modeless
// dialogs that follow the device.
#pragma once

#include "platform/WinTypes.h"

class CVXM350View;

class CDeviceDataRole final
{
public:
    explicit CDeviceDataRole(CVXM350View& view) : m_view(view) {}
    CDeviceDataRole(const CDeviceDataRole&) = delete;
    CDeviceDataRole& operator=(const CDeviceDataRole&) = delete;

    // A preset's image arrived (wParam: the preset): the model, the lock, the links and every
    // panel are refreshed from it, and an open machine-preset dialog's names. After a device's
    // return, once it has been read whole: the writes still to go merged with it first, and
    // its system data taken with the image.
    LRESULT OnDeviceImage(WPARAM wParam);
    // The system data arrived: the speaker types and map, the input channel and source (after
    // a device's return they wait for its image).
    LRESULT OnSystemDataReceived();
    // A level reply: its input channel, levels and link indicator taken, unless a gain edit
    // holds the display.
    LRESULT OnLevelData();

private:
    // The speaker types and map, the input channel and source from the system settings, and
    // the preset name written back.
    void ApplySystemData();
    // Called with the send queue taken. bKeepEdits (the device read again): the groups the
    // user changed and not yet sent keep their values.
    void ApplyDeviceImage(int nPreset, bool bKeepEdits);

    CVXM350View& m_view;
};
