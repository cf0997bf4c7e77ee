// The delay window, the limiter dialog and the strips' link buttons end to end: the program connected to the tuned
// simulator, each window opened by the view's own button and driven through its real
// widgets inside the modal runner's hook, and what the simulator received and holds read
// back.
#include "ConnectedViewFixture.h"
#include "app/CVXM350View.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/numeric/CNumEdit.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CMusic_InData.h"
#include "model/data/LimiterRecord.h"
#include "model/image/ByteOrder.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "pages/output/CCurSYSDlg.h"
#include "pages/output/CDelayRoute.h"
#include "pages/output/CNewDelayDlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/ResourceIdsOutput.h"
#include "res/ResourceIdsStrip.h"

#include <QMouseEvent>
#include <QTest>
#include <algorithm>

namespace {

constexpr double kSyncMs = 20000; // nominal

class OutputWindowsEndToEndTest : public ConnectedViewFixture
{
protected:
    CKTV_OutData& Output(int i) const { return *View().Model()->GetOutput(i); }
    template <class T>
    static T& Control(QWidget& parent, UINT nId)
    {
        T* pControl = qobject_cast<T*>(CDialogBuilder::GetDlgItem(&parent, nId));
        EXPECT_NE(pControl, nullptr) << nId;
        return *pControl;
    }
    // An output's delay and its limiter record as the simulator holds them.
    int DeviceDelay(int o) const
    {
        const std::vector<BYTE> image = m_sim.Device().Image(0);
        return GetLeWord(image.data() + ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) + 252);
    }
    // Byte n of an output's block as the simulator holds it.
    int DeviceByte(int o, int n) const
    {
        const std::vector<BYTE> image = m_sim.Device().Image(0);
        return image[ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) + n];
    }
    LimiterRecord DeviceLimiter(int o) const
    {
        const std::vector<BYTE> image = m_sim.Device().Image(0);
        return LimiterRecord::FromBytes(image.data() +
                                        ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) + 280);
    }
    int ShownDelay(int o) const
    {
        return Control<CNumEdit>(*View().GetOutputStrip(o), IDC_STRIP_DELAY).GetValue();
    }
    // The model, the device and the view's strips agree on both outputs' delays.
    bool DelaysArrived(int a, int b) const
    {
        for (int o : {a, b}) {
            if (Output(o).IsMainChanged() || DeviceDelay(o) != Output(o).GetDelay() ||
                ShownDelay(o) != Output(o).GetDelay())
                return false;
        }
        return true;
    }
    // A write of group g of channel c of class k among the frames received since nFrom.
    bool HasGroupWrite(std::size_t nFrom, int nClass, int nChannel, int nGroup) const
    {
        for (const SimFrame& f : FramesSince(nFrom)) {
            if (f.nClass == nClass && f.nItem == nChannel && f.nGroup == nGroup)
                return true;
        }
        return false;
    }
    static void Type(CNumEdit& edit, const QString& strText)
    {
        edit.setFocus(Qt::OtherFocusReason);
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        QTest::keyClick(&edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    static void Mouse(QWidget& widget, QEvent::Type eType, QPoint pt, Qt::MouseButtons buttons)
    {
        QMouseEvent event(eType, QPointF(pt), widget.mapToGlobal(QPointF(pt)),
                          eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
};

TEST_F(OutputWindowsEndToEndTest, DelaysOfAGroupReachTheDeviceFromEveryUnitAndTheSlider)
{
    Connect(false);
    constexpr int a = 0;
    constexpr int b = 2;
    bool bRan = false;
    CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
        bRan = true;
        auto& dialog = dynamic_cast<CNewDelayDlg&>(shown);
        QApplication::setActiveWindow(&dialog);
        CDelayRoute& stripA = *dialog.GetStrip(a);
        CDelayRoute& stripB = *dialog.GetStrip(b);
        QTest::mouseClick(&Control<CBitButton>(stripA, IDC_DROUTE_GROUP2), Qt::LeftButton);
        QTest::mouseClick(&Control<CBitButton>(stripB, IDC_DROUTE_GROUP2), Qt::LeftButton);
        EXPECT_EQ(g_nDelayLinkGroup[a], 2);
        EXPECT_EQ(g_nDelayLinkGroup[b], 2);
        const int nOffset = Output(b).GetDelay() - Output(a).GetDelay();

        // 5 ms on output 1 (240 samples): output 3 follows by the same step.
        Type(Control<CNumEdit>(stripA, IDC_DROUTE_MS), QStringLiteral("5"));
        EXPECT_EQ(Output(a).GetDelay(), 240);
        EXPECT_EQ(Output(b).GetDelay(), 240 + nOffset);
        EXPECT_TRUE(WaitFor([&] { return DelaysArrived(a, b); }, kSyncMs)) << "ms";

        // 100 cm on output 3.
        Type(Control<CNumEdit>(stripB, IDC_DROUTE_CM), QStringLiteral("100"));
        EXPECT_EQ(Output(b).GetDelay() - Output(a).GetDelay(), nOffset);
        EXPECT_TRUE(WaitFor([&] { return DelaysArrived(a, b); }, kSyncMs)) << "cm";

        // 270 inches on output 1: output 3 stops at the end of the range.
        Type(Control<CNumEdit>(stripA, IDC_DROUTE_INCH), QStringLiteral("270"));
        EXPECT_EQ(Output(b).GetDelay(), std::min(960, Output(a).GetDelay() + nOffset));
        EXPECT_TRUE(WaitFor([&] { return DelaysArrived(a, b); }, kSyncMs)) << "inch";

        // Output 3's slider dragged down by its thumb: output 1 follows.
        auto& slider = Control<CBitmapSlider>(stripB, IDC_DROUTE_SLIDER);
        const int nBefore = Output(b).GetDelay();
        const int nOtherBefore = Output(a).GetDelay();
        const QPoint ptThumb = slider.ThumbTopLeft() + QPoint(slider.ThumbSize().width() / 2,
                                                              slider.ThumbSize().height() / 2);
        Mouse(slider, QEvent::MouseMove, ptThumb, Qt::NoButton);
        Mouse(slider, QEvent::MouseButtonPress, ptThumb, Qt::LeftButton);
        for (int i = 1; i <= 5; ++i) {
            Mouse(slider, QEvent::MouseMove, ptThumb + QPoint(0, 3 * i), Qt::LeftButton);
            KeepRunning(60);
        }
        Mouse(slider, QEvent::MouseButtonRelease, ptThumb + QPoint(0, 15), Qt::NoButton);
        QApplication::processEvents();
        EXPECT_LT(Output(b).GetDelay(), nBefore);
        EXPECT_EQ(Output(a).GetDelay(),
                  std::clamp(nOtherBefore + Output(b).GetDelay() - nBefore, 0, 960));
        EXPECT_TRUE(WaitFor([&] { return DelaysArrived(a, b); }, kSyncMs)) << "slider";
        dialog.close();
        return IDCANCEL;
    });
    QTest::mouseClick(CDialogBuilder::GetDlgItem(&View(), IDC_MAIN_DELAY_PANEL), Qt::LeftButton);
    EXPECT_TRUE(bRan);
}

TEST_F(OutputWindowsEndToEndTest, LimiterThresholdStaysOnThePcAndTheNoiseGateIsSent)
{
    Connect(true);
    const LimiterRecord before = DeviceLimiter(0);
    bool bRan = false;
    CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
        bRan = true;
        auto& dialog = dynamic_cast<CCurSYSDlg&>(shown);
        QApplication::setActiveWindow(&dialog);
        const std::size_t nFrom = Received().size();
        Type(Control<CNumEdit>(dialog, IDC_LIMIT_LEVEL), QStringLiteral("-10"));
        EXPECT_EQ(Output(0).GetLimitThreshold(), 200);
        // The limiter group is marked and reaches the device with the phase bytes as the
        // model holds them; the threshold bytes keep the device's.
        EXPECT_TRUE(WaitFor([&] { return HasGroupWrite(nFrom, ParamImage::CLASS_OUTPUT, 0, 35); },
                            kSyncMs));
        EXPECT_TRUE(WaitFor([&] { return !Output(0).IsLimiterChanged(); }, kSyncMs));
        const LimiterRecord after = DeviceLimiter(0);
        EXPECT_EQ(after.byAttack, Output(0).GetLimitAttack());
        EXPECT_EQ(after.wRelease, Output(0).GetLimitRelease());
        EXPECT_EQ(after.wThreshold, before.wThreshold);

        // The noise gate goes to music input 1's noise group, also when unchanged.
        CMusic_InData& music = *View().Model()->GetMusic(0);
        for (const QString& strText : {QStringLiteral("-70"), QStringLiteral("-70")}) {
            const std::size_t nGateFrom = Received().size();
            Type(Control<CNumEdit>(dialog, IDC_NOISE_GATE), strText);
            EXPECT_TRUE(WaitFor(
                [&] {
                    return HasGroupWrite(nGateFrom, ParamImage::CLASS_MUSIC, 0,
                                         music.GetNoiseGroup());
                },
                kSyncMs))
                << strText.toStdString();
        }
        EXPECT_EQ(music.GetNoiseGate(), 50);
        dialog.close();
        return IDCANCEL;
    });
    View().OnSystemButton();
    EXPECT_TRUE(bRan);
}

