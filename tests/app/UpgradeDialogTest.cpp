// The firmware-upgrade dialog over a recording host, driven through its real controls by the
// modal runner's hook: its texts in both languages and its size, keys that do nothing, the
// close box and Quit during an upgrade, the link popup table, the probe (the device found on
// the fifth try, or never), and the probe thread's life over repeated openings.
#include "WaitFor.h"
#include "app/CMessageBox.h"
#include "app/CUpData_Thread.h"
#include "app/CUpgradeDlg.h"
#include "app/CVXM350App.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "controls/labels/CSxGroupBox.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/CEvent.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/CSkinCatalogue.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsUpgrade.h"
#include "res/WinResTypes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Counts the entries under /proc/self/task, one for each thread of this process, so tests can see
// probe threads that outlive their dialog. Only the number of iterations matters; the entries
// themselves are not used.
int ThreadCount()
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// True once the process has no more threads than nBefore. A thread that has just been
// joined can still be listed for a moment, until the kernel has released it (one counted in
// nBefore too), so the count is waited for.
bool ThreadsBackTo(int nBefore)
{
    // Returns false if the count is still above nBefore after 1000 ms.
    return WaitFor([&] { return ThreadCount() <= nBefore; }, 1000);
}

// A host that records what the dialog asks and answers as a test sets it.
class RecordingHost : public IUpgradeHost
{
public:
    // Browsing always reports that nothing was chosen, so the path comes from g_strFirmwarePath as
    // the test sets it.
    BOOL BrowseFirmwareFile() override { return FALSE; }
    // Every load is counted and sets g_nFirmwareBlockCount to 120, even when m_bFileGood refuses
    // the file. The fifth-try test expects 120 as the bar's maximum.
    BOOL LoadFirmwareFile(BOOL) override
    {
        ++m_nLoads;
        g_nFirmwareBlockCount = 120;
        return m_bFileGood ? TRUE : FALSE;
    }
    void Disconnect() override { ++m_nDisconnects; }
    // Copies the test's m_devices into g_UsbDevicePaths, so each enumeration sees the list the
    // current row set.
    void EnumHidDevices() override { g_UsbDevicePaths = m_devices; }
    bool IsNetworkReachable() override { return m_bReachable; }
    // Records which link was opened. Success depends only on m_bOpens, through Open.
    BOOL OpenUsbForUpgrade(const std::string& strPath) override
    {
        m_strOpened = strPath;
        return Open();
    }
    BOOL OpenNetworkForUpgrade() override
    {
        m_strOpened = "network";
        return Open();
    }
    // Counts every try. A call with bRetry FALSE sets m_bFinalProbe. In blocking mode it waits up
    // to 60000 ms on quit and then reports success. Otherwise it succeeds from the
    // m_nOpenOnProbe-th try on: with 5, tries 1 to 4 return FALSE and try 5 returns TRUE; with 0
    // it never succeeds.
    BOOL ProbeUpgradeLink(BOOL bRetry, const CEvent& quit) override
    {
        const int nProbe = ++m_nProbes;
        if (!bRetry)
            m_bFinalProbe = true;
        if (m_bBlockUntilQuit) {
            m_bProbeBlocked = true;
            quit.Wait(60000);
            return TRUE; // the connect made it just as the dialog closed
        }
        return m_nOpenOnProbe > 0 && nProbe >= m_nOpenOnProbe ? TRUE : FALSE;
    }
    // Appends each outcome in order, so a test can check that exactly one result was reported. On
    // success it sets g_bUpgradeMode as Open does.
    void FinishProbe(BOOL bOpened) override
    {
        m_finished.push_back(bOpened != FALSE);
        if (bOpened)
            g_bUpgradeMode = 1;
    }
    // Counts links that a probe opened and that were then closed again. The closing-race test
    // expects exactly 1.
    void CloseProbedLink() override { ++m_nProbedClosed; }
    // Records g_bUpgradeCancel as it stands when the abort arrives, so a test can check that the
    // flag was set before the abort and cleared after it.
    void AbortUpgrade() override
    {
        ++m_nAborts;
        m_bCancelFlagAtAbort = g_bUpgradeCancel != 0;
        g_bUpgradeMode = 0;
    }

    // Common success path of both opens: it enters upgrade mode only when m_bOpens allows it.
    BOOL Open()
    {
        if (!m_bOpens)
            return FALSE;
        g_bUpgradeMode = 1;
        return TRUE;
    }

