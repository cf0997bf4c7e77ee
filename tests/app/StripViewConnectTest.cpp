// The output strips end to end: the program connected to the in-process simulator over
// TCP loopback, edits made through the strips' real widgets, the output map reset and the
// left/right link through the view's buttons, each checked in what the simulator holds.
#include "OutputPageControls.h"
#include "StripControls.h"
#include "ViewConnectFixture.h"
#include "app/CReMap_Dlg.h"
#include "controls/buttons/CBitButton.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "pages/output/CAll_Link_Dlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"

#include <QTest>
#include <algorithm>
#include <optional>

namespace {

constexpr double kSendMs = 10000;

// Byte offsets inside an output block.
constexpr int kOn = 248;
constexpr int kPolarity = 249;
constexpr int kGain = 250;
constexpr int kDelay = 252;
constexpr int kGeqMode = 254;
constexpr int kCrossover = 256;
constexpr int kPhase = 282;

class StripViewConnectTest : public ViewConnectFixture
{
protected:
    void Connect() { ConnectOnPage(1); }

    COutRoute_Dlg& Strip(int i) { return *&View().Outputs().Strip(static_cast<std::size_t>(i)); }
    COutputDlg& Page() { return View().Outputs().Page(); }
    CKTV_OutData& Output(int i) { return *View().Model()->GetOutput(i); }

    // The simulator's output block o, live image.
    std::vector<BYTE> SimBlock(int nOutput) const
    {
        const std::vector<BYTE> image = m_sim.Device().Image(0);
        const auto first = image.begin() + ParamImage::OUTPUT_OFFSET +
                           static_cast<std::ptrdiff_t>(ParamImage::OUTPUT_SIZE) * nOutput;
        return {first, first + ParamImage::OUTPUT_SIZE};
    }
    int SimWord(int nOutput, int nOffset) const
    {
        const std::vector<BYTE> block = SimBlock(nOutput);
        return block[static_cast<std::size_t>(nOffset)] |
               (block[static_cast<std::size_t>(nOffset) + 1] << 8);
    }
    int SimByte(int nOutput, int nOffset) const
    {
        return SimBlock(nOutput)[static_cast<std::size_t>(nOffset)];
    }

    static void Type(QLineEdit& edit, const QString& strText)
    {
        EXPECT_TRUE(TypeAndLeave(edit, strText));
    }

    std::optional<int> ChooseFreeType(COutRoute_Dlg& strip)
    {
        std::optional<int> chosen;
        CPopupMenuRunner::ScopedHook menuHook([&](const std::vector<PopupMenuItem>& items,
                                                  const QPoint&) {
            for (const PopupMenuItem& item : items) {
                if (item.nId > COutRoute_Dlg::kFirstTypeItem && item.bEnabled && !item.bChecked) {
                    chosen = static_cast<int>(item.nId - COutRoute_Dlg::kFirstTypeItem);
                    return item.nId;
                }
            }
            return 0u;
        });
        QTest::mouseClick(&TypeButtonOf(strip), Qt::LeftButton);
        QApplication::processEvents();
        return chosen;
    }

    // The left/right link button of the view, the copy direction answered.
    void ClickLrLink(int nDirection)
    {
        CModalRunner::ScopedHook modalHook([nDirection](QDialog& shown) {
            auto& dialog = dynamic_cast<CAll_Link_Dlg&>(shown);
            if (nDirection == 1)
                QTest::mouseClick(&LrLinkControl<CButtonRadio>(dialog, IDC_LRLINK_RIGHT_TO_LEFT),
                                  Qt::LeftButton);
            QTest::mouseClick(&LrLinkControl<QPushButton>(dialog, IDOK), Qt::LeftButton);
            return shown.result();
        });
        QTest::mouseClick(View().ControlOf<CBitButton>(IDC_MAIN_LR_LINK), Qt::LeftButton);
        QApplication::processEvents();
    }

