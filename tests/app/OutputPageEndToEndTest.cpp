// The output page end to end: the program connected to the in-process simulator over TCP
// loopback, the page driven through its real widgets, and the simulator's image read back.
// A dragged band, a typed gain and a typed crossover reach the device as the model packs
// them (after the one-octave ramp), on the linked output too; the all-bypass answered Yes
// reaches it as the page's frames and leaves every band of both linked outputs bypassed.
#include "OutputPageControls.h"
#include "ViewConnectFixture.h"
#include "app/CMessageBox.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CrossoverRecord.h"
#include "model/data/EqBandRecord.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "pages/output/COutputDlg.h"

#include <QMouseEvent>
#include <QTest>

namespace {

constexpr double kConnectMs = 60000; // nominal
constexpr double kSyncMs = 20000;
constexpr int kOut = 2;
constexpr int kLinked = 3;

class OutputPageEndToEndTest : public ViewConnectFixture
{
protected:
    void Connect()
    {
        StartServer();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(
            WaitFor([&] { return g_bDeviceSynced == 1 && View().IsConnected(); }, kConnectMs));
        std::string strWhy;
        ASSERT_TRUE(WaitFor([&] { return SequenceThenPolls(1, &strWhy); }, kConnectMs)) << strWhy;
        ASSERT_TRUE(WaitFor([&] { return ViewTakesInput(); }, kConnectMs));
        // Output 3 joins output 2's link group; output 2 is the current one.
        g_nLinkGroup[kLinked] = g_nLinkGroup[kOut];
        g_nCurOutput = kOut;
        Page().RefreshChannel();
        QApplication::setActiveWindow(Page().window());
        QApplication::processEvents();
    }

    COutputDlg& Page() const { return View().Outputs().Page(); }
    CKTV_OutData& Output(int i) const { return *View().Model()->GetOutput(i); }

    // 8 bytes of group g of output block o as the device holds it.
    const BYTE* DeviceGroup(int o, int g)
    {
        m_device = m_sim.Device().Image(0);
        return m_device.data() + ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) +
               ParamImage::GROUP_SIZE * g;
    }
    bool DeviceHoldsBand(int o, int b)
    {
        const CFilter& band = *Output(o).GetBand(b);
        const EqBandRecord rec = EqBandRecord::FromBytes(DeviceGroup(o, b));
        return !band.IsChanged() && rec == Output(o).GetEq().PackBand(b) &&
               rec.wFreq == band.GetFreq();
    }
    bool DeviceHoldsCrossover(int o)
    {
        const CFilter& high = *Output(o).GetHighPass();
        const CFilter& low = *Output(o).GetLowPass();
        const CrossoverRecord rec = CrossoverRecord::FromBytes(DeviceGroup(o, 32));
        return !high.IsChanged() && !low.IsChanged() && rec == PackCrossover(high, low);
    }

