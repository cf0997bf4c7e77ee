// The progress window: its two modes on the scaled timer, the windows it blocks, and the
// keys and close requests that must leave it open.
#include "WaitFor.h"
#include "app/CDisplayDlg.h"
#include "app/CMessageBox.h"
#include "comm/CommGlobals.h"
#include "controls/labels/CFontStatic.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/WinResTypes.h"
#include "tables/CProgramDlg.h"
#include "tables/IProgramHost.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <thread>

namespace {

// Program host that reports no connection and does nothing on each call, so a CProgramDlg can be
// built without a device.
class NoProgramHost : public IProgramHost
{
public:
    void ReadAllFromDevice(int, int) override {}
    void SendPresetNameAndSelect(int) override {}
    void SendPreset(int, BOOL) override {}
    void ShowPresetName(BOOL) override {}
    bool IsConnected() override { return false; }
    void SendCommand(int, int) override {}
    void ShowNotConnected() override {}
};

class ProgressWindowTest : public ::testing::Test
{
protected:
    // Model and comm globals, such as the busy flag the dialog reads, are reset before and after
    // each test.
    void SetUp() override
    {
        ResetModelState();
        ResetCommState();
        m_owner.resize(400, 300);
    }
    void TearDown() override
    {
        ResetModelState();
        ResetCommState();
    }

    QString Status() const { return m_dialog.StatusText()->text(); }

