#include "pages/input/CGainDlg.h"

#include "res/CDialogBuilder.h"
#include "res/WinResTypes.h"

namespace {

constexpr DlgTemplateDef kShape{CGainDlg::IDD, 53, 140, WS_CHILD, "MS Sans Serif", 8, 0,
                                nullptr,       {}};

} // namespace

CGainDlg::CGainDlg(IInputHost& host, CKTV_Data* pData, QWidget* pParent)
    : CMsgWnd<QWidget>(pParent), m_pView(&host), m_pData(pData)
{
    setObjectName(QStringLiteral("GainStrip"));
    resize(CDialogBuilder(kShape).ClientSize());
}

CGainDlg::~CGainDlg() = default;

void CGainDlg::SetBackgroundBitmap(UINT) {}
void CGainDlg::SetComboBitmap(UINT, UINT) {}
void CGainDlg::AddComboString(const QString&) {}
void CGainDlg::SetComboCurSel(int) {}
void CGainDlg::SetSliderChannelBitmap(UINT, UINT, BOOL, COLORREF) {}
void CGainDlg::SetSliderThumbBitmap(UINT, UINT, BOOL, COLORREF) {}
void CGainDlg::SetSliderRange(int, int, BOOL) {}
void CGainDlg::SetGain(int) {}

int CGainDlg::GetSliderValue() const
{
    return 0;
}

void CGainDlg::SetMuteCheck(BOOL) {}

BOOL CGainDlg::GetMuteCheck() const
{
    return FALSE;
}

void CGainDlg::RefreshEditLanguage() {}
void CGainDlg::ApplyLanguage() {}
