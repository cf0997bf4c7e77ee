// The firmware upgrade through the real window: menu 727 opens the upgrade dialog, its Update
// button is clicked through the modal runner's hook, and the view's device session upgrades
// the simulated processor over the fake USB device or TCP on 127.0.0.1 (time scaled). After
// success the processor comes back and the program connects to it again by itself, and so
// it does after a cancelled or failed upgrade; a bad file leaves the live link alone.
#include "../comm/FirmwareFiles.h"
#include "ConnectedViewFixture.h"
#include "FileDialogTyping.h"
#include "FileModesBind.h"
#include "ScopedHome.h"
#include "app/CUpgradeDlg.h"
#include "app/UpgradeTexts.h"
#include "comm/CommGlobals.h"
#include "comm/IStatusText.h"
#include "comm/LinkGlobals.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsFiles.h"
#include "res/ResourceIdsUpgrade.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>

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
        m_menuHook.emplace([this](const std::vector<PopupMenuItem>& items, const QPoint&) -> UINT {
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
        m_menuHook.reset();
        ConnectedViewFixture::TearDown();
    }

    bool Usb() const { return GetParam() == Link::Usb; }
    // A DSP and MCU file, written at strFile in the test's folder, upgraded through the
    // dialog with strTyped in its path field (the file's path when empty); then the
    // processor is back.
    void WholeUpgrade(const std::string& strFile = "both.bin", const std::string& strTyped = {});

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
        CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
            auto* pDialog = dynamic_cast<CUpgradeDlg*>(&shown);
            EXPECT_NE(pDialog, nullptr);
            if (pDialog != nullptr) {
                bRan = true;
                drive(*pDialog);
            }
            return shown.result();
        });
        View().OnCmdMsg(ID_FIRMWARE_UPGRADE);
        EXPECT_TRUE(bRan);
    }

    TempFolder m_folder{"upgrade-e2e"};
    std::optional<CPopupMenuRunner::ScopedHook> m_menuHook;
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

