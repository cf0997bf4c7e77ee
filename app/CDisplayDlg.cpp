/*
 * Implements the progress window. The constructor builds the text and bar from the template and
 * ties one QTimer to OnTimer. ShowTransfer sets the owner flag, blocks windows, centres, shows and
 * starts the timer. OnTimer checks g_bTransferBusy on each tick and ends in HideTransfer, which
 * stops the timer, lifts the block and clears both mode flags. SetFactoryResetMode must come
 * before ShowTransfer, because ApplyLanguage and OnTimer read m_bFactoryReset.
 */
#include "app/CDisplayDlg.h"

#include "app/CMessageBox.h"
#include "comm/CommGlobals.h"
#include "controls/base/ScaledTimer.h"
#include "controls/labels/CFontStatic.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "model/image/ModelGlobals.h"
#include "pages/input/CAdv_Seting.h"
#include "pages/input/InputPageState.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "tables/CProgramDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

CDisplayDlg::CDisplayDlg(QWidget* pOwner)
    : CMsgWnd<QDialog>(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowStaysOnTopHint),
      m_pOwner(pOwner)
{
    setObjectName(QStringLiteral("DisplayDlg"));
    // Shown, it is no window the program lives for: the main window's close still ends it.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_staticText = new CFontStatic(this);
    m_Progress = new CGradientProgressCtrl(this);
    CDialogBuilder builder(IDD_PROGRESS);
    builder.Bind(IDC_PROGRESS_TEXT, m_staticText);
    builder.Bind(IDC_PROGRESS_BAR, m_Progress);
    builder.Build(this);
    m_pTimer = new QTimer(this);
    // The lambda always passes kTimerId, so OnTimer's id check lets this timer through.
    connect(m_pTimer, &QTimer::timeout, this, [this] { OnTimer(kTimerId); });
    OnInitDialog();
}

CDisplayDlg::~CDisplayDlg()
{
    // The globals are cleared only while they still point to this instance, so a newer window's
    // pointers stay intact.
    if (g_pDisplayDlg == this)
        g_pDisplayDlg = nullptr;
    if (g_pProgress.load() == &m_progressAdapter)
        g_pProgress = nullptr;
}

bool CDisplayDlg::OnInitDialog()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(229, 229, 229));
    setPalette(palette);
    m_staticText->SetFont(QStringLiteral("Arial"), 18, kNavy, 33);
    m_staticText->SetBkColor(RGB(230, 230, 230));
    // Both language versions are read once, so ApplyLanguage can switch on g_bChineseUi without
    // going back to the string table.
    m_strTransferCn = CStringTable::Text(IDS_TRANSFER_TEXT, true);
    m_strTransferEn = CStringTable::Text(IDS_TRANSFER_TEXT, false);
    // A fresh window is in transfer mode with no owner flag.
    m_bDisableOwner = FALSE;
    m_bFactoryReset = FALSE;
    return true;
}

bool CDisplayDlg::IsTimerRunning() const
{
    return m_pTimer->isActive();
}

void CDisplayDlg::SetStatus(const QString& strText)
{
    m_staticText->SetText(strText);
}

QList<QWidget*> CDisplayDlg::BlockedWindows(BOOL bDisableOwner) const
{
    QList<QWidget*> windows;
    if (bDisableOwner) {
        // With the flag, at most one dialog is listed, chosen by mode; if that dialog does not
        // exist the list is empty.
        QWidget* pDialog = m_bFactoryReset ? static_cast<QWidget*>(g_pAdvSetingDlg)
                                           : static_cast<QWidget*>(g_pProgramDlg);
        if (pDialog != nullptr)
            windows << pDialog;
        return windows;
    }
    if (m_pOwner)
        windows << m_pOwner.data();
    const QWidget* pOwnerWindow = m_pOwner ? m_pOwner->window() : nullptr;
    // Adds every other visible top-level window or dialog. It leaves out this window, the owner's
    // top-level window and message boxes; hidden windows and other window types are never listed.
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        const Qt::WindowType eType = pWindow->windowType();
        if (pWindow->isVisible() && (eType == Qt::Window || eType == Qt::Dialog) &&
            pWindow != this && pWindow != pOwnerWindow &&
            qobject_cast<CMessageBox*>(pWindow) == nullptr)
            windows << pWindow;
    }
    return windows;
}

