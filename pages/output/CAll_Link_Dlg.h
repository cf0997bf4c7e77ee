// The left/right link question (template 369): in which direction the settings of the
// left/right output pairs are copied before the output page links them. Modal, run by the
// output page's left/right link; the caller reads SyncMode after IDOK.
#pragma once

#include "controls/buttons/CButtonRadio.h"
#include "controls/labels/CTransparentStatic.h"
#include "res/CDialogBuilder.h"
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

    // The direction chosen: 0 copy left to right, 1 right to left.
    int SyncMode() const { return m_nSyncMode; }
    // A control of the dialog by its template id and class (nullptr for another id or class).
    template <class T = QWidget>
    T* ControlOf(UINT nId) const
    {
        return CDialogBuilder::Item<T>(this, nId);
    }

protected:
    BOOL OnInitDialog() override;

private:
    // The radio group into m_nSyncMode.
    void ReadSyncMode();

    QPushButton m_btnOK;
    QPushButton m_btnCancel;
    CTransparentStatic m_stPrompt;
    CButtonRadio m_rdLeftToRight;
    CButtonRadio m_rdRightToLeft;
    int m_nSyncMode = 0; // 0 copy left to right, 1 right to left
};
