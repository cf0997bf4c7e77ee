// The output page: page 1 of the main view, on the view's tab area.
// A placeholder: it has the page's size and operations, which do nothing yet.
#pragma once

#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"

#include <QWidget>

class CKTV_Data;
class IOutputHost;

class COutputDlg : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 136;

    COutputDlg(IOutputHost& host, CKTV_Data* pData, QWidget* pParent);
    ~COutputDlg() override;

    void SetChannelArray(CKTV_Data* pData);
    virtual void ShowPage(int nCmdShow);

    void RefreshPage();
    void RefreshChannel();
    void RefreshEqBands();
    void RefreshCrossover();
    void RedrawLinkedCurves(int nChannel);
    // Redraws the response graph (its Redraw(-1)).
    void RedrawGraph();

    void ApplyOutputMapLock();
    void CheckOutputMapLock();
    void StartKeyNavigation();
    void ApplyLanguage();

    void SetChannelOn(int nChannel, int nValue);
    void SetChannelPolarity(int nChannel, int nValue);
    void SetChannelDelay(int nChannel, int nValue);
    void SetChannelPhase(int nChannel, int nValue);
    void SetMixSource1(int nChannel, BOOL bOn);
    void SetMixSource2(int nChannel, BOOL bOn);
    void SetMixSource3(int nChannel, BOOL bOn);
    void SetMixSource4(int nChannel, BOOL bOn);
    void SetMixSource5(int nChannel, BOOL bOn);
    void SetMixSource6(int nChannel, BOOL bOn);

    // Non-zero when the state changed.
    int ToggleLrLink();
    int ToggleOutputMapLock();
    int ResetOutputMap();

    // The page's output-map-lock and left/right-link buttons, as the view checks them.
    void SetOutputMapLockCheck(BOOL bCheck);
    void SetLrLinkCheck(BOOL bCheck);

    IOutputHost* m_pView;
    CKTV_Data* m_pKTVData;
};