void UpgradeEndToEndTest::WholeUpgrade(const std::string& strFile, const std::string& strTyped)
{
    const std::vector<BYTE> dsp = DspImage();
    const std::vector<BYTE> mcu = Pattern(100, 0x70);
    const std::string strPath = m_folder.Write(strFile, DspFile(dsp, mcu));
    g_strFirmwarePath = strTyped.empty() ? strPath : strTyped;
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
    EXPECT_EQ(g_strFirmwarePath, strPath);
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

// Update looks at the file first: a file that cannot be upgraded from is refused with the
// box of the file's error and its reason, in either language, and the live link goes on as
// it was (no reconnect, no handshake, the polls continue); nothing of an upgrade goes out.
// The path is forgotten only when the file could not be opened and read at all.
TEST_P(UpgradeEndToEndTest, ABadFileIsRefusedBeforeTheLinkIsTouched)
{
    struct Row
    {
        const char* pszName;
        std::function<std::string()> makePath;
        bool bPathForgotten;
        const char* pszWhyEn;
        const char* pszWhyCn;
    };
    const char* const pszNotFirmwareEn = "It is not a firmware file.";
    const char* const pszNotFirmwareCn = "这不是固件文件。";
    const Row rows[] = {
        {"wrong magic", [&] { return m_folder.Write("magic.bin", Magic("WMCX")); }, false,
         pszNotFirmwareEn, pszNotFirmwareCn},
        {"too short",
         [&] {
             return m_folder.Write("short.bin", McuFile({1, 2, 3, 4}));
         },
         false, pszNotFirmwareEn, pszNotFirmwareCn},
        {"a large file without WDSP",
         [&] { return m_folder.Write("nodsp.bin", McuFile(Pattern(0x40004, 0x10))); }, false,
         pszNotFirmwareEn, pszNotFirmwareCn},
        {"empty", [&] { return m_folder.Write("empty.bin", {}); }, false, "The file is empty.",
         "文件是空的。"},
        {"too large",
         [&] {
             // Sparse: its size is looked at before anything is read.
             const std::string strPath = m_folder.Path("large.bin");
             std::filesystem::resize_file(m_folder.Write("large.bin", {}),
                                          CFirmwareFile::MAX_FILE_SIZE + 1);
             return strPath;
         },
         false, "The file is too large (over 16 MB).", "文件太大(超过16 MB)。"},
        {"a folder",
         [&] {
             std::filesystem::create_directories(m_folder.Folder() / "folder.bin");
             return m_folder.Path("folder.bin");
         },
         true, "It is a folder, not a file.", "这是文件夹，不是文件。"},
        {"a named pipe",
         [&] {
             const std::string strPath = m_folder.Path("pipe.bin");
             if (!std::filesystem::exists(strPath)) {
                 EXPECT_EQ(::mkfifo(strPath.c_str(), 0600), 0);
             }
             return strPath;
         },
         true, "The file cannot be read.", "无法读取文件。"},
        {"missing", [&] { return m_folder.Path("missing.bin"); }, true, "There is no such file.",
         "文件不存在。"},
    };
    CLiveLinkClock clock(QUIET_LINK_SCALE);
    ASSERT_NO_FATAL_FAILURE(Connect(Usb()));
    const std::size_t nFrom = Received().size();
    for (const bool bChinese : {false, true}) {
        g_bChineseUi = bChinese ? 1 : 0;
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.pszName) + (bChinese ? ", Chinese" : ", English"));
            m_boxes.clear();
            g_strFirmwarePath = row.makePath();
            bool bConnectedAfter = false;
            RunDialog([&](CUpgradeDlg& dialog) {
                Click(dialog, IDC_UPGRADE_UPDATE);
                bConnectedAfter = View().IsConnected();
                EXPECT_EQ(g_bUpgradeMode, 0);
                EXPECT_EQ(g_bUpgradeWaiting, 0);
                Click(dialog, IDC_UPGRADE_CANCEL);
            });
            EXPECT_TRUE(bConnectedAfter);
            ASSERT_EQ(m_boxes.size(), 1u);
            const QString strError =
                bChinese ? QStringLiteral("更新文件错误!") : QStringLiteral("Update file error!");
            EXPECT_EQ(m_boxes.back().strText,
                      strError + u'\n' + QString::fromUtf8(bChinese ? row.pszWhyCn : row.pszWhyEn));
            EXPECT_EQ(m_boxes.back().nTimeoutMs, 0);
            EXPECT_EQ(g_strFirmwarePath.empty(), row.bPathForgotten);
            EXPECT_EQ(g_nLinkType, Usb() ? LINK_USB : LINK_NETWORK);
        }
    }
    g_bChineseUi = 0;
    // The same link polls on: nothing was closed, read again or sent for an upgrade.
    const std::size_t nPolls = Received().size();
    ASSERT_TRUE(WaitFor([&] { return Received().size() > nPolls + 2; }, 10000));
    EXPECT_TRUE(View().IsConnected());
    EXPECT_EQ(g_bDeviceSynced, 1);
    EXPECT_EQ(FramesSince(nFrom), std::vector<SimFrame>{});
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
    std::vector<UpgradeStatus> statuses;
    RunDialog([&](CUpgradeDlg& dialog) {
        StatusTrail trail(dialog.Status());
        g_pUpgradeStatus = &trail;
        Click(dialog, IDC_UPGRADE_UPDATE);
        ASSERT_TRUE(WaitFor([&] { return g_bUpgradeMode == 0; }, 60000));
        ASSERT_TRUE(WaitFor(
            [&] { return dialog.StatusText() == QStringLiteral("The firmware update failed"); },
            2000));
        statuses = trail.Statuses();
        g_pUpgradeStatus = &dialog.Status();
        Click(dialog, IDC_UPGRADE_CANCEL);
    });
    // The refused data frame was being programmed: the status line said so before it failed.
    const std::vector<UpgradeStatus> expected = {
        Usb() ? UpgradeStatus::ConnectedUsb : UpgradeStatus::ConnectedNetwork,
        UpgradeStatus::Begins, UpgradeStatus::Programming, UpgradeStatus::Failed};
    EXPECT_EQ(statuses, expected);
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
    CMessageBox::ScopedHook boxHook([&](CMessageBox& box) {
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
    EXPECT_EQ(g_bUpgradeMode, 0);
    EXPECT_EQ(g_bUpgradeCancel, 0);
    EXPECT_FALSE(m_sim.Device().Firmware().bComplete);
}

// The program after an upgrade that did not succeed: its link was taken and is gone, and
// it comes back as after any lost link, connecting by itself once the device answers. Over
// the network the device answers later; a USB device is there again when the dialog
// closes (nothing probes USB, its arrival or the close connects it).
TEST_P(UpgradeEndToEndTest, AfterACancelledOrFailedUpgradeTheProgramConnectsAgainByItself)
{
    enum class End { QuitYes, RefusedData, NeverOpened };
    struct Row
    {
        const char* pszName;
        End eEnd;
        const char* pszBox; // the upgrade's failure box
    };
    const Row rows[] = {
        {"Quit and YES during the data", End::QuitYes, "The firmware update failed!"},
        {"a refused data frame", End::RefusedData, "The firmware update failed"},
        {"the link never opened", End::NeverOpened,
         Usb() ? "The firmware update failed!" : "The firmware update failed"},
    };
    ASSERT_NO_FATAL_FAILURE(Connect(Usb()));
    const std::string strDevice = g_strUsbDevicePath;
    CMessageBox::ScopedHook boxHook([&](CMessageBox& box) {
        m_boxes.push_back({box.TextLabel()->text(), box.TimeoutMs()});
        return box.TextLabel()->text().startsWith(QStringLiteral("Update is not")) ? IDYES : IDOK;
    });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        ASSERT_TRUE(View().IsConnected());
        m_boxes.clear();
        CSimFaults faults;
        std::uint16_t nPort = 0;
        switch (row.eEnd) {
        case End::QuitYes:
            faults.m_dDelayMs = 20; // slow enough to be caught in the data phase
            break;
        case End::RefusedData:
            faults.m_nakStep = {HEXData, 0};
            break;
        case End::NeverOpened:
            // Another copy holds the USB device; the network device takes no connection.
            View().Disconnect();
            if (Usb()) {
                m_settings.WriteString(g_pszUsbRegKey, strDevice, "held by another copy");
            } else {
                nPort = m_pServer->Port();
                StopServer();
            }
            break;
        }
        m_sim.SetFaults(faults);
        // The quit is asked in the data phase: long enough that a loaded machine cannot
        // finish the data while the question is on its way.
        const std::size_t nBytes = row.eEnd == End::QuitYes ? 60000 : 3000;
        g_strFirmwarePath = m_folder.Write("mcu.bin", McuFile(Pattern(nBytes, 0x21)));
        std::size_t nFrom = 0; // the frames from the upgrade's end on
        RunDialog([&](CUpgradeDlg& dialog) {
            Click(dialog, IDC_UPGRADE_UPDATE);
            if (row.eEnd == End::QuitYes) {
                ASSERT_TRUE(
                    WaitFor([&] { return m_sim.Device().Firmware().nMcuFrames > 3; }, 30000));
                nFrom = Received().size();
                Click(dialog, IDC_UPGRADE_CANCEL); // YES: aborted, and the dialog closes
                return;
            }
            ASSERT_TRUE(
                WaitFor([&] { return g_bUpgradeMode == 0 && g_bUpgradeWaiting == 0; }, 60000));
            nFrom = Received().size();
            ASSERT_TRUE(WaitFor([&] { return HasBox(QString::fromUtf8(row.pszBox)); }, 2000));
            if (Usb() && row.eEnd == End::NeverOpened)
                m_settings.DeleteValue(g_pszUsbRegKey, strDevice);
            Click(dialog, IDC_UPGRADE_CANCEL);
        });
        EXPECT_TRUE(HasBox(QString::fromUtf8(row.pszBox)));
        // The upgrade's box was the outage's one: the reconnect that follows adds none.
        const std::size_t nBoxesAtClose = m_boxes.size();
        // Over the network, after a refused frame the restarted processor stays silent for
        // two handshakes: what writes them fails without a box, and the attempt after connects.
        // (A USB device that stays silent is connected again when it is plugged in again.)
        if (row.eEnd == End::RefusedData && !Usb()) {
            CSimFaults silent;
            silent.m_nSilentEvery = 1;
            m_sim.SetFaults(silent);
            const std::size_t nWritten = Received(false).size();
            ASSERT_TRUE(WaitFor(
                [&] {
                    const std::vector<SimFrame> written = Received(false);
                    return std::count(written.begin() + static_cast<std::ptrdiff_t>(nWritten),
                                      written.end(), Read(9, 0xCC)) >= 2;
                },
                60000));
        }
        m_sim.SetFaults({});
        if (!Usb() && row.eEnd == End::NeverOpened) {
            KeepRunning(500);
            EXPECT_FALSE(View().IsConnected());
            StartServer(nPort); // the device answers again, with a log of its own
            nFrom = 0;
        }
        ASSERT_TRUE(WaitFor([&] { return View().IsConnected() && g_bDeviceSynced == 1; }, 60000));
        // A connect, from its handshake, after whatever was left of the upgrade.
        std::vector<SimFrame> after = FramesSince(nFrom);
        after.erase(std::remove_if(after.begin(), after.end(),
                                   [](const SimFrame& f) {
                                       return f.nOpcode == 0xA1 && f.nClass == 9 &&
                                              f.nItem >= HEXApply && f.nItem <= IAP_DSP_END_INF;
                                   }),
                    after.end());
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.front(), Read(9, 0xCC));
        EXPECT_EQ(m_boxes.size(), nBoxesAtClose) << "a box after the upgrade's own";
        EXPECT_EQ(g_nLinkType, Usb() ? LINK_USB : LINK_NETWORK);
        EXPECT_FALSE(HasBox(QStringLiteral("Update successfully")));
        EXPECT_FALSE(m_sim.Device().Firmware().bComplete);
    }
}

