/*
 * DoModal runs OnInitDialog once per object and returns at once if that ended the dialog,
 * otherwise runs it through CModalRunner; EndDialog records the result and closes only a running
 * dialog.
 */
#include "res/CModalDialog.h"

#include "res/CModalRunner.h"
#include "res/WinResTypes.h"

CModalDialog::CModalDialog(QWidget* pParent) : CMsgWnd<QDialog>(pParent) {}

CModalDialog::~CModalDialog() = default;

int CModalDialog::DoModal()
{
    m_bEnded = false;
    if (!m_bInitialised) {
        m_bInitialised = true;
        if (!OnInitDialog() && !m_bEnded)
            EndDialog(IDCANCEL);
    }
    if (m_bEnded)
        return m_nResult;
    m_bRunning = true;
    const int nResult = CModalRunner::Run(*this);
    m_bRunning = false;
    m_nResult = nResult;
    return m_nResult;
}

void CModalDialog::EndDialog(int nResult)
{
    m_nResult = nResult;
    m_bEnded = true;
    // Before the run no dialog is shown, so the result is only stored for DoModal's early return.
    if (m_bRunning)
        QDialog::done(nResult);
    else
        setResult(nResult);
}

void CModalDialog::done(int nResult)
{
    // Qt's accept and done paths pass through EndDialog, so m_nResult always holds the last
    // answer.
    EndDialog(nResult);
}

void CModalDialog::reject()
{
    EndDialog(IDCANCEL);
}
