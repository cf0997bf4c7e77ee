/*
 * Builds the four music inputs under the send-queue lock. Each input's name and colours come from
 * a table indexed by input number. Input i gets channel index i, and every input gets the same EQ
 * layout.
 */
#include "model/data/CKTV_MusicRoute.h"

#include "model/image/ParamImage.h"
#include "model/image/SendQueueLock.h"

#include <mutex>

namespace {

struct MusicDefaults
{
    const char* pszName;
    COLORREF clrChannel;
    ARGB clrCurve;
};

// Row i holds the defaults of input i; the array bound ties the row count to
// ParamImage::MUSIC_COUNT.
constexpr MusicDefaults MUSIC_DEFAULTS[ParamImage::MUSIC_COUNT] = {
    {"Music 1", RGB(0, 255, 255), g_clrMusic1},
    {"Music 2", RGB(223, 18, 123), g_clrMusic2},
    {"Music 3", RGB(2, 123, 192), g_clrMusic3},
    {"Music 4", RGB(255, 255, 0), g_clrMusic4},
};

constexpr int FIRST_INPUT_GAIN = 450;
constexpr int LAST_BAND = 30;
constexpr int PASS_GROUP = 32;

} // namespace

CKTV_MusicRoute::CKTV_MusicRoute()
{
    CreateMusics();
}

void CKTV_MusicRoute::CreateMusics()
{
    std::scoped_lock lock(g_csSendQueue);
    for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i) {
        const MusicDefaults& d = MUSIC_DEFAULTS[i];
        CMusic_InData& music = Append();
        music.SetColor(d.clrChannel);
        music.SetCurveColor(d.clrCurve);
        music.SetName(d.pszName);
        // Only the first input gets a preset gain; the others keep the gain CMusic_InData starts
        // with.
        if (i == 0)
            music.SetGain(FIRST_INPUT_GAIN);
        music.SetChannelIndex(i);
        music.BuildEq(LAST_BAND, PASS_GROUP);
    }
}