// Quit while the upgrade runs asks first; when the upgrade ends meanwhile (it succeeded, and
// the restarted processor has been connected again), YES aborts nothing: no failure is
// reported and the new connection stays.
TEST_P(UpgradeEndToEndTest, AnUpgradeThatEndsWhileQuitAsksIsNotAborted)
{
    ASSERT_NO_FATAL_FAILURE(Connect(Usb()));
    g_strFirmwarePath = m_folder.Write("mcu.bin", McuFile(Pattern(3000, 0x21)));
    CSimFaults faults;
    faults.m_dDelayMs = 20;
    m_sim.SetFaults(faults);
    bool bAsked = false;
    CMessageBox::ScopedHook boxHook([&](CMessageBox& box) {
        m_boxes.push_back({box.TextLabel()->text(), box.TimeoutMs()});
        if (!box.TextLabel()->text().startsWith(QStringLiteral("Update is not")))
            return IDOK;
        bAsked = true;
        m_sim.SetFaults({});
        EXPECT_TRUE(WaitFor([&] { return g_bUpdateSucceeded == 1; }, 60000));
        EXPECT_TRUE(WaitFor([&] { return View().IsConnected() && g_bDeviceSynced == 1; }, 60000));
        return IDYES;
    });
    bool bClosed = false;
    RunDialog([&](CUpgradeDlg& dialog) {
        Click(dialog, IDC_UPGRADE_UPDATE);
        ASSERT_TRUE(WaitFor([&] { return m_sim.Device().Firmware().nMcuFrames > 3; }, 30000));
        Click(dialog, IDC_UPGRADE_CANCEL);
        bClosed = !dialog.isVisible();
    });
    EXPECT_TRUE(bAsked);
    EXPECT_TRUE(bClosed);
    EXPECT_TRUE(HasBox(QStringLiteral("Update successfully")));
    EXPECT_FALSE(HasBox(QStringLiteral("The firmware update failed!")));
    EXPECT_FALSE(HasBox(QStringLiteral("The firmware update failed")));
    EXPECT_EQ(g_bUpdateSucceeded, 1);
    KeepRunning(500);
    EXPECT_TRUE(View().IsConnected());
    EXPECT_EQ(g_bDeviceSynced, 1);
}

