// The microphone input array: one CMIC_InData, "Mic 1", created with its colours, channel
// index 0 and its 9-band EQ, and owned by the array.
#pragma once

#include "model/data/CChannelArray.h"
#include "model/data/CMIC_InData.h"

class CKTV_MicRoute : public CChannelArray<CMIC_InData>
{
public:
    CKTV_MicRoute();

    // Microphone i (0), nullptr outside.
    CMIC_InData* GetMic(int i) const { return GetAt(i); }

private:
    void CreateMics();
};
