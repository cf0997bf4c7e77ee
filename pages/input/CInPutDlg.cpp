#include "pages/input/CInPutDlg.h"

#include "res/CDialogBuilder.h"
#include "res/WinResTypes.h"

namespace {

constexpr DlgTemplateDef kShape{CInPutDlg::IDD, 1024, 431, WS_CHILD, "Arial", 7, 0, nullptr, {}};

} // namespace

CInPutDlg::CInPutDlg(IInputHost& host, CKTV_Data* pData)
    : CMsgWnd<QWidget>(nullptr), m_pView(&host), m_pKTVData(pData)
{
    setObjectName(QStringLiteral("InputPage"));
    resize(CDialogBuilder(kShape).ClientSize());
}

CInPutDlg::~CInPutDlg() = default;
