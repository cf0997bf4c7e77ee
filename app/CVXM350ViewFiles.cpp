// The main view's PC files and tuning lock: the menu and button commands, the handler of
// WM_PRESET_FILE_LOADED, and the view's side of IPresetFileHost. The work itself is in
// CPresetFileCommands and CTuningLock.
#include "app/CDisplayDlg.h"
#include "app/CEncryption.h"
#include "app/CPresetFileCommands.h"
#include "app/CTuningLock.h"
#include "app/CVXM350Doc.h"
#include "app/CVXM350View.h"
#include "app/IPresetFileHost.h"
#include "comm/CDeviceOperations.h"
#include "comm/CommGlobals.h"
#include "controls/buttons/CBitButton.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/image/FrameRequest.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "platform/ProgramMessages.h"

#include <mutex>

namespace {

// The view's side of the file commands and the lock.
class CViewFileHost final : public IPresetFileHost
{
public:
    // The host only holds a reference to the view; each command below builds one on the stack, so
    // it lives for that single call and carries nothing from one command to the next.
    explicit CViewFileHost(CVXM350View& view) : m_view(view) {}

    QWidget* DialogParent() override { return &m_view; }
    CVXM350Doc& Document() override { return *m_view.GetDocument(); }
    BOOL IsConnected() const override { return m_view.IsConnected(); }

    // Kinds count from 1 while m_szFilePath counts from 0, so kind 1 reads slot 0. LoadFilePath
    // runs first, so the folder returned is the one it has just loaded.
    std::string LoadFolder(int nKind) override
    {
        m_view.LoadFilePath(nKind);
        return m_view.m_szFilePath[nKind - 1];
    }
    // The slot is written before SaveFilePath runs. In the other order the old folder would be
    // saved and the new one would live only in memory.
    void StoreFolder(int nKind, const std::string& strFolder) override
    {
        m_view.m_szFilePath[nKind - 1] = strFolder;
        m_view.SaveFilePath(nKind);
    }

    void ClearLinks() override { m_view.ClearLinks(); }
    void SetPresetNameFromFile(const QString& strTitle) override
    {
        m_view.SetPresetNameFromFile(strTitle);
    }
    void SendPreset(int nPreset, BOOL bFull) override { m_view.SendPreset(nPreset, bFull); }
    void SendAllPresets() override { m_view.SendAllPresets(); }
    void SelectInputSource(int nKind, BOOL bApply) override
    {
        m_view.SelectInputSource(nKind, bApply);
    }
    void RefreshOutputMap(BOOL bKeepLock) override { m_view.RefreshOutputMap(bKeepLock); }
    void RefreshAllPanels() override { m_view.RefreshAllPanels(); }
    // The lock check belongs to the output page, so the host reaches through the view's
    // m_OutputDlg.
    void CheckOutputMapLock() override { m_view.m_OutputDlg->CheckOutputMapLock(); }
    void ShowPresetNameButton(const QString& strText, BOOL bChecked) override
    {
        // The check, the text and the repaint are set in that order, so one update shows both
        // changes together.
        m_view.m_btnPresetName->SetCheck(bChecked);
        m_view.m_btnPresetName->setText(strText);
        m_view.m_btnPresetName->update();
    }
    // This is posted, not called. The message map sends WM_PRESET_FILE_LOADED to
    // OnLockDataReceived, so that handler runs from the queue after the current file command has
    // returned.
    void PostPresetFileLoaded() override { m_view.PostMessage(WM_PRESET_FILE_LOADED, 0, 0); }
    // Called with the lock state just set in g_bDeviceLocked.
    void ShowLockState(BOOL) override
    {
        m_view.ShowPagesForLock();
        m_view.update();
    }

private:
    CVXM350View& m_view;
};

} // namespace

// --- PC files

int CVXM350View::SavePresetFile()
{
    // Each file command pairs a fresh host with a fresh CPresetFileCommands and returns its result
    // unchanged.
    CViewFileHost host(*this);
    return CPresetFileCommands(host).SavePresetFile();
}

int CVXM350View::ReadPresetFile()
{
    CViewFileHost host(*this);
    return CPresetFileCommands(host).ReadPresetFile();
}

int CVXM350View::ChooseAllPresetsFile()
{
    CViewFileHost host(*this);
    return CPresetFileCommands(host).ChooseAllPresetsFile();
}