// Browse: the name typed into the file dialog is the one firmware file it names in the
// firmware folder, quotes and all, and the path edit shows it.
TEST_P(UpgradeEndToEndTest, BrowseTakesTheTypedNameAsOneFile)
{
    if (!Usb())
        GTEST_SKIP() << "the dialog's file, whatever the link";
    ASSERT_NO_FATAL_FAILURE(Connect(true));
    const std::string strFile = m_folder.Write(R"("fw" 1.bin)", McuFile(Pattern(100, 0x21)));
    m_folder.Write("fw.bin", McuFile(Pattern(100, 0x22)));
    View().ViewSettings().FilePath(4) = m_folder.Folder().string();
    QString strShown;
    RunDialog([&](CUpgradeDlg& dialog) {
        const TypedNameOutcome outcome =
            TypeName(QStringLiteral(R"("fw" 1)"), [&] { Click(dialog, IDC_UPGRADE_BROWSE); });
        EXPECT_TRUE(outcome.bTyped);
        EXPECT_FALSE(outcome.bStayedOpen);
        auto* pPath =
            qobject_cast<QLineEdit*>(CDialogBuilder::GetDlgItem(&dialog, IDC_UPGRADE_PATH));
        ASSERT_NE(pPath, nullptr);
        strShown = pPath->text();
        Click(dialog, IDC_UPGRADE_CANCEL);
    });
    EXPECT_EQ(strShown, QString::fromStdString(strFile));
    EXPECT_EQ(g_strFirmwarePath, strFile);
    EXPECT_EQ(View().ViewSettings().FilePath(4), m_folder.Folder().string());
}

