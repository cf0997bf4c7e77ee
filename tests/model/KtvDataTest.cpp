// The root model: its elements, whole-image loads and stores, the link groups, and the
// synchronisation step (order of the frames, ramps, the preset-name check, and the
// property the device relies on: what the frames carry is what the image holds).
#include "DataTestSupport.h"
#include "RecordingNotifier.h"

#include "model/data/CKTV_Data.h"
#include "model/image/TextFields.h"
#include "platform/CMessageRecorder.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// The frame the step returns when nothing is pending. Drain and the tests treat it as the end of a
// run.
constexpr const char* POLL = "9/3/0: 00 00 00 00 00 00 00 00";

class KtvDataTest : public DataTestBase
{
protected:
    // The model is made after the base fixture resets the globals, and its view target records
    // what it posts, so the tests can count the messages.
    void SetUp() override
    {
        DataTestBase::SetUp();
        m_pModel = std::make_unique<CKTV_Data>();
        m_pModel->SetViewTarget(&m_view);
    }
    void TearDown() override
    {
        // The model is destroyed before the base teardown resets the globals it reads.
        m_pModel.reset();
        DataTestBase::TearDown();
    }

    CKTV_Data& Model() { return *m_pModel; }
    static void SetImageName(const char* pszName)
    {
        // Writes the text into the image's 16-byte preset-name field.
        TextToField(g_ParamImage.Name().data(), 16, pszName);
    }

    // The frame of one step, as text.
    std::string Step() { return FrameText(Model().SendNextChange()); }

    // Steps until the status poll (at most nMax), as texts without the poll.
    std::vector<std::string> Drain(int nMax = 200)
    {
        std::vector<std::string> frames;
        // Each call asks the model for one frame. Stopping at the first poll means the returned
        // list holds only the pending changes, in the order they were sent.
        for (int i = 0; i < nMax; ++i) {
            const std::string strFrame = Step();
            if (strFrame == POLL)
                return frames;
            frames.push_back(strFrame);
        }
        ADD_FAILURE() << "no status poll after " << nMax << " steps";
        return frames;
    }

    std::unique_ptr<CKTV_Data> m_pModel;
    CMessageRecorder m_view;
};

// Device frequency carried by a band frame's record (payload bytes 0..1).
int BandFreqOf(const std::string& strFrame)
{
    // The payload starts after ": ", and its first two bytes form a little-endian word. A frame
    // with fewer bytes gives -1.
    const std::vector<BYTE> payload = HexBytes(strFrame.substr(strFrame.find(": ") + 2));
    return payload.size() >= 2 ? GetLeWord(payload.data()) : -1;
}

std::string Header(const std::string& strFrame)
{
    // The header is everything before the colon, including a suffix such as " link".
    return strFrame.substr(0, strFrame.find(':'));
}

TEST_F(KtvDataTest, FreshModelOwnsEveryElement)
{
    EXPECT_EQ(Model().GetMicRoute().GetCount(), 1);
    EXPECT_EQ(Model().GetMusicRoute().GetCount(), 4);
    EXPECT_EQ(Model().GetOutRoute().GetCount(), 12);
    EXPECT_EQ(Model().GetMic(0)->GetName(), "Mic 1");
    EXPECT_EQ(Model().GetMusic(3)->GetName(), "Music 4");
    EXPECT_EQ(Model().GetEffect()->GetName(), "Effect");
    EXPECT_EQ(Model().GetMusic(4), nullptr);
    EXPECT_EQ(Model().GetOutput(-1), nullptr);
    // Linking starts off, each output is in its own group, and g_pLinkOutput points at this
    // model's outputs.
    EXPECT_EQ(g_bLinkEnabled, 0);
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        EXPECT_EQ(g_nLinkGroup[i], i);
        EXPECT_EQ(g_pLinkOutput[i], Model().GetOutput(i));
    }
    // With nothing marked, every step returns the poll.
    EXPECT_EQ(Step(), POLL) << "nothing is pending";
    EXPECT_EQ(Step(), POLL);
}

TEST_F(KtvDataTest, LoadFromImageTakesTheEffectBlockOnlyForKindsZeroAndSix)
{
    BYTE* pEffect = g_ParamImage.Block(CLASS_EFFECT, 0).data();
    std::memcpy(pEffect + 144, "Echo\0\0\0\0", 8);
    pEffect[128] = 5;
    std::memcpy(g_ParamImage.Block(CLASS_MIC, 0).data() + 104, "Vox\0\0\0\0\0", 8);
    // Placed in output 11's gain so that every kind can be shown to load the outputs.
    PutLeWord(g_ParamImage.Output(11) + ParamImage::OUT_GAIN, 0x0221);
    // Only kinds 0 and 6 take the effect block. Every kind takes the microphone and the outputs.
    for (int nKind : {-1, 1, 3, 5, 7, 0, 6}) {
        CKTV_Data model;
        model.LoadFromImage(g_ParamImage, nKind);
        const bool bEffect = nKind == 0 || nKind == 6;
        EXPECT_EQ(model.GetEffect()->GetName(), bEffect ? "Echo" : "Effect") << "kind " << nKind;
        EXPECT_EQ(model.GetEffect()->GetParamA1(), bEffect ? 5 : 20) << "kind " << nKind;
        EXPECT_EQ(model.GetMic(0)->GetName(), "Vox") << "kind " << nKind;
        EXPECT_EQ(model.GetOutput(11)->GetGain(), 0x0221) << "kind " << nKind;
    }
}

