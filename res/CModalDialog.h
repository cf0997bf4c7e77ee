// Base of the program's modal dialogs: DoModal initialises the dialog once
// (OnInitDialog), then runs it through CModalRunner unless it ended itself while it was
// initialised. Results are the classic answers: IDOK, IDCANCEL or the dialog's own.
// Escape and the caption's close button end it with IDCANCEL.
#pragma once

#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"
#include "res/WinResTypes.h"

#include <QDialog>

class CModalDialog : public CMsgWnd<QDialog>
{
    Q_OBJECT

public:
    explicit CModalDialog(QWidget* pParent = nullptr);
    ~CModalDialog() override;

    int DoModal();
    // Ends the dialog with this result; during the initialisation DoModal returns it at once.
    void EndDialog(int nResult);
    int GetResult() const { return m_nResult; }
    bool IsInitialised() const { return m_bInitialised; }

protected:
    // Runs once, before the dialog is shown; FALSE or an EndDialog here ends the run.
    virtual BOOL OnInitDialog() { return TRUE; }

    void done(int nResult) override;
    void reject() override;

private:
    int m_nResult = IDCANCEL;
    bool m_bInitialised = false;
    bool m_bEnded = false;
    bool m_bRunning = false;
};
