// The level and delay page: a placeholder until the page itself is built. It is
// constructed as the page will be; the input EQ page reaches it through g_pLevelDelayPage
// (which the page sets once its window is initialised) and posts WM_INPUT_TYPE_CHANGED to
// its message target. When it goes it clears g_pLevelDelayPage if that still names it, so
// no one posts to a page that is gone.
#pragma once

#include "platform/qt/CMsgWnd.h"

#include <QWidget>

class CKTV_Data;
class IInputHost;

class CLevel_Delay_Dlg : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    CLevel_Delay_Dlg(IInputHost& host, CKTV_Data* pData);
    ~CLevel_Delay_Dlg() override;

    IInputHost* View() const { return m_pView; }
    CKTV_Data* Data() const { return m_pData; }

private:
    IInputHost* m_pView;
    CKTV_Data* m_pData;
};