// The device read again while the user edits: a load that keeps the changes leaves every
// group with its changed flag (an edit not yet sent) as the user made it, flag and all, and
// takes the others from the image; a plain load takes everything.
TEST_F(KtvDataTest, ALoadThatKeepsChangesLeavesTheEditsNotYetSent)
{
    for (const bool bKeep : {true, false}) {
        SCOPED_TRACE(bKeep ? "keeping the changes" : "a plain load");
        CKTV_Data model;
        // What the device holds: output 4 with other values in groups edited and not.
        BYTE* pOut = g_ParamImage.Output(4);
        PutLeWord(pOut + ParamImage::OUT_GAIN, 400);
        pOut[ParamImage::OUT_MIX] = 77;                     // source 1 (mix A, not edited)
        pOut[ParamImage::OUT_MIX + 9] = 33;                 // source 10 (mix B, edited)
        PutLeWord(pOut + 8 * 6, 250);                       // band 6 (edited)
        PutLeWord(pOut + 8 * 7, 3000);                      // band 7 (not edited)
        // Offset 8 x 31 + 3 = 251 is byte 3 of music input 2's main group, its on switch.
        g_ParamImage.Block(CLASS_MUSIC, 2)[8 * 31 + 3] = 1; // on: main group 31, byte 3
        // The user's edits, marked as the device is in step.
        g_bDeviceSynced = 1;
        CKTV_OutData& out = *model.GetOutput(4);
        out.SetGain(520);
        out.SetMixLevel(10, 55);
        out.GetBand(6)->SetFreq(4000, true);
        model.GetMusic(2)->SetOn(0);

        model.LoadFromImage(g_ParamImage, CKTV_Data::KIND_LIVE, bKeep);
        EXPECT_EQ(out.GetGain(), bKeep ? 520 : 400);
        EXPECT_EQ(out.GetMixLevel(10), bKeep ? 55 : 33);
        EXPECT_EQ(out.GetBand(6)->GetFreq(), bKeep ? 4000 : 250);
        EXPECT_EQ(model.GetMusic(2)->GetOn(), bKeep ? 0 : 1);
        // Mix A of the same output was not edited, so even a load that keeps the changes takes its
        // value from the image.
        EXPECT_EQ(out.GetMixLevel(1), 77) << "a group not edited comes from the image";
        EXPECT_EQ(out.GetBand(7)->GetFreq(), 3000);
        if (bKeep) {
            EXPECT_EQ(out.IsMainChanged(), 1) << "still to be sent";
            EXPECT_EQ(out.IsMixBChanged(), 1);
            EXPECT_TRUE(out.GetBand(6)->IsChanged());
        }
    }
}

TEST_F(KtvDataTest, StoreToImageWritesEveryElement)
{
    Model().GetOutput(7)->SetDelay(0x0345);
    Model().GetMusic(3)->SetExtraValue(0x0456);
    Model().GetMic(0)->SetLevel(9);
    Model().GetEffect()->SetParamB6(0x77);
    Model().StoreToImage();
    // Outputs are 296 bytes apart. Offset 3 x 288 + 272 is music input 3's extra group (272 / 8 =
    // 34), MIC_OFFSET + 72 is the microphone level, and EFFECT_OFFSET + 143 is where B6 goes.
    EXPECT_EQ(g_ParamImage.GetWord(ParamImage::OUTPUT_OFFSET + 7 * 296 + ParamImage::OUT_DELAY),
              0x0345);
    EXPECT_EQ(g_ParamImage.GetWord(ParamImage::MUSIC_OFFSET + 3 * 288 + 272), 0x0456);
    EXPECT_EQ(g_ParamImage[ParamImage::MIC_OFFSET + 72], 9);
    EXPECT_EQ(g_ParamImage[ParamImage::EFFECT_OFFSET + 143], 0x77);
    EXPECT_TRUE(m_view.Messages().empty());

    // A second model loaded from the stored image sees every value, so store and load agree.
    CKTV_Data copy;
    copy.LoadFromImage(g_ParamImage, CKTV_Data::KIND_LIVE);
    EXPECT_EQ(copy.GetOutput(7)->GetDelay(), 0x0345);
    EXPECT_EQ(copy.GetMusic(3)->GetExtraValue(), 0x0456);
    EXPECT_EQ(copy.GetMic(0)->GetLevel(), 9);
    EXPECT_EQ(copy.GetEffect()->GetParamB6(), 0x77);
}

