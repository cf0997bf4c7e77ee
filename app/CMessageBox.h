// The program's message box (template 115): one text over one or two buttons, labelled in
// the interface language, with a caption chosen by the value and an optional time-out.
//
// Type: the low 4 bits choose the buttons, bits 4-7 an icon.
//   set 0  OK "确定"/"OK", centred                  answers 1 (OK, Escape, time-out)
//   set 1  "确定"/"OK" and "取消"/"Cancel"            OK 1, Cancel/Escape/time-out 2
//   set 4  "是"/"YES" and "否"/"NO"                   YES 6, NO/Escape/time-out 7
//   set 6  "退出"/"Quit" only, centred                 2 (Enter, Escape, time-out)
// The icon bits change nothing of this: the box shows no icon, and a failure raised with
// the warning icon still has its one OK button (not the template's OK and Cancel).
//
// Value: 2000 caption "提示"/"Prompting", closes after 2000 ms; 2001 "警告"/"Warning",
// after 2001 ms; any other positive value closes after that many ms (on the scaled
// clock); -2 "提示", -3 "Prompting", -4 "警告", -5 "Warning" whatever the language, no
// time-out; 0 the given caption, no time-out.
#pragma once

#include "platform/WinTypes.h"
#include "res/CScopedHook.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

class CMessageBox : public QDialog
{
    Q_OBJECT

public:
    CMessageBox(const QString& strText, UINT nType, const QString& strCaption, int nValue,
                QWidget* pParent = nullptr);
    // A box whose caption is the product name; SetMessage gives its text, type and value.
    explicit CMessageBox(QWidget* pParent);
    ~CMessageBox() override;

    void SetMessage(const QString& strText, UINT nType, int nValue);

    // Runs the box modally on the interface thread; returns the answer.
    int DoModal();
    int GetResult() const { return m_nResult; }

    // Tests: a hook that answers instead of showing the box. It gets the box after its
    // initialisation (caption, buttons, time-out are set) and returns the answer. Tests
    // install it through ScopedHook, which puts the hook before it back when it goes.
    using ModalHook = std::function<int(CMessageBox&)>;

private:
    static ModalHook SetModalHook(ModalHook hook);

public:
    using ScopedHook = CScopedHook<ModalHook, &CMessageBox::SetModalHook>;

    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* CancelButton() const { return m_pCancel; }
    QLabel* TextLabel() const { return m_pText; }
    // The time-out in nominal milliseconds; 0 when the box stays open.
    int TimeoutMs() const { return m_nTimeoutMs; }

    enum class Press { Ok, Cancel, Timeout };
    static int Answer(UINT nType, Press press);

protected:
    bool OnInitDialog();
    void OnOK();
    void OnCancel();
    void OnTimer();

    void accept() override;
    void reject() override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void BuildFromTemplate();
    // Shown while the transfer window is up: kept over it.
    void KeepOverTransfer();
    void CentreButton(QPushButton* pShown, QPushButton* pHidden);
    // Places the text on the light field above the buttons (in from the edges, centred,
    // wrapped; a word too wide for a line, such as a long file name, shortened in its
    // middle); a text taller than the field makes the box taller and moves the buttons
    // down.
    void LayoutText();
    // The bottom of the light field the text sits on: 10 pixels above the buttons.
    int FieldBottom() const;

    QString m_strText;
    UINT m_nType = 0;
    int m_nValue = 0;
    QString m_strCaption;
    int m_nResult = 0;
    int m_nTimeoutMs = 0;
    bool m_bInitialised = false;

    QPushButton* m_pCancel = nullptr;
    QPushButton* m_pOk = nullptr;
    QLabel* m_pText = nullptr;
    QTimer* m_pTimer = nullptr;
};
