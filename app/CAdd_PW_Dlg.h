// The administrator password (template 938): a frameless top-level window the size of its
// background, a six-character password edit, OK, minimise and close. OK compares the text
// with the administrator password and closes with IDOK whether it matched or not
// (PasswordMatched says which; a mismatch shows "Password error!"); close ends with
// IDCANCEL. Enter in the edit is OK; Esc only takes the focus from the edit. The typed text
// is emptied when it has been compared and kept nowhere.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "res/CModalDialog.h"

#include <QLineEdit>

class CAdd_PW_Dlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 938;
    static constexpr int kMaxLength = 6;

    explicit CAdd_PW_Dlg(QWidget* pParent = nullptr);
    ~CAdd_PW_Dlg() override;

    // 1 when the password typed matched, else 0.
    int PasswordMatched() const { return m_nResult; }

    void OnOK();
    void OnClose();
    void OnMinimise();

protected:
    BOOL OnInitDialog() override;
    void reject() override;
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);

    QLineEdit m_edPassword;
    CBitButton m_btnOk;
    CBitButton m_btnClose;
    CBitButton m_btnMinimise;
    int m_nResult = 0;
};