TEST_F(KtvDataTest, ClearChangedFlags)
{
    g_bDeviceSynced = 1;
    CKTV_OutData& out = *Model().GetOutput(0);
    out.SetName("Door");
    out.SetGain(10);
    out.SetLimitAttack(3);
    CFilter& band = *out.GetBand(5);
    band.SetFreq(1000, false);
    // The second SetFreq starts a ramp from 1000 to 8000.
    band.SetFreq(8000, true);
    Model().GetMusic(1)->SetOn(0);
    Model().GetMic(0)->SetLevel(2);
    Model().GetEffect()->SetParamA2(3);
    g_bSendItem5 = 1;
    g_bSendItem2 = 1;
    g_bSendItem8 = 1;

    // The argument 0 is the value item 5's flag takes: it is cleared here and set by the call with
    // 1 below.
    Model().ClearChangedFlags(0);
    EXPECT_EQ(out.IsNameChanged(), 1) << "the outputs' name flags stay";
    EXPECT_EQ(out.IsMainChanged(), 0);
    EXPECT_EQ(out.IsLimiterChanged(), 0);
    // The ramp has already sent 2000 and is not finished, so the band stays changed after the
    // flags are cleared.
    EXPECT_TRUE(band.IsChanged()) << "a ramping band stays changed";
    EXPECT_EQ(band.GetSentFreq(), 2000);
    EXPECT_EQ(Model().GetMusic(1)->IsMainChanged(), 0);
    EXPECT_EQ(Model().GetMic(0)->IsMainChanged(), 0);
    EXPECT_EQ(Model().GetEffect()->IsGroupAChanged(), 0);
    EXPECT_EQ(g_bSendItem5, 0);
    EXPECT_EQ(g_bSendItem2, 0);
    EXPECT_EQ(g_bSendItem8, 1) << "item 8 is not the call's";
    Model().ClearChangedFlags(1);
    EXPECT_EQ(g_bSendItem5, 1) << "item 5 takes the argument";
}

// A factory reset gives every change up: ramps, names and groups alike, where a link's close
// (ClearChangedFlags) keeps the ramps and the outputs' names.
TEST_F(KtvDataTest, DroppedChangesLeaveNothingToSend)
{
    g_bDeviceSynced = 1;
    CKTV_OutData& out = *Model().GetOutput(0);
    out.SetName("Door");
    out.SetGain(10);
    CFilter& band = *out.GetBand(5);
    band.SetFreq(1000, false);
    band.SetFreq(8000, true);
    out.GetHighPass()->SetFreq(2000, true);
    Model().GetMusic(1)->GetBand(2)->SetFreq(16000, true);
    Model().GetMusic(1)->SetNoiseGate(50);
    ASSERT_TRUE(Model().HasChanges());

    // Unlike ClearChangedFlags, this ends ramps and clears the outputs' name flags as well, so the
    // next step is the poll.
    Model().DropChanges();
    EXPECT_FALSE(Model().HasChanges());
    EXPECT_FALSE(band.IsChanged()) << "the ramp ends where it stands";
    // The ramp stops at its last sent step, 1000, while the value set stays 8000.
    EXPECT_EQ(band.GetSentFreq(), 1000);
    EXPECT_EQ(band.GetFreq(), 8000) << "the values stay until the device's are loaded";
    EXPECT_EQ(Step(), POLL);
}

TEST_F(KtvDataTest, ResetLinkGroupsDissolvesEveryGroup)
{
    // Output 1 joins output 0's group and output 6 joins output 5's, so with linking enabled
    // output 0 counts as linked.
    g_nLinkGroup[1] = 0;
    g_nLinkGroup[6] = 5;
    g_bLinkEnabled = 1;
    EXPECT_TRUE(IsOutputLinked(0));
    Model().ResetLinkGroups();
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        EXPECT_FALSE(IsOutputLinked(i)) << i;
    EXPECT_EQ(g_bLinkEnabled, 0);
}

TEST_F(KtvDataTest, SaveCrossoversPacksEachOutput)
{
    // The output type changes output 2's record, while output 10 keeps the default crossover
    // values.
    Model().GetOutput(2)->SetOutputType(2);
    Model().SaveCrossovers();
    EXPECT_EQ(g_OutputCrossovers[2], (CrossoverRecord{600, 2, 1, 1900, 2, 1}));
    EXPECT_EQ(g_OutputCrossovers[10], (CrossoverRecord{30, 2, 1, 50, 2, 1}));
}

