#include "pages/output/COutputDlg.h"

#include "res/CDialogBuilder.h"
#include "res/WinResTypes.h"

namespace {

constexpr DlgTemplateDef kShape{COutputDlg::IDD, 1037, 460, WS_CHILD, "Arial", 7, 0, nullptr, {}};

} // namespace

COutputDlg::COutputDlg(IOutputHost& host, CKTV_Data* pData, QWidget* pParent)
    : CMsgWnd<QWidget>(pParent), m_pView(&host), m_pKTVData(pData)
{
    setObjectName(QStringLiteral("OutputPage"));
    setAccessibleName(QStringLiteral("Output page"));
    resize(CDialogBuilder(kShape).ClientSize());
}

COutputDlg::~COutputDlg() = default;

void COutputDlg::SetChannelArray(CKTV_Data* pData)
{
    m_pKTVData = pData;
}

void COutputDlg::ShowPage(int nCmdShow)
{
    setVisible(nCmdShow != SW_HIDE);
}

void COutputDlg::RefreshPage() {}
void COutputDlg::RefreshChannel() {}
void COutputDlg::RefreshEqBands() {}
void COutputDlg::RefreshCrossover() {}
void COutputDlg::RedrawLinkedCurves(int) {}
void COutputDlg::RedrawGraph() {}
void COutputDlg::ApplyOutputMapLock() {}
void COutputDlg::CheckOutputMapLock() {}
void COutputDlg::StartKeyNavigation() {}
void COutputDlg::ApplyLanguage() {}
void COutputDlg::SetChannelOn(int, int) {}
void COutputDlg::SetChannelPolarity(int, int) {}
void COutputDlg::SetChannelDelay(int, int) {}
void COutputDlg::SetChannelPhase(int, int) {}
void COutputDlg::SetMixSource1(int, BOOL) {}
void COutputDlg::SetMixSource2(int, BOOL) {}
void COutputDlg::SetMixSource3(int, BOOL) {}
void COutputDlg::SetMixSource4(int, BOOL) {}
void COutputDlg::SetMixSource5(int, BOOL) {}
void COutputDlg::SetMixSource6(int, BOOL) {}

int COutputDlg::ToggleLrLink()
{
    return 0;
}

int COutputDlg::ToggleOutputMapLock()
{
    return 0;
}

int COutputDlg::ResetOutputMap()
{
    return 0;
}

void COutputDlg::SetOutputMapLockCheck(BOOL) {}
void COutputDlg::SetLrLinkCheck(BOOL) {}
