// The tuning the graph and page benchmarks draw: every band of every output cut or
// boosted with its own bandwidth, the crossovers on, and all twelve curves shown.
#pragma once

#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/FilterTypes.h"
#include "model/image/ModelGlobals.h"

inline void TuneOutputs(CKTV_Data& model)
{
    for (int j = 0; j < OUTPUT_CHANNELS; ++j) {
        CKTV_OutData& output = *model.GetOutput(j);
        for (int i = 0; i < CKTV_OutData::BAND_COUNT; ++i) {
            output.GetBand(i)->SetGainPos(200 + ((i * 37 + j * 11) % 160) - 80);
            output.GetBand(i)->SetBandwidthIndex((i * 13 + j * 7) % 150);
        }
        output.GetHighPass()->SetFreq(40 + 10 * j, true);
        output.GetLowPass()->SetFamily(FAMILY_BUTTER_W, true);
        output.GetLowPass()->SetFreq(12000 - 500 * j, true);
        g_bShowCurve[j] = 1;
    }
}
