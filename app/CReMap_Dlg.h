// The output-map reset question (template 711): "Emptied", "Default" or "Cancel", opened by
// the output page. DoModal ends with IDOK for Emptied and Default and IDCANCEL for Cancel
// (Esc and the close box too); GetResult gives the choice: 1 emptied, 2 default, 0 cancelled.
#pragma once

#include "res/CModalDialog.h"

#include <QLabel>
#include <QPushButton>

class CReMap_Dlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 711;
    static constexpr int kCancelled = 0;
    static constexpr int kEmptied = 1;
    static constexpr int kDefault = 2;

    explicit CReMap_Dlg(QWidget* pParent = nullptr);
    ~CReMap_Dlg() override;

    // The choice, not DoModal's result: a caller that read IDOK as a choice would take
    // "Default" for "Emptied".
    int GetResult() const { return m_nChoice; }

    void OnOK();
    void OnDefault();
    void OnCancel();

    QPushButton m_btnEmptied;
    QPushButton m_btnDefault;
    QPushButton m_btnCancel;
    QLabel m_stQuestion;
    int m_nChoice = kEmptied; // 1 emptied, 2 default, 0 cancelled

protected:
    BOOL OnInitDialog() override;
    void reject() override;
};
