#include "pages/input/CInputNoiseDlg.h"

#include "res/CDialogBuilder.h"

CInputNoiseDlg* g_pAdvancedDlg = nullptr;

namespace {

constexpr DlgTemplateDef kShape{
    CInputNoiseDlg::IDD, 195, 88, DS_MODALFRAME | WS_CAPTION, "Arial", 7, 0, nullptr, {}};

} // namespace

CInputNoiseDlg::CInputNoiseDlg(IInputHost& host, CKTV_Data* pData, QWidget* pParent)
    : CModalDialog(pParent), m_pView(&host), m_pKTVData(pData)
{
    setObjectName(QStringLiteral("AdvancedSettings"));
    resize(CDialogBuilder(kShape).ClientSize());
}

CInputNoiseDlg::~CInputNoiseDlg()
{
    if (g_pAdvancedDlg == this)
        g_pAdvancedDlg = nullptr;
}

void CInputNoiseDlg::RefreshValues() {}

BOOL CInputNoiseDlg::OnInitDialog()
{
    g_pAdvancedDlg = this;
    EndDialog(IDCANCEL);
    return TRUE;
}
