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
#include "comm/CDeviceSession.h"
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
#include "protocol/FrameBuilders.h"

#include <mutex>

namespace {

// The view's side of the file commands and the lock.
class CViewFileHost final : public IPresetFileHost
{
public:
    explicit CViewFileHost(CVXM350View& view) : m_view(view) {}

    QWidget* DialogParent() override { return &m_view; }
    CVXM350Doc& Document() override { return *m_view.GetDocument(); }
    BOOL IsConnected() const override { return m_view.IsConnected(); }

    std::string LoadFolder(int nKind) override
    {
        m_view.LoadFilePath(nKind);
        return m_view.m_szFilePath[nKind - 1];
    }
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
    void CheckOutputMapLock() override { m_view.m_OutputDlg->CheckOutputMapLock(); }
    void ShowPresetNameButton(const QString& strText, BOOL bChecked) override
    {
        m_view.m_btnPresetName->SetCheck(bChecked);
        m_view.m_btnPresetName->setText(strText);
        m_view.m_btnPresetName->update();
    }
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
    ReadAllPresetsForSave();
}

// --- preset transfers

// Appends a bulk operation's frame: counted frames carry the progress flag and the next
// sequence number; the batch's last frame takes the count reached before it, which then
// stays (the upper end of the progress range). The caller holds g_csSendQueue.
void CVXM350View::QueueBatchFrame(std::unique_ptr<CSendData> pMessage, BatchMark eMark)
{
    if (pMessage == nullptr)
        return;
    if (eMark != BatchMark::Uncounted) {
        pMessage->SetProgressFlag(1);
        pMessage->SetSequence(m_nSendCount);
        if (eMark == BatchMark::WriteEnd)
            pMessage->SetWriteBatchEnd(1);
        else
            ++m_nSendCount;
    }
    m_pSession->Command().AddMessage(std::move(pMessage));
}

// The batch is queued: progress from 0 to the count, busy until its last frame is
// answered, the progress window shown.
void CVXM350View::StartBatchProgress()
{
    m_Progress->SetRange(0, m_nSendCount);
    m_Progress->SetPos(0);
    ResetTransferProgress(0);
    g_bTransferBusy = 1;
    if (g_pDisplayDlg != nullptr)
        g_pDisplayDlg->ShowTransfer(TRUE);
}

// Queues the live image as preset nPreset (0 the live preset): muted around it unless
// bFull, which writes the model into the image first and also names preset 0 and selects
// the machine preset (item 52).
void CVXM350View::SendPreset(int nPreset, BOOL bFull)
{
    if (!IsConnected() || m_pSession == nullptr) {
        if (nPreset != 0)
            ShowConnectFailure();
        return;
    }
    std::scoped_lock lock(g_csSendQueue);
    m_nSendCount = 0;
    if (bFull) {
        if (m_pKTVData != nullptr)
            m_pKTVData->StoreToImage();
    } else {
        MuteForTransfer(FALSE);
    }
    g_byMachinePreset = static_cast<BYTE>(nPreset);
    QueueBatchFrame(BuildSystemWriteFrame(ITEM_PRESET_NAME, nPreset), BatchMark::Counted);
    if (bFull) {
        QueueBatchFrame(BuildSystemWriteFrame(ITEM_PRESET_NAME, 0), BatchMark::Counted);
        QueueBatchFrame(BuildSystemWriteFrame(ITEM_MACHINE_PRESET, 0), BatchMark::Counted);
    }
    for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i)
        QueueBatchFrame(BuildBlockWriteFrame(nPreset, CLASS_MUSIC, i, 1, 0), BatchMark::Counted);
    for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i)
        QueueBatchFrame(BuildBlockWriteFrame(nPreset, CLASS_OUTPUT, i, 1, 0),
                        i == ParamImage::OUTPUT_COUNT - 1 ? BatchMark::WriteEnd
                                                          : BatchMark::Counted);
    if (!bFull)
        MuteForTransfer(TRUE);
    g_bModelChanged = 0;
    StartBatchProgress();
}

