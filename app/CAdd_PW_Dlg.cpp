/*
 * Builds the frameless password window, loads its button bitmaps for the current language at
 * initialisation, and routes OK, close and minimise through a one-entry command map. OnOK runs
 * both for the OK command and for Enter in the edit. It records the match in m_nResult, which the
 * caller reads after DoModal returns.
 */
#include "app/CAdd_PW_Dlg.h"

#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsSetup.h"

#include <QPainter>

CAdd_PW_Dlg::CAdd_PW_Dlg(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("AdminPasswordDialog"));
    CDialogBuilder builder(IDD_ADD_PW_DLG);
    builder.Bind(IDC_ADMIN_PASSWORD, &m_edPassword);
    builder.Bind(IDOK, &m_btnOk);
    builder.Bind(IDC_ADMIN_CLOSE, &m_btnClose);
    builder.Bind(IDC_ADMIN_MINIMISE, &m_btnMinimise);
    builder.Build(this);
    // A top-level window of its own without a frame, with a taskbar entry.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint);
    setFixedSize(CSkinCatalogue::Size(IDB_ADMIN_BACK));
    // Typed characters are masked, and the edit accepts at most kMaxLength (six) characters.
    m_edPassword.setEchoMode(QLineEdit::Password);
    m_edPassword.setMaxLength(kMaxLength);
    connect(&m_edPassword, &QLineEdit::returnPressed, this, &CAdd_PW_Dlg::OnOK);
}

CAdd_PW_Dlg::~CAdd_PW_Dlg() = default;

BOOL CAdd_PW_Dlg::OnInitDialog()
{
    const bool bChinese = g_bChineseUi != 0;
    // Clearing the edit here, and m_nResult below, makes a reopened dialog start with nothing
    // typed and no match.
    m_edPassword.clear();
    if (bChinese)
        m_btnOk.SetBitmaps(940, 941, 940, 0, 0, 0);
    else
        m_btnOk.SetBitmaps(942, 943, 942, 0, 0, 0);
    m_btnMinimise.SetBitmaps(934, 935, 934, 0, 0, 0);
    // The close button uses one bitmap for normal, pressed and hover.
    m_btnClose.SetBitmaps(944, 944, 944, 0, 0, 0);
    setWindowTitle(QString::fromUtf8(g_strDialogTitle.data(),
                                     static_cast<qsizetype>(g_strDialogTitle.size())));
    m_nResult = 0;
    m_edPassword.setFocus();
    return TRUE;
}

bool CAdd_PW_Dlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CAdd_PW_Dlg> kMap[] = {
        {WM_COMMAND, &CAdd_PW_Dlg::OnCommand},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CAdd_PW_Dlg::OnCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        break;
    case IDC_ADMIN_CLOSE:
        OnClose();
        break;
    case IDC_ADMIN_MINIMISE:
        OnMinimise();
        break;
    default:
        break;
    }
    return 0;
}

void CAdd_PW_Dlg::OnOK()
{
    const std::string strTyped = m_edPassword.text().toStdString();
    m_edPassword.clear();
    // The result is exactly 1 or 0, and the edit is already empty whichever it is.
    m_nResult = strTyped == g_strAdminPassword ? 1 : 0;
    if (m_nResult == 0)
        AfxMessageBox(CStringTable::Text(IDS_ADMIN_PASSWORD_ERROR), MB_OK, 2000);
    // The dialog ends with IDOK on both outcomes; only PasswordMatched tells them apart.
    EndDialog(IDOK);
}

void CAdd_PW_Dlg::OnClose()
{
    EndDialog(IDCANCEL);
}

void CAdd_PW_Dlg::OnMinimise()
{
    showMinimized();
}

// Esc takes the focus from the edit and leaves the window open.
void CAdd_PW_Dlg::reject()
{
    setFocus();
}

void CAdd_PW_Dlg::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(IDB_ADMIN_BACK));
    CModalDialog::paintEvent(pEvent);
}
