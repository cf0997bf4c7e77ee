// The firmware upgrade through the real window: menu 727 opens the upgrade dialog, its Update
// button is clicked through the modal runner's hook, and the view's device session upgrades
// the simulated processor over the fake USB device or TCP on 127.0.0.1 (time scaled). After
// success the processor comes back and the program connects to it again by itself.
#include "../comm/FirmwareFiles.h"
#include "ConnectedViewFixture.h"
#include "app/CUpgradeDlg.h"
#include "app/UpgradeTexts.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsUpgrade.h"

#include <QAbstractButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>

namespace {

using namespace firmware_files;

// The statuses the dialog was asked to show, in order (each run once), passed on to it.
class StatusTrail : public IStatusText
{
public:
    explicit StatusTrail(IStatusText& dialog) : m_dialog(dialog) {}
    void ShowUpgradeStatus(UpgradeStatus eStatus) override
    {
        {
            std::scoped_lock lock(m_mutex);
            if (m_statuses.empty() || m_statuses.back() != eStatus)
                m_statuses.push_back(eStatus);
        }
        m_dialog.ShowUpgradeStatus(eStatus);
    }
    std::vector<UpgradeStatus> Statuses() const
    {
        std::scoped_lock lock(m_mutex);
        return m_statuses;
    }

private:
    IStatusText& m_dialog;
    mutable std::mutex m_mutex;
    std::vector<UpgradeStatus> m_statuses;
};

enum class Link { Usb, Tcp };

class UpgradeEndToEndTest : public ConnectedViewFixture, public ::testing::WithParamInterface<Link>
{
protected:
    void SetUp() override
    {
        ConnectedViewFixture::SetUp();
        // The link popup, when both links are there: the one under test.
        m_previousPopup = CPopupMenuRunner::SetHook(
            [this](const std::vector<PopupMenuItem>& items, const QPoint&) -> UINT {
                for (const PopupMenuItem& item : items) {
                    if (Usb() ? item.nId == ID_CONNECT_USB || item.nId == 6600
                              : item.nId == ID_CONNECT_NETWORK)
                        return item.nId;
                }
                return 0;
            });
    }
    void TearDown() override
    {
        CModalRunner::SetHook({});
        CPopupMenuRunner::SetHook(std::move(m_previousPopup));
        ConnectedViewFixture::TearDown();
    }

    bool Usb() const { return GetParam() == Link::Usb; }
    // A DSP and MCU file upgraded through the dialog; then the processor is back.
    void WholeUpgrade();

    static void Click(QWidget& dialog, UINT nId)
    {
        auto* pButton = qobject_cast<QAbstractButton*>(CDialogBuilder::GetDlgItem(&dialog, nId));
        ASSERT_NE(pButton, nullptr) << nId;
        QTest::mouseClick(pButton, Qt::LeftButton);
    }

    bool HasBox(const QString& strText) const
    {
        return std::any_of(m_boxes.begin(), m_boxes.end(),
                           [&](const ShownBox& box) { return box.strText == strText; });
    }

    // Opens the dialog from the settings menu's item 727; drive acts on it while it is shown.
    void RunDialog(const std::function<void(CUpgradeDlg&)>& drive)
    {
        bool bRan = false;
        CModalRunner::SetHook([&](QDialog& shown) {
            auto* pDialog = dynamic_cast<CUpgradeDlg*>(&shown);
            EXPECT_NE(pDialog, nullptr);
            if (pDialog != nullptr) {
                bRan = true;
                drive(*pDialog);
            }
            return shown.result();
        });
        View().OnCmdMsg(ID_FIRMWARE_UPGRADE);
        CModalRunner::SetHook({});
        EXPECT_TRUE(bRan);
    }