    void ResetMapToDefault()
    {
        CModalRunner::ScopedHook modalHook([](QDialog& shown) {
            dynamic_cast<CReMap_Dlg&>(shown).OnDefault();
            return shown.result();
        });
        QTest::mouseClick(View().ControlOf<CBitButton>(IDC_MAIN_RESET_MAP), Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(StripViewConnectTest, EditsOnTheStripsReachTheSimulator)
{
    Connect();
    Type(GainEditOf(Strip(1)), QStringLiteral("-10"));
    EXPECT_TRUE(WaitFor([&] { return SimWord(1, kGain) == 500; }, kSendMs));

    CBitmapSlider& fader = FaderOf(Strip(2));
    const QPoint ptThumb = fader.ThumbTopLeft() +
                           QPoint(fader.ThumbSize().width() / 2, fader.ThumbSize().height() / 2);
    QTest::mousePress(&fader, Qt::LeftButton, {}, ptThumb);
    QTest::mouseMove(&fader, ptThumb + QPoint(0, 25));
    QTest::mouseRelease(&fader, Qt::LeftButton, {}, ptThumb + QPoint(0, 25));
    QApplication::processEvents();
    const int nDragged = fader.GetValue();
    EXPECT_TRUE(WaitFor([&] { return SimWord(2, kGain) == nDragged; }, kSendMs)) << nDragged;

    const int nOn = SimByte(2, kOn);
    QTest::mouseClick(&MuteButtonOf(Strip(2)), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return SimByte(2, kOn) == (nOn != 0 ? 0 : 1); }, kSendMs));
    const int nPolarity = SimByte(3, kPolarity);
    QTest::mouseClick(&PolarityButtonOf(Strip(3)), Qt::LeftButton);
    EXPECT_TRUE(
        WaitFor([&] { return SimByte(3, kPolarity) == (nPolarity != 0 ? 0 : 1); }, kSendMs));

    Type(PhaseEditOf(Strip(1)), QStringLiteral("90"));
    EXPECT_TRUE(WaitFor([&] { return SimByte(1, kPhase) == 65; }, kSendMs));
    Type(DelayEditOf(Strip(1)), QStringLiteral("10"));
    EXPECT_TRUE(WaitFor([&] { return SimWord(1, kDelay) == 480; }, kSendMs));

    // The bar switches the strips to cm; a delay typed in cm arrives in samples.
    QTest::mouseClick(&BarButton(Page().DelayBar(), IDC_UNIT_CM), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(WaitFor([&] { return DelayEditOf(Strip(3)).GetKind() == NK_DELAY_CM; }, 2000));
    Type(DelayEditOf(Strip(3)), QStringLiteral("100"));
    const int nCm = Strip(3).ShownDelay();
    EXPECT_GT(nCm, 0);
    EXPECT_TRUE(WaitFor([&] { return SimWord(3, kDelay) == nCm; }, kSendMs)) << nCm;

    // A speaker type from the menu: the map and the output's crossover record.
    const std::optional<int> type = ChooseFreeType(Strip(4));
    ASSERT_TRUE(type.has_value());
    ASSERT_TRUE(WaitFor([&] { return g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 4] == *type; }, 2000));
    EXPECT_TRUE(WaitFor([&] { return SimOutputType(4) == *type; }, kSendMs));
    const BYTE* pLocal = g_ParamImage.Output(4) + kCrossover;
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::vector<BYTE> block = SimBlock(4);
            return std::equal(pLocal, pLocal + 8, block.begin() + kCrossover);
        },
        kSendMs));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().strText.toStdString();
}