int CVXM350View::SaveAllPresetsFile()
{
    CViewFileHost host(*this);
    return CPresetFileCommands(host).SaveAllPresetsFile();
}

int CVXM350View::ReadAllPresetsFile()
{
    CViewFileHost host(*this);
    return CPresetFileCommands(host).ReadAllPresetsFile();
}

void CVXM350View::ShowPresetNameFromImage()
{
    CViewFileHost host(*this);
    CPresetFileCommands(host).ShowPresetNameFromImage();
}

void CVXM350View::SaveOutputMapFile()
{
    CViewFileHost host(*this);
    CPresetFileCommands(host).SaveOutputMapFile();
}

BOOL CVXM350View::ReadOutputMapFile()
{
    CViewFileHost host(*this);
    return CPresetFileCommands(host).ReadOutputMapFile();
}

// The Do* forms only forward to the plain commands and keep their return values.
int CVXM350View::DoSavePresetFile()
{
    return SavePresetFile();
}

int CVXM350View::DoReadPresetFile()
{
    return ReadPresetFile();
}

int CVXM350View::DoChooseAllPresetsFile()
{
    return ChooseAllPresetsFile();
}

int CVXM350View::DoReadAllPresetsFile()
{
    return ReadAllPresetsFile();
}

// Menu 112.
void CVXM350View::OnLoadPresetFile()
{
    // The menu handlers discard the results, so a cancelled or failed load shows only what the
    // command itself shows.
    DoReadPresetFile();
}

void CVXM350View::OnLoadAllPresetsFile()
{
    DoReadAllPresetsFile();
}

void CVXM350View::OnSavePresetFile()
{
    DoSavePresetFile();
}

void CVXM350View::OnSaveAllPresetsFile()
{
    // The all-presets save does not write at once. It first reads the six presets from the device,
    // and the file is written later when they arrive.
    ReadAllPresetsForSave();
}

// --- preset transfers (comm/CDeviceOperations.h)

void CVXM350View::SendPreset(int nPreset, BOOL bFull)
{
    // The send counts as not queued when there is no operations object or when SendPreset returns
    // false. The failure box appears only for presets other than 0: preset 3 with no operations
    // shows it, preset 0 stays silent.
    const bool bQueued = m_pOperations != nullptr && m_pOperations->SendPreset(nPreset, bFull);
    if (!bQueued && nPreset != 0)
        ShowConnectFailure();
}

void CVXM350View::SendAllPresets()
{
    // The result of SendAllPresets is not checked, so no failure box can come from here.
    if (m_pOperations != nullptr)
        m_pOperations->SendAllPresets();
}

// Menu 726: asks for the all-presets file, then reads the six stored presets (96 block
// reads); the handler of WM_PRESET_IMAGES_RECEIVED writes the file (SaveAllPresetsFile).
BOOL CVXM350View::ReadAllPresetsForSave()
{
    // The link is checked before the file dialog opens, so the user is never asked to name a file
    // that no read could fill.
    if (!IsConnected()) {
        ShowConnectFailure();
        return FALSE;
    }
    // A cancelled choice returns 0, and nothing is queued.
    if (!DoChooseAllPresetsFile())
        return FALSE;
    m_pOperations->ReadAllPresets();
    // TRUE means only that the reads were queued; the file does not exist yet.
    return TRUE;
}

// --- tuning lock

void CVXM350View::OnLockButton()
{
    CViewFileHost host(*this);
    // The button's check is read after the click has toggled it, so it gives the state the user
    // asked for.
    CTuningLock(host).OnLockButton(m_btnLock->GetCheck());
}

void CVXM350View::LockParameters(BOOL bSet)
{
    CViewFileHost host(*this);
    CTuningLock(host).LockParameters(bSet);
}

LRESULT CVXM350View::OnLockDataReceived(WPARAM, LPARAM)
{
    CViewFileHost host(*this);
    // The message map sends WM_PRESET_FILE_LOADED here, which PostPresetFileLoaded posts.
    CTuningLock(host).OnLockDataReceived();
    return 0;
}

void CVXM350View::LoadLockPassword(int)
{
    // The preset argument is ignored, and the static call keeps no view state.
    CTuningLock::LoadLockPassword();
}
