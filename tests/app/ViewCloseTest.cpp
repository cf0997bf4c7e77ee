// The view's close paths against the simulator, over TCP, the fake USB device and with no
// device: the view destroyed while it is still shown, the frame closing its document, and
// the exit button followed by the frame's close. Each stops the worker, releases the USB
// claim and stops the probe exactly once, and afterwards nothing that was posted to the
// view, and no command, is handled: the session is gone and the document may be too.
#include "ConnectedViewFixture.h"
#include "app/CMainFrame.h"
#include "app/CProgramEnd.h"
#include "comm/LinkGlobals.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CXPButton.h"
#include "model/image/ProgramTexts.h"
#include "platform/ProgramMessages.h"
#include "platform/qt/CQtMessageTarget.h"
#include "res/CModalRunner.h"
#include "res/ResourceIds.h"

#include <QFileInfo>
#include <QPointer>
#include <string>
#include <vector>

namespace {

enum class Link { Tcp, Usb, None };
enum class ClosePath { DestroyShown, FrameClose, ExitThenFrameClose };

class ViewCloseTest : public ConnectedViewFixture
{
protected:
    void SetUp() override
    {
        ConnectedViewFixture::SetUp();
        CProgramEnd::SetCloseObserver(
            [this](const char* pszStep) { m_steps.emplace_back(pszStep); });
        CVXM350View::SetDispatchObserver([this](UINT nId) { m_dispatched.push_back(nId); });
        m_modalHook.emplace([this](QDialog& dialog) {
            m_modals.push_back(dialog.metaObject()->className());
            return static_cast<int>(IDCANCEL);
        });
    }

    void TearDown() override
    {
        CProgramEnd::SetCloseObserver({});
        CVXM350View::SetDispatchObserver({});
        m_modalHook.reset();
        ConnectedViewFixture::TearDown();
    }

    void StartOn(Link link)
    {
        if (link == Link::None) {
            ASSERT_TRUE(Start());
            KeepRunning(300); // the start's own connect attempt finds nothing
            ASSERT_FALSE(View().IsConnected());
            return;
        }
        Connect(link == Link::Usb);
        ASSERT_TRUE(View().IsConnected());
        if (link == Link::Usb) {
            ASSERT_EQ(m_settings.GetKeys(g_pszUsbRegKey).size(), 1u);
        }
    }

    // What the worker posts when the six stored presets of "Save All Presets" have arrived:
    // its handler writes the document's presets to the chosen file.
    void QueuePresetImages(CVXM350View& view)
    {
        g_strAllFilePath = m_dir.filePath(QStringLiteral("late.kzaa")).toStdString();
        view.PostMessage(WM_PRESET_IMAGES_RECEIVED, 6, 0);
    }

    void Close(ClosePath path, CVXM350View& view)
    {
        switch (path) {
        case ClosePath::DestroyShown:
            view.OnDestroy();
            break;
        case ClosePath::ExitThenFrameClose:
            view.ControlOf<CBitButton>(IDC_MAIN_EXIT)->click();
            [[fallthrough]];
        case ClosePath::FrameClose:
            CQtMessageTarget::Send(theApp.GetMainWnd(), WM_COMMAND, ID_FILE_CLOSE, 0);
            break;
        }
    }

    std::vector<std::string> m_steps;
    std::vector<UINT> m_dispatched;
    std::vector<std::string> m_modals;
    std::optional<CModalRunner::ScopedHook> m_modalHook;
};

struct CloseRow
{
    const char* pszName;
    Link link;
    ClosePath path;
};

class ViewClosePathTest : public ViewCloseTest, public ::testing::WithParamInterface<CloseRow>
{
};

TEST_P(ViewClosePathTest, StopsTheSessionOnceAndHandlesNothingAfter)
{
    const CloseRow& row = GetParam();
    const std::vector<std::string> once = {"worker", "usb", "ping"};
    StartOn(row.link);
    if (HasFatalFailure())
        return;
    QPointer<CVXM350View> pView = g_pView;
    m_steps.clear();
    m_dispatched.clear();
    m_boxes.clear();
    QueuePresetImages(*pView);
    Close(row.path, *pView);

    EXPECT_EQ(m_steps, once);
    EXPECT_EQ(g_pView, nullptr);
    EXPECT_EQ(g_nLinkType, LINK_NONE);
    EXPECT_TRUE(m_settings.GetKeys(g_pszUsbRegKey).empty()) << "the USB claim released";
    const std::size_t nFrames = Received().size();
    // The exit button was the only command; a window that is gone takes no other.
    const std::vector<UINT> dispatched = m_dispatched;
    if (pView != nullptr) {
        EXPECT_FALSE(pView->IsConnected());
        // Late messages of the worker, the probe and the strips, and the buttons.
        for (UINT nMsg :
             {WM_LEVEL_DATA_RECEIVED, WM_DEVICE_REACHABLE, WM_LINK_LOST, WM_DEVICE_IMAGE_RECEIVED,
              WM_TRANSFER_DONE, WM_AUTO_CONNECT, WM_SELECT_OUTPUT_CHANNEL, WM_STRIP_GAIN_CHANGED})
            pView->PostMessage(nMsg, 1, 1);
        pView->ControlOf<CXPButton>(IDC_MAIN_CONNECT)->click();
        pView->ControlOf<CBitButton>(IDC_MAIN_LR_LINK)->click();
        pView->OnCmdMsg(ID_RESTORE_FACTORY);
        // A second destruction repeats no step.
        pView->OnDestroy();
    }
    KeepRunning(300);
    EXPECT_EQ(m_steps, once);
    EXPECT_EQ(m_dispatched, dispatched);
    EXPECT_TRUE(m_modals.empty());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(g_strAllFilePath)))
        << "the presets of a closed document written";
    EXPECT_EQ(Received().size(), nFrames) << "a frame sent after the close";
    EXPECT_EQ(g_nLinkType, LINK_NONE);
    if (row.path != ClosePath::DestroyShown) {
        EXPECT_TRUE(pView.isNull()) << "the frame deletes its view";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ViewClosePathTest,
    ::testing::Values(CloseRow{"DestroyedShownTcp", Link::Tcp, ClosePath::DestroyShown},
                      CloseRow{"DestroyedShownUsb", Link::Usb, ClosePath::DestroyShown},
                      CloseRow{"DestroyedShownNoDevice", Link::None, ClosePath::DestroyShown},
                      CloseRow{"FrameCloseTcp", Link::Tcp, ClosePath::FrameClose},
                      CloseRow{"FrameCloseUsb", Link::Usb, ClosePath::FrameClose},
                      CloseRow{"ExitThenFrameCloseUsb", Link::Usb, ClosePath::ExitThenFrameClose},
                      CloseRow{"ExitThenFrameCloseNoDevice", Link::None,
                               ClosePath::ExitThenFrameClose}),
    [](const ::testing::TestParamInfo<CloseRow>& info) { return std::string(info.param.pszName); });

} // namespace