// Queues the live image and the six stored presets, muted around them: items 6 and 7, the
// live blocks, each preset's name and blocks, then items 2 and 5 (123 frames, 118
// counted). The all-presets load calls it holding g_csSendQueue.
void CVXM350View::SendAllPresets()
{
    if (!IsConnected() || m_pSession == nullptr)
        return;
    std::scoped_lock lock(g_csSendQueue);
    m_nSendCount = 0;
    const BYTE byVolumeOn = g_byVolumeOn;
    MuteForTransfer(FALSE);
    QueueBatchFrame(BuildSystemWriteFrame(ITEM_OUTPUT_MAP_1, 0), BatchMark::Uncounted);
    QueueBatchFrame(BuildSystemWriteFrame(ITEM_OUTPUT_MAP_2, 0), BatchMark::Uncounted);
    for (int nPreset = 0; nPreset <= PRESET_IMAGE_COUNT; ++nPreset) {
        const int bLive = nPreset == 0 ? 1 : 0;
        if (!bLive)
            QueueBatchFrame(BuildSystemWriteFrame(ITEM_PRESET_NAME, nPreset), BatchMark::Counted);
        for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i)
            QueueBatchFrame(BuildBlockWriteFrame(nPreset, CLASS_MUSIC, i, bLive, 0),
                            BatchMark::Counted);
        for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i) {
            // The last one ends the batch and is counted like the others (range 0..118).
            const bool bLast = nPreset == PRESET_IMAGE_COUNT && i == ParamImage::OUTPUT_COUNT - 1;
            auto pBlock = BuildBlockWriteFrame(nPreset, CLASS_OUTPUT, i, bLive, 0);
            if (bLast && pBlock != nullptr)
                pBlock->SetWriteBatchEnd(1);
            QueueBatchFrame(std::move(pBlock), BatchMark::Counted);
        }
    }
    g_byVolumeOn = byVolumeOn;
    QueueBatchFrame(BuildSystemWriteFrame(ITEM_INPUT, 0), BatchMark::Uncounted);
    QueueBatchFrame(BuildSystemWriteFrame(ITEM_VOLUME, 0), BatchMark::Uncounted);
    g_bModelChanged = 0;
    StartBatchProgress();
}

// Menu 726: asks for the all-presets file, then reads the six stored presets (96 block
// reads); the handler of WM_PRESET_IMAGES_RECEIVED writes the file (SaveAllPresetsFile).
BOOL CVXM350View::ReadAllPresetsForSave()
{
    if (!IsConnected() || m_pSession == nullptr) {
        ShowConnectFailure();
        return FALSE;
    }
    if (!DoChooseAllPresetsFile())
        return FALSE;
    std::scoped_lock lock(g_csSendQueue);
    m_nSendCount = 0;
    for (int nPreset = 1; nPreset <= PRESET_IMAGE_COUNT; ++nPreset) {
        for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i)
            QueueBatchFrame(BuildReadFrame(nPreset, CLASS_MUSIC, i, 0, 1), BatchMark::Counted);
        for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i) {
            const bool bLast = nPreset == PRESET_IMAGE_COUNT && i == ParamImage::OUTPUT_COUNT - 1;
            auto pRead = BuildReadFrame(nPreset, CLASS_OUTPUT, i, 0, 1);
            if (bLast && pRead != nullptr)
                pRead->SetReadBatchEnd(1);
            QueueBatchFrame(std::move(pRead), BatchMark::Counted);
        }
    }
    StartBatchProgress();
    return TRUE;
}

// --- tuning lock

void CVXM350View::OnLockButton()
{
    CViewFileHost host(*this);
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
    CTuningLock(host).OnLockDataReceived();
    return 0;
}

void CVXM350View::LoadLockPassword(int)
{
    CTuningLock::LoadLockPassword();
}
