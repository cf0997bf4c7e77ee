// The output-map reset question (Emptied, Default, Cancel), opened by the output page.
// A placeholder: it ends at once with IDCANCEL and the choice 0.
#pragma once

#include "res/CModalDialog.h"

class CReMap_Dlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 711;

    explicit CReMap_Dlg(QWidget* pParent = nullptr);
    ~CReMap_Dlg() override;

    int m_nChoice = 0; // 1 emptied, 2 default, 0 cancelled

protected:
    BOOL OnInitDialog() override;
};
