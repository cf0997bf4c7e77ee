// The level and delay page end to end: built as its owner builds it, with the program's view
// as its host and the view's model, in the program connected to the tuned simulator, and
// driven through its real widgets. What the simulator received and holds: the main volume
// and its on switch (item 5), a gain on one of two linked outputs (group 31 of both), a delay
// typed in cm (group 31, the delay in samples), a knob step of a linked front-left set (group
// 31 of every member) and an input button (item 2).
#include "ConnectedViewFixture.h"
#include "controls/ControlTestSupport.h"
#include "controls/numeric/CSpinBtn.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CLevel_Delay_Dlg.h"
#include "pages/input/InputPageState.h"

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

constexpr double kSendMs = 5000; // nominal: a few idle steps

class LevelDelayPageEndToEnd : public ConnectedViewFixture
{
protected:
    void TearDown() override
    {
        m_pPage.reset(); // before the model goes
        ConnectedViewFixture::TearDown();
    }

    // Connected, the speaker types set in memory (front left tweeter, midrange and woofer,
    // front right tweeter), then the page built on the view as its owner builds it.
    void ConnectAndBuild()
    {
        Connect(false);
        const int types[OUTPUT_CHANNELS] = {1, 2, 3, 7, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int o = 0; o < OUTPUT_CHANNELS; ++o)
            g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o] = static_cast<BYTE>(types[o]);
        g_SpeakerGroups.Build();
        m_pPage = std::make_unique<CLevel_Delay_Dlg>(View().Inputs(), View().Model());
        Page().Create(nullptr);
        Page().ApplyLanguage();
        Page().RefreshAll();
        ASSERT_TRUE(ShowActive(&Page()));
    }

    CLevel_Delay_Dlg& Page() { return *m_pPage; }
    CKTV_OutData& Out(int o) { return *View().Model()->GetOutput(o); }

    void ClickOn(UINT nId)
    {
        QWidget* pControl = Page().ControlOf(nId);
        ASSERT_NE(pControl, nullptr) << nId;
        QTest::mouseClick(pControl, Qt::LeftButton, Qt::NoModifier, pControl->rect().center());
        QCoreApplication::processEvents();
    }

    // Types into an edit and leaves it with Tab.
    void Type(UINT nId, const QString& strText)
    {
        CNumEdit& edit = Page().Edit(nId);
        edit.setFocus(Qt::OtherFocusReason);
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        QTest::keyClick(&edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    bool Contains(std::size_t nFrom, const SimFrame& frame) const
    {
        const std::vector<SimFrame> frames = FramesSince(nFrom);
        return std::find(frames.begin(), frames.end(), frame) != frames.end();
    }

    // An output's 16-bit field on the device.
    int DeviceWord(int nOutput, int nOffset) const
    {
        const std::vector<BYTE>& device = m_sim.Device().Image(0);
        const int n = ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, nOutput) + nOffset;
        return device[static_cast<std::size_t>(n)] | (device[static_cast<std::size_t>(n) + 1] << 8);
    }

    std::unique_ptr<CLevel_Delay_Dlg> m_pPage;
};

TEST_F(LevelDelayPageEndToEnd, VolumeAndVolumeOnSendItemFive)
{
    ConnectAndBuild();
    Type(IDC_LD_VOLUME, QStringLiteral("-6"));
    ASSERT_EQ(g_wMainVolume, 54);
    EXPECT_TRUE(WaitFor([&] { return SystemByte(5, 0) == 54 && SystemByte(5, 1) == 0; }, kSendMs));
    const BYTE byOn = g_byVolumeOn;
    ClickOn(IDC_LD_VOLUME_ON);
    ASSERT_NE(g_byVolumeOn, byOn);
    EXPECT_TRUE(WaitFor([&] { return SystemByte(5, 6) == g_byVolumeOn; }, kSendMs));
}

TEST_F(LevelDelayPageEndToEnd, AGainOnALinkedOutputSendsBothOutputs)
{
    ConnectAndBuild();
    g_nLinkGroup[1] = 0;
    const std::size_t nFrom = Received().size();
    Type(IDC_LD_GAIN + 1, QStringLiteral("-12.5"));
    ASSERT_EQ(Out(1).GetGain(), 475);
    ASSERT_EQ(Out(0).GetGain(), 475);
    EXPECT_TRUE(WaitFor(
        [&] {
            return Contains(nFrom, Write(ParamImage::CLASS_OUTPUT, 0, 0, 31)) &&
                   Contains(nFrom, Write(ParamImage::CLASS_OUTPUT, 1, 0, 31));
        },
        kSendMs));
    EXPECT_TRUE(WaitFor(
        [&] {
            return DeviceWord(0, ParamImage::OUT_GAIN) == 475 &&
                   DeviceWord(1, ParamImage::OUT_GAIN) == 475;
        },
        kSendMs));
}

TEST_F(LevelDelayPageEndToEnd, ADelayTypedInCmSendsSamples)
{
    ConnectAndBuild();
    ClickOn(IDC_LD_UNIT_CM);
    ASSERT_EQ(g_nDelayUnit, 2);
    const std::size_t nFrom = Received().size();
    Type(6003, QStringLiteral("100"));
    const int nDelay = Out(3).GetDelay();
    ASSERT_GT(nDelay, 0);
    ASSERT_EQ(Page().Edit(6003).text().left(3), QStringLiteral("100"));
    EXPECT_TRUE(WaitFor([&] { return Contains(nFrom, Write(ParamImage::CLASS_OUTPUT, 3, 0, 31)); },
                        kSendMs));
    EXPECT_TRUE(WaitFor([&] { return DeviceWord(3, ParamImage::OUT_DELAY) == nDelay; }, kSendMs));
}

TEST_F(LevelDelayPageEndToEnd, AKnobStepOfALinkedSetSendsEveryMember)
{
    ConnectAndBuild();
    ClickOn(6800);
    ASSERT_EQ(g_SpeakerGroups.m_FrontLeft.m_nState, 1);
    const int before[3] = {Out(0).GetDelay(), Out(1).GetDelay(), Out(2).GetDelay()};
    const std::size_t nFrom = Received().size();
    CNumEdit& edit = Page().Edit(6000);
    ASSERT_TRUE(edit.GetKnob() != nullptr && edit.GetKnob()->isVisible());
    Page().Spin(6020).ApplyDelta(before[0] < 960 ? 1 : -1); // the knob's step
    QCoreApplication::processEvents();
    for (int o = 0; o < 3; ++o)
        EXPECT_NE(Out(o).GetDelay(), before[o]) << o;
    EXPECT_TRUE(WaitFor(
        [&] {
            for (int o = 0; o < 3; ++o) {
                if (!Contains(nFrom, Write(ParamImage::CLASS_OUTPUT, o, 0, 31)))
                    return false;
            }
            return true;
        },
        kSendMs));
    EXPECT_TRUE(WaitFor([&] { return DeviceWord(2, ParamImage::OUT_DELAY) == Out(2).GetDelay(); },
                        kSendMs));
}

TEST_F(LevelDelayPageEndToEnd, AnInputButtonSendsItemTwo)
{
    ConnectAndBuild();
    const int nNew = g_byInputChannel == 2 ? 1 : 2;
    ClickOn(IDC_LD_INPUT_BUTTON + static_cast<UINT>(nNew));
    ASSERT_EQ(g_byInputChannel, nNew);
    EXPECT_TRUE(WaitFor([&] { return SystemByte(2, 0) == nNew; }, kSendMs));
}

} // namespace
