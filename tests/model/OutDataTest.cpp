// Output channels: defaults, the changed-flag rule, link-group copies, speaker-type
// crossovers, the array's start-up values and the texts.
#include "DataTestSupport.h"
#include "RecordingNotifier.h"

#include "model/data/CKTV_OutData.h"
#include "model/data/CKTV_OutRoute.h"
#include "model/data/FilterTypes.h"
#include "model/image/ParamImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The twelve outputs with the link table pointing at them, as the root model sets it up.
class OutDataTest : public DataTestBase
{
protected:
    // Publishes each output in g_pLinkOutput so that a setter can find the other members of its
    // link group.
    static void LinkTable(const CKTV_OutRoute& route)
    {
        for (int i = 0; i < OUTPUT_CHANNELS; ++i)
            g_pLinkOutput[i] = route.GetOutput(i);
    }
};

// An output as the array builds it, without a speaker type.
void BuildOutput(CKTV_OutData& out, BYTE byChannel = 0)
{
    // Builds the EQ exactly as the image tests do, so band and crossover counts match (33
    // elements, crossover group 32).
    out.BuildEq(30, 32, 9, 20);
    out.SetChannelIndex(byChannel);
}

// One entry for each change flag; comparing the whole struct makes a test fail when a setter marks
// the wrong group.
struct Flags
{
    int nName, nMain, nLimiter, nMixA, nMixB, nCrossover;
    bool operator==(const Flags&) const = default;
};

Flags FlagsOf(const CKTV_OutData& out)
{
    // The crossover entry is 1 when either pass filter is marked.
    return {out.IsNameChanged(),
            out.IsMainChanged(),
            out.IsLimiterChanged(),
            out.IsMixAChanged(),
            out.IsMixBChanged(),
            out.GetHighPass()->IsChanged() || out.GetLowPass()->IsChanged() ? 1 : 0};
}

// Prints the flags when a check fails.
std::ostream& operator<<(std::ostream& os, const Flags& f)
{
    return os << "name " << f.nName << " main " << f.nMain << " limiter " << f.nLimiter << " mixA "
              << f.nMixA << " mixB " << f.nMixB << " crossover " << f.nCrossover;
}

// Most defaults are read before BuildOutput; the element count and crossover group are read after
// it.
TEST_F(OutDataTest, FreshChannelHasTheDefaults)
{
    CKTV_OutData out;
    EXPECT_EQ(out.GetOn(), 1);
    EXPECT_EQ(out.GetPolarity(), 0);
    EXPECT_EQ(out.GetGain(), 600);
    EXPECT_EQ(out.IsGainZero(), 0);
    EXPECT_EQ(out.GetDelay(), 0);
    EXPECT_EQ(out.GetGeqMode(), 0);
    EXPECT_EQ(out.GetOutputType(), 0);
    EXPECT_EQ(out.GetLimitThreshold(), 420);
    EXPECT_EQ(out.GetLimitAttack(), 20);
    EXPECT_EQ(out.GetLimitRelease(), 20);
    for (int n = 1; n <= CKTV_OutData::MIX_SOURCES; ++n)
        EXPECT_EQ(out.GetMixLevel(n), 100) << "source " << n;
    EXPECT_EQ(out.GetInLeft(), 50);
    EXPECT_EQ(out.GetInRight(), 50);
    EXPECT_EQ(out.IsInLeftOff(), 1);
    EXPECT_EQ(out.IsInRightOff(), 1);
    EXPECT_EQ(out.GetInMix(), 80);
    EXPECT_EQ(out.GetShareA(), 50);
    EXPECT_EQ(out.GetShareB(), 40);
    EXPECT_EQ(out.GetSplit(), 50);
    EXPECT_EQ(out.GetSwitchBits(), 16);
    EXPECT_EQ(out.GetNameGroup(), 36);
    EXPECT_EQ(out.GetMainGroup(), 31);
    EXPECT_EQ(out.GetMixAGroup(), 33);
    EXPECT_EQ(out.GetMixBGroup(), 34);
    EXPECT_EQ(out.GetLimiterGroup(), 35);
    EXPECT_EQ(out.GetSpareValue(), 1);
    EXPECT_EQ(out.GetName(), "");
    BuildOutput(out);
    EXPECT_EQ(out.GetBandCount(), 33);
    EXPECT_EQ(out.GetCrossoverGroup(), 32);
    EXPECT_EQ(FlagsOf(out), (Flags{0, 0, 0, 0, 0, 0}));
    // Only sources 1 to 16 exist; any index outside that range reads 0.
    EXPECT_EQ(out.GetMixLevel(0), 0) << "no source 0";
    EXPECT_EQ(out.GetMixLevel(17), 0) << "no source 17";
}

