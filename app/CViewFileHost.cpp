/*
 * Adapts the main view to the interface that the preset-file commands and the tuning lock need.
 * Each command builds a short-lived CPresetFileCommands or CTuningLock over this host and runs one
 * method on it. The interface methods forward to the view, to its settings for the folders, or to
 * the device operations. The lock button is looked up once, when the host is built.
 */
#include "app/CViewFileHost.h"

#include "app/COutputRole.h"
#include "app/CPresetFileCommands.h"
#include "app/CPresetsRole.h"
#include "app/CTuningLock.h"
#include "app/CVXM350View.h"
#include "app/CViewSettings.h"
#include "comm/CDeviceOperations.h"
#include "controls/buttons/CBitButton.h"
#include "pages/output/COutputDlg.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/ResourceIds.h"

CViewFileHost::CViewFileHost(CVXM350View& view, CViewSettings& settings,
                             CDeviceOperations& operations)
    : m_view(view), m_settings(settings), m_ops(operations),
      m_pLockButton(CDialogBuilder::Item<CBitButton>(&view, IDC_MAIN_LOCK))
{
}

// --- the commands

int CViewFileHost::SavePresetFile()
{
    // A new command object is made for each call, so no state carries from one command to the
    // next.
    return CPresetFileCommands(*this).SavePresetFile();
}

int CViewFileHost::ReadPresetFile()
{
    return CPresetFileCommands(*this).ReadPresetFile();
}

int CViewFileHost::ChooseAllPresetsFile()
{
    return CPresetFileCommands(*this).ChooseAllPresetsFile();
}

int CViewFileHost::SaveAllPresetsFile()
{
    return CPresetFileCommands(*this).SaveAllPresetsFile();
}

int CViewFileHost::ReadAllPresetsFile()
{
    return CPresetFileCommands(*this).ReadAllPresetsFile();
}

void CViewFileHost::ShowPresetNameFromImage()
{
    CPresetFileCommands(*this).ShowPresetNameFromImage();
}

BOOL CViewFileHost::ReadOutputMapFile()
{
    return CPresetFileCommands(*this).ReadOutputMapFile();
}

void CViewFileHost::SaveOutputMapFile()
{
    CPresetFileCommands(*this).SaveOutputMapFile();
}

BOOL CViewFileHost::ReadAllPresetsForSave()
{
    // When not connected, this shows the failure box and returns FALSE before any file dialog
    // appears. A cancelled file choice also returns FALSE with nothing read.
    if (!IsConnected()) {
        m_view.ShowConnectFailure();
        return FALSE;
    }
    if (!m_view.DoChooseAllPresetsFile())
        return FALSE;
    // TRUE here means the reads were queued, not that the file has been written yet.
    m_ops.ReadAllPresets();
    return TRUE;
}

void CViewFileHost::OnPresetImages()
{
    // The result of SaveAllPresetsFile is not checked; the batch ends whether or not a file was
    // written.
    m_view.SaveAllPresetsFile();
    m_ops.EndTransferBatch();
}

// --- the tuning lock

void CViewFileHost::OnLockButton()
{
    // The check state at the moment of the click is passed to CTuningLock unchanged.
    CTuningLock(*this).OnLockButton(m_pLockButton->GetCheck());
}

void CViewFileHost::LockParameters(BOOL bSet)
{
    CTuningLock(*this).LockParameters(bSet);
}

void CViewFileHost::OnLockDataReceived()
{
    CTuningLock(*this).OnLockDataReceived();
}

// --- IPresetFileHost

QWidget* CViewFileHost::DialogParent()
{
    return &m_view;
}

CVXM350Doc& CViewFileHost::Document()
{
    return *m_view.GetDocument();
}

BOOL CViewFileHost::IsConnected() const
{
    return m_view.IsConnected();
}

std::string CViewFileHost::LoadFolder(int nKind)
{
    // The view's LoadFilePath runs first; the folder is then taken from the settings, the same
    // object that StoreFolder writes.
    m_view.LoadFilePath(nKind);
    return m_settings.StartFolder(nKind);
}

void CViewFileHost::StoreFolder(int nKind, const std::string& strFolder)
{
    // The settings entry is set before SaveFilePath, the reverse of LoadFolder's order.
    m_settings.FilePath(nKind) = strFolder;
    m_view.SaveFilePath(nKind);
}

void CViewFileHost::ClearLinks()
{
    m_view.ClearLinks();
}

void CViewFileHost::SetPresetNameFromFile(const QString& strTitle)
{
    m_view.SetPresetNameFromFile(strTitle);
}

void CViewFileHost::SendPreset(int nPreset, BOOL bFull)
{
    m_view.SendPreset(nPreset, bFull);
}

void CViewFileHost::SendAllPresets()
{
    m_view.SendAllPresets();
}

void CViewFileHost::SelectInputSource(int nKind, BOOL bApply)
{
    m_view.SelectInputSource(nKind, bApply);
}

void CViewFileHost::RefreshOutputMap(BOOL bKeepLock)
{
    m_view.RefreshOutputMap(bKeepLock);
}

void CViewFileHost::RefreshAllPanels()
{
    m_view.RefreshAllPanels();
}

void CViewFileHost::CheckOutputMapLock()
{
    m_view.Outputs().Page().CheckOutputMapLock();
}

void CViewFileHost::ShowPresetNameButton(const QString& strText, BOOL bChecked)
{
    m_view.Presets().ShowPresetNameButton(strText, bChecked);
}

void CViewFileHost::PostPresetFileLoaded()
{
    // The message is posted rather than called, so the view handles WM_PRESET_FILE_LOADED from its
    // queue and not inside the current command.
    m_view.PostMessage(WM_PRESET_FILE_LOADED, 0, 0);
}

void CViewFileHost::ShowLockState(BOOL)
{
    // The BOOL argument is unused; ShowPagesForLock reads g_bDeviceLocked itself, and the view
    // then repaints.
    m_view.ShowPagesForLock();
    m_view.update();
}