// The path field is read as the file dialogs read a typed path: from home with "~/",
// absolute, or from the firmware folder (where Browse starts). A file or folder that is not
// there is "There is no such file." as before, a folder the user cannot read is told, named,
// in either language, and the link is left alone; "~/fw/update.bin" upgrades from that file.
TEST_P(UpgradeEndToEndTest, TheFileFieldReadsATypedPathAsTheFileDialogsDo)
{
    if (!Usb())
        GTEST_SKIP() << "the dialog's file, whatever the link";
    ASSERT_NO_FATAL_FAILURE(Connect(true));
    const std::filesystem::path& home = m_folder.Folder();
    for (const char* pszFolder : {"fw/sub", "shut"})
        std::filesystem::create_directories(home / pszFolder);
    m_folder.Write("shut/update.bin", McuFile(Pattern(100, 0x21)));
    const CScopedHome scopedHome(QString::fromStdString(home.string()));
    View().ViewSettings().FilePath(4) = (home / "fw").string();
    {
        const CScopedMode shut((home / "shut").string(), 0);
        const CFileModesBind bind;
        if (!bind.Bound())
            GTEST_SKIP() << "file modes cannot bind this thread: " << bind.Why();
        const QString strShut = QString::fromStdString((home / "shut").string());
        struct Row
        {
            const char* pszTyped;
            const char* pszWhyEn; // nullptr: the folder cannot be read
            const char* pszWhyCn;
        };
        const Row rows[] = {
            {"~/fw/none.bin", "There is no such file.", "文件不存在。"},
            {"~/nosuch/update.bin", "There is no such file.", "文件不存在。"},
            {"sub", "It is a folder, not a file.", "这是文件夹，不是文件。"}, // fw/sub
            {"~/shut/update.bin", nullptr, nullptr},
        };
        for (const bool bChinese : {false, true}) {
            g_bChineseUi = bChinese ? 1 : 0;
            for (const Row& row : rows) {
                SCOPED_TRACE(std::string(row.pszTyped) + (bChinese ? ", Chinese" : ", English"));
                m_boxes.clear();
                RunDialog([&](CUpgradeDlg& dialog) {
                    auto* pPath = qobject_cast<QLineEdit*>(
                        CDialogBuilder::GetDlgItem(&dialog, IDC_UPGRADE_PATH));
                    ASSERT_NE(pPath, nullptr);
                    pPath->setText(QString::fromUtf8(row.pszTyped));
                    Click(dialog, IDC_UPGRADE_UPDATE);
                    EXPECT_TRUE(View().IsConnected());
                    EXPECT_EQ(g_bUpgradeMode, 0);
                    Click(dialog, IDC_UPGRADE_CANCEL);
                });
                const QString strWhy =
                    row.pszWhyEn == nullptr
                        ? CStringTable::Text(IDS_FILE_FOLDER_UNREADABLE).arg(strShut)
                        : QString::fromUtf8(bChinese ? row.pszWhyCn : row.pszWhyEn);
                ASSERT_EQ(m_boxes.size(), 1u);
                EXPECT_EQ(m_boxes.back().strText,
                          CStringTable::Text(IDS_UPGRADE_FILE_ERROR) + u'\n' + strWhy);
                EXPECT_TRUE(g_strFirmwarePath.empty());
            }
        }
        g_bChineseUi = 0;
    }
    WholeUpgrade("fw/update.bin", "~/fw/update.bin");
}

