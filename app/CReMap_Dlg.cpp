#include "app/CReMap_Dlg.h"

#include "res/CDialogBuilder.h"

namespace {

constexpr DlgTemplateDef kShape{CReMap_Dlg::IDD, 183, 78, DS_MODALFRAME | WS_CAPTION, "Arial", 9, 0,
                                nullptr,         {}};

} // namespace

CReMap_Dlg::CReMap_Dlg(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("RemapDialog"));
    resize(CDialogBuilder(kShape).ClientSize());
}

CReMap_Dlg::~CReMap_Dlg() = default;

BOOL CReMap_Dlg::OnInitDialog()
{
    EndDialog(IDCANCEL);
    return TRUE;
}
