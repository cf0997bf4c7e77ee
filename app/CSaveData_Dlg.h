// The save prompt (template 719): "YES", "NO" or "Cancel" before the current presets file
// is left. No command of the program opens it. DoModal ends with IDOK for "YES" and
// IDCANCEL otherwise; GetResult gives the answer: 6 yes, 7 no, 2 cancelled.
#pragma once

#include "res/CModalDialog.h"

#include <QLabel>
#include <QPushButton>

class CSaveData_Dlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 719;
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;
    static constexpr int kCancelled = 2;

    explicit CSaveData_Dlg(QWidget* pParent = nullptr);
    ~CSaveData_Dlg() override;

    // The answer (the classic IDYES, IDNO, IDCANCEL numbers), not DoModal's result.
    int GetResult() const { return m_nAnswer; }

    void OnOK();
    void OnNo();
    void OnCancel();

    QPushButton m_btnYes;
    QPushButton m_btnNo;
    QPushButton m_btnCancel;
    QLabel m_stQuestion;

protected:
    BOOL OnInitDialog() override;
    void reject() override;

private:
    int m_nAnswer = 1;
};
