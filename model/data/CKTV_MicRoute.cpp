/*
 * Builds the microphone array's only input under the send-queue lock: one appended CMIC_InData
 * given its colours, name, channel 0 and EQ.
 */
#include "model/data/CKTV_MicRoute.h"

#include "model/image/SendQueueLock.h"

#include <mutex>

namespace {
constexpr int LAST_BAND = 8;
constexpr int PASS_GROUP = 10;
} // namespace

CKTV_MicRoute::CKTV_MicRoute()
{
    CreateMics();
}

void CKTV_MicRoute::CreateMics()
{
    std::scoped_lock lock(g_csSendQueue);
    CMIC_InData& mic = Append();
    mic.SetColor(RGB(255, 128, 51));
    mic.SetCurveColor(g_clrMic1);
    mic.SetName("Mic 1");
    mic.SetChannelIndex(0);
    mic.BuildEq(LAST_BAND, PASS_GROUP);
}
