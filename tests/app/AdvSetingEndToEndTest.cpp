// The advanced setting dialog end to end: built on the program's view with the view's
// model, over the program connected to the tuned simulator, and driven through its real
// widgets. What the simulator received and holds (items 5, 8 and 65, the limiter group),
// and the view's calls through g_pAdvSetingDlg: the worker's start and stop, a device
// image, and the network results.
#include "ConnectedViewFixture.h"
#include "controls/ControlTestSupport.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/CSourceSelect.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CAdv_Seting.h"
#include "pages/input/InputPageState.h"
#include "platform/ProgramMessages.h"
#include "res/CPopupMenuRunner.h"
#include "res/ResourceIdsAdvSetting.h"
#include "res/ResourceIdsInput.h"

#include <QTest>
#include <memory>

namespace {

constexpr double kSendMs = 5000; // nominal: a few idle steps
constexpr int kGroupLimiter = 35;

// Each test connects to the tuned simulator, builds the advanced setting dialog on the view's
// inputs and model, and drives it through its widgets; frames count only from m_nSeen on, so the
// traffic of connecting and opening never matches a check.
class AdvSetingEndToEnd : public ConnectedViewFixture
{
protected:
    // Teardown order: the dialog first, then the popup menu hook, and only then the base fixture,
    // which takes the connection and view down.
    void TearDown() override
    {
        m_pDialog.reset(); // before the model goes
        m_menuHook.reset();
        ConnectedViewFixture::TearDown();
    }

    // Order matters: the dialog needs a connected view, the hook must be in place before any click
    // opens a menu, and m_nSeen is taken last so that Sent only sees frames caused by the test
    // itself.
    void ConnectAndOpen(bool bUsb = false)
    {
        Connect(bUsb);
        m_pDialog = std::make_unique<CAdv_Seting>(View().Inputs(), View().Model(), &View());
        Dialog().Create();
        ASSERT_TRUE(ShowActive(&Dialog()));
        // While the hook lives, every popup menu the dialog runs returns m_nMenuChoice at once
        // instead of waiting for a user; until a test sets it that choice is 0.
        m_menuHook.emplace(
            [this](const std::vector<PopupMenuItem>&, const QPoint&) { return m_nMenuChoice; });
        m_nSeen = Received().size();
    }

    CAdv_Seting& Dialog() { return *m_pDialog; }
    CNumEdit& Edit(UINT nId) { return *static_cast<CNumEdit*>(Dialog().ControlOf(nId)); }
    CKTV_OutData& Output(int i) { return *View().Model()->GetOutput(i); }

    // Leaves the edit by moving focus to the dialog rather than by Tab, so the edit commits on
    // losing focus; Pump then delivers what that queued.
    void TypeAndLeave(CNumEdit& edit, const QString& strText)
    {
        QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, edit.rect().center());
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        Dialog().setFocus();
        Pump();
    }

    // Looks only at frames the simulator received after m_nSeen, comparing whole frames for
    // equality.
    bool Sent(const SimFrame& frame) const
    {
        const std::vector<SimFrame> frames = FramesSince(m_nSeen);
        return std::find(frames.begin(), frames.end(), frame) != frames.end();
    }

    std::unique_ptr<CAdv_Seting> m_pDialog;
    std::optional<CPopupMenuRunner::ScopedHook> m_menuHook;
    UINT m_nMenuChoice = 0;
    std::size_t m_nSeen = 0;
};

TEST_F(AdvSetingEndToEnd, NoiseAndSourceReachTheProcessor)
{
    ConnectAndOpen();
    TypeAndLeave(Edit(IDC_ADV_NOISE), QStringLiteral("-50"));
    ASSERT_TRUE(WaitFor([&] { return SystemByte(5, 3) == 70; }, kSendMs));

    // The source menu's OFF goes out at once as item 8.
    g_SourceSelect.m_bAllowed[6] = 1;
    if (g_SourceSelect.m_nCurSource == 6)
        g_SourceSelect.m_nCurSource = 1;
    m_nMenuChoice = ID_SOURCE_FIRST + 6;
    QWidget* pSource = Dialog().ControlOf(IDC_ADV_SOURCE_LIST);
    // The click opens the source menu, which the hook answers with source 6 without showing it.
    QTest::mouseClick(pSource, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    ASSERT_TRUE(WaitFor([&] { return SystemByte(8, 4) == 255; }, kSendMs));
    EXPECT_TRUE(Sent(Write(9, 8)));
}

TEST_F(AdvSetingEndToEnd, ThresholdStaysOnThePcWhileThePhaseBytesStayAsTheyAre)
{
    ConnectAndOpen();
    // Eight bytes of CH1's limiter group as the simulator's stored image 0 holds them now.
    const auto deviceLimiter = [&] {
        const long nAt = ParamImage::OUTPUT_OFFSET + 280; // CH1's limiter group
        const std::vector<BYTE> image = m_sim.Device().Image(0);
        return std::vector<BYTE>(image.begin() + nAt, image.begin() + nAt + 8);
    };
    const std::vector<BYTE> before = deviceLimiter();
    TypeAndLeave(Edit(IDC_ADV_LIMIT_THRESHOLD), QStringLiteral("-10"));
    // The model holds the new threshold as soon as the edit is left, before any frame is sent.
    EXPECT_EQ(Output(0).GetLimitThreshold(), 200);
    ASSERT_TRUE(WaitFor([&] { return Sent(Write(4, 0, 0, kGroupLimiter)); }, kSendMs));
    const std::vector<BYTE> after = deviceLimiter();
    EXPECT_EQ(after[0], before[0]); // bytes 0-1: the device's own
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]); // byte 2 and bytes 4-5: the phase, unchanged
    EXPECT_EQ(after[4], before[4]);
    EXPECT_EQ(after[5], before[5]);

    // A drag of the curve's handle sets the threshold the same way.
    auto& curve = *static_cast<CCOM_EXT_LIMStatic*>(Dialog().ControlOf(IDC_ADV_LIMIT_CURVE));
    // Counting restarts here so the drag's own limiter write is required, not the one the typed
    // value already caused.
    m_nSeen = Received().size();
    const CPoint ptHandle = curve.GetHandleRect().CenterPoint();
    const CRect& rcPlot = curve.GetPlotRect();
    const QPoint ptFrom(ptHandle.x, ptHandle.y);
    // The handle is dragged straight up or down to the vertical middle of the plot, keeping its x.
    const QPoint ptTo(ptHandle.x, rcPlot.top + rcPlot.Height() / 2);
    LeftDown(&curve, ptFrom);
    MoveTo(&curve, ptTo, Qt::LeftButton);
    LeftUp(&curve, ptTo);
    // The drag moves the threshold away from the typed value, and both the threshold and level
    // edits show the model's new value.
    EXPECT_NE(Output(0).GetLimitThreshold(), 200);
    EXPECT_EQ(Edit(IDC_ADV_LIMIT_THRESHOLD).GetValue(), Output(0).GetLimitThreshold());
    EXPECT_EQ(Edit(IDC_ADV_LIMIT_LEVEL).GetValue(), Output(0).GetLimitThreshold());
    EXPECT_TRUE(WaitFor([&] { return Sent(Write(4, 0, 0, kGroupLimiter)); }, kSendMs))
        << "the drag marks the limiter group";
}