// B joining A by its link button: A muted around the copy, A's settings in B's block, the
// group's number in byte 287 of both; B's right click takes it out again at the device.
TEST_F(OutputWindowsEndToEndTest, AStripJoiningALinkGroupCarriesItsSettingsAndNumber)
{
    Connect(false);
    constexpr int a = 1;
    constexpr int b = 3;
    g_nCurOutput = 0;
    Output(b).SetGain(static_cast<WORD>((Output(a).GetGain() + 50) % 600));
    // The EQ bands (0..247), the gain (250..251) and the phase bytes (282, 284..285) copied.
    std::vector<int> copied;
    for (int n = 0; n < 248; ++n)
        copied.push_back(n);
    for (int n : {250, 251, 282, 284, 285})
        copied.push_back(n);
    const auto sameSettings = [&] {
        for (int n : copied) {
            if (DeviceByte(a, n) != DeviceByte(b, n))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(WaitFor([&] { return !Output(b).IsMainChanged() && !sameSettings(); }, kSyncMs));

    const std::size_t nFrom = Received().size();
    View().GetOutputStrip(a)->SendMessage(WM_BITBUTTON_REPEAT, WM_LBUTTONDOWN, 0);
    View().GetOutputStrip(b)->SendMessage(WM_BITBUTTON_REPEAT, WM_LBUTTONDOWN, 0);
    EXPECT_TRUE(WaitFor(
        [&] {
            return DeviceByte(a, 287) == 1 && DeviceByte(b, 287) == 1 && sameSettings() &&
                   DeviceByte(a, 248) == Output(a).GetOn();
        },
        kSyncMs));
    // A's main group muted before B's block and back after it.
    const std::vector<SimFrame> frames = FramesSince(nFrom);
    const auto find = [&](std::size_t nStart, int nItem, int nGroup) {
        for (std::size_t i = nStart; i < frames.size(); ++i) {
            if (frames[i].nClass == ParamImage::CLASS_OUTPUT && frames[i].nItem == nItem &&
                (nGroup < 0 || frames[i].nGroup == nGroup))
                return i;
        }
        return frames.size();
    };
    const std::size_t nMute = find(0, a, CKTV_OutData::GROUP_MAIN);
    const std::size_t nCopy = find(nMute + 1, b, -1);
    const std::size_t nUnmute = find(nCopy + 1, a, CKTV_OutData::GROUP_MAIN);
    EXPECT_LT(nUnmute, frames.size()) << ::testing::PrintToString(frames);

    View().GetOutputStrip(b)->SendMessage(WM_BITBUTTON_REPEAT, WM_RBUTTONDOWN, 0);
    EXPECT_TRUE(WaitFor([&] { return DeviceByte(b, 287) == 0; }, kSyncMs));
    EXPECT_EQ(DeviceByte(a, 287), 1);
}

} // namespace
