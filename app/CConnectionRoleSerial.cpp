// The connection role's serial link (link type 3). Nothing in the program selects it; the role
// owns the port on the session's command engine, opens it for g_strComPort and closes it
// with the link by type (the disconnect paths and a lost link).
#include "app/CConnectionRole.h"
#include "app/CDisplayDlg.h"
#include "app/CMainFrame.h"
#include "app/CMessageBox.h"
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "comm/CDeviceOperations.h"
#include "comm/serial/CSerialPort.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "model/image/ModelGlobals.h"
#include "res/WinResTypes.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

void CConnectionRole::ShowSerialPortError(const std::string& strText)
{
    const QString strMessage = QString::fromStdString(strText);
    auto show = [strMessage] {
        CMessageBox box(strMessage, MB_OK | MB_ICONHAND, QStringLiteral("Application Error"), 0,
                        theApp.GetMainWnd());
        box.DoModal();
    };
    QCoreApplication* pApp = QCoreApplication::instance();
    if (pApp == nullptr)
        return;
    if (QThread::currentThread() == pApp->thread())
        show();
    else
        QMetaObject::invokeMethod(pApp, show, Qt::QueuedConnection);
}

BOOL CConnectionRole::OpenSerialPort()
{
    if (m_pSerialPort == nullptr)
        return FALSE;
    // A lost serial link is posted to this view, as the other links' losses are.
    if (!m_pSerialPort->Open(m_view.ViewTarget(), g_strComPort, CSerialPort::DEFAULT_BAUD, 'N', 8,
                             1, EV_RXCHAR | EV_CTS, CSerialPort::DEFAULT_WRITE_BUFFER))
        return FALSE;
    m_pSerialPort->StartThread();
    m_pSession->SetConnected(true);
    return TRUE;
}

BOOL CConnectionRole::CloseSerialPort()
{
    if (m_pSerialPort != nullptr)
        m_pSerialPort->Close();
    // Not connected, nothing in step with a device, no transfer busy, no change pending.
    m_pOperations->LinkClosed();
    if (g_pDisplayDlg != nullptr)
        g_pDisplayDlg->ProgressBar()->SetPos(0);
    return TRUE;
}
