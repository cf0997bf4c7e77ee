/*
 * Defines the live image, the six machine preset images and the effect preset records, along with
 * small routines that inspect or patch the live image. FixTweeterCrossovers reads the speaker
 * types from g_bySpeakerMap and changes only the crossover group of tweeter outputs. The lock
 * helpers work on byte 289 and the bytes from 290 on of the output blocks. IsPresetNameUsed
 * compares raw name bytes with the preset images or with the effect records.
 */
#include "model/image/ParamImages.h"

#include "model/image/ByteOrder.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SpeakerTypes.h"
#include "model/image/TextFields.h"

#include <algorithm>
#include <cstring>
#include <mutex>

ParamImage g_ParamImage;
ParamImage g_PresetImages[PRESET_IMAGE_COUNT];
BYTE g_EffectPresetRecords[EFFECT_PRESET_COUNT][EFFECT_PRESET_RECORD_SIZE];

namespace {
constexpr BYTE LOCK_MARK_SET = '!';
constexpr BYTE LOCK_MARK_CLEAR = ' ';
constexpr BYTE SLOPE_OFF = 8;
constexpr BYTE SLOPE_12DB = 1;
} // namespace

void FixTweeterCrossovers()
{
    std::scoped_lock lock(g_csSendQueue);
    // A low-pass that needs replacing becomes 40000 Hz in 96 kHz mode and 20000 Hz otherwise.
    const WORD wTopFreq = g_b96kMode ? 40000 : 20000;
    for (int o = 0; o < OUTPUT_CHANNELS; ++o) {
        if (!IsTweeterType(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o]))
            continue;
        BYTE* pCross = g_ParamImage.Output(o) + ParamImage::OUT_CROSSOVER;
        // The low-pass is checked only when the high-pass was below 20 Hz. HP 10, LP 5 becomes HP
        // 20, LP 20000 (or 40000), while HP 30, LP 5 is left alone.
        if (GetLeWord(pCross) < 20) {
            PutLeWord(pCross, 20);
            if (GetLeWord(pCross + 4) < 20)
                PutLeWord(pCross + 4, wTopFreq);
        }
        // Byte 3 is the high-pass slope; the low-pass slope at byte 7 is never changed here.
        if (pCross[3] == SLOPE_OFF)
            pCross[3] = SLOPE_12DB;
    }
}

int IsOutputLinked(int nOutput)
{
    if (nOutput < 0 || nOutput >= OUTPUT_CHANNELS)
        return 0;
    // An output counts as linked when any other index holds the same value, whatever that value
    // is.
    for (int o = 0; o < OUTPUT_CHANNELS; ++o)
        if (o != nOutput && g_nLinkGroup[o] == g_nLinkGroup[nOutput])
            return 1;
    return 0;
}

int HasOutputMark()
{
    std::scoped_lock lock(g_csSendQueue);
    for (int o = 0; o < OUTPUT_CHANNELS; ++o)
        if (g_ParamImage.Output(o)[ParamImage::OUT_LOCK_MARK] == LOCK_MARK_SET)
            return 1;
    return 0;
}

void SetOutputMarks(int bSet)
{
    std::scoped_lock lock(g_csSendQueue);
    for (int o = 0; o < OUTPUT_CHANNELS; ++o)
        g_ParamImage.Output(o)[ParamImage::OUT_LOCK_MARK] = bSet ? LOCK_MARK_SET : LOCK_MARK_CLEAR;
}

std::string StoredLockPassword()
{
    std::scoped_lock lock(g_csSendQueue);
    return BytesToText(g_ParamImage.Output(0) + ParamImage::OUT_PASSWORD,
                       ParamImage::PASSWORD_BYTES + 1);
}

int IsPresetNameUsed(int nSelf, const BYTE* pName, int bMachine, int nLength)
{
    if (pName == nullptr)
        return 0;
    // nLength is clamped to 0..16. At 0, memcmp compares nothing and returns 0, so any other entry
    // counts as a match.
    const auto nBytes = static_cast<std::size_t>(std::clamp(nLength, 0, ParamImage::NAME_SIZE));
    std::scoped_lock lock(g_csSendQueue);
    if (bMachine) {
        // A machine preset's name is the first bytes of its image. An nSelf outside 0..5 excludes
        // no preset.
        for (int k = 0; k < PRESET_IMAGE_COUNT; ++k)
            if (k != nSelf && std::memcmp(g_PresetImages[k].Data(), pName, nBytes) == 0)
                return 1;
        return 0;
    }
    // Record number nSelf + 21 is element nSelf.
    for (int r = 0; r < EFFECT_PRESET_COUNT; ++r)
        if (r != nSelf && std::memcmp(g_EffectPresetRecords[r], pName, nBytes) == 0)
            return 1;
    return 0;
}
