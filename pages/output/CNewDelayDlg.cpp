#include "pages/output/CNewDelayDlg.h"

#include "res/CDialogBuilder.h"

namespace {

constexpr DlgTemplateDef kShape{
    CNewDelayDlg::IDD, 476, 265, DS_MODALFRAME | WS_CAPTION, "Arial", 8, 0, nullptr, {}};

} // namespace

CNewDelayDlg::CNewDelayDlg(IOutputHost& host, CKTV_Data* pData, QWidget* pParent)
    : CModalDialog(pParent), m_pView(&host), m_pKTVData(pData)
{
    setObjectName(QStringLiteral("DelayWindow"));
    resize(CDialogBuilder(kShape).ClientSize());
}

CNewDelayDlg::~CNewDelayDlg() = default;

BOOL CNewDelayDlg::OnInitDialog()
{
    EndDialog(IDCANCEL);
    return TRUE;
}