TEST_F(KtvDataTest, OneFramePerCallInTheFixedOrder)
{
    SetImageName("Custom");
    // A machine preset is set so the test can show that the item-0 write clears it.
    g_byMachinePreset = 3;
    g_bDeviceSynced = 1;
    CKTV_Data& m = Model();
    // Set in an order unlike the order of sending.
    m.GetOutput(3)->GetBand(2)->SetGainPos(260);
    m.GetOutput(2)->SetOn(0);
    m.GetOutput(2)->SetMixLevel2(7);
    m.GetOutput(2)->SetLimitAttack(45);
    m.GetOutput(2)->SetMixLevel10(9);
    m.GetOutput(2)->GetHighPass()->SetFreq(100, true);
    m.GetOutput(2)->SetName("Rear");
    m.GetMusic(1)->GetBand(0)->SetGainPos(210);
    m.GetMusic(1)->SetNoiseGate(50);
    m.GetMusic(1)->SetDelay(5);
    m.GetMusic(0)->SetNoiseGate(60);
    g_bSendItem8 = 1;
    g_bSendItem0 = 1;
    g_bSendItem2 = 1;
    g_bSendItem5 = 1;

    const struct
    {
        const char* pszHeader;
        // Rows with class 0 are system items, whose payload is not compared with an image group.
        int nClass, nChannel, nGroup; // the image group the payload must equal; class 0: none
    } expected[] = {
        {"9/5/0", 0, 0, 0},   {"9/2/0", 0, 0, 0},   {"9/0/0", 0, 0, 0},   {"9/8/0", 0, 0, 0},
        {"3/0/33", 3, 0, 33}, {"3/1/31", 3, 1, 31}, {"3/1/33", 3, 1, 33}, {"3/1/0", 3, 1, 0},
        {"4/2/36", 4, 2, 36}, {"4/2/31", 4, 2, 31}, {"4/2/32", 4, 2, 32}, {"4/2/34", 4, 2, 34},
        {"4/2/35", 4, 2, 35}, {"4/2/33", 4, 2, 33}, {"4/3/2", 4, 3, 2},
    };
    // What the step still has to send, asked group by group, is exactly what it sends (not
    // the music input's delay, which it never sends); each group leaves it as it goes.
    const auto changedGroups = [&m] {
        // Out-of-range channels (-1, 12) and groups (-1, 37) are asked too, so a true from them
        // would show up. Sorting lets the list be compared with the expected frames as a set.
        std::vector<std::string> groups;
        for (const int nClass : {CLASS_MUSIC, CLASS_OUTPUT}) {
            for (int c = -1; c <= 12; ++c) {
                for (int g = -1; g <= 37; ++g) {
                    if (m.IsGroupChanged(nClass, c, g))
                        groups.push_back(std::to_string(nClass) + "/" + std::to_string(c) + "/" +
                                         std::to_string(g));
                }
            }
        }
        std::sort(groups.begin(), groups.end());
        return groups;
    };
    std::vector<std::string> groupFrames;
    for (const auto& e : expected) {
        if (e.nClass != 0)
            groupFrames.push_back(e.pszHeader);
    }
    std::sort(groupFrames.begin(), groupFrames.end());
    EXPECT_EQ(changedGroups(), groupFrames);
    EXPECT_TRUE(m.HasChanges());
    // The order is system items 5, 2, 0 and 8 first, then the music inputs by channel (groups
    // before bands), then the outputs, with output 2's name group before its other groups.
    for (const auto& e : expected) {
        const std::string strFrame = Step();
        EXPECT_EQ(Header(strFrame), e.pszHeader);
        if (e.nClass != 0) {
            EXPECT_EQ(strFrame.substr(strFrame.find(": ") + 2),
                      HexText(g_ParamImage.Group(e.nClass, e.nChannel, e.nGroup)))
                << e.pszHeader << ": the frame carries the group as written into the image";
        }
        if (std::string(e.pszHeader) == "9/0/0") {
            EXPECT_EQ(g_byMachinePreset, 0) << "the item-0 write clears the machine preset";
        }
    }
    EXPECT_EQ(Step(), POLL);
    EXPECT_TRUE(changedGroups().empty());
    EXPECT_FALSE(m.HasChanges());
    // Sending a change sets g_bModelChanged, which the preset-name check later depends on.
    EXPECT_EQ(g_bModelChanged, 1);
    // Output 2's main group ends up with on = 00 and byte 7 = 0F after the type change.
    EXPECT_EQ(HexText(g_ParamImage.Output(2) + ParamImage::OUT_MAIN, 8), "00 00 58 02 00 00 00 0F");
    // The image already holds "Custom", the name the program uses, so no name message is posted.
    EXPECT_TRUE(m_view.Messages().empty()) << "the name was in step";
}

TEST_F(KtvDataTest, FarBandFrequenciesRampAndHoldBackLaterChannels)
{
    // Each case lists the frequencies sent: the step doubles or halves at most once per frame
    // (1000 to 8000 gives 2000, 4000, 8000), a target within a factor of two goes out directly,
    // and a ramp ends by sending the target once more.
    const struct
    {
        int nFrom, nTo;
        std::vector<int> sent;
    } cases[] = {
        {1000, 8000, {2000, 4000, 8000, 8000}},
        {1000, 3000, {2000, 3000, 3000}},
        {4000, 1500, {2000, 1500, 1500}},
        {1000, 1900, {1900}},
        {1000, 500, {500}},
    };
    SetImageName("Custom");
    for (const auto& c : cases) {
        // The start frequency is set unsynchronised, so that setting marks nothing and only the
        // move to the target is sent.
        g_bDeviceSynced = 0;
        CFilter& band = *Model().GetMusic(1)->GetBand(5);
        band.SetFreq(c.nFrom, false);
        g_bDeviceSynced = 1;
        band.SetFreq(c.nTo, true);
        Model().GetMusic(2)->SetOn(0);  // a later channel
        Model().GetOutput(0)->SetOn(0); // and an output
        const std::vector<std::string> frames = Drain();
        // All the band's frames come first, and only then music input 2's and output 0's main
        // groups, so later channels wait for the ramp to finish.
        ASSERT_EQ(frames.size(), c.sent.size() + 2) << c.nFrom << " -> " << c.nTo;
        for (std::size_t i = 0; i < c.sent.size(); ++i) {
            EXPECT_EQ(Header(frames[i]), "3/1/5") << c.nFrom << " -> " << c.nTo;
            EXPECT_EQ(BandFreqOf(frames[i]), c.sent[i])
                << c.nFrom << " -> " << c.nTo << ", frame " << i;
        }
        EXPECT_EQ(Header(frames[c.sent.size()]), "3/2/31");
        EXPECT_EQ(Header(frames[c.sent.size() + 1]), "4/0/31");
        EXPECT_EQ(band.GetSentFreq(), c.nTo);
        EXPECT_FALSE(band.IsChanged());
    }
}

