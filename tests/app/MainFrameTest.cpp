/*
 * Checks the program's main window through the running application and its static placement
 * helper. Tests built on AppFixture call Start() first and then read the window, its maximised
 * child frame and the global view pointer; the placement cases call CMainFrame::CenterInArea
 * directly and need no running program. The later tests drive the frame by its handlers (display
 * change, size, command messages) and check the window, mode global and language that result.
 */
#include "AppFixture.h"
#include "QtPrinters.h"
#include "app/CCaptionView.h"
#include "app/CChildFrame.h"
#include "res/CDialogBuilder.h"
#include "res/ResourceIds.h"

#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

namespace {

using MainFrameTest = AppFixture;

TEST_F(MainFrameTest, FixedFramelessWindowWithItsEdgeMaskedOff)
{
    ASSERT_TRUE(Start());
    CMainFrame* pFrame = theApp.GetMainWnd();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->isVisible());
    EXPECT_EQ(pFrame->size(), QSize(1282, 732));
    EXPECT_EQ(pFrame->minimumSize(), QSize(1282, 732));
    EXPECT_EQ(pFrame->maximumSize(), QSize(1282, 732));
    EXPECT_TRUE(pFrame->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(pFrame->menuWidget(), nullptr);
    EXPECT_EQ(pFrame->findChild<QStatusBar*>(), nullptr);
    EXPECT_EQ(pFrame->findChild<QToolBar*>(), nullptr);
    // The mask keeps a 2-pixel border off each side: 1282 - 2*2 = 1278 wide and 732 - 2*2 = 728
    // high, starting at (2, 2).
    EXPECT_EQ(pFrame->mask(), QRegion(2, 2, 1278, 728));
    EXPECT_EQ(pFrame->windowTitle(), QStringLiteral("RKV 20417 B"));
    EXPECT_EQ(pFrame->logicalDpiX(), 96);
    EXPECT_FALSE(pFrame->windowIcon().isNull());

    // Centred in the desktop's work area (kept inside it when the screen is smaller).
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected spot comes from the same helper, so the check holds on any screen the test runs
    // on.
    EXPECT_EQ(pFrame->pos(), CMainFrame::CenterInArea(pFrame->size(), area));

    // The child frame is maximised inside the client area's edge; the view fills it.
    CChildFrame* pChild = pFrame->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    EXPECT_TRUE(pChild->IsMaximized());
    // The child sits exactly on the masked rectangle, so the hidden edge is frame only, never
    // child.
    EXPECT_EQ(pChild->geometry(), QRect(2, 2, 1278, 728));
    ASSERT_NE(g_pView, nullptr);
    EXPECT_EQ(g_pView->parentWidget(), pChild);
    EXPECT_EQ(g_pView->geometry(), QRect(0, 0, 1278, 728));
    EXPECT_EQ(theApp.m_pDocTemplate->GetDocumentCount(), 1);
}

TEST(MainFramePlacement, CentreKeepsTheWindowInsideTheArea)
{
    const QSize frame(1282, 732);
    struct Case
    {
        QRect area;
        QPoint expected;
    };
    // Worked cases: (1600 - 1282) / 2 = 159 and (900 - 732) / 2 = 84; an area offset by (100, 50)
    // shifts the result by the same amount; in the last case x would be (1280 - 1282) / 2 = -1 and
    // is held at the area's left edge 0, while y is 28 + (1024 - 732) / 2 = 174.
    const Case cases[] = {
        {{0, 0, 1600, 900}, {159, 84}},
        {{0, 0, 1920, 1080}, {319, 174}},
        {{100, 50, 1920, 1080}, {419, 224}},
        {{0, 0, 800, 600}, {0, 0}},      // larger than the area: top-left stays inside
        {{0, 28, 1280, 1024}, {0, 174}}, // a task bar above; 2 pixels too narrow
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMainFrame::CenterInArea(frame, c.area), c.expected);
}

TEST_F(MainFrameTest, DisplayChangeMovesTheFrameToTheCorner)
{
    ASSERT_TRUE(Start());
    CMainFrame* pFrame = theApp.GetMainWnd();
    pFrame->move(200, 150);
    // Wherever the frame was moved before, the display change puts it at (0, 0) and leaves its
    // fixed size.
    EXPECT_EQ(pFrame->OnDisplayChange(), 1);
    EXPECT_EQ(pFrame->pos(), QPoint(0, 0));
    EXPECT_EQ(pFrame->size(), QSize(1282, 732));
    EXPECT_TRUE(pFrame->isVisible());
}

TEST_F(MainFrameTest, MaximiseOrRestoreResetsTheTitleInModesOneAndTwo)
{
    ASSERT_TRUE(Start());
    CMainFrame* pFrame = theApp.GetMainWnd();
    struct Case
    {
        int nMode;
        int nSizeType;
        bool bReset;
    };
    // Only modes 1 and 2 with a restored or maximised size reset the title; a minimise, or mode 0
    // or 3, leaves it.
    const Case cases[] = {
        {1, CMainFrame::SIZE_RESTORED, true},   {2, CMainFrame::SIZE_MAXIMIZED, true},
        {1, CMainFrame::SIZE_MINIMIZED, false}, {0, CMainFrame::SIZE_RESTORED, false},
        {3, CMainFrame::SIZE_MAXIMIZED, false},
    };
    for (const Case& c : cases) {
        g_nAppMode = c.nMode;
        // A different title first, so a reset shows as a change.
        pFrame->setWindowTitle(QStringLiteral("other"));
        pFrame->OnSize(c.nSizeType, 1282, 732);
        EXPECT_EQ(pFrame->windowTitle(),
                  c.bReset ? QStringLiteral("RKV 20417 B") : QStringLiteral("other"))
            << "mode " << c.nMode << " size type " << c.nSizeType;
        // Every size event, reset or not, leaves the edge mask as it was.
        EXPECT_EQ(pFrame->mask(), QRegion(2, 2, 1278, 728));
    }
}

// The mode commands switch the language flag to English before the new view is built;
// the view's initial update then applies the saved language, as at every start.
TEST_F(MainFrameTest, StartPageOpensTheMainViewInModeTwo)
{
    SetLocale(0x804);
    ASSERT_TRUE(Start());
    CMainFrame* pFrame = theApp.GetMainWnd();
    // The start read the locale set above and came up with the Chinese interface.
    ASSERT_EQ(g_bChineseUi.load(), 1);

    pFrame->SendMessage(WM_COMMAND, ID_OPEN_START_PAGE, 0);
    QApplication::processEvents();
    CChildFrame* pChild = pFrame->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    auto* pStart = dynamic_cast<CCaptionView*>(pChild->GetView());
    ASSERT_NE(pStart, nullptr);
    EXPECT_TRUE(pChild->IsMaximized());
    // Opening the start page closes the main view but the document count stays at one.
    EXPECT_EQ(g_pView, nullptr); // the main view closed with its document
    EXPECT_EQ(theApp.m_pDocTemplate->GetDocumentCount(), 1);
    EXPECT_EQ(g_nAppMode, 1);

    auto* pMode2 = qobject_cast<QPushButton*>(CDialogBuilder::GetDlgItem(pStart, IDC_START_MODE2));
    ASSERT_NE(pMode2, nullptr);
    QTest::mouseClick(pMode2, Qt::LeftButton);
    QApplication::processEvents();
    // Widgets handed to deleteLater by the view switch are destroyed here, before the new view is
    // checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(g_nAppMode, 2);
    EXPECT_EQ(g_bChineseUi.load(), 1);
    ASSERT_NE(g_pView, nullptr);
    EXPECT_EQ(pFrame->MDIGetActive()->GetView(), static_cast<CViewBase*>(g_pView));
    EXPECT_EQ(theApp.m_pDocTemplate->GetDocumentCount(), 1);
    EXPECT_EQ(pFrame->windowTitle(), QStringLiteral("RKV 20417 B"));
    EXPECT_EQ(SavedLanguage(), "Chinese");

    pFrame->SendMessage(WM_COMMAND, ID_OPEN_MAIN_VIEW_MODE1, 0);
    EXPECT_EQ(g_nAppMode, 1);
}

} // namespace
