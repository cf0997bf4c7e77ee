/*
 * Builds the output array at construction. For each of the OUTPUT_CHANNELS entries, in order, it
 * appends an element and gives it its colours, a table name where there is one, an EQ, a speaker
 * type from g_bySpeakerMap and its channel index.
 */
#include "model/data/CKTV_OutRoute.h"

#include "model/data/FilterTypes.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"

#include <mutex>

namespace {

// One row of start-up settings per output; a null name leaves the element's own name in place.
struct OutputDefaults
{
    const char* pszName;
    COLORREF clrChannel;
    ARGB clrCurve;
    int nHpDragMode; // replaced at once by the speaker type's drag mode
};

constexpr OutputDefaults OUTPUT_DEFAULTS[OUTPUT_CHANNELS] = {
    {"FL", RGB(255, 0, 0), g_clrOutput1, 11},       {"FR", RGB(0, 192, 0), g_clrOutput2, 10},
    {"SL", RGB(128, 128, 192), g_clrOutput3, 9},    {"SR", RGB(255, 64, 255), g_clrOutput4, 11},
    {"Center", RGB(0, 192, 192), g_clrOutput5, 10}, {"ULF", RGB(192, 168, 0), g_clrOutput6, 9},
    {nullptr, RGB(125, 128, 0), g_clrOutput7, 9},   {nullptr, RGB(0, 0, 255), g_clrOutput8, 9},
    {nullptr, RGB(125, 128, 0), g_clrOutput9, 9},   {nullptr, RGB(0, 0, 255), g_clrOutput10, 9},
    {nullptr, RGB(0, 40, 200), g_clrOutput11, 9},   {nullptr, RGB(40, 0, 150), g_clrOutput12, 9},
};

// Arguments handed unchanged to every output's BuildEq.
constexpr int LAST_BAND = 30;
constexpr int PASS_GROUP = 32;
constexpr int HIGH_PASS_START = 20;

} // namespace

// m_nTopFreq is set in the initializer, before CreateOutputs runs.
CKTV_OutRoute::CKTV_OutRoute() : m_nTopFreq(TopFrequency())
{
    CreateOutputs();
}

void CKTV_OutRoute::CreateOutputs()
{
    std::scoped_lock lock(g_csSendQueue);
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        const OutputDefaults& d = OUTPUT_DEFAULTS[i];
        CKTV_OutData& output = Append();
        output.SetColor(d.clrChannel);
        output.SetCurveColor(d.clrCurve);
        if (d.pszName != nullptr)
            output.SetName(d.pszName);
        output.BuildEq(LAST_BAND, PASS_GROUP, d.nHpDragMode, HIGH_PASS_START);
        // Runs after BuildEq because the speaker type replaces the drag mode the EQ was just built
        // with.
        output.SetOutputType(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i]);
        // The index is what ties element i to output block i of the image and to frames for
        // channel i.
        output.SetChannelIndex(static_cast<BYTE>(i));
    }
}
