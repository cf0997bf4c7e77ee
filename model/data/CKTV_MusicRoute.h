// The music input array: four CMusic_InData, "Music 1" .. "Music 4", created with their
// colours, channel indexes 0..3 and 31-band EQs (input 0 with gain 450), and owned by the
// array.
#pragma once

#include "model/data/CChannelArray.h"
#include "model/data/CMusic_InData.h"

class CKTV_MusicRoute : public CChannelArray<CMusic_InData>
{
public:
    CKTV_MusicRoute();

    // Music input i (0..3), nullptr outside.
    CMusic_InData* GetMusic(int i) const { return GetAt(i); }

private:
    void CreateMusics();
};