// Each setter runs once unsynchronised, where it must mark nothing, and once synchronised, where
// it must mark only its own group.
TEST_F(OutDataTest, SettersMarkTheirGroupOnlyWhileSynchronised)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CKTV_OutData&)> set;
        Flags marked; // flags after the setter while synchronised
    } cases[] = {
        {"gain", [](CKTV_OutData& o) { o.SetGain(650); }, {0, 1, 0, 0, 0, 0}},
        {"gain zero", [](CKTV_OutData& o) { o.SetGainZero(1); }, {0, 1, 0, 0, 0, 0}},
        {"GEQ mode", [](CKTV_OutData& o) { o.SetGeqMode(1); }, {0, 1, 0, 0, 0, 0}},
        {"delay", [](CKTV_OutData& o) { o.SetDelay(480); }, {0, 1, 0, 0, 0, 0}},
        {"on", [](CKTV_OutData& o) { o.SetOn(0); }, {0, 1, 0, 0, 0, 0}},
        {"polarity", [](CKTV_OutData& o) { o.SetPolarity(1); }, {0, 1, 0, 0, 0, 0}},
        {"name", [](CKTV_OutData& o) { o.SetName("Door"); }, {1, 0, 0, 0, 0, 0}},
        {"mix level 3", [](CKTV_OutData& o) { o.SetMixLevel3(40); }, {0, 0, 0, 1, 0, 0}},
        {"mix level 9", [](CKTV_OutData& o) { o.SetMixLevel9(50); }, {0, 0, 0, 0, 1, 0}},
        {"mix level 16", [](CKTV_OutData& o) { o.SetMixLevel16(0); }, {0, 0, 0, 0, 1, 0}},
        {"threshold", [](CKTV_OutData& o) { o.SetLimitThreshold(300); }, {0, 0, 1, 0, 0, 0}},
        {"attack (phase)", [](CKTV_OutData& o) { o.SetLimitAttack(45); }, {0, 0, 1, 0, 0, 0}},
        {"release", [](CKTV_OutData& o) { o.SetLimitRelease(3); }, {0, 0, 1, 0, 0, 0}},
        {"output type", [](CKTV_OutData& o) { o.SetOutputType(22); }, {0, 0, 0, 0, 0, 1}},
        {"type and crossover",
         [](CKTV_OutData& o) {
             // The type comes with a full crossover record, and only the crossover is marked, not
             // the main group.
             o.SetTypeAndCrossover(3, {80, 1, 3, 320, 1, 3});
         },
         {0, 0, 0, 0, 0, 1}},
        {"type only", [](CKTV_OutData& o) { o.SetTypeOnly(7); }, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int bSynced : {0, 1}) {
            // Each run uses a fresh output, so flags never carry over between cases.
            CKTV_OutData out;
            BuildOutput(out);
            g_bDeviceSynced = bSynced;
            c.set(out);
            // Synchronisation is cleared before the check, so reading flags does not depend on it.
            g_bDeviceSynced = 0;
            EXPECT_EQ(FlagsOf(out), bSynced ? c.marked : Flags{})
                << c.pszName << ", synchronised " << bSynced;
        }
    }
}