TEST_F(StripViewConnectTest, ResetThenLeftRightLinkCopiesAndLinksThePairs)
{
    Connect();
    ResetMapToDefault();
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i],
                  g_bySpeakerMapDefault[SPEAKER_MAP_OUTPUTS + i]);
    EXPECT_TRUE(WaitFor(
        [&] {
            for (int i = 0; i < 12; ++i) {
                if (SimOutputType(i) != g_bySpeakerMapDefault[SPEAKER_MAP_OUTPUTS + i])
                    return false;
                const BYTE* pLocal = g_ParamImage.Output(i) + kCrossover;
                const std::vector<BYTE> block = SimBlock(i);
                if (!std::equal(pLocal, pLocal + 8, block.begin() + kCrossover))
                    return false;
            }
            return true;
        },
        kSendMs));

    // Left to right: output 1 takes output 0's bands, gain, GEQ mode and limiter bytes.
    Type(GainEditOf(Strip(0)), QStringLiteral("-7"));
    ASSERT_TRUE(WaitFor([&] { return SimWord(0, kGain) == 530; }, kSendMs));
    ClickLrLink(0);
    EXPECT_EQ(g_bLinkEnabled, 1);
    EXPECT_TRUE(View().ControlOf<CBitButton>(IDC_MAIN_LR_LINK)->GetCheck());
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::vector<BYTE> from = SimBlock(0);
            const std::vector<BYTE> to = SimBlock(1);
            return std::equal(from.begin(), from.begin() + 248, to.begin()) &&
                   SimWord(1, kGain) == 530 && to[kGeqMode] == from[kGeqMode] &&
                   to[kPhase] == from[kPhase] && to[284] == from[284] && to[285] == from[285];
        },
        kSendMs));
    Type(GainEditOf(Strip(0)), QStringLiteral("-3"));
    EXPECT_TRUE(WaitFor([&] { return SimWord(1, kGain) == 570; }, kSendMs))
        << "a gain on one side moves the other";

    ClickLrLink(0);
    EXPECT_EQ(g_bLinkEnabled, 0);
    EXPECT_FALSE(View().ControlOf<CBitButton>(IDC_MAIN_LR_LINK)->GetCheck());
    Type(GainEditOf(Strip(0)), QStringLiteral("-20"));
    ASSERT_TRUE(WaitFor([&] { return SimWord(0, kGain) == 400; }, kSendMs));
    EXPECT_EQ(SimWord(1, kGain), 570) << "unlinked, output 1 keeps its gain";
}

TEST_F(StripViewConnectTest, AppliedLinkSetSendsMuteCopyAndUnmuteTogether)
{
    Connect();
    const std::size_t nBefore = Received().size();
    const int nMask = (1 << 2) | (1 << 5);
    Strip(2).SetChannelMask(nMask);
    Strip(5).SetChannelMask(nMask);
    Page().OnApplyLinkGroup(2, 0);
    // Mute of both members, the copy to output 5, un-mute of both: five frames in a row.
    std::vector<SimFrame> run;
    ASSERT_TRUE(WaitFor(
        [&] {
            std::vector<SimFrame> frames = Received();
            frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(nBefore));
            frames.erase(std::remove_if(frames.begin(), frames.end(), IsPoll), frames.end());
            frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
            run = frames;
            return frames.size() >= 5;
        },
        kSendMs));
    ASSERT_GE(run.size(), 5u);
    EXPECT_EQ(run[0], Write(4, 2, 0, 31));
    EXPECT_EQ(run[1], Write(4, 5, 0, 31));
    EXPECT_EQ(run[2].nClass, 4);
    EXPECT_EQ(run[2].nItem, 5) << "the whole block of the member";
    EXPECT_EQ(run[3], Write(4, 2, 0, 31));
    EXPECT_EQ(run[4], Write(4, 5, 0, 31));
    EXPECT_EQ(g_nLinkGroup[5], 2);
}

