// The left/right link question (template 369): in which direction the settings of the
// left/right output pairs are copied before the output page links them. Modal, run by the
// output page's left/right link; the caller reads m_nSyncMode after IDOK.
#pragma once

#include "controls/buttons/CButtonRadio.h"
#include "controls/labels/CTransparentStatic.h"
#include "res/CModalDialog.h"

#include <QPushButton>

class CAll_Link_Dlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 369;

    explicit CAll_Link_Dlg(QWidget* pParent = nullptr);
    ~CAll_Link_Dlg() override;

    void OnLeftToRight();
    void OnRightToLeft();

    QPushButton m_btnOK;
    QPushButton m_btnCancel;
    CTransparentStatic m_stPrompt;
    CButtonRadio m_rdLeftToRight;
    CButtonRadio m_rdRightToLeft;
    int m_nSyncMode = 0; // 0 copy left to right, 1 right to left

protected:
    BOOL OnInitDialog() override;

private:
    // The radio group into m_nSyncMode.
    void ReadSyncMode();
};