// The quit question asked while the upgrade runs closes by itself when the upgrade ends
// meanwhile, well or not: nothing is aborted, the dialog stays open and shows the ending,
// and the next Quit closes it without asking.
TEST_P(UpgradeEndToEndTest, TheQuitQuestionClosesWhenTheUpgradeEnds)
{
    struct Row
    {
        const char* pszName;
        bool bSucceeds;
        const char* pszStatus;
    };
    const Row rows[] = {
        {"it succeeds", true, "Update successfully"},
        {"a data frame is refused", false, "The firmware update failed"},
    };
    ASSERT_NO_FATAL_FAILURE(Connect(Usb()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        ASSERT_TRUE(WaitFor([&] { return View().IsConnected() && g_bDeviceSynced == 1; }, 60000));
        m_boxes.clear();
        g_bUpdateSucceeded = 0;
        g_strFirmwarePath = m_folder.Write("mcu.bin", McuFile(Pattern(3000, 0x21)));
        CSimFaults slow;
        slow.m_dDelayMs = 20; // slow enough to be caught in the data phase
        m_sim.SetFaults(slow);
        int nQuestions = 0;
        int nAnswer = 0;
        CMessageBox::ScopedHook boxHook([&](CMessageBox& box) {
            m_boxes.push_back({box.TextLabel()->text(), box.TimeoutMs()});
            if (!box.TextLabel()->text().startsWith(QStringLiteral("Update is not")))
                return IDOK;
            ++nQuestions;
            // The user reads the question while the upgrade comes to its end.
            CSimFaults end;
            if (!row.bSucceeds)
                end.m_nakStep = {HEXData, 0};
            m_sim.SetFaults(end);
            EXPECT_TRUE(WaitFor([&] { return box.GetResult() != 0; }, 60000));
            nAnswer = box.GetResult();
            return nAnswer;
        });
        bool bOpenAfterQuestion = false;
        QString strStatus;
        RunDialog([&](CUpgradeDlg& dialog) {
            Click(dialog, IDC_UPGRADE_UPDATE);
            // This upgrade's data (the first step starts the device's count afresh).
            ASSERT_TRUE(WaitFor(
                [&] {
                    const CSimDevice::FirmwareStatus fw = m_sim.Device().Firmware();
                    return !fw.bComplete && fw.nMcuFrames > 3;
                },
                30000));
            Click(dialog, IDC_UPGRADE_CANCEL);
            bOpenAfterQuestion = dialog.isVisible();
            ASSERT_TRUE(WaitFor(
                [&] { return dialog.StatusText() == QString::fromUtf8(row.pszStatus); }, 2000));
            strStatus = dialog.StatusText();
            Click(dialog, IDC_UPGRADE_CANCEL); // nothing runs: it closes at once
        });
        EXPECT_EQ(nQuestions, 1);
        EXPECT_EQ(nAnswer, IDNO);
        EXPECT_TRUE(bOpenAfterQuestion);
        EXPECT_EQ(strStatus, QString::fromUtf8(row.pszStatus));
        EXPECT_FALSE(HasBox(QStringLiteral("The firmware update failed!"))); // not aborted
        EXPECT_EQ(HasBox(QStringLiteral("Update successfully")), row.bSucceeds);
        EXPECT_EQ(g_bUpdateSucceeded, row.bSucceeds ? 1 : 0);
        EXPECT_EQ(m_sim.Device().Firmware().bComplete, row.bSucceeds);
        m_sim.SetFaults({});
    }
}

// A file refused after a successful upgrade, in the same dialog: the status line and the
// bar no longer say "Update successfully" at 100 %.
TEST_P(UpgradeEndToEndTest, ARefusedFileAfterASuccessClearsTheStatusAndTheBar)
{
    ASSERT_NO_FATAL_FAILURE(Connect(Usb()));
    g_strFirmwarePath = m_folder.Write("mcu.bin", McuFile(Pattern(3000, 0x21)));
    const std::string strEmpty = m_folder.Write("empty.bin", {});
    QString strStatusAfter = QStringLiteral("<not seen>");
    int nBarAfter = -1;
    RunDialog([&](CUpgradeDlg& dialog) {
        Click(dialog, IDC_UPGRADE_UPDATE);
        ASSERT_TRUE(WaitFor([&] { return g_bUpdateSucceeded == 1; }, 60000));
        ASSERT_TRUE(WaitFor(
            [&] { return dialog.StatusText() == QStringLiteral("Update successfully"); }, 2000));
        ASSERT_EQ(dialog.ProgressBar().GetPos(), dialog.ProgressBar().GetRangeMax());
        auto* pPath =
            qobject_cast<QLineEdit*>(CDialogBuilder::GetDlgItem(&dialog, IDC_UPGRADE_PATH));
        ASSERT_NE(pPath, nullptr);
        pPath->setText(QString::fromStdString(strEmpty));
        m_boxes.clear();
        Click(dialog, IDC_UPGRADE_UPDATE);
        strStatusAfter = dialog.StatusText();
        nBarAfter = dialog.ProgressBar().GetPos();
        Click(dialog, IDC_UPGRADE_CANCEL);
    });
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Update file error!\nThe file is empty."));
    EXPECT_EQ(strStatusAfter, QString());
    EXPECT_EQ(nBarAfter, 0);
    ASSERT_TRUE(WaitFor([&] { return View().IsConnected() && g_bDeviceSynced == 1; }, 60000));
}

// The last step decides how the upgrade ends. Over USB only its acknowledgement is success.
// Over TCP a refusal is written again once and a second refusal fails, while silence after
// it is success (the network module may restart without answering).
TEST_P(UpgradeEndToEndTest, TheLastStepDecidesTheEnd)
{
    struct Row
    {
        const char* pszName;
        Link eLink;
        bool bRefused; // else unanswered
        int nCount;    // the first N frames of step 57 (over the simulator's life); 0: all
        bool bSuccess;
    };
    const Row rows[] = {
        {"57 refused once", Link::Usb, true, 1, false},
        {"57 unanswered", Link::Usb, false, 0, false},
        {"57 refused once", Link::Tcp, true, 1, true},
        {"57 refused twice", Link::Tcp, true, 0, false},
        {"57 unanswered", Link::Tcp, false, 0, true},
    };
    ASSERT_NO_FATAL_FAILURE(Connect(Usb()));
    bool bRestarts = false; // the last row's processor restarts into its new firmware
    for (const Row& row : rows) {
        if (row.eLink != GetParam())
            continue;
        SCOPED_TRACE(row.pszName);
        if (bRestarts) {
            ASSERT_TRUE(
                WaitFor([&] { return View().IsConnected() && g_bDeviceSynced == 1; }, 60000));
        }
        // A lost network device is upgraded again once it is found again.
        ASSERT_TRUE(
            WaitFor([&] { return Usb() || View().Session().Net().m_bReachable != 0; }, 60000));
        m_boxes.clear();
        g_bUpdateSucceeded = 0;
        CSimFaults faults;
        (row.bRefused ? faults.m_nakStep : faults.m_silentStep) = {HEXEnd, row.nCount};
        m_sim.SetFaults(faults);
        g_strFirmwarePath = m_folder.Write("mcu.bin", McuFile(Pattern(300, 0x44)));
        QString strStatus;
        RunDialog([&](CUpgradeDlg& dialog) {
            Click(dialog, IDC_UPGRADE_UPDATE);
            ASSERT_TRUE(WaitFor([&] { return g_bUpgradeMode == 1; }, 60000));
            ASSERT_TRUE(WaitFor([&] { return g_bUpgradeMode == 0; }, 60000));
            const QString strEnd = row.bSuccess ? QStringLiteral("Update successfully")
                                                : QStringLiteral("The firmware update failed");
            EXPECT_TRUE(WaitFor([&] { return dialog.StatusText() == strEnd; }, 2000));
            strStatus = dialog.StatusText();
            Click(dialog, IDC_UPGRADE_CANCEL);
        });
        m_sim.SetFaults({});
        EXPECT_EQ(g_bUpdateSucceeded, row.bSuccess ? 1 : 0) << strStatus.toStdString();
        EXPECT_EQ(HasBox(QStringLiteral("Update successfully")), row.bSuccess);
        EXPECT_EQ(HasBox(QStringLiteral("The firmware update failed")), !row.bSuccess);
        bRestarts = row.bSuccess;
    }
}

TEST_P(UpgradeEndToEndTest, AnUnpluggedDeviceDuringTheDataFails)
{
    if (!Usb())
        GTEST_SKIP() << "a USB device";
    ASSERT_NO_FATAL_FAILURE(Connect(true));
    g_strFirmwarePath = m_folder.Write("both.bin", DspFile(DspImage(), Pattern(100, 0x70)));
    CSimFaults faults;
    faults.m_dDelayMs = 5;
    m_sim.SetFaults(faults);
    RunDialog([&](CUpgradeDlg& dialog) {
        Click(dialog, IDC_UPGRADE_UPDATE);
        ASSERT_TRUE(WaitFor([&] { return m_sim.Device().Firmware().nDspFrames > 5; }, 30000));
        m_hid.Unplug(g_strUsbDevicePath);
        ASSERT_TRUE(WaitFor([&] { return g_bUpgradeMode == 0; }, 30000));
        EXPECT_TRUE(WaitFor(
            [&] { return dialog.StatusText() == QStringLiteral("The firmware update failed"); },
            2000));
        Click(dialog, IDC_UPGRADE_CANCEL);
    });
    EXPECT_TRUE(HasBox(QStringLiteral("The firmware update failed")));
    EXPECT_FALSE(HasBox(QStringLiteral("Update successfully")));
    EXPECT_EQ(g_bUpdateSucceeded, 0);
    EXPECT_FALSE(View().IsConnected());
    EXPECT_FALSE(m_sim.Device().Firmware().bComplete);
}

// Counts the probe's failed tries (each writes its link's "Connected ..." status) and runs
// a hook at each, on the probe thread, before the next try; passes every status on.
class ProbeCounter : public IStatusText
{
public:
    ProbeCounter(IStatusText& dialog, UpgradeStatus eProbe, std::function<void(int)> onProbe)
        : m_dialog(dialog), m_eProbe(eProbe), m_onProbe(std::move(onProbe))
    {
    }
    void ShowUpgradeStatus(UpgradeStatus eStatus) override
    {
        // The upgrade's own first status may come from the worker before the dialog has
        // heard of the probe's success: only the probe thread's count.
        if (eStatus == m_eProbe && IsProbeThread()) {
            const int nProbe = ++m_nProbes;
            if (m_onProbe)
                m_onProbe(nProbe);
        }
        m_dialog.ShowUpgradeStatus(eStatus);
    }
    int Probes() const { return m_nProbes.load(); }

private:
    bool IsProbeThread()
    {
        std::scoped_lock lock(m_mutex);
        if (m_probeThread == std::thread::id() && g_bUpgradeWaiting)
            m_probeThread = std::this_thread::get_id();
        return m_probeThread == std::this_thread::get_id();
    }

    IStatusText& m_dialog;
    UpgradeStatus m_eProbe;
    std::function<void(int)> m_onProbe;
    std::atomic<int> m_nProbes{0};
    std::mutex m_mutex;
    std::thread::id m_probeThread;
};

// The link cannot be opened when Update is clicked: over USB another copy of the program
// holds the device, over TCP the device does not accept connections. The dialog's probe
// then tries every 500 ms through the real view: the device free on the fifth try starts the
// upgrade; never free, 20 tries and a final one end in the failure of the link's kind.
TEST_P(UpgradeEndToEndTest, TheProbeOpensTheLinkOrGivesUp)
{
    struct Row
    {
        const char* pszName;
        int nFreeOnProbe; // 0: never
    };
    const Row rows[] = {{"never", 0}, {"on the fifth try", 5}};
    ASSERT_NO_FATAL_FAILURE(Connect(Usb()));
    const std::string strDevice = g_strUsbDevicePath;
    const std::uint16_t nPort = Usb() ? 0 : m_pServer->Port();
    View().Disconnect();
    auto pLater = std::make_unique<CSimTcpServer>(m_sim);
    if (Usb())
        m_settings.WriteString(g_pszUsbRegKey, strDevice, "held by another copy");
    else
        StopServer();
    // The device's link comes free: run on the probe thread, before its next try.
    auto free = [&] {
        if (Usb())
            m_settings.DeleteValue(g_pszUsbRegKey, strDevice);
        else
            EXPECT_TRUE(pLater->Start(nPort));
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        if (!Usb() && &row != &rows[0]) {
            // The upgrade that never opened its link left the network device unknown, as
            // after any lost link: once it answers it is connected by itself. Then it is
            // disconnected and goes silent again, as before the first row.
            StartServer(nPort);
            ASSERT_TRUE(
                WaitFor([&] { return View().IsConnected() && g_bDeviceSynced == 1; }, 60000));
            View().Disconnect();
            StopServer();
        }
        m_boxes.clear();
        g_bUpdateSucceeded = 0;
        g_strFirmwarePath = m_folder.Write("mcu.bin", McuFile(Pattern(300, 0x44)));
        int nProbes = 0;
        int nBarMax = -1;
        QString strStatus;
        RunDialog([&](CUpgradeDlg& dialog) {
            ProbeCounter counter(dialog.Status(),
                                 Usb() ? UpgradeStatus::ConnectedUsb
                                       : UpgradeStatus::ConnectedNetwork,
                                 [&](int nProbe) {
                                     if (nProbe + 1 == row.nFreeOnProbe)
                                         free();
                                 });
            g_pUpgradeStatus = &counter;
            Click(dialog, IDC_UPGRADE_UPDATE);
            EXPECT_EQ(g_bUpgradeWaiting, 1);
            EXPECT_TRUE(WaitFor([&] { return g_bUpgradeWaiting == 0; }, 30000));
            if (row.nFreeOnProbe != 0) {
                EXPECT_TRUE(WaitFor([&] { return g_bUpdateSucceeded == 1; }, 60000));
                nBarMax = dialog.ProgressBar().GetRangeMax();
            } else {
                EXPECT_TRUE(WaitFor([&] { return !m_boxes.empty(); }, 2000));
            }
            KeepRunning(200); // no probe after the last
            nProbes = counter.Probes();
            strStatus = dialog.StatusText();
            g_pUpgradeStatus = &dialog.Status();
            Click(dialog, IDC_UPGRADE_CANCEL);
        });
        EXPECT_EQ(g_pUpgradeStatus.load(), nullptr);
        EXPECT_EQ(g_bUpgradeMode, 0);
        if (row.nFreeOnProbe != 0) {
            EXPECT_EQ(nProbes, row.nFreeOnProbe - 1);
            EXPECT_EQ(nBarMax, g_nFirmwareBlockCount.load());
            EXPECT_EQ(strStatus, QStringLiteral("Update successfully"));
            EXPECT_FALSE(HasBox(QStringLiteral("The firmware update failed")));
            EXPECT_FALSE(HasBox(QStringLiteral("The firmware update failed!")));
            EXPECT_TRUE(m_sim.Device().Firmware().bComplete);
        } else {
            // 20 tries with retry, then the final one, which reports the failure itself.
            EXPECT_EQ(nProbes, 20);
            EXPECT_EQ(g_bUpdateSucceeded, 0);
            EXPECT_EQ(g_nLinkType, LINK_NONE);
            EXPECT_FALSE(View().IsConnected());
            EXPECT_EQ(m_sim.Device().Firmware().nApply, 0);
            if (Usb()) {
                EXPECT_TRUE(HasBox(QStringLiteral("The firmware update failed!")));
            } else {
                EXPECT_EQ(strStatus, QStringLiteral("The firmware update failed"));
                EXPECT_TRUE(HasBox(QStringLiteral("The firmware update failed")));
            }
        }
    }
    if (!Usb()) {
        pLater->Stop();
        m_pServer = std::move(pLater);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, UpgradeEndToEndTest, ::testing::Values(Link::Usb, Link::Tcp),
                         [](const auto& info) { return info.param == Link::Usb ? "Usb" : "Tcp"; });

} // namespace
