// The processor's twelve output channels, created in channel order with their names,
// colours, EQs, speaker types (from g_bySpeakerMap, which the start-up reset fills first)
// and channel indexes, and owned by the array. Element i is output i: channel index i,
// output block i of the image, frames with channel byte i.
#pragma once

#include "model/data/CChannelArray.h"
#include "model/data/CKTV_OutData.h"

class CKTV_OutRoute : public CChannelArray<CKTV_OutData>
{
public:
    CKTV_OutRoute();

    // Output i (0..11), nullptr outside.
    CKTV_OutData* GetOutput(int i) const { return GetAt(i); }
    // Upper frequency limit of the EQs: 20000 Hz, 40000 Hz in the 96 kHz mode.
    int GetTopFreq() const { return m_nTopFreq; }

private:
    void CreateOutputs();

    int m_nTopFreq;
};
