// The advanced settings dialog (attenuation and noise threshold), run modally by the
// view's menu command 728; g_pAdvancedDlg points to it while it is open.
// A placeholder: it ends at once with IDCANCEL.
#pragma once

#include "res/CModalDialog.h"

class CKTV_Data;
class IInputHost;

class CInputNoiseDlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 1217;

    CInputNoiseDlg(IInputHost& host, CKTV_Data* pData, QWidget* pParent = nullptr);
    ~CInputNoiseDlg() override;

    void RefreshValues();

    IInputHost* m_pView;
    CKTV_Data* m_pKTVData;

protected:
    BOOL OnInitDialog() override;
};

extern CInputNoiseDlg* g_pAdvancedDlg;