    std::vector<std::string> m_devices;
    bool m_bReachable = false;
    bool m_bOpens = true;
    bool m_bFileGood = true;
    // The probe members are atomic because ProbeUpgradeLink updates them while the test thread
    // reads them inside WaitFor.
    std::atomic<int> m_nOpenOnProbe{0}; // 0: never
    std::atomic<bool> m_bBlockUntilQuit{false};
    std::atomic<bool> m_bProbeBlocked{false};
    std::atomic<int> m_nProbes{0};
    std::atomic<bool> m_bFinalProbe{false};
    // Plain counters and records that tests read during or after Run.
    int m_nLoads = 0;
    int m_nDisconnects = 0;
    int m_nProbedClosed = 0;
    int m_nAborts = 0;
    bool m_bCancelFlagAtAbort = false;
    std::string m_strOpened;
    std::vector<bool> m_finished;
};

// One box as it was raised: its text, its window title and the timeout it was given, where 0 means
// it waits for an answer.
struct ShownBox
{
    QString strText;
    QString strCaption;
    int nTimeoutMs;
};

class UpgradeDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Program-wide globals are reset here and again in TearDown, so one test's flags and paths
        // never reach the next.
        CVXM350App::ResetProgramState();
        CreateProgramFonts();
        // Boxes as the program raises them: the program's box, answered by the hook below.
        m_previousHandler =
            SetMessageBoxHandler([](const QString& strText, UINT nType, int nValue) {
                CMessageBox box(strText, nType, QStringLiteral("product"), nValue);
                box.DoModal();
                return box.GetResult();
            });
        // Records each box and answers it with m_nBoxAnswer without user input. It is held in an
        // optional so TearDown can remove it at a chosen point.
        m_boxHook.emplace([this](CMessageBox& box) {
            m_boxes.push_back({box.TextLabel()->text(), box.windowTitle(), box.TimeoutMs()});
            return m_nBoxAnswer;
        });
        // Records each popup's items and returns m_nPopupChoice; a choice of 0 is treated by the
        // tests as a dismissed popup.
        m_menuHook.emplace([this](const std::vector<PopupMenuItem>& items, const QPoint&) {
            m_popups.push_back(items);
            return m_nPopupChoice;
        });
    }
    void TearDown() override
    {
        // The hooks are removed and the old handler restored before the final reset, so nothing
        // raised during the reset reaches this test's recorders.
        m_boxHook.reset();
        SetMessageBoxHandler(std::move(m_previousHandler));
        m_menuHook.reset();
        CVXM350App::ResetProgramState();
    }

    // Runs the dialog; drive acts on it while it is shown; the dialog's result.
    static int Run(CUpgradeDlg& dialog, const std::function<void(CUpgradeDlg&)>& drive)
    {
        // drive runs inside DoModal while the dialog is shown. Its dialog.result() becomes what
        // DoModal returns, so each test acts synchronously on the open dialog.
        CModalRunner::ScopedHook modalHook([&](QDialog&) {
            drive(dialog);
            return dialog.result();
        });
        return dialog.DoModal();
    }

    static QWidget* Control(QWidget& dialog, UINT nId)
    {
        return CDialogBuilder::GetDlgItem(&dialog, nId);
    }

    static void Click(QWidget& dialog, UINT nId)
    {
        // An ASSERT here returns only from Click, not from the calling test.
        auto* pButton = qobject_cast<QAbstractButton*>(Control(dialog, nId));
        ASSERT_NE(pButton, nullptr) << nId;
        // A real mouse click, so the button's own click handling runs as it would for a user.
        QTest::mouseClick(pButton, Qt::LeftButton);
    }

    RecordingHost m_host;
    std::vector<ShownBox> m_boxes;
    std::vector<std::vector<PopupMenuItem>> m_popups;
    int m_nBoxAnswer = IDOK;
    UINT m_nPopupChoice = 0;
    std::optional<CMessageBox::ScopedHook> m_boxHook;
    MessageBoxHandler m_previousHandler;
    std::optional<CPopupMenuRunner::ScopedHook> m_menuHook;
};

QString TextOf(QWidget* pWidget)
{
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        return pButton->text();
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        return pLabel->text();
    // Falls back to the "text" property for other widgets such as the path edit. A null widget
    // gives an empty string.
    return pWidget != nullptr ? pWidget->property("text").toString() : QString();
}