TEST_F(AdvSetingEndToEnd, TheViewReachesTheDialogWhileItExists)
{
    ConnectAndOpen();
    auto& loadDefault = *Dialog().ControlOf(IDC_ADV_LOAD_DEFAULT);
    EXPECT_TRUE(loadDefault.isEnabled());
    // Stopping the worker disables the load default button and starting it enables it again,
    // through g_pAdvSetingDlg.
    View().StopWorker(1);
    EXPECT_FALSE(loadDefault.isEnabled());
    View().StartWorker(1);
    EXPECT_TRUE(loadDefault.isEnabled());

    // A device image selects CH1 again.
    Dialog().OnChannelListClick(3);
    ASSERT_EQ(Dialog().GetCurChannel(), 3);
    View().SendMessage(WM_DEVICE_IMAGE_RECEIVED, 0, 0);
    EXPECT_EQ(Dialog().GetCurChannel(), 0);

    // Without the dialog nothing reaches it.
    m_pDialog.reset();
    EXPECT_EQ(g_pAdvSetingDlg, nullptr);
    View().StopWorker(1);
    View().StartWorker(1);
    View().SendMessage(WM_DEVICE_IMAGE_RECEIVED, 0, 0);
}

TEST_F(AdvSetingEndToEnd, AUsbResultPutsTheStartUpAddressBackOnlyAfterASuccess)
{
    ConnectAndOpen(true);
    const DeviceAddress start = GetDeviceAddress();
    SetDeviceAddress("127.0.0.9", 1234);
    Dialog().ShowNetworkAddress();
    // The last message argument is the result: 0 keeps the address set by hand, 1 restores the
    // start-up address and the IP and port fields show it.
    View().SendMessage(WM_COMMAND_RESULT, 0, 0); // failure: nothing changes
    EXPECT_EQ(GetDeviceAddress().strIp, "127.0.0.9");
    View().SendMessage(WM_COMMAND_RESULT, 0, 1);
    EXPECT_EQ(GetDeviceAddress().strIp, start.strIp);
    EXPECT_EQ(GetDeviceAddress().nPort, start.nPort);
    auto& address = *static_cast<CIpAddressEdit*>(Dialog().ControlOf(IDC_ADV_IP));
    EXPECT_EQ(address.GetText().toStdString(), start.strIp);
    EXPECT_EQ(Edit(IDC_ADV_PORT).text(), QString::number(start.nPort));
}

TEST_F(AdvSetingEndToEnd, LoadDefaultResetsTheNetworkModuleWithTheDialogBlocked)
{
    // The progress window ticks on the scaled clock; the scale is raised to at least 0.5 for this
    // test.
    CTiming::SetScale(std::max(CTiming::Scale(), 0.5)); // the progress window's ticks
    ConnectAndOpen();
    QTest::mouseClick(Dialog().ControlOf(IDC_ADV_LOAD_DEFAULT), Qt::LeftButton);
    // The progress window blocks the dialog without disabling it.
    EXPECT_TRUE(g_pDisplayDlg->Blocks(Dialog()));
    EXPECT_TRUE(Dialog().isEnabled());
    // The reset and the progress window's closing each get a long nominal bound; afterwards
    // exactly one reset must have reached the simulator.
    ASSERT_TRUE(WaitFor([&] { return m_sim.Device().WifiResets() == 1; }, 60000));
    ASSERT_TRUE(WaitFor([&] { return !g_pDisplayDlg->isVisible(); }, 60000));
    EXPECT_FALSE(g_pDisplayDlg->Blocks(Dialog()));
    EXPECT_EQ(m_sim.Device().WifiResets(), 1);
}

} // namespace
