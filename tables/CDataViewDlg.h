// The parameter table: every parameter of the model as text. Nothing in the program opens
// it. A placeholder: it ends at once with IDCANCEL.
#pragma once

#include "res/CModalDialog.h"

class CKTV_Data;
class IProgramHost;

class CDataViewDlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 102;

    CDataViewDlg(IProgramHost& host, CKTV_Data* pData, QWidget* pParent = nullptr);
    ~CDataViewDlg() override;

    IProgramHost* m_pView;
    CKTV_Data* m_pData;

protected:
    BOOL OnInitDialog() override;
};