void CDisplayDlg::ShowTransfer(BOOL bDisableOwner)
{
    m_bDisableOwner = bDisableOwner ? TRUE : FALSE;
    ApplyLanguage();
    // Shown again for another transfer (a recall's read begun again as the connect's): the
    // windows the first one blocked are let go unless this one blocks them too.
    m_inputBlock.Block(BlockedWindows(m_bDisableOwner));
    // Blink starts TRUE, so the first busy tick turns the text red.
    m_bBlink = TRUE;
    if (m_pOwner) {
        const QWidget* pWindow = m_pOwner->window();
        // Centres on the owner's top-level window, offset by half this window's size.
        move(pWindow->geometry().center() - rect().center());
    }
    show();
    raise();
    m_pTimer->start(ScaledTimerMs(kTimerMs));
}

void CDisplayDlg::ApplyLanguage()
{
    if (m_bFactoryReset) {
        SetStatus(CStringTable::Text(IDS_FACTORY_RESET_TEXT));
        setWindowTitle(CStringTable::Text(IDS_FACTORY_RESET_CAPTION));
    } else {
        SetStatus(g_bChineseUi ? m_strTransferCn : m_strTransferEn);
        setWindowTitle(CStringTable::Text(IDS_PROGRESS_CAPTION));
    }
}

void CDisplayDlg::SetFactoryResetMode()
{
    m_bFactoryReset = TRUE;
    // The bar is reset to 0..110 and the counter to 0, so a range left by an earlier transfer does
    // not carry over.
    m_Progress->SetRange(0, kFactoryRange);
    m_Progress->SetPos(0);
    m_nFactoryPos = 0;
}

void CDisplayDlg::HideTransfer()
{
    m_pTimer->stop();
    m_inputBlock.Unblock();
    m_bDisableOwner = FALSE;
    m_bFactoryReset = FALSE;
    m_bBlink = FALSE;
    hide();
}

void CDisplayDlg::OnTimer(UINT nId)
{
    if (nId != kTimerId)
        return;
    if (g_bTransferBusy) {
        m_bBlink = m_bBlink ? FALSE : TRUE;
        m_staticText->SetTextColor(m_bBlink ? kNavy : kRed);
        if (m_bFactoryReset) {
            int nPos = m_Progress->GetPos();
            // The bar steps one per tick and stops at 108 (kFactoryRange - 2): from 107 it goes to
            // 108, then stays there.
            if (nPos < kFactoryRange - 2)
                ++nPos;
            m_Progress->SetPos(nPos);
            m_nFactoryPos = nPos;
        }
        return;
    }
    // Once idle in factory mode, the first tick jumps from, say, 108 to 110. Later ticks count 111
    // up to 121, and the tick that finds 121 hides the window.
    if (m_bFactoryReset) {
        if (m_nFactoryPos > kFactoryRange + 10) {
            SetStatus(CStringTable::Text(IDS_FACTORY_RESET_DONE));
            HideTransfer();
        } else if (m_nFactoryPos >= kFactoryRange) {
            ++m_nFactoryPos;
        } else {
            m_nFactoryPos = kFactoryRange;
            m_Progress->SetPos(kFactoryRange);
        }
        return;
    }
    // In transfer mode the first idle tick sets the end text and hides. The next ShowTransfer
    // replaces that text through ApplyLanguage.
    SetStatus(CStringTable::Text(IDS_TRANSFER_END));
    HideTransfer();
}

void CDisplayDlg::DestroyTransferWindow()
{
    m_pTimer->stop();
    HideTransfer();
}

// A close the user asks for (the window manager's, the system menu's) does nothing. The
// program's own goes through: before Qt ends the program it closes every window shown, and
// one that refuses keeps the program running.
void CDisplayDlg::closeEvent(QCloseEvent* pEvent)
{
    if (pEvent->spontaneous()) {
        pEvent->ignore();
        return;
    }
    HideTransfer();
    pEvent->accept();
}

void CDisplayDlg::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key()) {
    // Enter and Escape only take focus to the window and are consumed, so no default button fires;
    // reject is emptied as well.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        setFocus();
        pEvent->accept();
        return;
    default:
        QWidget::keyPressEvent(pEvent);
    }
}

void CDisplayDlg::CProgressAdapter::SetPos(int nPos)
{
    // Forwards straight to the bar; the adapter adds no locking of its own.
    m_dialog.m_Progress->SetPos(nPos);
}

int CDisplayDlg::CProgressAdapter::GetPos() const
{
    return m_dialog.m_Progress->GetPos();
}

void CDisplayDlg::CProgressAdapter::GetRange(int& nLower, int& nUpper) const
{
    nLower = m_dialog.m_Progress->GetRangeMin();
    nUpper = m_dialog.m_Progress->GetRangeMax();
}