// Phase and delay bytes the strips cannot show: one "Set Pos Error!" for the whole
// refresh; the model keeps the device's values. The box leaves the link running: the
// device is still polled while it waits for its answer.
TEST_F(StripViewConnectTest, OutOfRangeDeviceValuesGiveOneMessageAtConnect)
{
    const std::size_t nBlock2 = ParamImage::OUTPUT_OFFSET + 2 * ParamImage::OUTPUT_SIZE;
    const std::size_t nBlock7 = ParamImage::OUTPUT_OFFSET + 7 * ParamImage::OUTPUT_SIZE;
    m_sim.Device().WriteImage(0, nBlock2 + kPhase, {250});
    m_sim.Device().WriteImage(0, nBlock7 + kDelay, {0xD0, 0x07}); // 2000 samples
    m_sim.Device().WriteImage(0, nBlock7 + kPhase, {5});
    bool bPolledUnderTheBox = false;
    m_boxHook.emplace([&](CMessageBox& box) {
        m_boxes.push_back({box.TextLabel()->text(), box.TimeoutMs()});
        if (box.TextLabel()->text().contains(QStringLiteral("Set Pos Error"))) {
            const int nPolls = m_sim.Device().StatusPolls();
            bPolledUnderTheBox =
                WaitFor([&] { return m_sim.Device().StatusPolls() >= nPolls + 2; }, 3000);
        }
        return IDOK;
    });
    Connect();
    EXPECT_TRUE(bPolledUnderTheBox);
    const auto SetPosBoxes = [&] {
        return std::count_if(m_boxes.begin(), m_boxes.end(), [](const ShownBox& box) {
            return box.strText.contains(QStringLiteral("Set Pos Error"));
        });
    };
    EXPECT_EQ(SetPosBoxes(), 1);
    EXPECT_EQ(Output(2).GetLimitAttack(), 250) << "the model keeps its value";
    EXPECT_EQ(Output(7).GetDelay(), 2000);
    EXPECT_EQ(PhaseSpinOf(Strip(2)).GetPos(), 200) << "the strip shows it clamped";
    EXPECT_EQ(DelaySpinOf(Strip(7)).GetPos(), 960);
}

// The first edit after the connect makes the name check give the live settings the
// program's name ("Custom"; the simulator's live preset has a name of its own, and no name
// was sent yet): the check's write, the view's answer to its message, the write of the name
// not yet sent and the view's answer to that. When the worker steps again before the view
// has answered the first message, the two answers are one write: three writes or four,
// never more, and later edits write no name.
TEST_F(StripViewConnectTest, FirstEditNamesTheLivePresetAndLaterEditsDoNot)
{
    Connect();
    const auto nameWrites = [&](std::size_t nFrom) {
        const std::vector<SimFrame> frames = FramesSince(nFrom);
        return std::count(frames.begin(), frames.end(), Write(9, 0));
    };
    // Nothing is pending any more: twice in a row, after the view has handled what the worker
    // posted, the link polled five times and sent nothing else. (Once is not enough: the view
    // may handle a late message in the very pump that ends the wait, its write still queued.)
    const auto settled = [&] {
        int nCleanRounds = 0;
        for (int nRound = 0; nRound < 50 && nCleanRounds < 2; ++nRound) {
            KeepRunning(0);
            const std::size_t nFrom = Received().size();
            if (!WaitFor([&] { return Received().size() >= nFrom + 5; }, kSendMs))
                return false;
            const std::vector<SimFrame> all = Received();
            const bool bOnlyPolls =
                std::all_of(all.begin() + static_cast<std::ptrdiff_t>(nFrom), all.end(), IsPoll);
            nCleanRounds = bOnlyPolls ? nCleanRounds + 1 : 0;
        }
        return nCleanRounds == 2;
    };
    const auto simName = [&] {
        const std::vector<BYTE> image = m_sim.Device().Image(0);
        return BytesToText(image.data(), ParamImage::NAME_SIZE);
    };
    ASSERT_NE(simName(), g_strPresetName);
    ASSERT_TRUE(g_strPresetNameSent.empty());

    std::size_t nFrom = Received().size();
    const int nOn = SimByte(2, kOn);
    QTest::mouseClick(&MuteButtonOf(Strip(2)), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return SimByte(2, kOn) != nOn; }, kSendMs));
    ASSERT_TRUE(settled());
    const auto nFirst = nameWrites(nFrom);
    EXPECT_GE(nFirst, 3);
    EXPECT_LE(nFirst, 4);
    EXPECT_EQ(simName(), "Custom");
    EXPECT_EQ(g_strPresetNameSent, "Custom");

    for (int i = 0; i < 3; ++i) {
        nFrom = Received().size();
        const int nBefore = SimByte(2, kOn);
        QTest::mouseClick(&MuteButtonOf(Strip(2)), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return SimByte(2, kOn) != nBefore; }, kSendMs));
        ASSERT_TRUE(settled());
        EXPECT_EQ(nameWrites(nFrom), 0) << "edit " << i + 2;
    }
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().strText.toStdString();
}

} // namespace
