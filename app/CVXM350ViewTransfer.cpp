// The end of the view's bulk transfers and the input block send, which the device
// operations do (comm/CDeviceOperations.h), and what the transfer window shows of a batch.
#include "app/CDisplayDlg.h"
#include "app/CVXM350View.h"
#include "comm/CDeviceOperations.h"
#include "controls/labels/CGradientProgressCtrl.h"

void CVXM350View::EndTransferBatch()
{
    if (m_pOperations != nullptr)
        m_pOperations->EndTransferBatch();
}

// The input page's block send (the page is never created).
void CVXM350View::SendInputBlock(int nInput, int)
{
    if (m_pOperations != nullptr)
        m_pOperations->SendInputBlock(nInput);
}

// A batch has been queued: the bar of the transfer window (and for the bulk operations the
// view's own) runs over its frames, and the window shows.
void CVXM350View::OnBatchQueued(TransferKind eKind, int nRangeEnd)
{
    switch (eKind) {
    case TransferKind::ConnectRead:
        ResetTransferProgress(0);
        if (g_pDisplayDlg != nullptr)
            g_pDisplayDlg->ShowTransfer(FALSE);
        break;
    case TransferKind::PresetRecall:
        ResetTransferProgress(0);
        if (g_pDisplayDlg != nullptr)
            g_pDisplayDlg->ShowTransfer(TRUE);
        break;
    case TransferKind::FactoryReset:
        if (g_pDisplayDlg != nullptr) {
            g_pDisplayDlg->SetFactoryResetMode();
            g_pDisplayDlg->ShowTransfer(TRUE);
        }
        break;
    default:
        m_Progress->SetRange(0, nRangeEnd);
        m_Progress->SetPos(0);
        ResetTransferProgress(0);
        if (g_pDisplayDlg != nullptr)
            g_pDisplayDlg->ShowTransfer(TRUE);
        break;
    }
}

// The window hides itself once the busy state has ended; a lost link has closed it already.
void CVXM350View::OnBatchEnded(TransferEnd) {}
