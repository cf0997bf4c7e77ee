#include "pages/input/CLevel_Delay_Dlg.h"

#include "pages/input/InputPageState.h"

CLevel_Delay_Dlg::CLevel_Delay_Dlg(IInputHost& host, CKTV_Data* pData)
    : CMsgWnd<QWidget>(nullptr), m_pView(&host), m_pData(pData)
{
    setObjectName(QStringLiteral("LevelDelayPage"));
}

CLevel_Delay_Dlg::~CLevel_Delay_Dlg()
{
    if (g_pLevelDelayPage == this)
        g_pLevelDelayPage = nullptr;
}
