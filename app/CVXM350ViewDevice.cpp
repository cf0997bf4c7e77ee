// The connect sequence and the device's data: the automatic connect, the handshake and
// version, the reads, the received image, system and level data, and the view's sends.
#include "app/CDisplayDlg.h"
#include "app/CEncryption.h"
#include "app/CVXM350View.h"
#include "app/CVXM350ViewTexts.h"
#include "comm/CDeviceSession.h"
#include "comm/CommGlobals.h"
#include "comm/ConnectReads.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CrossoverRecord.h"
#include "model/data/FilterTypes.h"
#include "model/image/CSourceSelect.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SpeakerTypes.h"
#include "model/image/SystemSettings.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"
#include "res/AfxMessageBox.h"

#include <algorithm>
#include <mutex>

#include <QAction>
#include <QMenu>

namespace {

constexpr int kSourceOff = 6;
constexpr int kMaxInputChannel = 5;

QString FromUtf8(std::string_view str)
{
    return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}

// Appends a frame to the command queue (nothing for an empty request); the caller holds
// g_csSendQueue.
void Queue(CDeviceSession& session, std::unique_ptr<CSendData> pMessage)
{
    if (pMessage != nullptr)
        session.Command().AddMessage(std::move(pMessage));
}

} // namespace

// --- the connect sequence

LRESULT CVXM350View::OnStartConnect(WPARAM, LPARAM)
{
    if (m_pSession == nullptr)
        return 0;
    if (OpenUsb())
        StartUsbSession();
    // Whatever the USB side did, a network device may still be found.
    m_pSession->Net().StartPing();
    return 0;
}

// With bAll FALSE the handshake reads; with TRUE the names, system items and blocks of
// the live settings (the session's connect list), numbered 0..28 for the progress bar.
void CVXM350View::QueueSystemReads(BOOL bAll)
{
    if (!bAll) {
        g_bConnectPending = 1;
        m_pSession->QueueHandshakeReads();
        return;
    }
    m_pSession->QueueConnectReads();
    m_nSendCount = CONNECT_LAST_SEQUENCE;
}

int CVXM350View::CheckDeviceVersion(std::span<const BYTE, 12> version)
{
    static constexpr std::string_view kFamily = "RDKZ-DV";
    if (!std::equal(kFamily.begin(), kFamily.end(), version.begin()))
        return 1;
    return version[7] == '1' ? 0 : 2;
}

LRESULT CVXM350View::OnDeviceVersion(WPARAM, LPARAM)
{
    // Posted before a close: nothing to check, and no box while the queue lock is held.
    if (!IsConnected())
        return 0;
    const int nCheck = CheckDeviceVersion(g_szDeviceVersion);
    if (nCheck != 0) {
        DisconnectLink();
        g_bConnectPending = 0;
        {
            std::scoped_lock lock(g_csSendQueue);
            m_pSession->Command().ClearQueue();
        }
        if (nCheck == 2)
            ShowVersionMismatch();
        // Blanks, still terminated.
        std::fill(g_szDeviceVersion.begin(), g_szDeviceVersion.end() - 1, BYTE(' '));
        g_szDeviceVersion.back() = 0;
        return 0;
    }
    std::scoped_lock lock(g_csSendQueue);
    QueueSystemReads(TRUE);
    ReadAllFromDevice(0);
    // g_bDeviceSynced becomes 1 when the image has been loaded (OnDeviceImage): an edit made
    // during the read must not be written over what the device is sending.
    return 0;
}

void CVXM350View::ShowVersionMismatch()
{
    const BYTE byMajor = g_szDeviceVersion[7];
    const int nMajor = byMajor >= '0' && byMajor <= '9' ? byMajor - '0' : 0;
    QString strText;
    if (nMajor < 1)
        strText = FromUtf8(UiText(g_strOlderDeviceCn, g_strOlderDeviceEn)).arg(1);
    else
        strText =
            FromUtf8(UiText(g_strNewerDeviceCn, g_strNewerDeviceEn)).arg(QChar(char16_t(byMajor)));
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION, g_bChineseUi ? -4 : -5);
}

