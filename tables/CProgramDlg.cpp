#include "tables/CProgramDlg.h"

#include "res/CDialogBuilder.h"

TablesState g_TablesState;
CProgramDlg*& g_pProgramDlg = g_TablesState.pProgramDlg;

namespace {

constexpr DlgTemplateDef kShape{
    CProgramDlg::IDD, 245, 120, DS_MODALFRAME | WS_CAPTION, "Arial", 9, 0, nullptr, {}};

} // namespace

CProgramDlg::CProgramDlg(IProgramHost& host, QWidget* pParent)
    : CModalDialog(pParent), m_pView(&host)
{
    setObjectName(QStringLiteral("MachinePresetDialog"));
    resize(CDialogBuilder(kShape).ClientSize());
}

CProgramDlg::~CProgramDlg()
{
    if (g_pProgramDlg == this)
        g_pProgramDlg = nullptr;
}

BOOL CProgramDlg::OnInitDialog()
{
    g_pProgramDlg = this;
    EndDialog(IDCANCEL);
    return TRUE;
}