    void Mouse(QWidget& widget, QEvent::Type eType, QPoint pt)
    {
        const Qt::MouseButton eButton = eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        if (eType == QEvent::MouseButtonPress)
            m_bHeld = true;
        else if (eType == QEvent::MouseButtonRelease)
            m_bHeld = false;
        const Qt::MouseButtons buttons = m_bHeld ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
        QMouseEvent event(eType, QPointF(pt), widget.mapToGlobal(QPointF(pt)), eButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    static void Type(CNumEdit& edit, const QString& strText)
    {
        edit.setFocus(Qt::OtherFocusReason);
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        QTest::keyClick(&edit, Qt::Key_Return);
        QApplication::processEvents();
    }

    std::vector<BYTE> m_device;
    bool m_bHeld = false;
};

TEST_F(OutputPageEndToEndTest, EditsOnThePageReachTheDeviceAsTheModelPacksThem)
{
    Connect();
    CFStatic& graph = GraphOf(Page());
    ASSERT_TRUE(graph.isVisible());

    // Band 5 dragged up and to the right: hover, press, a few moves, release.
    const CPoint centre = Output(kOut).GetBand(5)->GetMarkerRect().CenterPoint();
    const QPoint pt(centre.x, centre.y);
    Mouse(graph, QEvent::MouseMove, pt);
    Mouse(graph, QEvent::MouseButtonPress, pt);
    for (int i = 1; i <= 6; ++i) {
        Mouse(graph, QEvent::MouseMove, pt + QPoint(4 * i, -5 * i));
        KeepRunning(60);
    }
    Mouse(graph, QEvent::MouseButtonRelease, pt + QPoint(24, -30));
    ASSERT_TRUE(WaitFor([&] { return !graph.m_bMouseReleased; }, 2000)) << "the page took it";
    const CFilter& dragged = *Output(kOut).GetBand(5);
    ASSERT_GT(dragged.GetGainPos(), 200);
    EXPECT_EQ(Output(kLinked).GetBand(5)->GetGainPos(), dragged.GetGainPos());
    EXPECT_EQ(Output(kLinked).GetBand(5)->GetFreq(), dragged.GetFreq());

    Type(BandGainEdit(Page(), 7), QStringLiteral("4.5"));
    ASSERT_EQ(Output(kOut).GetBand(7)->GetGainPos(), 245);
    Type(HighPassFreqEdit(Page()), QStringLiteral("120"));
    ASSERT_EQ(Output(kOut).GetHighPass()->GetFreq(), 120);

    EXPECT_TRUE(WaitFor(
        [&] {
            return DeviceHoldsBand(kOut, 5) && DeviceHoldsBand(kOut, 7) &&
                   DeviceHoldsCrossover(kOut) && DeviceHoldsBand(kLinked, 5);
        },
        kSyncMs));
    EXPECT_EQ(EqBandRecord::FromBytes(DeviceGroup(kOut, 7)).wGainCode, 400 + 245);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(OutputPageEndToEndTest, AllBypassReachesTheDeviceAsWholeBlocks)
{
    Connect();
    // Some gain on both outputs, synchronised first.
    Type(BandGainEdit(Page(), 3), QStringLiteral("6"));
    Type(BandGainEdit(Page(), 20), QStringLiteral("-3"));
    ASSERT_TRUE(
        WaitFor([&] { return DeviceHoldsBand(kOut, 3) && DeviceHoldsBand(kLinked, 20); }, kSyncMs));
    const std::size_t nBefore = Received().size();

    std::optional<CMessageBox::ScopedHook> boxHook(std::in_place,
                                                   [](CMessageBox&) { return IDYES; });
    QTest::mouseClick(&AllBypassButton(Page()), Qt::LeftButton);
    boxHook.reset();
    ASSERT_EQ(AllBypassButton(Page()).GetCheck(), 1);

    // Main group (31) and whole block (group 0) writes of the two outputs, in order:
    // the mute, the current output's block, then each member's block.
    const auto main = [](int o) { return Write(4, o, 0, 31); };
    const auto block = [](int o) { return Write(4, o, 0, 0); };
    const std::vector<SimFrame> expected = {
        main(kOut),  main(kOut), block(kOut),   main(kOut),     main(kOut),
        block(kOut), main(kOut), main(kLinked), block(kLinked), main(kLinked)};
    std::vector<SimFrame> frames;
    ASSERT_TRUE(WaitFor(
        [&] {
            frames.clear();
            const std::vector<SimFrame> all = Received();
            for (std::size_t i = nBefore; i < all.size(); ++i) {
                const SimFrame& f = all[i];
                if (f.nClass == 4 && (f.nGroup == 31 || f.nGroup == 0))
                    frames.push_back(f);
            }
            return frames.size() >= expected.size();
        },
        kSyncMs));
    frames.resize(expected.size());
    EXPECT_EQ(frames, expected);

    EXPECT_TRUE(WaitFor(
        [&] {
            for (int o : {kOut, kLinked}) {
                for (int b = 0; b < CKTV_OutData::BAND_COUNT; ++b) {
                    if (EqBandRecord::FromBytes(DeviceGroup(o, b)).wGainCode !=
                        EqBandRecord::GAIN_CODE_ZERO)
                        return false;
                }
            }
            return true;
        },
        kSyncMs));
    EXPECT_EQ(Output(kOut).GetOn(), 1) << "the output is on again";
}

} // namespace