TEST_F(KtvDataTest, OutputBandRampCarriesTheLinkFlag)
{
    SetImageName("Custom");
    // Output 5 is put in output 4's group, so output 4's band frames carry the link flag on every
    // step of the ramp, 400, 800, 900 and 900.
    g_nLinkGroup[5] = 4;
    CFilter& band = *Model().GetOutput(4)->GetBand(10);
    band.SetFreq(200, false);
    g_bDeviceSynced = 1;
    band.SetFreq(900, true);
    const std::vector<std::string> frames = Drain();
    ASSERT_EQ(frames.size(), 4u);
    for (const std::string& strFrame : frames)
        EXPECT_EQ(Header(strFrame), "4/4/10 link");
    EXPECT_EQ(BandFreqOf(frames[0]), 400);
    EXPECT_EQ(BandFreqOf(frames[1]), 800);
    EXPECT_EQ(BandFreqOf(frames[2]), 900);
    EXPECT_EQ(BandFreqOf(frames[3]), 900);
}

TEST_F(KtvDataTest, PresetNameCheckRunsOnlyAfterAChangeWasSent)
{
    RecordingNotifier notifier;
    // The image holds no name; the program calls its preset "Custom".
    EXPECT_EQ(Step(), POLL) << "no change sent yet: the name is not checked";
    EXPECT_EQ(HexText(g_ParamImage.Name().data(), 4), "00 00 00 00");

    g_bModelChanged = 1;
    EXPECT_EQ(Step(), "9/0/0: 43 75 73 74 6F 6D 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(BytesToText(g_ParamImage.Name().data(), 16), "Custom");
    // The step writes "Custom" into the image and posts the message, but the model's name updates
    // only on the next step.
    EXPECT_EQ(Model().GetName(), "") << "the name as read before the write";
    EXPECT_EQ(m_view.Count(WM_DEVICE_NAME_CHANGED), 1u);
    EXPECT_EQ(Step(), POLL);
    EXPECT_EQ(Model().GetName(), "Custom");
    EXPECT_TRUE(notifier.m_messages.empty());
}

TEST_F(KtvDataTest, PresetNameCheckRules)
{
    // A fake view: every WM_DEVICE_NAME_CHANGED asks for item 0 again, as the main view does.
    std::size_t nSeen = 0;
    // A fake view: each new WM_DEVICE_NAME_CHANGED sets g_bSendItem0, so the check runs again as
    // it does with the main view.
    const auto step = [&] {
        const std::string strFrame = Step();
        if (m_view.Count(WM_DEVICE_NAME_CHANGED) > nSeen) {
            nSeen = m_view.Count(WM_DEVICE_NAME_CHANGED);
            g_bSendItem0 = 1;
        }
        return strFrame;
    };
    const struct
    {
        const char* pszName;
        const char* pszImage;  // the name field of the image before
        const char* pszPreset; // g_strPresetName
        const char* pszSent;   // g_strPresetNameSent
        int nMachinePreset;
        std::vector<std::string> frames; // headers (payload text for item 0) until the poll
        const char* pszImageAfter;
        std::size_t nPosted;
        std::size_t nTooLong;
    } cases[] = {
        {"in step", "Custom", "Custom", "Custom", 0, {"4/0/31"}, "Custom", 0, 0},
        {"blanks around the image name",
         "  Custom ",
         "Custom",
         "Custom",
         0,
         {"4/0/31"},
         "  Custom ",
         0,
         0},
        {"blanks around the program's name",
         "Custom",
         " Custom  ",
         " Custom  ",
         0,
         {"4/0/31"},
         "Custom",
         0,
         0},
        {"new name", "Custom", "Bass", "Bass", 0, {"4/0/31", "Bass", "Bass"}, "Bass", 1, 0},
        {"new name not yet sent",
         "Custom",
         "Bass",
         "Custom",
         0,
         {"4/0/31", "Bass", "Bass", "Bass", "Bass"},
         "Bass",
         2,
         0},
        {"machine preset shown", "P2", "P2", "P2", 2, {"4/0/31", "P2", "P2"}, "P2", 1, 0},
        {"name not yet sent",
         "Custom",
         "Custom",
         "Old",
         0,
         {"4/0/31", "Custom", "Custom"},
         "Custom",
         1,
         0},
        {"long name",
         "Custom",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         "Custom",
         0,
         {"4/0/31", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
         "ABCDEFGHIJKLMNO",
         2,
         2},
        {"long name with a two-byte character at the cut",
         "Custom",
         "ABCDEFGHIJKLMN中文",
         "ABCDEFGHIJKLMN中文",
         0,
         {"4/0/31", "ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"},
         "ABCDEFGHIJKLMN",
         1,
         1},
    };
    for (const auto& c : cases) {
        RecordingNotifier notifier;
        m_view.Clear();
        nSeen = 0;
        g_bModelChanged = 0;
        // The name field is zeroed before the image name is copied in without its terminator, so
        // the field always ends in zeros.
        std::fill(g_ParamImage.Name().begin(), g_ParamImage.Name().end(), BYTE{0});
        std::memcpy(g_ParamImage.Name().data(), c.pszImage, std::strlen(c.pszImage));
        g_strPresetName = c.pszPreset;
        g_strPresetNameSent = c.pszSent;
        g_byMachinePreset = static_cast<BYTE>(c.nMachinePreset);
        g_bDeviceSynced = 1;
        // Sending this change sets g_bModelChanged, and the preset-name check runs only after
        // that.
        Model().GetOutput(0)->SetOn(0); // a change to send first: it sets g_bModelChanged

        std::vector<std::string> frames;
        for (int i = 0; i < 20; ++i) {
            const std::string strFrame = step();
            // The change went out: the name is owed exactly when the check writes it.
            if (i == 0) {
                // Right after the first frame, the model owes the name exactly when the case
                // expects a name message.
                EXPECT_EQ(Model().OwesPresetName(), c.nPosted > 0) << c.pszName;
            }
            if (strFrame == POLL)
                break;
            const std::string strHeader = Header(strFrame);
            // An item-0 frame is shown by its payload text. substr(7) skips the 7 characters of
            // "9/0/0: ".
            frames.push_back(strHeader == "9/0/0"
                                 ? BytesToText(HexBytes(strFrame.substr(7)).data(), 16)
                                 : strHeader);
        }
        EXPECT_EQ(frames, c.frames) << c.pszName;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_ParamImage.Name().data())),
                  c.pszImageAfter)
            << c.pszName;
        EXPECT_EQ(m_view.Count(WM_DEVICE_NAME_CHANGED), c.nPosted) << c.pszName;
        EXPECT_EQ(notifier.m_messages.size(), c.nTooLong) << c.pszName;
        EXPECT_EQ(g_byMachinePreset, 0) << c.pszName;
        // Every message is posted and none sent, because the step runs on the worker.
        for (const RecordedMessage& msg : m_view.Messages())
            EXPECT_FALSE(msg.bSent) << "posted, never sent: the step runs on the worker";
    }
}

