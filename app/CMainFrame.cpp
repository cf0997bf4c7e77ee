/*
 * A fixed-size, frameless top-level window that hosts one child frame at a time in a painted
 * client area. LoadFrame sizes it and installs the client area, then OnCreate centres it and
 * subscribes to screen changes, each of which ends in OnDisplayChange. WM_COMMAND reaches
 * OnCommand through the message map, and the open commands run OpenContent, which closes the
 * active document before the template builds the new one. Resizes and state changes go through
 * OnSize, and closing waits on the active view.
 */
#include "app/CMainFrame.h"

#include "app/AppGlobals.h"
#include "app/CChildFrame.h"
#include "app/CVXM350App.h"
#include "app/CVXM350Doc.h"
#include "app/CViewBase.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "res/CSkinPalette.h"
#include "res/ResourceIds.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <memory>

namespace {

// The client area of the frame: the dialog colour inside a 2-pixel sunken edge. The edge
// lies under the frame's mask; where the window system ignores masks it frames the window.
class CClientArea : public QWidget
{
public:
    explicit CClientArea(QWidget* pParent) : QWidget(pParent)
    {
        setObjectName(QStringLiteral("MDIClient"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Each drawRect uses a 1-pixel pen on a rectangle shrunk by one at the right and bottom,
        // so it lands on the last column and row. The two calls therefore paint the outermost and
        // the second pixel ring, which together make the 2-pixel edge.
        painter.fillRect(rect(), QColor::fromRgba(SkinPalette::kDialogBack));
        painter.setPen(QColor::fromRgba(SkinPalette::kHeaderEdge));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(QColor::fromRgba(SkinPalette::kLineStrong));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

QString ProductName()
{
    return QString::fromUtf8(g_strProductName.data(), static_cast<int>(g_strProductName.size()));
}

} // namespace

CMainFrame::CMainFrame()
    : CMsgWnd<QMainWindow>(nullptr,
                           Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("MainFrame"));
}

CMainFrame::~CMainFrame() = default;

QRect CMainFrame::ChildClientRect()
{
    // For 1282 x 732 with kEdge 2 this is (2, 2) sized 1278 x 728, the same region OnSize leaves
    // unmasked.
    return {kEdge, kEdge, kWidth - 2 * kEdge, kHeight - 2 * kEdge};
}

QPoint CMainFrame::CenterInArea(const QSize& size, const QRect& area)
{
    // Example: 1282 x 732 in an area at (0, 0) sized 1920 x 1040 gives x = 319, y = 154. In an
    // area 1024 wide, x starts at -129 and the upper clamp gives -258. The lower clamp then raises
    // it to 0.
    int x = area.left() + (area.width() - size.width()) / 2;
    int y = area.top() + (area.height() - size.height()) / 2;
    // A window larger than the area keeps its top-left corner inside it.
    x = std::max(area.left(), std::min(x, area.left() + area.width() - size.width()));
    y = std::max(area.top(), std::min(y, area.top() + area.height() - size.height()));
    return {x, y};
}

bool CMainFrame::LoadFrame(unsigned nIdResource)
{
    if (nIdResource != IDR_MAINFRAME)
        return false;
    // Created at (0, 0) with its fixed size; no sizing border, no client edge of its own.
    setFixedSize(kWidth, kHeight);
    move(0, 0);
    m_pClientArea = new CClientArea(this);
    setCentralWidget(m_pClientArea);
    setWindowTitle(ProductName());
    OnCreate();
    return true;
}

void CMainFrame::OnCreate()
{
    if (QScreen* pScreen = QGuiApplication::primaryScreen())
        move(CenterInArea(size(), pScreen->availableGeometry()));
    for (QScreen* pScreen : QGuiApplication::screens())
        WatchScreen(pScreen);
    // A screen added later is watched like the others and counts at once as a display change. With
    // this as context, the connections end when the frame is destroyed.
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* pScreen) {
        WatchScreen(pScreen);
        OnDisplayChange();
    });
    connect(qApp, &QGuiApplication::primaryScreenChanged, this,
            [this](QScreen*) { OnDisplayChange(); });
}

void CMainFrame::WatchScreen(QScreen* pScreen)
{
    connect(pScreen, &QScreen::geometryChanged, this, [this](const QRect&) { OnDisplayChange(); });
}

bool CMainFrame::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CMainFrame> kMap[] = {
        {WM_COMMAND, &CMainFrame::OnCommand},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CMainFrame::OnCommand(WPARAM wParam, LPARAM)
{
    // The command id is the low 16 bits of wParam. An unknown id returns 1 and a handled one
    // returns 0.
    switch (static_cast<UINT>(wParam & 0xFFFF)) {
    case ID_OPEN_MAIN_VIEW_MODE1:
        OnOpenMainViewMode1();
        break;
    case ID_OPEN_MAIN_VIEW_MODE2:
        OnOpenMainViewMode2();
        break;
    case ID_OPEN_START_PAGE:
        OnOpenStartPage();
        break;
    case ID_FILE_CLOSE:
        OnFileClose();
        break;
    default:
        return 1;
    }
    return 0;
}

CViewBase* CMainFrame::ActiveView() const
{
    const CChildFrame* pFrame = MDIGetActive();
    return pFrame != nullptr ? pFrame->GetView() : nullptr;
}

void CMainFrame::EndProgram(std::function<void()> fnEnd)
{
    if (CViewBase* pView = ActiveView())
        pView->EndAfterFlush(std::move(fnEnd));
    else
        fnEnd();
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    CViewBase* pView = ActiveView();
    if (pView != nullptr && !pView->HasFinished()) {
        // A view that finishes at once lets this close go on; one that finishes later
        // closes the frame again then.
        auto pWaiting = std::make_shared<bool>(false);
        pView->EndAfterFlush([pFrame = QPointer<CMainFrame>(this), pWaiting] {
            if (*pWaiting && pFrame != nullptr)
                pFrame->close();
        });
        *pWaiting = true;
        if (!pView->HasFinished()) {
            pEvent->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(pEvent);
}

void CMainFrame::resizeEvent(QResizeEvent* pEvent)
{
    QMainWindow::resizeEvent(pEvent);
    OnSize(isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, pEvent->size().width(),
           pEvent->size().height());
}

void CMainFrame::changeEvent(QEvent* pEvent)
{
    QMainWindow::changeEvent(pEvent);
    // Coming back from the task bar counts as a restore, as the size message says.
    if (pEvent->type() == QEvent::WindowStateChange && !isMinimized())
        OnSize(isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, width(), height());
}

void CMainFrame::OnSize(int nType, int cx, int cy)
{
    if ((nType == SIZE_MAXIMIZED || nType == SIZE_RESTORED) && (g_nAppMode == 1 || g_nAppMode == 2))
        setWindowTitle(ProductName());
    // At the fixed 1282 x 732 the visible region is (2, 2) sized 1278 x 728.
    setMask(QRegion(kEdge, kEdge, cx - 2 * kEdge, cy - 2 * kEdge));
    update();
}

LRESULT CMainFrame::OnDisplayChange(WPARAM, LPARAM)
{
    // Every screen signal wired in OnCreate lands here. The frame goes back to (0, 0) at its fixed
    // size and is shown, whatever its position or visibility was before.
    setGeometry(0, 0, kWidth, kHeight);
    move(0, 0);
    show();
    return 1;
}

void CMainFrame::OnOpenMainViewMode1()
{
    OpenContent(ID_OPEN_MAIN_VIEW_MODE1);
}

void CMainFrame::OnOpenMainViewMode2()
{
    OpenContent(ID_OPEN_MAIN_VIEW_MODE2);
}

void CMainFrame::OnOpenStartPage()
{
    OpenContent(ID_OPEN_START_PAGE);
}

void CMainFrame::OnFileClose()
{
    CChildFrame* pFrame = MDIGetActive();
    // Nothing is closed without an active frame, a view and the application's template; closing
    // through the template also destroys the frame.
    if (pFrame == nullptr || pFrame->GetView() == nullptr || !theApp.m_pDocTemplate)
        return;
    theApp.m_pDocTemplate->CloseDocument(pFrame->GetView()->GetDocument());
}

void CMainFrame::OpenContent(unsigned nCommand)
{
    CMultiDocTemplate* pTemplate = theApp.m_pDocTemplate.get();
    if (pTemplate == nullptr)
        return;
    // The previous document is closed through ID_FILE_CLOSE, the same path as the command, before
    // the new one is made.
    SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    if (nCommand != ID_OPEN_START_PAGE) {
        // Only the two main views set the mode (ID_OPEN_MAIN_VIEW_MODE1 gives 1, the other gives
        // 2) and switch the interface to English. The start page keeps both.
        g_nAppMode = nCommand == ID_OPEN_MAIN_VIEW_MODE1 ? 1 : 2;
        g_bChineseUi = 0;
    }
    CVXM350Doc* pDocument = pTemplate->CreateNewDocument();
    const ViewKind kind =
        nCommand == ID_OPEN_START_PAGE ? ViewKind::CaptionView : ViewKind::MainView;
    CChildFrame* pFrame = pTemplate->CreateNewFrame(pDocument, kind, this);
    if (kind == ViewKind::MainView) {
        pFrame->raise();
        pTemplate->InitialUpdateFrame(pFrame);
        pFrame->ShowMaximized();
    } else {
        pFrame->ShowMaximized();
        pFrame->raise();
        pTemplate->InitialUpdateFrame(pFrame);
    }
    setWindowTitle(ProductName());
}
