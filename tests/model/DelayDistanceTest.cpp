#include "model/image/DelayDistance.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The distance as the program shows it, computed here from the definition: 48 kHz
// samples, 960 = 20 ms, c = 346 m/s, whole units by "%0.0f".
double Shown(int nDelay, double dUnitsPerMetre)
{
    const double dMs = nDelay == 960 ? 20.0 : nDelay / 48.0;
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%0.0f", 346.0 / 1000.0 * dMs * dUnitsPerMetre);
    return std::atof(sz);
}

constexpr double CM = 100.0;
constexpr double INCH = 39.3696;

TEST(DelayDistanceTest, EveryStepChangesTheShownDistance)
{
    // Up and down from every delay the shown distance moves by at least one unit; only
    // next to the ends of the range, where no sample shows another distance, does a step
    // stop at the end (20 ms is 272.4 inches, so 957..959 already show 272).
    struct Unit
    {
        const char* pszName;
        int (*pStep)(int, int);
        double dPerMetre;
    } units[] = {{"cm", StepDelayCm, CM}, {"inch", StepDelayInch, INCH}};
    for (const Unit& u : units) {
        for (int d = 0; d < 960; ++d) {
            const int nUp = u.pStep(d, 1);
            ASSERT_GT(nUp, d) << u.pszName << " up from " << d;
            if (Shown(d, u.dPerMetre) < Shown(960, u.dPerMetre)) {
                ASSERT_GE(Shown(nUp, u.dPerMetre) - Shown(d, u.dPerMetre), 1)
                    << u.pszName << " up from " << d;
            } else {
                ASSERT_EQ(nUp, 960) << u.pszName << " up from " << d;
            }
        }
        for (int d = 1; d <= 960; ++d) {
            const int nDown = u.pStep(d, -1);
            ASSERT_LT(nDown, d) << u.pszName << " down from " << d;
            if (Shown(d, u.dPerMetre) > Shown(0, u.dPerMetre)) {
                ASSERT_LE(Shown(nDown, u.dPerMetre) - Shown(d, u.dPerMetre), -1)
                    << u.pszName << " down from " << d;
            } else {
                ASSERT_EQ(nDown, 0) << u.pszName << " down from " << d;
            }
        }
    }
    EXPECT_EQ(StepDelayInch(957, 1), 960);
    EXPECT_EQ(StepDelayInch(1, -1), 0);
}

TEST(DelayDistanceTest, CentimetreStepsLandOnTheFirstSampleOfTheNextDistance)
{
    // One sample is 0.72 cm: from 0 the first sample that reads 1 cm is sample 1 (0.72 -> 1).
    EXPECT_EQ(StepDelayCm(0, 1), 1);
    for (int d = 0; d < 960; ++d) {
        const int nUp = StepDelayCm(d, 1);
        if (nUp < 960) {
            ASSERT_EQ(Shown(nUp - 1, CM), Shown(d, CM))
                << "a sample earlier would not have moved, from " << d;
        }
    }
}

TEST(DelayDistanceTest, InchStepsEndOnTheSampleNearestTheShownDistance)
{
    // The sample is computed back from the shown inches with the same speed of sound.
    for (int d = 0; d <= 960; ++d)
        for (int nStep : {1, -1}) {
            const int nResult = StepDelayInch(d, nStep);
            if (nResult <= 0 || nResult >= 960)
                continue;
            const double dMs = Shown(nResult, INCH) / INCH * 1000.0 / 346.0;
            ASSERT_EQ(nResult, static_cast<int>(dMs * 48.0 + 0.5)) << d << " step " << nStep;
        }
}

TEST(DelayDistanceTest, EndsAndLargeSteps)
{
    struct Case
    {
        const char* pszName;
        int (*pStep)(int, int);
        int nDelay, nStep, nResult;
    } cases[] = {
        {"cm down from 0", StepDelayCm, 0, -1, 0},
        {"cm up from 960", StepDelayCm, 960, 1, 960},
        {"inch down from 0", StepDelayInch, 0, -1, 0},
        {"inch up from 960", StepDelayInch, 960, 1, 960},
        {"cm step of 0", StepDelayCm, 500, 0, 500},
        {"inch step of 0", StepDelayInch, 500, 0, 500},
        {"cm big step past the top", StepDelayCm, 950, 100, 960},
        {"cm big step past the bottom", StepDelayCm, 30, -100, 0},
        {"inch big step past the top", StepDelayInch, 950, 100, 960},
        {"stored value above the range, down", StepDelayCm, 5000, -1, 960},
        {"stored value above the range, up", StepDelayInch, 5000, 1, 960},
        {"cm five samples at a time", StepDelayCm, 100, 5, 105},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pStep(c.nDelay, c.nStep), c.nResult) << c.pszName;
}

TEST(DelayDistanceTest, StepTimesAsText)
{
    struct Case
    {
        int nStep;
        const char* pszText;
    } cases[] = {{0, "0.000ms"},   {1, "0.021ms"},  {100, "2.100ms"},
                 {476, "9.996ms"}, {477, "11.0ms"}, {500, "34.0ms"}};
    for (const Case& c : cases)
        EXPECT_EQ(DelayToText(c.nStep), c.pszText) << c.nStep;
}

} // namespace