// Without a view nobody answers the name message with another write of item 0: the check
// still ends after the writes it makes itself, whichever branch it takes.
TEST_F(KtvDataTest, NameChangeWithoutAViewStillSettles)
{
    Model().SetViewTarget(nullptr);
    const struct
    {
        const char* pszName;
        const char* pszImage;
        const char* pszSent;
        int nMachinePreset;
        std::size_t nWrites;
    } cases[] = {
        {"new name, not yet sent", "Custom", "", 0, 2},
        {"name not yet sent", "Hall", "", 0, 1},
        {"machine preset shown", "Hall", "Hall", 3, 1},
        {"machine preset shown, name not yet sent", "Hall", "", 3, 2},
    };
    for (const auto& c : cases) {
        SetImageName(c.pszImage);
        g_bModelChanged = 1;
        g_strPresetName = "Hall";
        g_strPresetNameSent = c.pszSent;
        g_byMachinePreset = static_cast<BYTE>(c.nMachinePreset);
        // Each case must reach the poll within 10 steps with only item-0 writes, and a second
        // drain must find nothing more.
        const std::vector<std::string> frames = Drain(10);
        EXPECT_EQ(frames.size(), c.nWrites) << c.pszName;
        for (const std::string& strFrame : frames)
            EXPECT_EQ(Header(strFrame), "9/0/0") << c.pszName;
        EXPECT_EQ(g_byMachinePreset, 0) << c.pszName;
        EXPECT_EQ(Drain(10).size(), 0u) << c.pszName << ": nothing more later";
    }
}

// ---- The property the device relies on