TEST_F(UpgradeDialogTest, TextsSizeAndWhatShowsInBothLanguages)
{
    struct Row
    {
        UINT nId; // 0: the caption
        const char* pszEn;
        const char* pszCn;
    };
    const Row rows[] = {
        {0, "Device Firmware Update", "设备固件更新"},
        {IDC_UPGRADE_FILE_GROUP, "Update File", "Hex文件"},
        {IDC_UPGRADE_FILE_LABEL, "Hex File", "Hex文件"},
        {IDC_UPGRADE_LINK_GROUP, "Communication interface", "通信接口"},
        {IDC_UPGRADE_LINK_LABEL, "Communication interface", "通信接口"},
        {IDC_UPGRADE_UPDATE, "Update", "更新"},
        {IDC_UPGRADE_BROWSE, "Browse file", "浏览文件"},
        {IDC_UPGRADE_CANCEL, "Quit", "退出"},
    };
    for (const bool bChinese : {false, true}) {
        // The language flag and path are set before each dialog is built, and each language gets a
        // fresh dialog.
        g_bChineseUi = bChinese ? 1 : 0;
        g_strFirmwarePath = "/tmp/chosen.bin";
        CUpgradeDlg dialog(m_host);
        Run(dialog, [&](CUpgradeDlg& shown) {
            for (const Row& row : rows) {
                const QString strText =
                    row.nId == 0 ? shown.windowTitle() : TextOf(Control(shown, row.nId));
                EXPECT_EQ(strText, QString::fromUtf8(bChinese ? row.pszCn : row.pszEn))
                    << row.nId << (bChinese ? " zh" : " en");
            }
            // The dialog is a fixed 397 by 160. The controls that should show must end within that
            // height.
            EXPECT_EQ(shown.size(), QSize(397, 160));
            // What shows: path, Browse, status, bar, Update, Quit; the rest lies below.
            for (UINT nId : {IDC_UPGRADE_PATH, IDC_UPGRADE_BROWSE, IDC_UPGRADE_STATUS,
                             IDC_UPGRADE_PROGRESS, IDC_UPGRADE_UPDATE, IDC_UPGRADE_CANCEL}) {
                QWidget* pControl = Control(shown, nId);
                ASSERT_NE(pControl, nullptr) << nId;
                EXPECT_TRUE(pControl->isVisible()) << nId;
                // A bottom edge within 160 shows that the control lies inside the visible area,
                // not just that it is flagged visible.
                EXPECT_LE(pControl->geometry().bottom(), 160) << nId;
            }
            for (UINT nId : {IDC_UPGRADE_FILE_GROUP, IDC_UPGRADE_LINK_GROUP, IDC_LINK_USB,
                             IDC_UPGRADE_WIFI, IDC_LINK_COM, IDC_UPGRADE_COM_LIST})
                EXPECT_FALSE(Control(shown, nId)->isVisible()) << nId;
            // The two frames below are the program's own group boxes.
            for (UINT nId : {IDC_UPGRADE_FILE_GROUP, IDC_UPGRADE_LINK_GROUP})
                EXPECT_NE(qobject_cast<CSxGroupBox*>(Control(shown, nId)), nullptr) << nId;
            EXPECT_EQ(TextOf(Control(shown, IDC_UPGRADE_PATH)), QStringLiteral("/tmp/chosen.bin"));
            EXPECT_TRUE(shown.StatusText().isEmpty());
            EXPECT_TRUE(shown.ProgressBar().GetShowPercent());
            EXPECT_GE(qobject_cast<QComboBox*>(Control(shown, IDC_UPGRADE_COM_LIST))->count(), 1);
            // The status line and bar are the dialog's while it is open.
            EXPECT_EQ(g_pUpgradeStatus.load(), &shown.Status());
            EXPECT_EQ(g_pUpgradeProgress.load(), &shown.Progress());
        });
    }
    // Once DoModal has returned, the dialog must have cleared both globals it set.
    EXPECT_EQ(g_pUpgradeStatus.load(), nullptr);
    EXPECT_EQ(g_pUpgradeProgress.load(), nullptr);
}

TEST_F(UpgradeDialogTest, EnterAndEscapeDoNothing)
{
    // A device is present, so an accidental Update would have something to open. The counters
    // below would then show it.
    m_host.m_devices = {"hid-1"};
    CUpgradeDlg dialog(m_host);
    bool bStillOpen = false;
    Run(dialog, [&](CUpgradeDlg& shown) {
        // Focus is on Update, so Return or Enter would press it if it acted as a default button.
        Control(shown, IDC_UPGRADE_UPDATE)->setFocus();
        for (QWidget* pTarget : {Control(shown, IDC_UPGRADE_UPDATE),
                                 Control(shown, IDC_UPGRADE_PATH), static_cast<QWidget*>(&shown)}) {
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(pTarget, key);
        }
        // Runs the queued key events before visibility is read.
        QApplication::processEvents();
        bStillOpen = shown.isVisible();
    });
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(m_host.m_nDisconnects, 0);
    EXPECT_EQ(m_host.m_nLoads, 0);
}

