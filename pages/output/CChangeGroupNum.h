// The join-group question (template 964, "Join Group"): which of four link groups a
// channel joins. The caller enables the groups that may be joined (EnableGroup) and reads
// Group (1..4; 0 after Cancel, Esc or the close box). Buttons 1..3 end it with their
// group; the OK button, labelled "4", is group 4, and Enter presses it only while it is
// enabled. Nothing in the program constructs it.
#pragma once

#include "res/CModalDialog.h"

class CTransparentStatic;
class QPushButton;

class CChangeGroupNum : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 964;

    explicit CChangeGroupNum(QWidget* pParent = nullptr);
    ~CChangeGroupNum() override;

    void OnJoin1();
    void OnJoin2();
    void OnJoin3();
    void OnOK();

    // The group chosen, 1..4; 0 after Cancel, Esc or the close box.
    int Group() const { return m_nGroup; }
    // Set by the caller before the dialog runs: group nGroup (1..4) may be joined.
    void EnableGroup(int nGroup, int bEnable);

protected:
    BOOL OnInitDialog() override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    void Choose(int nGroup);

    int m_nGroup = 0;
    int m_bEnable1 = 0;
    int m_bEnable2 = 0;
    int m_bEnable3 = 0;
    int m_bEnable4 = 0;
    QPushButton* m_pButtons[4] = {};
    CTransparentStatic* m_pPrompt = nullptr;
};
