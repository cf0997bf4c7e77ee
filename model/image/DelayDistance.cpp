#include "model/image/DelayDistance.h"

#include "model/image/FreqTables.h"
#include "model/image/ModelGlobals.h"
#include "platform/CNumberText.h"

#include <algorithm>

namespace {

// The temperature is held as 75 with an offset of 50: 25 degrees C. One speed throughout,
// so that every step that moves the shown distance lands on a sample that shows it.
constexpr double SPEED_OF_SOUND = 331.0 + 0.6 * (75 - 50); // m/s
constexpr double INCHES_PER_METRE = 3.2808 * 12;           // 39.3696
constexpr double MAX_DELAY_MS = 20.0;

double MsPerSample()
{
    return g_b96kMode ? g_dMsPerSample96k : g_dMsPerSample48k;
}

double DelayMs(int nDelay)
{
    return nDelay == DELAY_MAX_SAMPLES ? MAX_DELAY_MS : nDelay * MsPerSample();
}

// The distance as the edit shows it: formatted "%0.0f" and read back.
double Shown(double dDistance)
{
    return CNumberText::AtoF(CNumberText::Format("%0.0f", dDistance));
}

double ShownCm(int nDelay)
{
    return Shown(SPEED_OF_SOUND / 1000.0 * DelayMs(nDelay) * 100.0);
}

double ShownInch(int nDelay)
{
    return Shown(SPEED_OF_SOUND / 1000.0 * DelayMs(nDelay) * INCHES_PER_METRE);
}

// The sample count nearest to a time; 960 from 20 ms upward.
int SamplesOfMs(double dMs)
{
    if (dMs >= MAX_DELAY_MS)
        return DELAY_MAX_SAMPLES;
    return std::clamp(static_cast<int>(dMs / MsPerSample() + 0.5), 0, DELAY_MAX_SAMPLES);
}

bool AtEnd(int nDelay, int nStep)
{
    return nStep == 0 || (nStep > 0 && nDelay >= DELAY_MAX_SAMPLES) || (nStep < 0 && nDelay <= 0);
}

// Moves from nDelay by nStep until the shown distance differs by at least one unit from
// the start, or an end of the range is reached.
int StepUntilShownChanges(int nDelay, int nStep, double (*pShown)(int))
{
    const double dStart = pShown(nDelay);
    for (int d = nDelay + nStep;; d += nStep) {
        if (d >= DELAY_MAX_SAMPLES)
            return DELAY_MAX_SAMPLES;
        if (d < 0)
            return 0;
        const double dMoved = pShown(d) - dStart;
        if (nStep > 0 ? dMoved >= 1.0 : dMoved <= -1.0)
            return d;
    }
}

} // namespace

int StepDelayCm(int nDelay, int nStep)
{
    if (AtEnd(nDelay, nStep))
        return std::clamp(nDelay, 0, DELAY_MAX_SAMPLES);
    return SamplesOfMs(DelayMs(StepUntilShownChanges(nDelay, nStep, ShownCm)));
}

int StepDelayInch(int nDelay, int nStep)
{
    if (AtEnd(nDelay, nStep))
        return std::clamp(nDelay, 0, DELAY_MAX_SAMPLES);
    const int d = StepUntilShownChanges(nDelay, nStep, ShownInch);
    if (d <= 0 || d >= DELAY_MAX_SAMPLES)
        return d;
    // Back from the shown distance to the nearest sample.
    const double dMs = ShownInch(d) / INCHES_PER_METRE * 1000.0 / SPEED_OF_SOUND;
    return SamplesOfMs(dMs);
}

std::string DelayToText(int nStep)
{
    const double dMs = nStep <= 476 ? nStep * 0.021 : nStep - 466.0;
    return dMs >= 10.0 ? CNumberText::Format("%0.1fms", dMs) : CNumberText::Format("%0.3fms", dMs);
}