TEST_F(UpgradeDialogTest, ClosingDuringAnUpgradeAsksFirst)
{
    for (const bool bChinese : {false, true}) {
        // Each language is tried with both answers: No must keep the dialog, and Yes must close
        // it.
        for (const int nAnswer : {IDNO, IDYES}) {
            SCOPED_TRACE(std::string(bChinese ? "zh " : "en ") + (nAnswer == IDYES ? "Yes" : "No"));
            g_bChineseUi = bChinese ? 1 : 0;
            m_boxes.clear();
            m_host.m_nAborts = 0;
            m_nBoxAnswer = nAnswer;
            CUpgradeDlg dialog(m_host);
            bool bVisibleAfter = false;
            Run(dialog, [&](CUpgradeDlg& shown) {
                // Set inside drive, so the dialog sees an upgrade in progress when it is asked to
                // close.
                g_bUpgradeMode = 1;
                shown.close(); // the close box: as Quit, after the current message
                // The box can come after the current message, so the test waits up to 2000 ms for
                // it to be recorded.
                ASSERT_TRUE(WaitFor([&] { return !m_boxes.empty(); }, 2000));
                QApplication::processEvents();
                bVisibleAfter = shown.isVisible();
            });
            ASSERT_EQ(m_boxes.size(), 1u);
            // The caption is the same in both languages; only the text changes.
            EXPECT_EQ(m_boxes[0].strCaption, QStringLiteral("警告"));
            EXPECT_EQ(m_boxes[0].nTimeoutMs, 0);
            EXPECT_EQ(m_boxes[0].strText,
                      bChinese ? QStringLiteral("更新未完成，强行退出会损坏设备，是否退出?")
                               : QStringLiteral("Update is not completed, will be forced to exit "
                                                "the damaged equipment, whether to exit?"));
            if (nAnswer == IDNO) {
                EXPECT_TRUE(bVisibleAfter);
                EXPECT_EQ(m_host.m_nAborts, 0);
                EXPECT_EQ(g_bUpgradeMode, 1);
            } else {
                EXPECT_FALSE(bVisibleAfter);
                EXPECT_EQ(m_host.m_nAborts, 1);
                EXPECT_TRUE(m_host.m_bCancelFlagAtAbort);
                // The dialog must clear the cancel flag after the abort, so that a later upgrade
                // does not start cancelled.
                EXPECT_EQ(g_bUpgradeCancel, 0);
            }
            // Reset so the next iteration starts with no upgrade in progress.
            g_bUpgradeMode = 0;
        }
    }
}

