// The delay window: the delays of all twelve outputs, run modally from the view's delay
// button. A placeholder: it ends at once with IDCANCEL.
#pragma once

#include "res/CModalDialog.h"

class CKTV_Data;
class IOutputHost;

class CNewDelayDlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 361;

    CNewDelayDlg(IOutputHost& host, CKTV_Data* pData, QWidget* pParent = nullptr);
    ~CNewDelayDlg() override;

    IOutputHost* m_pView;
    CKTV_Data* m_pKTVData;

protected:
    BOOL OnInitDialog() override;
};