// Preset 0: the live settings after a verified version; the caller holds the queue lock and
// has queued the block reads with the connect list. Presets 1..6: a recall, muted.
void CVXM350View::ReadAllFromDevice(int nPreset, int)
{
    g_bDeviceSynced = 0;
    if (!IsConnected()) {
        ShowConnectFailure();
        return;
    }
    g_bModelChanged = 0;
    g_byMachinePreset = static_cast<BYTE>(nPreset);
    const bool bStored = nPreset >= 1 && nPreset <= 6;
    std::unique_lock lock(g_csSendQueue, std::defer_lock);
    if (bStored) {
        lock.lock();
        m_nSendCount = 0;
        MuteForTransfer(FALSE);
        auto add = [&](std::unique_ptr<CSendData> pMessage, bool bLast) {
            pMessage->SetProgressFlag(1);
            pMessage->SetSequence(m_nSendCount);
            if (bLast)
                pMessage->SetReadBatchEnd(1);
            else
                ++m_nSendCount;
            Queue(*m_pSession, std::move(pMessage));
        };
        for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i)
            add(BuildReadFrame(nPreset, CLASS_MUSIC, i, 1, 1), false);
        for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i)
            add(BuildReadFrame(nPreset, CLASS_OUTPUT, i, 1, 1), i == ParamImage::OUTPUT_COUNT - 1);
    }
    ResetTransferProgress(0);
    g_bTransferBusy = 1;
    if (bStored) {
        auto pName = BuildSystemWriteFrame(ITEM_PRESET_NAME, 0);
        pName->SetProgressFlag(1);
        pName->SetSequence(m_nSendCount++);
        Queue(*m_pSession, std::move(pName));
        MuteForTransfer(TRUE);
        lock.unlock();
        if (g_pDisplayDlg != nullptr)
            g_pDisplayDlg->ShowTransfer(TRUE);
    } else if (g_pDisplayDlg != nullptr) {
        g_pDisplayDlg->ShowTransfer(FALSE);
    }
    g_bModelChanged = 0;
}

LRESULT CVXM350View::OnDeviceImage(WPARAM wParam, LPARAM)
{
    if (!IsConnected())
        return 0;
    const int nPreset = static_cast<int>(wParam);
    {
        std::scoped_lock lock(g_csSendQueue);
        LoadLockPassword(nPreset);
        ShowPagesForLock();
        if (m_pKTVData != nullptr)
            m_pKTVData->LoadFromImage(g_ParamImage, nPreset);
        g_bModelChanged = 0;
        ClearLinks();
        RefreshAllPanels();
        m_cbInputSource->show();
        UpdatePresetNameButton();
        g_bDeviceSynced = 1;
        EndTransferBatch();
    }
    update();
    return 0;
}

// The six stored presets have arrived (the all-presets save): the file is written.
LRESULT CVXM350View::OnPresetImages(WPARAM, LPARAM)
{
    SaveAllPresetsFile();
    EndTransferBatch();
    return 0;
}

// The speaker map from the output map of the device (or a file): duplicates repaired, a
// type the program does not know taken as none.
bool CVXM350View::LoadSpeakerMapFromOutputMap()
{
    ClearSpeakerMap();
    for (int i = 0; i < kOutputs; ++i) {
        const BYTE byType = g_byOutputMap[i] <= SPEAKER_TYPE_MAX ? g_byOutputMap[i] : 0;
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i] = byType;
    }
    const bool bRepaired = RemoveDuplicateSpeakerTypes() != 0;
    if (bRepaired) {
        for (int i = 0; i < kOutputs; ++i)
            g_byOutputMap[i] = g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i];
        SendCommand(ITEM_OUTPUT_MAP_1, 0);
        SendCommand(ITEM_OUTPUT_MAP_2, 0);
    }
    return bRepaired;
}

LRESULT CVXM350View::OnSystemDataReceived(WPARAM, LPARAM)
{
    if (!IsConnected())
        return 0;
    g_byInputEqDisabled = 0;
    g_SourceSelect.SelectRow(g_byInputChannel, g_byInputConfig);
    g_SourceSelect.m_nCurSource =
        g_bySourceCode == 255 ? kSourceOff : SourceCodeToIndex(g_bySourceCode);
    LoadSpeakerMapFromOutputMap();
    for (COutRoute_Dlg* pStrip : m_OutRouteDlg)
        pStrip->ShowSpeakerTypeName();
    ApplyOutputTypes();
    RecalcSpeakerMap();
    if (g_bOutputMapLocked) {
        g_bOutputMapLocked = 0;
        m_OutputDlg->ApplyOutputMapLock();
    }
    g_nInputChannel = g_byInputChannel;
    g_nInputConfig = g_byInputConfig;
    SelectInputSource(g_byInputChannel, FALSE);
    std::scoped_lock lock(g_csSendQueue);
    Queue(*m_pSession, BuildSystemWriteFrame(ITEM_PRESET_NAME, 0));
    g_bConnectPending = 0;
    return 0;
}