    QWidget m_owner;
    // Declared after m_owner, so it is built after its parent and destroyed before it; the owner
    // therefore never deletes it as a child.
    CDisplayDlg m_dialog{&m_owner};
};

TEST_F(ProgressWindowTest, TransferOverBeforeShownHidesAtTheFirstTickWithTheEndText)
{
    // The busy flag was reset to 0, so the first timer tick finds the transfer over and hides the
    // window within two timer periods.
    m_dialog.ShowTransfer(FALSE);
    EXPECT_TRUE(m_dialog.isVisible());
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Data transmission"));
    EXPECT_TRUE(m_dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(m_dialog.Blocks(m_owner));
    ASSERT_TRUE(WaitFor([&] { return !m_dialog.isVisible(); }, CDisplayDlg::kTimerMs * 2));
    EXPECT_EQ(Status(), QStringLiteral("End of data transmission"));
    EXPECT_FALSE(m_dialog.Blocks(m_owner));
    EXPECT_FALSE(m_dialog.IsTimerRunning());
}

TEST_F(ProgressWindowTest, TransferBlinksWhileBusyAndTheWorkerMovesTheBarFromItsThread)
{
    g_bChineseUi = 1;
    g_bTransferBusy = 1;
    m_dialog.ProgressBar()->SetRange(0, 29);
    m_dialog.ShowTransfer(FALSE);
    EXPECT_EQ(Status(), QString::fromUtf8("数据正在传输中"));
    EXPECT_EQ(m_dialog.windowTitle(), QString::fromUtf8("数据传输"));
    std::set<COLORREF> colours;
    // The status text blinks between two colours; the loop collects colours until both have been
    // seen, allowing up to four timer periods.
    ASSERT_TRUE(WaitFor(
        [&] {
            colours.insert(m_dialog.StatusText()->GetTextColor());
            return colours.size() == 2;
        },
        CDisplayDlg::kTimerMs * 4));
    EXPECT_EQ(colours, (std::set<COLORREF>{CDisplayDlg::kNavy, CDisplayDlg::kRed}));

    // SetPos is called from another thread; the bar's value shows the change later on the GUI
    // thread, within 100 ms, and the range stays 0 to 29.
    std::thread worker([&] { m_dialog.Progress().SetPos(12); });
    worker.join();
    ASSERT_TRUE(WaitFor([&] { return m_dialog.ProgressBar()->value() == 12; }, 100));
    int nLower = -1, nUpper = -1;
    m_dialog.Progress().GetRange(nLower, nUpper);
    EXPECT_EQ(nLower, 0);
    EXPECT_EQ(nUpper, 29);
    EXPECT_TRUE(m_dialog.isVisible());

    g_bTransferBusy = 0;
    ASSERT_TRUE(WaitFor([&] { return !m_dialog.isVisible(); }, CDisplayDlg::kTimerMs * 2));
    EXPECT_EQ(Status(), QString::fromUtf8("数据传输结束"));
}

TEST_F(ProgressWindowTest, FactoryResetHoldsAt108ShowsTheFullBarAndEndsOnTheThirteenthTick)
{
    g_bTransferBusy = 1;
    m_dialog.SetFactoryResetMode();
    m_dialog.ShowTransfer(FALSE);
    EXPECT_EQ(Status(), QStringLiteral("Load factory defaults"));
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Advanced"));
    // Driven tick by tick: 120 ticks climb to 108 and stay there.
    m_dialog.ProgressBar()->SetPos(100);
    for (int i = 0; i < 20; ++i)
        m_dialog.OnTimer(CDisplayDlg::kTimerId);
    EXPECT_EQ(m_dialog.ProgressBar()->GetPos(), 108);

    g_bTransferBusy = 0;
    // Once the busy flag clears, the first tick moves the bar to 110. Ticks 2 to 12 keep the
    // window open, and the 13th hides it, shows the success text and leaves factory-reset mode.
    m_dialog.OnTimer(CDisplayDlg::kTimerId);
    EXPECT_EQ(m_dialog.ProgressBar()->GetPos(), 110);
    for (int nTick = 2; nTick <= 12; ++nTick) {
        m_dialog.OnTimer(CDisplayDlg::kTimerId);
        ASSERT_TRUE(m_dialog.isVisible()) << "tick " << nTick;
    }
    m_dialog.OnTimer(CDisplayDlg::kTimerId);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(Status(), QStringLiteral("Load factory default success"));
    EXPECT_FALSE(m_dialog.IsFactoryResetMode());
}

// The user's close request comes from the window system (spontaneous); the program's own
// close, which Qt gives every window shown before it ends the program, goes through.
TEST_F(ProgressWindowTest, EnterEscapeAndACloseRequestLeaveItOpen)
{
    g_bTransferBusy = 1;
    m_dialog.ShowTransfer(FALSE);
    // Return and Escape do not close the window.
    QTest::keyClick(&m_dialog, Qt::Key_Return);
    QTest::keyClick(&m_dialog, Qt::Key_Escape);
    QCloseEvent request;
    QSpontaneKeyEvent::setSpontaneous(&request);
    // A spontaneous close goes through the application's notify as the window system's would, and
    // the window rejects it.
    QCoreApplication::instance()->notify(&m_dialog, &request); // as the window system does
    EXPECT_FALSE(request.isAccepted());
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_dialog.isVisible());
    // HideTransfer is what hides the window while busy.
    m_dialog.HideTransfer();
    EXPECT_FALSE(m_dialog.isVisible());

    m_dialog.ShowTransfer(FALSE);
    // A close that is not spontaneous is accepted; it ends both the block and the timer.
    EXPECT_TRUE(m_dialog.close());
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_FALSE(m_dialog.Blocks(m_owner));
    EXPECT_FALSE(m_dialog.IsTimerRunning());
}

// TRUE: the machine-preset dialog when it exists. FALSE: the owner and every window open
// over it, never a message box, the progress window or a window opened later. Shown again,
// the block moves; hidden, it ends whatever became of its windows. Nothing is disabled.
TEST_F(ProgressWindowTest, BlocksTheWindowsOfItsModeAndMovesWithAShowAgain)
{
    g_bTransferBusy = 1;
    m_dialog.ShowTransfer(TRUE);
    // With no program dialog registered, mode TRUE blocks nothing.
    EXPECT_FALSE(m_dialog.Blocks(m_owner));
    m_dialog.HideTransfer();

    NoProgramHost host;
    auto pProgram = std::make_unique<CProgramDlg>(host);
    g_pProgramDlg = pProgram.get();
    pProgram->show();
    CMessageBox box(QStringLiteral("Transfer cut"), MB_OK, QString(), 0);
    box.show();
    QWidget* pChild = new QWidget(&m_owner);
    // Disabled before the block, to show that the block changes no enabled state.
    pChild->setEnabled(false);

    m_dialog.ShowTransfer(TRUE);
    EXPECT_TRUE(m_dialog.Blocks(*pProgram));
    EXPECT_FALSE(m_dialog.Blocks(m_owner));

    // Showing again in mode FALSE moves the block to the owner, its open windows and the program
    // dialog.
    m_dialog.ShowTransfer(FALSE); // a recall's read begun again as the connect's
    EXPECT_TRUE(m_dialog.Blocks(m_owner));
    EXPECT_TRUE(m_dialog.Blocks(*pChild));
    EXPECT_TRUE(m_dialog.Blocks(*pProgram));
    EXPECT_FALSE(m_dialog.Blocks(box));
    EXPECT_FALSE(m_dialog.Blocks(m_dialog));
    QWidget later(nullptr, Qt::Dialog);
    later.show();
    EXPECT_FALSE(m_dialog.Blocks(later));
    for (const QWidget* pWidget :
         {&m_owner, static_cast<QWidget*>(pProgram.get()), static_cast<QWidget*>(&m_dialog)})
        EXPECT_TRUE(pWidget->isEnabled()) << pWidget->metaObject()->className();
    EXPECT_FALSE(pChild->isEnabled());

    m_dialog.ShowTransfer(TRUE);
    EXPECT_FALSE(m_dialog.Blocks(m_owner));
    EXPECT_TRUE(m_dialog.Blocks(*pProgram));
    // The blocked dialog is destroyed while the block is on. Hiding still ends the block, and the
    // child stays as disabled as it was set.
    pProgram.reset(); // the dialog gone under the block
    g_pProgramDlg = nullptr;
    m_dialog.HideTransfer();
    m_dialog.ShowTransfer(FALSE);
    m_dialog.HideTransfer();
    EXPECT_FALSE(m_dialog.Blocks(m_owner));
    EXPECT_FALSE(pChild->isEnabled());
}

TEST(ProgressWindowTexts, EveryTextInBothLanguages)
{
    // Each progress-window text id must have a non-empty text for both values of the language
    // argument.
    for (UINT nId : {IDS_PROGRESS_CAPTION, IDS_TRANSFER_TEXT, IDS_TRANSFER_END,
                     IDS_FACTORY_RESET_TEXT, IDS_FACTORY_RESET_CAPTION, IDS_FACTORY_RESET_DONE}) {
        EXPECT_FALSE(CStringTable::Text(nId, true).isEmpty()) << nId;
        EXPECT_FALSE(CStringTable::Text(nId, false).isEmpty()) << nId;
    }
}

} // namespace
