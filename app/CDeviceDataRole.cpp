#include "app/CDeviceDataRole.h"

#include "app/AppGlobals.h"
#include "app/CAddSet_Dlg.h"
#include "app/CVXM350View.h"
#include "comm/CDeviceOperations.h"
#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CAdv_Seting.h"
#include "pages/input/InputPageState.h"
#include "platform/ProgramMessages.h"
#include "tables/CProgramDlg.h"

#include <mutex>

LRESULT CDeviceDataRole::OnDeviceImage(WPARAM wParam)
{
    if (g_pAddSetDlg != nullptr)
        g_pAddSetDlg->PostMessage(WM_DEVICE_IMAGE_RECEIVED, wParam, 0);
    if (!m_view.IsConnected())
        return 0;
    using Reread = CDeviceOperations::Reread;
    // Values the strips cannot show are reported once the queue is free again: a box shown
    // under the lock would stop the worker, and with it the link, until someone answers it.
    const CSetPosErrorBatch batch;
    Reread eReread = Reread::None;
    CDeviceOperations::ReturnChanges changes{true, true};
    {
        std::scoped_lock lock(g_csSendQueue);
        // Read again, the device holds what the window shows: nothing changes on screen.
        // Otherwise the window shows the device, but for what the user changed meanwhile.
        eReread = wParam == 0 ? m_view.Operations().RereadImageArrived() : Reread::None;
        if (eReread == Reread::Unchanged)
            return 0;
        // A device back, read whole: what is still to be written takes its fields, and the
        // read is over, in this hold of the lock (its batch ends once the image is loaded).
        if (eReread == Reread::Returned)
            changes = m_view.Operations().MergeAfterReturn();
    }
    if (eReread == Reread::Returned) {
        // The system data of that read waited for its image; the name is written back.
        if (changes.bSystemData)
            ApplySystemData();
        else
            m_view.Operations().FinishSystemData();
    }
    {
        std::scoped_lock lock(g_csSendQueue);
        if (changes.bImage)
            ApplyDeviceImage(static_cast<int>(wParam), eReread == Reread::Changed);
        else
            m_view.Operations().ImageApplied();
    }
    // An open machine-preset dialog shows the names read with the live settings.
    if (wParam == 0 && g_pProgramDlg != nullptr)
        g_pProgramDlg->ShowPresetNames();
    if (g_pAdvSetingDlg != nullptr)
        g_pAdvSetingDlg->RefreshFromSettings();
    m_view.update();
    return 0;
}

void CDeviceDataRole::ApplyDeviceImage(int nPreset, bool bKeepEdits)
{
    m_view.LoadLockPassword(nPreset);
    m_view.ShowPagesForLock();
    m_view.Operations().LoadModelFromImage(nPreset, bKeepEdits);
    m_view.ClearLinks();
    m_view.RefreshAllPanels();
    m_view.Inputs().ShowSourceList();
    m_view.UpdatePresetNameButton();
    m_view.Operations().ImageApplied();
}

LRESULT CDeviceDataRole::OnSystemDataReceived()
{
    if (!m_view.IsConnected())
        return 0;
    {
        std::scoped_lock lock(g_csSendQueue);
        const CDeviceOperations::Reread eReread = m_view.Operations().RereadSystemDataArrived();
        if (eReread == CDeviceOperations::Reread::Unchanged ||
            eReread == CDeviceOperations::Reread::Deferred)
            return 0;
    }
    ApplySystemData();
    return 0;
}

void CDeviceDataRole::ApplySystemData()
{
    m_view.Operations().TakeSystemData();
    m_view.Outputs().ShowSpeakerTypeNames();
    m_view.Outputs().ApplySpeakerMap(false);
    g_nInputConfig = g_byInputConfig;
    m_view.SelectInputSource(g_byInputChannel, FALSE);
    m_view.Operations().FinishSystemData();
}

LRESULT CDeviceDataRole::OnLevelData()
{
    if (!m_view.HasSession())
        return 0;
    // A reply not taken leaves the window behind the device: the next one comes whatever
    // it holds.
    const bool bTake = m_view.IsConnected() && !m_view.Inputs().IsGainHeld();
    m_view.Operations().LevelDataHandled(bTake);
    if (!bTake)
        return 0;
    const DeviceStatusChange change = m_view.Operations().CopyDeviceStatus();
    m_view.Inputs().ShowDeviceStatus(change);
    m_view.SetLinkLamp(change.bLinkOn ? 1 : 0);
    return 0;
}
