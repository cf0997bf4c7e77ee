// The factory-reset warning (template 1214, menu 32775): a red "Warning! " over what the
// reset does, with OK and Quit. The caller acts on IDOK.
#pragma once

#include "res/CModalDialog.h"

#include <QLabel>
#include <QPushButton>

class CINIT : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 1214;
    static constexpr COLORREF kTitleColor = RGB(255, 0, 0);

    explicit CINIT(QWidget* pParent = nullptr);
    ~CINIT() override;

    QLabel m_stTitle; // 2856
    QLabel m_stText;  // 2857
    QPushButton m_btnOk;
    QPushButton m_btnCancel;

protected:
    BOOL OnInitDialog() override;
};
