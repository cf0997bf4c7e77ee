/*
 * Shows kStrips delay strips, up to six per row in two rows, and a reset button that clears the
 * shared delay link groups. The strips are created in OnInitDialog and again on each later show,
 * and deleted on each hide and in the destructor, so they exist only while the window is shown.
 * Each strip receives its channel's output from m_pKTVData. The reset asks first, then zeroes
 * g_nDelayLinkGroup and refreshes every strip's link buttons. Keyboard focus is held on the window
 * itself.
 */
#include "pages/output/CNewDelayDlg.h"

#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "pages/output/CDelayRoute.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsOutput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

CNewDelayDlg::CNewDelayDlg(IOutputHost& host, CKTV_Data* pData, QWidget* pParent)
    : CKeepOpenDialog(pParent), m_pView(&host), m_pKTVData(pData)
{
    setObjectName(QStringLiteral("DelayWindow"));
    const QSize client = CDialogBuilder(IDD).ClientSize();
    // The window starts no smaller than the kMin sizes, even before OnInitDialog fixes its size.
    resize(std::max(client.width(), kMinClientWidth), std::max(client.height(), kMinClientHeight));
}

CNewDelayDlg::~CNewDelayDlg()
{
    DestroyStrips();
}

QRect CNewDelayDlg::StripRect(int nChannel)
{
    const int nColumn = nChannel % 6;
    // Channel 7 lands in column 1 of the second row, at x = 50 + 149 = 199 and y = 300.
    return {50 + 149 * nColumn, nChannel < 6 ? 90 : 300, CDelayRoute::kWidth, CDelayRoute::kHeight};
}

CDelayRoute* CNewDelayDlg::GetStrip(int nChannel) const
{
    // Out-of-range channels give nullptr instead of indexing past the array.
    return nChannel >= 0 && nChannel < kStrips ? m_DelayRoute[static_cast<std::size_t>(nChannel)]
                                               : nullptr;
}

BOOL CNewDelayDlg::OnInitDialog()
{
    CDialogBuilder builder(IDD);
    builder.Bind(IDC_DELAY_RESET, &m_btnReset);
    builder.Build(this);
    // The strips need more room than the template gives.
    const QSize client = builder.ClientSize();
    setFixedSize(std::max(client.width(), kMinClientWidth),
                 std::max(client.height(), kMinClientHeight));
    setFont(g_fontText16);
    // The button shows bitmaps only, so its text is emptied and an accessible name given instead.
    m_btnReset.setText(QString());
    m_btnReset.setAccessibleName(QStringLiteral("Reset delay groups"));
    ApplyLanguage();
    CreateStrips();
    return TRUE;
}

void CNewDelayDlg::ApplyLanguage()
{
    setWindowTitle(CStringTable::Text(IDS_DELAY_WINDOW_TITLE));
    if (g_bChineseUi)
        m_btnReset.SetBitmaps(IDB_DELAY_RESET_CN, IDB_DELAY_RESET_CN_PRESSED,
                              IDB_DELAY_RESET_CN_PRESSED, 0, 0, 0);
    else
        m_btnReset.SetBitmaps(IDB_DELAY_RESET_EN, IDB_DELAY_RESET_EN_PRESSED,
                              IDB_DELAY_RESET_EN_PRESSED, 0, 0, 0);
}

void CNewDelayDlg::CreateStrips()
{
    // A show while the strips still exist does not build a second set.
    if (m_DelayRoute[0] != nullptr)
        return;
    CSetPosErrorBatch batch; // one box for every delay out of range
    for (int i = 0; i < kStrips; ++i) {
        auto* pStrip = new CDelayRoute(this);
        m_DelayRoute[static_cast<std::size_t>(i)] = pStrip;
        // Without data, each strip gets nullptr for its output.
        pStrip->SetChannel(i, m_pKTVData != nullptr ? m_pKTVData->GetOutput(i) : nullptr);
        // Each channel's three bitmap IDs sit three apart from the previous channel's.
        pStrip->SetSelectButtonBitmaps(818 + 3 * static_cast<UINT>(i),
                                       817 + 3 * static_cast<UINT>(i),
                                       819 + 3 * static_cast<UINT>(i));
    }
    // Initialised in order: the last strip marks the current channel's group members.
    for (int i = 0; i < kStrips; ++i) {
        CDelayRoute* pStrip = m_DelayRoute[static_cast<std::size_t>(i)];
        pStrip->InitStrip();
        pStrip->setGeometry(StripRect(i));
        pStrip->show();
    }
}

void CNewDelayDlg::DestroyStrips()
{
    for (CDelayRoute*& pStrip : m_DelayRoute) {
        delete pStrip;
        // The slots are reset to nullptr so CreateStrips sees the set as gone, and a second
        // destroy deletes nothing.
        pStrip = nullptr;
    }
}

void CNewDelayDlg::showEvent(QShowEvent* pEvent)
{
    if (IsInitialised()) { // a later opening: the strips are made again
        ApplyLanguage();
        CreateStrips();
    }
    CKeepOpenDialog::showEvent(pEvent);
}

void CNewDelayDlg::hideEvent(QHideEvent* pEvent)
{
    CKeepOpenDialog::hideEvent(pEvent);
    // The strips are deleted after the base has handled the hide.
    DestroyStrips();
}

bool CNewDelayDlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CNewDelayDlg> kMap[] = {
        {WM_COMMAND, &CNewDelayDlg::OnCommand},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CNewDelayDlg::OnCommand(WPARAM wParam, LPARAM)
{
    if ((wParam & 0xFFFF) == IDC_DELAY_RESET)
        OnResetGroups();
    return 0;
}

void CNewDelayDlg::OnResetGroups()
{
    const bool bChinese = g_bChineseUi != 0;
    if (MessageBoxTimeout(this, CStringTable::Text(IDS_DELAY_RESET_QUESTION), QString(), MB_YESNO,
                          0, bChinese ? -2 : -3) != IDYES)
        return;
    // Every entry is zeroed, then each existing strip refreshes its link buttons.
    std::fill(std::begin(g_nDelayLinkGroup), std::end(g_nDelayLinkGroup), 0);
    for (CDelayRoute* pStrip : m_DelayRoute) {
        if (pStrip != nullptr)
            pStrip->RefreshLinkButtons();
    }
}

// Enter and Esc are the base's; Tab too gives the window the focus and goes no further.
void CNewDelayDlg::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Tab || pEvent->key() == Qt::Key_Backtab) {
        setFocus(Qt::OtherFocusReason);
        pEvent->accept();
        return;
    }
    CKeepOpenDialog::keyPressEvent(pEvent);
}

bool CNewDelayDlg::focusNextPrevChild(bool)
{
    // Focus stays on the window and true is returned, so Tab traversal never moves focus to a
    // child.
    setFocus(Qt::OtherFocusReason);
    return true;
}

void CNewDelayDlg::mousePressEvent(QMouseEvent* pEvent)
{
    // A left click on the window takes focus back from any child.
    if (pEvent->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    CKeepOpenDialog::mousePressEvent(pEvent);
}

void CNewDelayDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The skin bitmap is drawn unscaled at the top-left; the base paint handler is not called.
    painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(IDB_DELAY_WINDOW_BACK));
}