TEST_F(OutDataTest, AnUnsynchronisedEditClearsAnOlderMarkButCompareFirstSettersDoNot)
{
    CKTV_OutData out;
    BuildOutput(out);
    g_bDeviceSynced = 1;
    out.SetGain(650);
    out.SetMixLevel3(40);
    out.SetLimitAttack(45);
    g_bDeviceSynced = 0;
    // Delay belongs to the main group, so an edit made while unsynchronised clears the main mark
    // that SetGain set.
    out.SetDelay(10);
    EXPECT_EQ(out.IsMainChanged(), 0) << "the main mark is cleared by the next main setter";
    out.SetMixLevel3(40);
    out.SetLimitAttack(45);
    EXPECT_EQ(out.IsMixAChanged(), 1) << "an unchanged level returns before the flag";
    EXPECT_EQ(out.IsLimiterChanged(), 1) << "an unchanged attack returns before the flag";
    // A real change while unsynchronised clears the mix A mark.
    out.SetMixLevel3(41);
    EXPECT_EQ(out.IsMixAChanged(), 0);
    g_bDeviceSynced = 1;
    out.SetMixLevel3(41);
    EXPECT_EQ(out.IsMixAChanged(), 0) << "the fresh value 100 was already replaced";
}

// Outputs in one link group take each other's gain and GEQ mode; other fields and other outputs
// stay as they are.
TEST_F(OutDataTest, GainAndGeqModeCopyToTheLinkGroupOnly)
{
    CKTV_OutRoute route;
    LinkTable(route);
    CKTV_OutData& out0 = *route.GetOutput(0);
    CKTV_OutData& out1 = *route.GetOutput(1);
    CKTV_OutData& out2 = *route.GetOutput(2);
    // These settings differ from output 0, so an unwanted copy of the whole main group would be
    // visible.
    out1.SetDelay(100);
    out1.SetPolarity(1);
    out1.SetOn(0);
    g_nLinkGroup[1] = 0; // outputs 0 and 1 form the group of output 0
    g_bDeviceSynced = 1;

    // Both outputs get 650 and both main groups are marked, while output 2, outside the group,
    // keeps 600 unmarked.
    out0.SetGain(650);
    EXPECT_EQ(out1.GetGain(), 650);
    EXPECT_TRUE(out0.IsMainChanged());
    EXPECT_TRUE(out1.IsMainChanged());
    EXPECT_EQ(out1.GetDelay(), 100);
    EXPECT_EQ(out1.GetPolarity(), 1);
    EXPECT_EQ(out1.GetOn(), 0);
    EXPECT_EQ(out2.GetGain(), 600);
    EXPECT_FALSE(out2.IsMainChanged());

    // Copies go from output 1 to output 0 as well, and gain-is-zero is copied with them.
    out1.SetGain(0);
    EXPECT_EQ(out0.GetGain(), 0);
    EXPECT_TRUE(out0.IsGainZero()) << "the link copy carries gain-is-zero";

    // The mode also reaches output 1's bands (band 17 checked), while output 2's bands stay as
    // they were.
    out0.SetGeqMode(1);
    EXPECT_EQ(out1.GetGeqMode(), 1);
    EXPECT_TRUE(out1.GetBand(17)->GetGeqMode());
    EXPECT_FALSE(out2.GetBand(17)->GetGeqMode());
    // The mark is cleared first so the next line shows that even an unchanged mode marks the
    // linked output again.
    out1.SetMainChanged(0);
    out0.SetGeqMode(1);
    EXPECT_TRUE(out1.IsMainChanged()) << "an unchanged mode still marks the linked output";

    out0.SetDelay(300);
    EXPECT_EQ(out1.GetDelay(), 100) << "the delay is not copied here";
}