    TempFolder m_folder{"upgrade-e2e"};
    CPopupMenuRunner::Hook m_previousPopup;
};

TEST_P(UpgradeEndToEndTest, AWholeUpgradeThenTheProcessorIsBack)
{
    ASSERT_NO_FATAL_FAILURE(Connect(Usb()));
    WholeUpgrade();
}

TEST_P(UpgradeEndToEndTest, TheDeviceBackUnderANewPathAfterItsRestarts)
{
    if (!Usb())
        GTEST_SKIP() << "a USB device's path";
    ASSERT_NO_FATAL_FAILURE(Connect(true));
    m_hid.SetNewPathOnRestart(true);
    WholeUpgrade();
}

void UpgradeEndToEndTest::WholeUpgrade()
{
    const std::vector<BYTE> dsp = DspImage();
    const std::vector<BYTE> mcu = Pattern(100, 0x70);
    g_strFirmwarePath = m_folder.Write("both.bin", DspFile(dsp, mcu));
    std::vector<UpgradeStatus> statuses;
    int nBarMax = 0;
    int nBarPos = 0;
    QString strStatus;
    RunDialog([&](CUpgradeDlg& dialog) {
        StatusTrail trail(dialog.Status());
        g_pUpgradeStatus = &trail;
        Click(dialog, IDC_UPGRADE_UPDATE);
        ASSERT_TRUE(WaitFor([&] { return g_bUpdateSucceeded == 1; }, 60000));
        // The link was closed for the upgrade's end; the status line says it went well.
        EXPECT_EQ(g_bUpgradeMode, 0);
        ASSERT_TRUE(WaitFor(
            [&] { return dialog.StatusText() == QStringLiteral("Update successfully"); }, 2000));
        statuses = trail.Statuses();
        nBarMax = dialog.ProgressBar().GetRangeMax();
        nBarPos = dialog.ProgressBar().GetPos();
        strStatus = dialog.StatusText();
        g_pUpgradeStatus = &dialog.Status();
        Click(dialog, IDC_UPGRADE_CANCEL); // "Quit": nothing runs, so it closes at once
    });
    EXPECT_TRUE(HasBox(QStringLiteral("Update successfully")));
    EXPECT_FALSE(HasBox(QStringLiteral("The firmware update failed")));
    const std::vector<UpgradeStatus> expected = {
        Usb() ? UpgradeStatus::ConnectedUsb : UpgradeStatus::ConnectedNetwork,
        UpgradeStatus::Begins,
        UpgradeStatus::Erasing,
        UpgradeStatus::Programming,
        UpgradeStatus::Done,
    };
    // Between Begins and Programming the erase may show; every run once, in this order.
    EXPECT_EQ(statuses, expected);
    EXPECT_EQ(nBarMax, g_nFirmwareBlockCount.load());
    EXPECT_EQ(nBarPos, nBarMax);

    const CSimDevice::FirmwareStatus fw = m_sim.Device().Firmware();
    std::vector<BYTE> dspPadded = dsp;
    dspPadded.resize(5958 * 44, 0);
    EXPECT_TRUE(fw.dspData == dspPadded);
    std::vector<BYTE> mcuPadded = mcu;
    mcuPadded.resize(4 + 2 * 48, 0xFF);
    EXPECT_TRUE(fw.mcuData == mcuPadded);
    BYTE byCheck = 0x12;
    for (std::size_t i = 4; i < mcu.size(); ++i)
        byCheck ^= mcu[i];
    EXPECT_EQ(fw.byCheckReceived, byCheck);
    EXPECT_TRUE(fw.bComplete);

    // The processor restarts into its new firmware and the program connects again by itself.
    const std::size_t nFrom = Received().size();
    ASSERT_TRUE(WaitFor([&] { return View().IsConnected() && g_bDeviceSynced == 1; }, 60000));
    const std::vector<SimFrame> after = FramesSince(nFrom);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), Read(9, 0xCC)); // the handshake first
    EXPECT_EQ(g_bUpgradeMode, 0);
    EXPECT_EQ(g_pUpgradeStatus.load(), nullptr);
}

TEST_P(UpgradeEndToEndTest, ARefusedFileSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Connect(Usb()));
    g_strFirmwarePath = m_folder.Write("bad.bin", McuFile({1, 2, 3, 4}));
    const std::size_t nFrom = Received().size();
    RunDialog([&](CUpgradeDlg& dialog) {
        Click(dialog, IDC_UPGRADE_UPDATE);
        EXPECT_EQ(g_bUpgradeMode, 0);
        EXPECT_EQ(g_bUpgradeWaiting, 0);
        Click(dialog, IDC_UPGRADE_CANCEL);
    });
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes.back().strText, QStringLiteral("Update file error!"));
    EXPECT_EQ(m_boxes.back().nTimeoutMs, 0);
    // The link was closed before the file was looked at; nothing of an upgrade went out.
    for (const SimFrame& frame : FramesSince(nFrom))
        EXPECT_FALSE(frame.nClass == 9 && frame.nItem >= HEXApply && frame.nItem <= 60) << frame;
    EXPECT_EQ(m_sim.Device().Firmware().nApply, 0);
}

