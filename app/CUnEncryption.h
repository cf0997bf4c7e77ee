// The tuning lock's password dialog (template 1133): a prompt over a password edit of at
// most six characters, then OK and button 3. The caller sets the mode before it runs:
//   set mode (MODE_SET)        OK "确定"/"OK",     button 3 "取消"/"Cancel" (a plain cancel)
//   unlock mode (MODE_UNLOCK)  OK "确定"/"Unlock", button 3 "清除数据"/"reset": while the
//                              tuning is locked it ends the dialog cancelled with the reset
//                              flag set
// OK takes the typed text when it is a password the lock can store: exactly six bytes in
// code page 936 (six ASCII characters, or fewer where double-byte characters count two),
// every character one that page holds, no control character and no blank at either end.
// Anything else shows the length message for 2 s, empties the edit and keeps the dialog
// open. (Qt counts characters, the device's field bytes: six Chinese characters would
// spill into the next output's block, and a password with an end blank is read back
// trimmed and could never be typed again.)
#pragma once

#include "res/CModalDialog.h"

#include <QString>
#include <string>

class CTransparentStatic;
class QLineEdit;
class QPushButton;

class CUnEncryption : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 1133;
    static constexpr int MODE_SET = 0;
    static constexpr int MODE_UNLOCK = 1;
    static constexpr int PASSWORD_BYTES = 6;
    // The length message's box: prompt caption, closes after 2000 ms.
    static constexpr int MESSAGE_VALUE = 2000;

    explicit CUnEncryption(QWidget* pParent = nullptr);
    ~CUnEncryption() override;

    // True when the text is a password the lock can store (see above).
    static bool IsValidPassword(const QString& strText);

    QPushButton* m_btnReset = nullptr; // 3
    QPushButton* m_btnOk = nullptr;    // IDOK
    QLineEdit* m_editPassword = nullptr;
    CTransparentStatic* m_staticPrompt = nullptr;
    QString m_strPassword; // the typed text, once OK took it
    BOOL m_bHasPassword = FALSE;
    BOOL m_bReset = FALSE;
    int m_nMode = MODE_SET;

protected:
    BOOL OnInitDialog() override;
    void OnOK();
    void OnReset();
    void StorePassword();
};
