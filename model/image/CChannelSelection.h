// A channel selection record: a current channel (-1 = none) and one flag per output.
// The reset routines clear it; nothing reads it.
#pragma once

#include "model/image/ModelGlobals.h"

class CChannelSelection
{
public:
    // Current channel -1, every flag 0.
    void Reset();

    int m_nCurChannel = -1;
    int m_nFlags[OUTPUT_CHANNELS] = {};
};

extern CChannelSelection g_ChannelSelection;
