#include "pages/output/CCurSYSDlg.h"

#include "res/CDialogBuilder.h"

namespace {

constexpr DlgTemplateDef kShape{
    CCurSYSDlg::IDD, 730, 271, DS_MODALFRAME | WS_CAPTION, "Arial", 8, 0, nullptr, {}};

} // namespace

CCurSYSDlg::CCurSYSDlg(CKTV_Data* pData, QWidget* pParent)
    : CModalDialog(pParent), m_pKTVData(pData)
{
    setObjectName(QStringLiteral("LimiterDialog"));
    resize(CDialogBuilder(kShape).ClientSize());
}

CCurSYSDlg::~CCurSYSDlg() = default;

BOOL CCurSYSDlg::OnInitDialog()
{
    EndDialog(IDCANCEL);
    return TRUE;
}