LRESULT CVXM350View::OnLevelData(WPARAM, LPARAM)
{
    if (m_pSession == nullptr)
        return 0;
    m_pSession->Command().LevelDataHandled();
    if (!IsConnected() || m_bGainHold)
        return 0;
    if (g_nDeviceStatus[0] != g_byInputChannel) {
        // Stored as sent; SelectInputSource and the gain panel index nothing above 5.
        g_byInputChannel = static_cast<BYTE>(g_nDeviceStatus[0]);
        SelectInputSource(g_byInputChannel, FALSE);
        UpdateGainPanel();
    }
    bool bChanged = g_nDeviceStatus[14] != g_byVolumeOn;
    for (int i = 0; i <= kMaxInputChannel; ++i)
        bChanged = bChanged || g_nDeviceStatus[2 + i] != g_byChannelLevel[i];
    if (bChanged) {
        for (int i = 0; i <= kMaxInputChannel; ++i)
            g_byChannelLevel[i] = static_cast<BYTE>(g_nDeviceStatus[2 + i]);
        g_byVolumeOn = static_cast<BYTE>(g_nDeviceStatus[14]);
        UpdateGainPanel();
    }
    SetLinkLamp(g_nDeviceStatus[17] != 0 ? 1 : 0);
    return 0;
}

LRESULT CVXM350View::OnUpgradeDone(WPARAM, LPARAM)
{
    return 0;
}
LRESULT CVXM350View::OnUpgradeLinkFailed(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CVXM350View::OnDeviceNeedsFirmware(WPARAM, LPARAM)
{
    Disconnect();
    AfxMessageBox(FromUtf8(UiText(g_strNeedsFirmwareCn, g_strNeedsFirmwareEn)),
                  MB_OK | MB_ICONEXCLAMATION, 2001);
    return 0;
}

// --- the view's sends

void CVXM350View::ApplyOutputTypes()
{
    if (m_pKTVData == nullptr)
        return;
    for (int i = 0; i < kOutputs; ++i)
        m_pKTVData->GetOutput(i)->SetTypeOnly(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i]);
}

void CVXM350View::RefreshOutputMap(BOOL bKeepLock)
{
    LoadSpeakerMapFromOutputMap();
    ApplyOutputTypes();
    RecalcSpeakerMap();
    if (!bKeepLock && g_bOutputMapLocked) {
        g_bOutputMapLocked = 0;
        m_OutputDlg->ApplyOutputMapLock();
    }
}

void CVXM350View::SendCommand(int nItem, int nPreset)
{
    if (!IsConnected())
        return;
    std::scoped_lock lock(g_csSendQueue);
    auto pMessage = BuildSystemWriteFrame(nItem, nPreset);
    if (nItem == ITEM_WIFI_RESET) {
        pMessage->SetNotifyResult(1);
        g_bTransferBusy = 1;
        if (g_pDisplayDlg != nullptr) {
            g_pDisplayDlg->SetFactoryResetMode();
            g_pDisplayDlg->ShowTransfer(TRUE);
        }
    }
    Queue(*m_pSession, std::move(pMessage));
}

void CVXM350View::SendOutputChannels(int nChannel, BOOL bAll)
{
    if (m_pKTVData == nullptr)
        return;
    if (!bAll) {
        CKTV_OutData* pOut = m_pKTVData->GetOutput(nChannel);
        if (pOut == nullptr)
            return;
        pOut->SetOutputType(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nChannel]);
        if (!IsConnected())
            return;
        std::scoped_lock lock(g_csSendQueue);
        Queue(*m_pSession, BuildSystemWriteFrame(ITEM_OUTPUT_MAP_1, 0));
        Queue(*m_pSession, BuildSystemWriteFrame(ITEM_OUTPUT_MAP_2, 0));
        Queue(*m_pSession, BuildFrame(pOut->SendCrossoverAtTarget()));
        return;
    }
    if (!IsConnected())
        return;
    std::scoped_lock lock(g_csSendQueue);
    Queue(*m_pSession, BuildSystemWriteFrame(ITEM_OUTPUT_MAP_1, 0));
    Queue(*m_pSession, BuildSystemWriteFrame(ITEM_OUTPUT_MAP_2, 0));
    for (int i = 0; i < kOutputs; ++i)
        Queue(*m_pSession, BuildFrame(m_pKTVData->GetOutput(i)->SendCrossoverAtTarget()));
}

