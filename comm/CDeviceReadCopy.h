// The program's copy of what the connect's reads fill, taken before the device is read
// again (the link was opened again, the factory settings were restored): the live image's
// name and input and output blocks, the stored presets' names, the selected machine preset
// and the system items that the system data brings to the window (2, 5, 6, 7, 8). Compared
// with the same after the reads have stored the device's answers, it tells whether the
// device holds anything other than what the window shows.
//
// The image and the settings are guarded by g_csSendQueue: the caller holds it.
#pragma once

#include "model/image/ParamImage.h"
#include "model/image/ParamImages.h"
#include "platform/WinTypes.h"

#include <array>
#include <vector>

class CDeviceReadCopy
{
public:
    void Take();
    // The system items of the window's system data are as copied.
    bool SameSystemItems() const;
    // The live name and blocks, the stored presets' names and the machine preset are as
    // copied.
    bool SameImage() const;

private:
    static std::vector<BYTE> SystemItems();
    static std::vector<BYTE> ImageParts();

    std::vector<BYTE> m_items;
    std::vector<BYTE> m_image;
};