// A device that applies what it receives: group writes into its image, the preset name.
void ApplyToDevice(ParamImage& device, const CSendData& frame)
{
    const DecodedFrame d = DecodeFrame(frame.Frame());
    // Decoding must report no error and a length equal to the frame's size before anything is
    // applied.
    ASSERT_EQ(d.eError, FrameError::None);
    ASSERT_EQ(d.nLength, frame.GetSize());
    // Only write frames change the device, so a status poll passes through untouched.
    if (d.fields.byOpcode != OP_WRITE)
        return;
    // Of the system items, only the 16-byte preset name is kept. Any other item is dropped.
    if (d.fields.byClass == CLASS_SYSTEM) {
        if (d.fields.byItem == ITEM_PRESET_NAME) {
            ASSERT_EQ(d.payload.size(), 16u);
            std::copy(d.payload.begin(), d.payload.end(), device.Name().begin());
        }
        return;
    }
    // The item field of a group write selects the channel, and the 8-byte payload replaces that
    // group.
    const std::span<BYTE> group = device.Group(d.fields.byClass, d.fields.byItem, d.fields.byGroup);
    ASSERT_EQ(group.size(), 8u);
    ASSERT_EQ(d.payload.size(), 8u);
    std::copy(d.payload.begin(), d.payload.end(), group.begin());
}

// The groups the synchronisation step sends: music main, noise gate and bands; every
// output group; the first 15 name bytes.
std::vector<std::string> SentGroupDifferences(const ParamImage& a, const ParamImage& b,
                                              bool bMaskType)
{
    std::vector<std::string> diffs;
    const auto compare = [&](int nClass, int nChannel, int nGroup) {
        std::span<const BYTE> ga = a.Group(nClass, nChannel, nGroup);
        std::span<const BYTE> gb = b.Group(nClass, nChannel, nGroup);
        std::vector<BYTE> va(ga.begin(), ga.end()), vb(gb.begin(), gb.end());
        // With bMaskType, byte 7 of each output's main group (the speaker type) is zeroed on both
        // sides before they are compared.
        if (bMaskType && nClass == CLASS_OUTPUT && nGroup == 31)
            va[7] = vb[7] = 0;
        if (va != vb)
            diffs.push_back(std::to_string(nClass) + "/" + std::to_string(nChannel) + "/" +
                            std::to_string(nGroup) + ": " + HexText(va) + " vs " + HexText(vb));
    };
    // Music groups 0..31 and 33 are compared, and 32, 34 and 35 are left out.
    for (int m = 0; m < ParamImage::MUSIC_COUNT; ++m) {
        for (int g = 0; g <= 31; ++g)
            compare(CLASS_MUSIC, m, g);
        compare(CLASS_MUSIC, m, 33);
    }
    for (int o = 0; o < ParamImage::OUTPUT_COUNT; ++o) {
        for (int g = 0; g <= 36; ++g)
            compare(CLASS_OUTPUT, o, g);
    }
    // Only the first 15 name bytes are compared, the most a sent name is cut to.
    if (!std::equal(a.Name().begin(), a.Name().begin() + 15, b.Name().begin()))
        diffs.push_back("preset name");
    return diffs;
}

