// What the user typed reaches the device before the program ends. Three strip gains typed
// into the connected view, against a simulator that answers slowly, and the program ended
// at once in each way it can be: the exit button, the main window's close as the window
// manager sends it (its close button, Alt+F4), SIGTERM, SIGINT and SIGHUP. A device that
// answers has every gain when the program has ended, and nothing told; a device gone at the
// close ends it all the same, with the user told that changes were not written; on a lossy
// link every gain arrives, or the user is told.
#include "ConnectedViewFixture.h"
#include "StripEdits.h"
#include "comm/LinkGlobals.h"
#include "controls/buttons/CBitButton.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <csignal>
#include <string>

namespace {

enum class EndWay { ExitButton, WindowClose, SigTerm, SigInt, SigHup };
enum class Device { Answers, Gone, Lossy };

struct EndRow
{
    const char* pszName;
    EndWay eWay;
    Device eDevice;
    bool bUsb;
};

const EndRow kRows[] = {
    {"ExitButton", EndWay::ExitButton, Device::Answers, false},
    {"ExitButtonOverUsb", EndWay::ExitButton, Device::Answers, true},
    {"WindowClose", EndWay::WindowClose, Device::Answers, false},
    {"WindowCloseOverUsb", EndWay::WindowClose, Device::Answers, true},
    {"SigTerm", EndWay::SigTerm, Device::Answers, false},
    {"SigInt", EndWay::SigInt, Device::Answers, false},
    {"SigHup", EndWay::SigHup, Device::Answers, true},
    {"ExitButtonDeviceGone", EndWay::ExitButton, Device::Gone, false},
    {"WindowCloseDeviceGoneOverUsb", EndWay::WindowClose, Device::Gone, true},
    {"SigTermDeviceGone", EndWay::SigTerm, Device::Gone, false},
    {"ExitButtonLossyLink", EndWay::ExitButton, Device::Lossy, false},
    {"SigTermLossyLink", EndWay::SigTerm, Device::Lossy, false},
};

int SignalOf(EndWay eWay)
{
    return eWay == EndWay::SigTerm ? SIGTERM : eWay == EndWay::SigInt ? SIGINT : SIGHUP;
}

class ProgramEndWritesTest : public ConnectedViewFixture,
                             public ::testing::WithParamInterface<EndRow>
{
protected:
    void TearDown() override
    {
        theApp.StopWatchingQuitSignals();
        ConnectedViewFixture::TearDown();
    }

    // Ends the program the row's way and waits until it has ended: the main window closed,
    // or the event loop ended by the signal with status 0.
    void End(EndWay eWay)
    {
        const double dBoundMs = 2 * CDeviceSession::FLUSH_BOUND_MS;
        switch (eWay) {
        case EndWay::ExitButton:
            View().ControlOf<CBitButton>(IDC_MAIN_EXIT)->click();
            break;
        case EndWay::WindowClose: {
            // What the platform delivers for the window manager's close request.
            QCloseEvent event;
            QCoreApplication::sendEvent(theApp.GetMainWnd()->windowHandle(), &event);
            break;
        }
        default: {
            const int nSignal = SignalOf(eWay);
            QTimer::singleShot(0, [nSignal] { ::raise(nSignal); });
            QTimer bound;
            bound.setSingleShot(true);
            QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
            bound.start(std::chrono::duration_cast<std::chrono::milliseconds>(
                CTiming::Scaled(dBoundMs) + test_wait::ALLOWANCE));
            EXPECT_EQ(QCoreApplication::exec(), 0) << "the event loop did not end by the signal";
            return;
        }
        }
        EXPECT_TRUE(WaitFor([] { return !theApp.GetMainWnd()->isVisible(); }, dBoundMs))
            << "the main window is still open";
    }

    bool NotWrittenTold() const
    {
        const QString strText = CStringTable::Text(IDS_CHANGES_NOT_WRITTEN);
        return std::any_of(m_boxes.begin(), m_boxes.end(), [&](const ShownBox& box) {
            return box.strText == strText && box.nTimeoutMs == 2001;
        });
    }
};

TEST_P(ProgramEndWritesTest, EveryTypedGainReachesTheDeviceOrTheUserIsTold)
{
    const EndRow& row = GetParam();
    Connect(row.bUsb);
    if (HasFatalFailure())
        return;
    if (row.eWay != EndWay::ExitButton && row.eWay != EndWay::WindowClose)
        theApp.WatchQuitSignals();
    // A device that takes 100 ms (nominal) over every answer.
    CSimFaults faults;
    faults.m_dDelayMs = 100;
    if (row.eDevice == Device::Lossy) {
        faults.m_nSilentEvery = 3;
        faults.m_bSilentApplies = true;
    }
    m_sim.SetFaults(faults);
    m_boxes.clear();

    CStripEdits edits(View());
    for (int i = 0; i < 3; ++i)
        edits.Make({i, StripEdit::Kind::Gain, -5 - 2 * i});
    if (row.eDevice == Device::Gone) {
        if (row.bUsb)
            m_hid.Unplug(g_strUsbDevicePath);
        else
            StopServer();
    }
    const long long nPollsAtClose = m_sim.Device().StatusPolls();
    End(row.eWay);

    EXPECT_TRUE(View().HasFinished());
    const std::string strDiffers = edits.DeviceDiffers(m_sim.Device());
    switch (row.eDevice) {
    case Device::Answers:
        EXPECT_EQ(strDiffers, "");
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front().strText.toStdString();
        // The poll under way at the close may still be answered; no poll after it.
        EXPECT_LE(m_sim.Device().StatusPolls(), nPollsAtClose + 1);
        break;
    case Device::Gone:
        EXPECT_TRUE(NotWrittenTold());
        break;
    case Device::Lossy:
        EXPECT_TRUE(strDiffers.empty() || NotWrittenTold()) << strDiffers;
        break;
    }
    // The session has stopped: nothing more goes out.
    const std::size_t nFrames = Received().size();
    KeepRunning(300);
    EXPECT_EQ(Received().size(), nFrames);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProgramEndWritesTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<EndRow>& info) {
                             return std::string(info.param.pszName);
                         });

} // namespace