void CVXM350View::SendPresetNameAndSelect(int nPreset)
{
    if (!IsConnected())
        return;
    std::scoped_lock lock(g_csSendQueue);
    Queue(*m_pSession, BuildSystemWriteFrame(ITEM_PRESET_NAME, nPreset));
    g_byMachinePreset = 0;
    Queue(*m_pSession, BuildSystemWriteFrame(ITEM_MACHINE_PRESET, 0));
}

// The callers hold the lock inside a send that is already connected.
void CVXM350View::MuteForTransfer(BOOL bRestore)
{
    if (!bRestore) {
        m_bySavedVolumeOn = g_byVolumeOn;
        g_byVolumeOn = 0;
    } else {
        g_byVolumeOn = m_bySavedVolumeOn;
    }
    Queue(*m_pSession, BuildSystemWriteFrame(ITEM_VOLUME, 0));
}

void CVXM350View::RequestSendItem5(BOOL bSet)
{
    g_bSendItem5 = bSet && IsConnected() ? 1 : 0;
}

void CVXM350View::RequestSendItem2(BOOL bSet)
{
    g_bSendItem2 = bSet && IsConnected() ? 1 : 0;
}

// The preset buttons 2066..2069: the one of g_byCurPreset is unchecked when another is
// chosen (the caller has set the new one's check) or when none is to be shown.
void CVXM350View::HighlightPresetButton(int nIndex, BOOL bSelect)
{
    if (bSelect && nIndex == g_byCurPreset)
        return;
    if (g_byCurPreset < m_btnPreset.size())
        m_btnPreset[g_byCurPreset]->SetCheck(0);
    if (bSelect)
        g_byCurPreset = static_cast<BYTE>(nIndex);
}

// Button 8801: the preset and file popup (menu 112). The machine-preset items and the
// all-presets file items need a device; the one-preset file items never do.
void CVXM350View::OnPresetMenuButton()
{
    QMenu* pPopup = m_menuPreset.GetSubMenu(0);
    if (pPopup == nullptr)
        return;
    const QList<QAction*> actions = pPopup->actions();
    for (int nPos : {0, 1, 2, 7, 8}) {
        if (nPos < actions.size())
            actions[nPos]->setEnabled(IsConnected() != FALSE);
    }
    for (int nPos : {4, 5}) {
        if (nPos < actions.size())
            actions[nPos]->setEnabled(true);
    }
    if (const UINT nId = TrackPopupBelow(*pPopup, m_btnPresetMenu))
        OnCmdMsg(nId);
}

// The transfer window's bar runs over the frames of the transfer just queued.
void CVXM350View::ResetTransferProgress(int)
{
    if (g_pDisplayDlg == nullptr)
        return;
    g_pDisplayDlg->ProgressBar()->SetRange(0, m_nSendCount);
    g_pDisplayDlg->ProgressBar()->SetPos(0);
}

// A copy onto a tweeter keeps the tweeter safe: a high-pass below 20 Hz becomes 20 Hz (and a
// low-pass below it the top of the range), and a high-pass that is off becomes 12 dB/oct.
// The type tested is the target output's own.
void CVXM350View::CopyChannelWithCrossover(int nFrom, int nTo)
{
    if (m_pKTVData == nullptr || nFrom < 0 || nFrom >= kOutputs || nTo < 0 || nTo >= kOutputs)
        return;
    std::scoped_lock lock(g_csSendQueue);
    CKTV_OutData* pTarget = m_pKTVData->GetOutput(nTo);
    pTarget->CopySettings(*m_pKTVData->GetOutput(nFrom));
    if (IsTweeterType(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nTo])) {
        CrossoverRecord record;
        pTarget->PackCrossoverGroup(record);
        if (record.wHighFreq < 20) {
            record.wHighFreq = 20;
            if (record.wLowFreq < record.wHighFreq)
                record.wLowFreq = g_b96kMode ? 40000 : 20000;
        }
        if (record.byHighSlope == SLOPE_OFF)
            record.byHighSlope = SLOPE_12DB;
        const std::array<BYTE, CrossoverRecord::SIZE> bytes = record.Bytes();
        pTarget->LoadCrossoverGroup(CKTV_OutData::Group(bytes));
    }
    if (!IsConnected())
        return;
    MuteForTransfer(FALSE);
    Queue(*m_pSession, BuildFrame(pTarget->BuildBlockWrite(0)));
    MuteForTransfer(TRUE);
}
