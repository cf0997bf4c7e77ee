// The limiter and compressor dialog of outputs 1 to 8, run modally by the view's hidden
// system button. A placeholder: it ends at once with IDCANCEL.
#pragma once

#include "res/CModalDialog.h"

class CKTV_Data;

class CCurSYSDlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 108;

    explicit CCurSYSDlg(CKTV_Data* pData, QWidget* pParent = nullptr);
    ~CCurSYSDlg() override;

    CKTV_Data* m_pKTVData;

protected:
    BOOL OnInitDialog() override;
};