// Types 0 to 30 map to eight crossover rows; each row also sets drag mode, and every type gives a
// Bessel 12 dB pair.
TEST_F(OutDataTest, SpeakerTypesGiveTheirDefaultCrossover)
{
    struct Case
    {
        std::vector<int> types;
        int nHighPass, nLowPass, nDragMode;
    } cases[] = {
        {{0}, 20, 20000, 12},
        {{1, 7, 13, 16, 19}, 3400, 20000, 11},
        {{2, 8, 25, 28}, 600, 1900, 12},
        {{3, 9, 14, 17, 20}, 70, 320, 12},
        {{4, 10, 26, 29}, 600, 20000, 12},
        {{5, 11, 27, 30}, 70, 1900, 12},
        {{6, 12, 15, 18, 21}, 70, 20000, 12},
        {{22, 23, 24}, 30, 50, 12},
    };
    int nCovered = 0;
    for (const Case& c : cases) {
        for (int nType : c.types) {
            CKTV_OutData out;
            BuildOutput(out);
            out.SetOutputType(static_cast<BYTE>(nType));
            const CFilter& hp = *out.GetHighPass();
            const CFilter& lp = *out.GetLowPass();
            EXPECT_EQ(out.GetOutputType(), nType);
            EXPECT_EQ(hp.GetFreq(), c.nHighPass) << "type " << nType;
            EXPECT_EQ(lp.GetFreq(), c.nLowPass) << "type " << nType;
            EXPECT_EQ(hp.GetDragMode(), c.nDragMode) << "type " << nType;
            for (const CFilter* pFilter : {&hp, &lp}) {
                EXPECT_EQ(pFilter->GetFamily(), FAMILY_BESSEL) << "type " << nType;
                EXPECT_EQ(pFilter->GetSlope(), SLOPE_12DB) << "type " << nType;
            }
            ++nCovered;
        }
    }
    // All 31 types are checked, so a type missing from the table shows up here.
    EXPECT_EQ(nCovered, 31);

    // A type from the device or a file beyond the table keeps the crossover as it is.
    for (int nType : {31, 200, 255}) {
        CKTV_OutData out;
        BuildOutput(out);
        out.SetOutputType(static_cast<BYTE>(nType));
        EXPECT_EQ(out.GetOutputType(), nType);
        EXPECT_EQ(out.GetHighPass()->GetFreq(), 20);
        EXPECT_EQ(out.GetHighPass()->GetDragMode(), 9);
        EXPECT_EQ(out.GetLowPass()->GetFreq(), 20000);
        EXPECT_EQ(out.GetHighPass()->GetFamily(), FAMILY_LINK_RIL);
    }
}

// SetTypeOnly(7) keeps the 30/50 crossover that type 22 set but takes type 7's drag mode of 11,
// and marks nothing even when synchronised.
TEST_F(OutDataTest, TypeOnlyAndTypeWithRecord)
{
    CKTV_OutData out;
    BuildOutput(out);
    out.SetOutputType(22);
    g_bDeviceSynced = 1;
    out.SetTypeOnly(7);
    EXPECT_EQ(out.GetOutputType(), 7);
    EXPECT_EQ(out.GetHighPass()->GetDragMode(), 11);
    EXPECT_EQ(out.GetHighPass()->GetFreq(), 30);
    EXPECT_EQ(out.GetLowPass()->GetFreq(), 50);
    EXPECT_EQ(FlagsOf(out), Flags{});

    // The record's frequencies, families and slopes replace the type's defaults.
    out.SetTypeAndCrossover(9, CrossoverRecord{85, 0, 3, 4500, 1, 7});
    EXPECT_EQ(out.GetOutputType(), 9);
    EXPECT_EQ(out.GetHighPass()->GetFreq(), 85);
    EXPECT_EQ(out.GetHighPass()->GetFamily(), 0);
    EXPECT_EQ(out.GetHighPass()->GetSlope(), 3);
    EXPECT_EQ(out.GetLowPass()->GetFreq(), 4500);
    EXPECT_EQ(out.GetLowPass()->GetFamily(), 1);
    EXPECT_EQ(out.GetLowPass()->GetSlope(), 7);
    EXPECT_EQ(out.IsMainChanged(), 0) << "type setters do not mark the main group";

    // SetTypeAndMark marks the main group whether or not the device is synchronised.
    out.SetTypeAndMark(3);
    g_bDeviceSynced = 0;
    out.SetTypeAndMark(4);
    EXPECT_EQ(out.IsMainChanged(), 1) << "marked whatever the synchronisation state";
}