TEST_F(UpgradeDialogTest, UpdateDisconnectsThenOffersTheLinks)
{
    // The address shown as the network entry in the popups below.
    g_strDeviceIp = "127.0.0.1";
    struct Row
    {
        const char* pszName;
        std::vector<std::string> devices;
        bool bReachable;
        std::vector<QString> popup; // empty: no popup
        std::string strStarted;     // what Update opened without a popup
        bool bNoConnectionBox;
    };
    // One device alone or the network alone opens directly. Two or more choices give a popup.
    // Nothing available gives the box and opens nothing.
    const Row rows[] = {
        {"one device, network", {"hid-1"}, true, {"USB", "127.0.0.1"}, "", false},
        {"two devices, network",
         {"hid-1", "hid-2"},
         true,
         {"USB1", "USB2", "127.0.0.1"},
         "",
         false},
        {"two devices", {"hid-1", "hid-2"}, false, {"USB1", "USB2"}, "", false},
        {"one device", {"hid-1"}, false, {}, "hid-1", false},
        {"network only", {}, true, {}, "network", false},
        {"nothing", {}, false, {}, "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        RecordingHost host;
        host.m_devices = row.devices;
        host.m_bReachable = row.bReachable;
        m_popups.clear();
        m_boxes.clear();
        m_nPopupChoice = 0; // the popup is dismissed
        CUpgradeDlg dialog(host);
        Run(dialog, [&](CUpgradeDlg& shown) { Click(shown, IDC_UPGRADE_UPDATE); });
        // Every row disconnects first, whatever it then offers.
        EXPECT_EQ(host.m_nDisconnects >= 1, true);
        if (row.popup.empty()) {
            EXPECT_TRUE(m_popups.empty());
        } else {
            ASSERT_EQ(m_popups.size(), 1u);
            std::vector<QString> texts;
            for (const PopupMenuItem& item : m_popups[0])
                texts.push_back(item.strText);
            EXPECT_EQ(texts, row.popup);
        }
        EXPECT_EQ(host.m_strOpened, row.strStarted);
        EXPECT_EQ(!m_boxes.empty(), row.bNoConnectionBox);
        if (row.bNoConnectionBox) {
            EXPECT_EQ(m_boxes[0].strText, QStringLiteral("No connection can be opened"));
            // This box closes by itself after 2000 ms, unlike the close-during-upgrade box.
            EXPECT_EQ(m_boxes[0].nTimeoutMs, 2000);
        }
        g_bUpgradeMode = 0;
    }
    // A popup choice starts on that link: the second device, and the network.
    for (const auto& [nChoice, strOpened] :
         std::vector<std::pair<UINT, std::string>>{{6601, "hid-2"}, {733, "network"}}) {
        RecordingHost host;
        host.m_devices = {"hid-1", "hid-2"};
        host.m_bReachable = true;
        m_nPopupChoice = nChoice;
        CUpgradeDlg dialog(host);
        Run(dialog, [&](CUpgradeDlg& shown) { Click(shown, IDC_UPGRADE_UPDATE); });
        EXPECT_EQ(host.m_strOpened, strOpened);
        EXPECT_EQ(g_nLinkType, strOpened == "network" ? LINK_NETWORK : LINK_USB);
        g_bUpgradeMode = 0;
    }
}

TEST_F(UpgradeDialogTest, ARefusedFileOpensNothing)
{
    m_host.m_devices = {"hid-1"};
    m_host.m_bFileGood = false;
    CUpgradeDlg dialog(m_host);
    QString strStatus = QStringLiteral("<not seen>");
    int nBar = -1;
    Run(dialog, [&](CUpgradeDlg& shown) {
        // What an earlier upgrade left.
        shown.Status().ShowUpgradeStatus(UpgradeStatus::Done);
        // The status text is applied after a delay, so the test waits for it before clicking.
        ASSERT_TRUE(WaitFor([&] { return !shown.StatusText().isEmpty(); }, 2000));
        shown.ProgressBar().SetRange(0, 50);
        shown.ProgressBar().SetPos(50);
        Click(shown, IDC_UPGRADE_UPDATE);
        strStatus = shown.StatusText();
        nBar = shown.ProgressBar().GetPos();
    });
    // A refused file still clears what the last upgrade left: empty status and the bar at 0.
    EXPECT_EQ(strStatus, QString());
    EXPECT_EQ(nBar, 0);
    EXPECT_EQ(m_host.m_nLoads, 1);
    // Refused before the link is touched: no disconnect, no popup, nothing opened.
    EXPECT_EQ(m_host.m_nDisconnects, 0);
    EXPECT_TRUE(m_popups.empty());
    EXPECT_TRUE(m_host.m_strOpened.empty());
    EXPECT_EQ(g_bUpgradeWaiting, 0);
}

TEST_F(UpgradeDialogTest, TheProbeFindsTheDeviceOnTheFifthTry)
{
    m_host.m_devices = {"hid-1"};
    // Update's own open fails, so the probe thread must find the device.
    m_host.m_bOpens = false;
    m_host.m_nOpenOnProbe = 5;
    CUpgradeDlg dialog(m_host);
    Run(dialog, [&](CUpgradeDlg& shown) {
        Click(shown, IDC_UPGRADE_UPDATE);
        // Read right after the click: the dialog has entered the waiting state before the first
        // probe succeeds.
        EXPECT_EQ(g_bUpgradeWaiting, 1);
        ASSERT_TRUE(WaitFor([&] { return !m_host.m_finished.empty(); }, 10000));
        EXPECT_EQ(m_host.m_finished, std::vector<bool>{true});
        // Exactly five tries, none of them marked final, and a single success reported.
        EXPECT_EQ(m_host.m_nProbes, 5);
        EXPECT_FALSE(m_host.m_bFinalProbe);
        EXPECT_EQ(g_bUpgradeWaiting, 0);
        EXPECT_TRUE(shown.StatusText().isEmpty());
        // The bar's range follows the 120 blocks that LoadFirmwareFile reported.
        EXPECT_EQ(shown.ProgressBar().GetRangeMax(), 120);
        EXPECT_FALSE(shown.ProbeThread()->IsRunning());
    });
    // A link opened by a successful probe is kept, not closed.
    EXPECT_EQ(m_host.m_nProbedClosed, 0);
}

TEST_F(UpgradeDialogTest, TheProbeGivesUpAfterTwentyOneTries)
{
    // The network is reachable but nothing ever opens, because m_nOpenOnProbe stays 0.
    m_host.m_bReachable = true;
    m_host.m_bOpens = false;
    CUpgradeDlg dialog(m_host);
    Run(dialog, [&](CUpgradeDlg& shown) {
        Click(shown, IDC_UPGRADE_UPDATE);
        ASSERT_TRUE(WaitFor([&] { return !m_host.m_finished.empty(); }, 30000));
        EXPECT_EQ(m_host.m_finished, std::vector<bool>{false});
        // Twenty-one tries, the last one made with bRetry FALSE.
        EXPECT_EQ(m_host.m_nProbes, 21);
        EXPECT_TRUE(m_host.m_bFinalProbe);
        EXPECT_EQ(g_bUpgradeWaiting, 0);
        EXPECT_EQ(shown.StatusText(), QStringLiteral("The firmware update failed"));
        // After 1500 more ms the count is still 21, so probing has stopped for good.
        KeepRunning(1500);
        EXPECT_EQ(m_host.m_nProbes, 21);
    });
}

TEST_F(UpgradeDialogTest, EveryCloseEndsTheProbeThread)
{
    // Thread count before any dialog exists. Every state must return to it.
    const int nStart = ThreadCount();
    enum class State { Idle, Waiting, AfterSuccess, AfterFailure };
    for (const State eState :
         {State::Idle, State::Waiting, State::AfterSuccess, State::AfterFailure}) {
        // Ten openings per state, so one leaked thread per opening would show clearly in the
        // count.
        for (int i = 0; i < 10; ++i) {
            RecordingHost host;
            host.m_devices = {"hid-1"};
            host.m_bOpens = eState == State::AfterSuccess;
            CUpgradeDlg dialog(host);
            Run(dialog, [&](CUpgradeDlg& shown) {
                // The probe thread runs as soon as the dialog is shown, even when Update is never
                // pressed.
                EXPECT_TRUE(shown.ProbeThread()->IsAlive());
                if (eState != State::Idle)
                    Click(shown, IDC_UPGRADE_UPDATE);
                if (eState == State::AfterFailure)
                    shown.OnUpgradeProbeResult(0, 0);
                g_bUpgradeMode = 0; // the upgrade has ended
                Click(shown, IDC_UPGRADE_CANCEL);
                // Quit must end the probe thread and release it before the dialog closes.
                EXPECT_EQ(shown.ProbeThread(), nullptr);
            });
            // Clears the waiting state that Update may have left, before the next opening.
            g_bUpgradeWaiting = 0;
        }
        EXPECT_TRUE(ThreadsBackTo(nStart)) << ThreadCount() << " threads, " << nStart
                                           << " before, state " << static_cast<int>(eState);
    }
    // Closed by the runner alone (no Quit): the destructor ends it.
    {
        CUpgradeDlg dialog(m_host);
        Run(dialog, [](CUpgradeDlg&) {});
    }
    EXPECT_TRUE(ThreadsBackTo(nStart)) << ThreadCount() << " threads, " << nStart << " before";
}

TEST_F(UpgradeDialogTest, ALinkAProbeOpensWhileClosingIsClosedAgain)
{
    m_host.m_devices = {"hid-1"};
    m_host.m_bOpens = false;
    // The probe waits on the dialog's quit event and then reports success, so the link opens just
    // as the dialog closes.
    m_host.m_bBlockUntilQuit = true;
    CUpgradeDlg dialog(m_host);
    Run(dialog, [&](CUpgradeDlg& shown) {
        Click(shown, IDC_UPGRADE_UPDATE);
        // Quit is clicked only once the probe thread is inside ProbeUpgradeLink.
        ASSERT_TRUE(WaitFor([&] { return m_host.m_bProbeBlocked.load(); }, 5000));
        Click(shown, IDC_UPGRADE_CANCEL);
    });
    // The late link is closed exactly once, and no result is reported to the closed dialog.
    EXPECT_EQ(m_host.m_nProbedClosed, 1);
    EXPECT_TRUE(m_host.m_finished.empty());
}

} // namespace
