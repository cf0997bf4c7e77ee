#include "pages/output/COutRoute_Dlg.h"

#include "res/CDialogBuilder.h"
#include "res/WinResTypes.h"

namespace {

constexpr DlgTemplateDef kShape{COutRoute_Dlg::IDD, 98, 173, WS_CHILD, "Arial", 7, 0, nullptr, {}};

} // namespace

COutRoute_Dlg::COutRoute_Dlg(IOutputHost& host, QWidget* pParent)
    : CMsgWnd<QWidget>(pParent), m_pView(&host)
{
    setObjectName(QStringLiteral("OutputStrip"));
    resize(CDialogBuilder(kShape).ClientSize());
}

COutRoute_Dlg::~COutRoute_Dlg() = default;

void COutRoute_Dlg::ShowSpeakerTypeName() {}
void COutRoute_Dlg::SetBackgroundBitmap(UINT) {}
void COutRoute_Dlg::SetSelectButtonBitmaps(UINT, UINT, UINT) {}
void COutRoute_Dlg::SetSelectButtonCheck(BOOL) {}

BOOL COutRoute_Dlg::GetSelectButtonCheck() const
{
    return FALSE;
}

void COutRoute_Dlg::SetFaderChannelBitmap(UINT, UINT, BOOL, COLORREF) {}
void COutRoute_Dlg::SetFaderThumbBitmap(UINT, UINT, BOOL, COLORREF) {}
void COutRoute_Dlg::SetGain(WORD) {}
void COutRoute_Dlg::SetDelay(WORD) {}
void COutRoute_Dlg::SetPhase(BYTE) {}
void COutRoute_Dlg::SetMute(BYTE) {}
void COutRoute_Dlg::SetPolarity(BYTE) {}
void COutRoute_Dlg::SetSourceButton(int, BYTE) {}
void COutRoute_Dlg::SetPolarityButtonStyle(int) {}
void COutRoute_Dlg::SetDelayUnit(int) {}
void COutRoute_Dlg::RefreshLanguage() {}
void COutRoute_Dlg::SetLinkButtonCheck(BOOL) {}

BOOL COutRoute_Dlg::GetLinkButtonCheck() const
{
    return FALSE;
}