TEST_P(UpgradeEndToEndTest, ARefusedDataFrameEndsInFailure)
{
    ASSERT_NO_FATAL_FAILURE(Connect(Usb()));
    g_strFirmwarePath = m_folder.Write("mcu.bin", McuFile(Pattern(3000, 0x21)));
    CSimFaults faults;
    // USB: one refusal of a data frame fails the upgrade. TCP: a refusal is written again,
    // so the data frames are refused for good.
    faults.m_nakStep = {HEXData, Usb() ? 1 : 0};
    m_sim.SetFaults(faults);
    QString strStatus;
    RunDialog([&](CUpgradeDlg& dialog) {
        Click(dialog, IDC_UPGRADE_UPDATE);
        ASSERT_TRUE(WaitFor([&] { return g_bUpgradeMode == 0; }, 60000));
        ASSERT_TRUE(WaitFor(
            [&] { return dialog.StatusText() == QStringLiteral("The firmware update failed"); },
            2000));
        Click(dialog, IDC_UPGRADE_CANCEL);
    });
    EXPECT_TRUE(HasBox(QStringLiteral("The firmware update failed")));
    EXPECT_FALSE(HasBox(QStringLiteral("Update successfully")));
    EXPECT_EQ(g_bUpdateSucceeded, 0);
    EXPECT_FALSE(m_sim.Device().Firmware().bComplete);
    EXPECT_FALSE(View().IsConnected() && g_bUpgradeMode);
}

TEST_P(UpgradeEndToEndTest, QuitDuringTheUpgradeAsksAndYesAborts)
{
    ASSERT_NO_FATAL_FAILURE(Connect(Usb()));
    g_strFirmwarePath = m_folder.Write("both.bin", DspFile(DspImage(), Pattern(100, 0x70)));
    CSimFaults faults;
    faults.m_dDelayMs = 20; // slow enough to be caught in the data phase
    m_sim.SetFaults(faults);
    int nAnswer = IDNO;
    CMessageBox::SetModalHook([&](CMessageBox& box) {
        m_boxes.push_back({box.TextLabel()->text(), box.TimeoutMs()});
        return box.TextLabel()->text().startsWith(QStringLiteral("Update is not")) ? nAnswer : IDOK;
    });
    bool bRunningAfterNo = false;
    RunDialog([&](CUpgradeDlg& dialog) {
        Click(dialog, IDC_UPGRADE_UPDATE);
        ASSERT_TRUE(WaitFor([&] { return m_sim.Device().Firmware().nDspFrames > 3; }, 30000));
        Click(dialog, IDC_UPGRADE_CANCEL); // No: it goes on
        const int nFrames = m_sim.Device().Firmware().nDspFrames;
        ASSERT_TRUE(
            WaitFor([&] { return m_sim.Device().Firmware().nDspFrames > nFrames + 2; }, 30000));
        bRunningAfterNo = g_bUpgradeMode == 1 && dialog.isVisible();
        nAnswer = IDYES;
        Click(dialog, IDC_UPGRADE_CANCEL);
    });
    EXPECT_TRUE(bRunningAfterNo);
    EXPECT_TRUE(HasBox(QStringLiteral("The firmware update failed!")));
    EXPECT_FALSE(View().IsConnected());
    EXPECT_EQ(g_bUpgradeMode, 0);
    EXPECT_EQ(g_bUpgradeCancel, 0);
    EXPECT_FALSE(m_sim.Device().Firmware().bComplete);
}

INSTANTIATE_TEST_SUITE_P(Links, UpgradeEndToEndTest, ::testing::Values(Link::Usb, Link::Tcp),
                         [](const auto& info) { return info.param == Link::Usb ? "Usb" : "Tcp"; });

} // namespace
