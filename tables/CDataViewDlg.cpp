#include "tables/CDataViewDlg.h"

#include "res/CDialogBuilder.h"

namespace {

constexpr DlgTemplateDef kShape{
    CDataViewDlg::IDD, 377, 247, DS_MODALFRAME | WS_CAPTION, "System", 8, 0, nullptr, {}};

} // namespace

CDataViewDlg::CDataViewDlg(IProgramHost& host, CKTV_Data* pData, QWidget* pParent)
    : CModalDialog(pParent), m_pView(&host), m_pData(pData)
{
    setObjectName(QStringLiteral("ParameterTable"));
    resize(CDialogBuilder(kShape).ClientSize());
}

CDataViewDlg::~CDataViewDlg() = default;

BOOL CDataViewDlg::OnInitDialog()
{
    EndDialog(IDCANCEL);
    return TRUE;
}