// Index 3 switches the right share on at 1; index 8 leaves both shares off at 50.
TEST_F(OutDataTest, ChannelIndexSwitchesOneInputShareOn)
{
    CKTV_OutData out3;
    out3.SetChannelIndex(3);
    EXPECT_EQ(out3.GetChannelIndex(), 3);
    EXPECT_EQ(out3.GetInRight(), 1);
    EXPECT_EQ(out3.IsInRightOff(), 0);
    EXPECT_EQ(out3.GetInLeft(), 50);
    EXPECT_EQ(out3.IsInLeftOff(), 1);

    CKTV_OutData out8;
    out8.SetChannelIndex(8);
    EXPECT_EQ(out8.GetChannelIndex(), 8);
    EXPECT_EQ(out8.GetInLeft(), 50);
    EXPECT_EQ(out8.GetInRight(), 50);
    EXPECT_EQ(out8.IsInLeftOff(), 1);
    EXPECT_EQ(out8.IsInRightOff(), 1);
}

// SetChangedFlags(0) clears every mark except the name and a filter that is still stepping toward
// its target.
TEST_F(OutDataTest, SetChangedFlagsKeepsTheNameAndARampingFilter)
{
    CKTV_OutData out;
    BuildOutput(out);
    g_bDeviceSynced = 1;
    out.SetName("Door");
    out.SetGain(10);
    out.SetMixLevel2(3);
    out.SetMixLevel12(3);
    out.SetLimitRelease(4);
    CFilter& band = *out.GetBand(5);
    // The device is taken to hold 1000, and the target is 8000.
    band.SetFreq(1000, false);
    band.SetFreq(8000, true); // more than an octave above what the device has: it ramps
    out.SetChangedFlags(0);
    EXPECT_EQ(FlagsOf(out), (Flags{1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(band.IsChanged());
    // One step doubles the sent value: 1000 to 2000, still short of 8000, so the band stays
    // marked.
    EXPECT_EQ(band.GetSentFreq(), 2000);
    EXPECT_FALSE(out.GetBand(6)->IsChanged());
}

// CopySettings takes gain, GEQ mode, limiter, band gains and the crossover, and leaves delay, on,
// polarity, name, type, mix and index.
TEST_F(OutDataTest, CopySettingsTakesOnlyTheListedFields)
{
    CKTV_OutData src, dst;
    BuildOutput(src, 4);
    BuildOutput(dst, 5);
    src.SetGain(650);
    src.SetGeqMode(1);
    src.SetLimitThreshold(300);
    src.SetLimitAttack(7);
    src.SetLimitRelease(3);
    src.GetBand(5)->SetGainPos(260);
    src.GetHighPass()->SetFreq(120, false);
    src.SetDelay(50);
    src.SetOn(0);
    src.SetPolarity(1);
    src.SetName("X");
    src.SetOutputType(6);
    src.SetMixLevel1(0);
    dst.SetName("Y");
    g_bDeviceSynced = 1;
    dst.CopySettings(src);
    EXPECT_EQ(dst.GetGain(), 650);
    EXPECT_EQ(dst.GetGeqMode(), 1);
    EXPECT_TRUE(dst.GetBand(0)->GetGeqMode());
    EXPECT_EQ(dst.GetLimitThreshold(), 300);
    EXPECT_EQ(dst.GetLimitAttack(), 7);
    EXPECT_EQ(dst.GetLimitRelease(), 3);
    EXPECT_EQ(dst.GetBand(5)->GetGainPos(), 260);
    // The source's 120 was replaced when type 6 set its crossover of 70, and that 70 is what
    // reaches dst.
    EXPECT_EQ(dst.GetHighPass()->GetFreq(), 70) << "the source's type crossover came with the EQ";
    EXPECT_EQ(dst.GetDelay(), 0);
    EXPECT_EQ(dst.GetOn(), 1);
    EXPECT_EQ(dst.GetPolarity(), 0);
    EXPECT_EQ(dst.GetName(), "Y");
    EXPECT_EQ(dst.GetOutputType(), 0);
    EXPECT_EQ(dst.GetMixLevel1(), 100);
    EXPECT_EQ(dst.GetChannelIndex(), 5);
    EXPECT_EQ(FlagsOf(dst), Flags{}) << "no flag and no link copy";
}

// The route builds twelve outputs, each with its own name, colours, type and shares; index 12 is
// past the end.
TEST_F(OutDataTest, ArrayStartsFromTheSpeakerMap)
{
    CKTV_OutRoute route;
    const char* const names[OUTPUT_CHANNELS] = {"FL", "FR", "SL", "SR", "Center", "ULF",
                                                "",   "",   "",   "",   "",       ""};
    const COLORREF colours[OUTPUT_CHANNELS] = {
        RGB(255, 0, 0),   RGB(0, 192, 0),   RGB(128, 128, 192), RGB(255, 64, 255),
        RGB(0, 192, 192), RGB(192, 168, 0), RGB(125, 128, 0),   RGB(0, 0, 255),
        RGB(125, 128, 0), RGB(0, 0, 255),   RGB(0, 40, 200),    RGB(40, 0, 150)};
    const ARGB curves[OUTPUT_CHANNELS] = {
        g_clrOutput1, g_clrOutput2, g_clrOutput3, g_clrOutput4,  g_clrOutput5,  g_clrOutput6,
        g_clrOutput7, g_clrOutput8, g_clrOutput9, g_clrOutput10, g_clrOutput11, g_clrOutput12};
    // The types give outputs 0 and 10 their crossovers of 70/20000 and 30/50; type 0 on output 4
    // gives 20.
    const int types[OUTPUT_CHANNELS] = {6, 12, 15, 18, 0, 0, 0, 0, 0, 0, 22, 23};
    ASSERT_EQ(route.GetCount(), OUTPUT_CHANNELS);
    EXPECT_EQ(route.GetOutput(12), nullptr);
    EXPECT_EQ(route.GetTopFreq(), 20000);
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        const CKTV_OutData& out = *route.GetOutput(i);
        EXPECT_EQ(out.GetChannelIndex(), i);
        EXPECT_EQ(out.GetName(), names[i]) << i;
        EXPECT_EQ(out.GetColor(), colours[i]) << i;
        EXPECT_EQ(out.GetCurveColor(), curves[i]) << i;
        EXPECT_EQ(out.GetOutputType(), types[i]) << i;
        EXPECT_EQ(out.GetHighPass()->GetFamily(), FAMILY_BESSEL) << i;
        EXPECT_EQ(out.GetHighPass()->GetSlope(), SLOPE_12DB) << i;
        EXPECT_EQ(out.GetHighPass()->GetDragMode(), 12) << i;
        EXPECT_EQ(FlagsOf(out), Flags{}) << i;
    }
    EXPECT_EQ(route.GetOutput(0)->GetHighPass()->GetFreq(), 70);
    EXPECT_EQ(route.GetOutput(0)->GetLowPass()->GetFreq(), 20000);
    EXPECT_EQ(route.GetOutput(4)->GetHighPass()->GetFreq(), 20);
    EXPECT_EQ(route.GetOutput(10)->GetHighPass()->GetFreq(), 30);
    EXPECT_EQ(route.GetOutput(10)->GetLowPass()->GetFreq(), 50);
    EXPECT_EQ(route.GetOutput(2)->GetInLeft(), 1);
    EXPECT_EQ(route.GetOutput(2)->IsInLeftOff(), 0);
    EXPECT_EQ(route.GetOutput(3)->GetInRight(), 1);
    EXPECT_EQ(route.GetOutput(3)->IsInRightOff(), 0);
    EXPECT_EQ(route.GetOutput(7)->GetInLeft(), 50);
    EXPECT_EQ(route.GetOutput(7)->IsInLeftOff(), 1);
    EXPECT_EQ(route.GetOutput(7)->IsInRightOff(), 1);
}

// Destroying the route must clear every g_pLinkOutput entry, so a later link copy cannot reach a
// freed output.
TEST_F(OutDataTest, DestroyedOutputsLeaveTheLinkTable)
{
    {
        CKTV_OutRoute route;
        LinkTable(route);
        g_nLinkGroup[1] = 0;
    }
    for (CKTV_OutData* pOutput : g_pLinkOutput)
        EXPECT_EQ(pOutput, nullptr);
    CKTV_OutData loose;
    BuildOutput(loose, 1);
    // The link group still names output 0, but its entry is null, so only this output changes.
    loose.SetGain(500); // its link group has no live members: nothing to copy to
    EXPECT_EQ(loose.GetGain(), 500);
}

// The cases share one output and run in order, so each sees the state left by the cases before it.
TEST_F(OutDataTest, Texts)
{
    CKTV_OutData out;
    const struct
    {
        const char* pszName;
        std::function<void()> set;
        std::function<std::string()> text;
        const char* pszExpected;
    } cases[] = {
        {"gain 0", [&] { out.SetGain(0); }, [&] { return out.GetGainText(); }, "-60.0dB"},
        {"gain 600", [&] { out.SetGain(600); }, [&] { return out.GetGainText(); }, "0.0dB"},
        {"gain 650", [&] { out.SetGain(650); }, [&] { return out.GetGainText(); }, "5.0dB"},
        {"gain zero flag", [&] { out.SetGainZero(1); }, [&] { return out.GetGainText(); },
         "-60.0dB"},
        {"delay 0", [&] { out.SetDelay(0); }, [&] { return out.GetDelayText(); }, "0.000ms"},
        {"delay 1 sample", [&] { out.SetDelay(1); }, [&] { return out.GetDelayText(); }, "0.021ms"},
        {"delay 3 samples, half up", [&] { out.SetDelay(3); }, [&] { return out.GetDelayText(); },
         "0.063ms"},
        {"delay 48", [&] { out.SetDelay(48); }, [&] { return out.GetDelayText(); }, "1.000ms"},
        {"delay 959", [&] { out.SetDelay(959); }, [&] { return out.GetDelayText(); }, "19.979ms"},
        {"delay 960", [&] { out.SetDelay(960); }, [&] { return out.GetDelayText(); }, "20.000ms"},
        {"attack 0", [&] { out.SetLimitAttack(0); }, [&] { return out.GetLimitAttackText(); },
         "0.3ms"},
        {"attack 6", [&] { out.SetLimitAttack(6); }, [&] { return out.GetLimitAttackText(); },
         "0.9ms"},
        {"attack 7", [&] { out.SetLimitAttack(7); }, [&] { return out.GetLimitAttackText(); },
         "1ms"},
        {"attack 20", [&] { out.SetLimitAttack(20); }, [&] { return out.GetLimitAttackText(); },
         "14ms"},
        {"release 0", [&] { out.SetLimitRelease(0); }, [&] { return out.GetLimitReleaseText(); },
         "Atk * 2"},
        {"release 5", [&] { out.SetLimitRelease(5); }, [&] { return out.GetLimitReleaseText(); },
         "Atk * 32"},
        {"release 6", [&] { out.SetLimitRelease(6); }, [&] { return out.GetLimitReleaseText(); },
         ""},
        {"threshold 420", [&] { out.SetLimitThreshold(420); },
         [&] { return out.GetLimitThresholdText(); }, "12.0dBu"},
        {"polarity +", [&] { out.SetPolarity(0); }, [&] { return out.GetPolarityText(); }, "Pol+"},
        {"polarity -", [&] { out.SetPolarity(1); }, [&] { return out.GetPolarityText(); }, "Pol-"},
        {"polarity - Chinese", [&] { g_bChineseUi = 1; }, [&] { return out.GetPolarityText(); },
         "反相"},
        {"on", [&] { out.SetOn(1); }, [&] { return out.GetOnText(); }, "On"},
        {"off", [&] { out.SetOn(0); }, [&] { return out.GetOnText(); }, "OFF"},
        {"left share off", [&] { out.SetInLeftOff(1); }, [&] { return out.GetInLeftText(); }, "0%"},
        {"left share on", [&] { out.SetInLeft(70), out.SetInLeftOff(0), out.SetInLeft(70); },
         [&] { return out.GetInLeftText(); }, "70%"},
        {"split", [&] { out.SetSplit(30); }, [&] { return out.GetSplitText(); }, "30%:70%"},
        {"switch 5", [&] { out.SetSwitchBits(16); }, [&] { return out.GetSwitchText5(); }, "On"},
        {"switch 1", [&] { out.SetSwitchBits(16); }, [&] { return out.GetSwitchText1(); }, "OFF"},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(c.text(), c.pszExpected) << c.pszName;
    }
}

} // namespace