TEST_F(KtvDataTest, WhatTheStepSendsIsWhatTheImageHolds)
{
    CKTV_Data& m = Model();
    SetImageName("Custom");
    // The image is made to match the model before it is copied, so the device starts in step.
    m.StoreToImage();
    ParamImage device = g_ParamImage; // in step at the start
    g_nLinkGroup[1] = 0;              // outputs 0 and 1 linked
    g_nLinkGroup[5] = 4;              // outputs 4, 5 and 6 linked
    g_nLinkGroup[6] = 4;
    g_bDeviceSynced = 1;

    // A fixed seed makes every run produce the same sequence of edits.
    std::mt19937 rng(20417);
    const auto pick = [&rng](int nLow, int nHigh) {
        return std::uniform_int_distribution<int>(nLow, nHigh)(rng);
    };
    // Names include padded blanks, one longer than 15 bytes, a multi-byte name and an empty one,
    // so every branch of the name check is reached.
    const char* const names[] = {"Custom",   "Bass", "  Hall  ", "ABCDEFGHIJKLMNOPQRS",
                                 "中文名字", ""};

    std::size_t nSeen = 0;
    int nFrames = 0;
    // One step: the frame goes to the device; a posted name change asks for item 0 again.
    const auto step = [&]() -> bool {
        // Every step must build a frame; the poll is a frame too.
        const std::unique_ptr<CSendData> pFrame = BuildFrame(m.SendNextChange());
        EXPECT_NE(pFrame, nullptr);
        if (pFrame == nullptr)
            return false;
        ++nFrames;
        ApplyToDevice(device, *pFrame);
        if (m_view.Count(WM_DEVICE_NAME_CHANGED) > nSeen) {
            nSeen = m_view.Count(WM_DEVICE_NAME_CHANGED);
            g_bSendItem0 = 1;
        }
        // The step returns false at the poll, which ends the drains.
        return FrameText(pFrame) != POLL;
    };
    const auto editBand = [&](CFilter& band) {
        switch (pick(0, 3)) {
        case 0:
            band.SetFreq(pick(20, 20000), true);
            break;
        case 1:
            band.SetGainPos(pick(0, 400));
            break;
        case 2:
            band.SetBandwidthIndex(pick(0, 295));
            break;
        default:
            band.SetBypass(pick(0, 1) != 0);
            break;
        }
    };
    const std::vector<std::function<void()>> edits = {
        [&] { m.GetOutput(pick(0, 11))->SetGain(static_cast<WORD>(pick(0, 1200))); },
        [&] { m.GetOutput(pick(0, 11))->SetGeqMode(static_cast<BYTE>(pick(0, 1))); },
        [&] { m.GetOutput(pick(0, 11))->SetDelay(static_cast<WORD>(pick(0, 960))); },
        [&] { m.GetOutput(pick(0, 11))->SetOn(static_cast<BYTE>(pick(0, 1))); },
        [&] { m.GetOutput(pick(0, 11))->SetPolarity(static_cast<BYTE>(pick(0, 1))); },
        [&] { m.GetOutput(pick(0, 11))->SetOutputType(static_cast<BYTE>(pick(0, 33))); },
        [&] {
            m.GetOutput(pick(0, 11))->SetMixLevel(pick(1, 16), static_cast<BYTE>(pick(0, 100)));
        },
        [&] { m.GetOutput(pick(0, 11))->SetLimitAttack(static_cast<BYTE>(pick(0, 180))); },
        [&] { m.GetOutput(pick(0, 11))->SetLimitRelease(static_cast<WORD>(pick(0, 5))); },
        [&] { m.GetOutput(pick(0, 11))->SetName(names[pick(0, 5)]); },
        [&] { editBand(*m.GetOutput(pick(0, 11))->GetBand(pick(0, 30))); },
        [&] { editBand(*m.GetOutput(pick(0, 11))->GetBand(pick(0, 30))); },
        [&] {
            // Indices 31 and 32 get the frequency, family and slope edits instead of the band
            // edits.
            CFilter& pass = *m.GetOutput(pick(0, 11))->GetBand(pick(31, 32));
            switch (pick(0, 2)) {
            case 0:
                pass.SetFreq(pick(20, 20000), true);
                break;
            case 1:
                pass.SetFamily(pick(0, 2), true);
                break;
            default:
                pass.SetSlope(pick(0, 8), true);
                break;
            }
        },
        [&] { m.GetMusic(pick(0, 3))->SetGain(pick(0, 1200)); },
        [&] { m.GetMusic(pick(0, 3))->SetOn(pick(0, 1)); },
        [&] { m.GetMusic(pick(0, 3))->SetPolarity(pick(0, 1)); },
        [&] { m.GetMusic(pick(0, 3))->SetGeqMode(pick(0, 1)); },
        [&] { m.GetMusic(pick(0, 3))->SetDelay(pick(0, 200)); },
        [&] { m.GetMusic(pick(0, 3))->SetNoiseGate(pick(0, 120)); },
        [&] { editBand(*m.GetMusic(pick(0, 3))->GetBand(pick(0, 30))); },
        [&] { g_strPresetName = names[pick(0, 5)]; },
        [&] {
            (pick(0, 2) == 0 ? g_bSendItem5 : pick(0, 1) ? g_bSendItem2 : g_bSendItem8) = 1;
        },
    };

    for (int nEdit = 0; nEdit < 4000; ++nEdit) {
        edits[static_cast<std::size_t>(pick(0, static_cast<int>(edits.size()) - 1))]();
        if (pick(0, 3) == 0) {
            // One edit in four is followed by 1 to 6 steps, stopping early at a poll, so later
            // edits arrive mid-send and mid-ramp.
            for (int n = pick(1, 6); n > 0 && step(); --n) {
            }
        }
    }
    int nSteps = 0;
    while (step()) {
        // The final drain must reach the poll, with a cap so that a step that never settles fails
        // instead of hanging.
        ASSERT_LT(++nSteps, 100000) << "the step never settles";
    }
    // More than 1000 frames shows that the run really exercised sending.
    EXPECT_GT(nFrames, 1000);

    EXPECT_EQ(SentGroupDifferences(device, g_ParamImage, false), std::vector<std::string>{})
        << "the device holds what the image holds";
    // Nothing is left behind: writing the whole model changes none of the sent groups
    // (except the speaker type, which the type setters leave to the output-map items).
    const ParamImage afterDrain = g_ParamImage;
    // A full store writes every value the model holds. Any group it still changes was never marked
    // and sent.
    m.StoreToImage();
    EXPECT_EQ(SentGroupDifferences(afterDrain, g_ParamImage, true), std::vector<std::string>{})
        << "every edit was marked and sent";
}

} // namespace

namespace {

TEST(DataStateTest, TheSavedCrossoversAreTheDataStateAndResetClearsThem)
{
    CKTV_Data model;
    model.SaveCrossovers();
    // SaveCrossovers fills g_OutputCrossovers, so the data state no longer equals a default
    // DataState.
    EXPECT_FALSE(g_DataState == DataState{}) << "g_OutputCrossovers is a name of the state";
    g_DataState.Reset();
    EXPECT_TRUE(g_DataState == DataState{});
    // After Reset, output 11's saved crossover is back to a default record.
    EXPECT_EQ(g_OutputCrossovers[11], CrossoverRecord{});
}

} // namespace
