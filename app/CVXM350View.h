// The main view: the program's one window of content, inside the maximised child frame,
// which it fills (1278 x 728 pixels). Its form (template 101, 853 x 400 dialog units of
// Arial 8) places the header controls; the view places the pages on the tab area, the
// gain strip and the twelve output strips below it, and handles the program's messages.
//
// The view is a thin shell over its roles, each a class of its own that holds its state
// and is the host of its pages:
//   CConnectionRole  the device session and its operations, connecting, closing, the
//                    caption and lamp, the transfer window (IUsbLinkHost)
//   COutputRole      the output page, the strips, the delay window, the links (IOutputHost)
//   CInputRole       the gain strip, the mix panel, the input lists and pages (IInputHost)
//   CPresetsRole     machine presets, the preset name, the processor's commands, the
//                    tables (IProgramHost)
//   CViewFileHost    the PC files and the tuning lock (IPresetFileHost)
//   CViewSettings    the settings of the view
// The view builds the form and the panels, routes its message map and command table to the
// roles, and keeps the members the program's design names as one-line calls.
//
// Files: construction, lifecycle, keys (what they reach is CKeyReach's), painting and the
// drag (CWindowDrag) in CVXM350View.cpp; the panels, language, pages and refresh in
// CVXM350ViewPanels.cpp; the message map, the command table and the device data's messages
// in CVXM350ViewMessages.cpp.
#pragma once

#include "app/CConnectionRole.h"
#include "app/CDeviceDataRole.h"
#include "app/CHelpCommands.h"
#include "app/CInputRole.h"
#include "app/CKeyReach.h"
#include "app/CMsgBox.h"
#include "app/COutputRole.h"
#include "app/CPresetsRole.h"
#include "app/CProgramEnd.h"
#include "app/CTuningLock.h"
#include "app/CViewBase.h"
#include "app/CViewFileHost.h"
#include "app/CViewSettings.h"
#include "app/CWindowDrag.h"
#include "comm/CDeviceOperations.h"
#include "comm/CDeviceSession.h"
#include "model/share/CShareFileRecord.h"
#include "platform/qt/CMsgWnd.h"
#include "res/CDialogBuilder.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class CEncryption;
class CEnTabCtrl;
class CKTV_Data;
class COutRoute_Dlg;

class CVXM350View : public CMsgWnd<QWidget>, public CViewBase
{
    Q_OBJECT

public:
    static constexpr int kOutputs = 12;
    // The page area: the tab control.
    static constexpr QRect kTabRect{0, 56, 1278, 458};
    static constexpr UINT kHoldTimerId = 9999;

    explicit CVXM350View(QWidget* pParent = nullptr);
    ~CVXM350View() override;

    // --- construction and lifecycle
    void OnInitialUpdate() override;
    QWidget* GetWidget() override { return this; }
    void CreatePanels();
    void AttachDocumentData();
    // The view's window is going away: unless the program's end has stopped them (the exit
    // button's, the main window's close, a quit signal), stop the worker, release the USB
    // claim and stop the reachability probe, so no thread outlives it.
    void OnDestroy() override;
    // The program's end (the exit button, the main window's close, a quit signal): what the
    // user changed is written to the device first (CProgramEnd), then fnEnd runs; once the
    // close path's steps have run, at once.
    void EndAfterFlush(std::function<void()> fnEnd) override { m_end.Begin(std::move(fnEnd)); }
    bool HasFinished() const override { return m_end.HasStopped(); }

    // --- the roles, the model, the session (null before the initial update and after
    // OnDestroy) and the device operations
    CConnectionRole& Connection() { return *m_pConnection; }
    COutputRole& Outputs() { return *m_pOutputs; }
    CInputRole& Inputs() { return *m_pInputs; }
    CPresetsRole& Presets() { return *m_pPresets; }
    CViewFileHost& Files() { return *m_pFiles; }
    CViewSettings& ViewSettings() { return m_settings; }
    CKTV_Data* Model() const { return m_pKTVData; }
    CDeviceSession& Session() { return *m_pConnection->Session(); }
    bool HasSession() const { return m_pConnection && m_pConnection->Session() != nullptr; }
    CDeviceOperations& Operations() { return m_pConnection->Operations(); }
    IMessageTarget* ViewTarget() { return MessageTarget().get(); }
    CMsgBox& MessageBoxWindow() { return m_MsgBox; }
    // A control of the form by id and class (nullptr for another id or class).
    template <class T>
    T* ControlOf(UINT nId) const
    {
        return CDialogBuilder::Item<T>(this, nId);
    }

    // --- settings (CViewSettings)
    int LoadFilePath(int nKind) { return m_settings.LoadFilePath(nKind); }
    int SaveFilePath(int nKind) { return m_settings.SaveFilePath(nKind); }
    int LoadDspMcuSettings() { return m_settings.LoadDspMcuSettings(); }
    int SaveDspMcuSettings() { return m_settings.SaveDspMcuSettings(); }
    int LoadLineSet() { return m_settings.LoadLineSet(); }
    int SaveLineSet();

    // --- language, pages, refresh, title (CVXM350ViewPanels.cpp)
    void SetLanguage(bool bToggle);
    void ApplyLanguage();
    void SelectPage(int nPage, BOOL bHideOld);
    void RefreshAllPanels();
    // Locked: only the header stays; unlocked: the tab area with the output page or the mix
    // panel, and the strips.
    void ShowPagesForLock();
    void UpdateWindowTitle();
    // The background bitmap for the device version, the interface language and the lock.
    UINT BackgroundBitmapId() const;

    // --- the output role
    void ClearLinks() { m_pOutputs->ClearLinks(); }
    BOOL CopyLeftRightPairs(int nDirection) { return m_pOutputs->CopyLeftRightPairs(nDirection); }
    void UpdateLinkGroupStrips(int n, int nGroup) { m_pOutputs->UpdateLinkGroupStrips(n, nGroup); }
    LRESULT SetDelayUnit(WPARAM w, LPARAM nUnit) { return m_pOutputs->SetDelayUnit(w, nUnit); }
    void CopyChannel(int nFrom, int nTo) { m_pOutputs->CopyChannel(nFrom, nTo); }
    void CopyChannelWithCrossover(int f, int t) { Operations().CopyChannelWithCrossover(f, t); }
    void ResetCurrentOutputEq() { m_pOutputs->ResetCurrentOutputEq(); }
    void ResetLinkedOutputEq() { m_pOutputs->ResetLinkedOutputEq(); }
    void ResetOutputEq(int nOutput) { m_pOutputs->ResetOutputEq(nOutput); }
    COutRoute_Dlg* GetOutputStrip(int n) { return m_pOutputs->GetOutputStrip(n); }
    void SendOutputBlock(int nOutput) { m_pOutputs->SendOutputBlock(nOutput); }
    void SendOutputBlockWithProgress(int n, int f)
    {
        m_pOutputs->SendOutputBlockWithProgress(n, f);
    }
    void MuteOutputOnDevice(int nOutput) { m_pOutputs->MuteOutputOnDevice(nOutput); }
    void SendOutputChannels(int n, BOOL bAll) { Operations().SendOutputChannels(n, bAll); }
    void RefreshOutputMap(BOOL bKeepLock);

    // --- the input role
    void UpdateGainPanel() { m_pInputs->UpdateGainPanel(); }
    void StartHoldTimer() { m_pInputs->StartHoldTimer(); }
    void SelectInputSource(int nKind, BOOL bApply) { m_pInputs->SelectInputSource(nKind, bApply); }
    void FillInputSourceList() { m_pInputs->FillInputSourceList(); }
    void NotifyInputSourceChanged() {}
    void SetDefaultMix(int nOutput, BYTE byType) { m_pInputs->SetDefaultMix(nOutput, byType); }
    void SendInputBlock(int nInput, int nFlag) { m_pInputs->SendInputBlock(nInput, nFlag); }
    void ResetInputEq(int nInput) { m_pInputs->ResetInputEq(nInput); }
    void RequestSendItem5(BOOL bSet) { Operations().RequestSendItem5(bSet); }

    // --- the presets-and-tables role
    void ShowPresetName(BOOL bSendName) { m_pPresets->ShowPresetName(bSendName); }
    void UpdatePresetNameButton() { m_pPresets->UpdatePresetNameButton(); }
    void SetPresetNameFromFile(const QString& str) { m_pPresets->SetPresetNameFromFile(str); }
    void HighlightPresetButton(int n, BOOL bSelect)
    {
        m_pPresets->HighlightPresetButton(n, bSelect);
    }
    void OpenDataView() { m_pPresets->OpenDataView(); }
    void SendPresetNameAndSelect(int nPreset) { Operations().SendPresetNameAndSelect(nPreset); }

    // --- the device session and the connection role
    int StartWorker(int = 1) { return m_pConnection->StartWorker(); }
    int StopWorker(int bWait) { return m_pConnection->StopWorker(bWait); }
    int CreateWorker() { return Session().CreateWorker(); }
    void ResumeWorker() { Session().ResumeWorker(); }
    void SuspendWorker() { Session().SuspendWorker(); }
    bool EnumHidDevices() { return Session().Usb().EnumHidDevices(); }
    bool IsUsbPathFree(const std::string& str) { return Session().Usb().IsUsbPathFree(str); }
    bool SelectUsbDevice() { return Session().Usb().SelectUsbDevice(); }
    bool OpenUsbDevice() { return Session().Usb().OpenUsbDevice(); }
    bool OpenUsb() { return Session().Usb().OpenUsb(); }
    int ClaimUsbPath() { return Session().Usb().ClaimUsbPath(); }
    int ReleaseUsbPath() { return Session().Usb().ReleaseUsbPath(); }
    void ClearUsbClaims() { Session().Usb().ClearUsbClaims(); }
    int CloseUsb() { return Session().Usb().CloseUsb(); }
    bool ReopenUsb() { return Session().Usb().ReopenUsb(); }
    void RegisterHidNotification();
    void CreateUsbRegistryKey() { Session().Usb().CreateUsbRegistryKey(); }
    // A link is open and the worker exchanges on it (the worker's flag, the one copy).
    bool IsConnected() { return m_pConnection && m_pConnection->IsConnected(); }
    BOOL ToggleConnection();
    void ReadAllFromDevice(int nPreset, int = 0);
    void ResetTransferProgress(int) { m_pConnection->ResetTransferProgress(); }
    void SendCommand(int nItem, int nPreset) { Operations().SendCommand(nItem, nPreset); }
    void MuteForTransfer(BOOL bRestore) { Operations().MuteForTransfer(bRestore); }
    void ShowConnectFailure() { m_pConnection->ShowConnectFailure(); }
    static void ShowVersionMismatch() { CConnectionRole::ShowVersionMismatch(); }
    void Disconnect() { m_pConnection->Disconnect(); }
    void ShowLinkState(BOOL bConnected) { m_pConnection->ShowLinkState(bConnected); }
    void SetLinkLamp(BYTE byOn) { m_pConnection->SetLinkLamp(byOn); }
    int ConnectUsbPath(const std::string& str) { return m_pConnection->ConnectUsbPath(str); }
    BOOL ConnectNetwork() { return m_pConnection->ConnectNetwork(); }
    int CloseNetwork() { return m_pConnection->CloseNetwork(); }
    BOOL ReopenNetwork() { return m_pConnection->ReopenNetwork(); }
    BOOL OpenSerialPort() { return m_pConnection->OpenSerialPort(); }
    BOOL CloseSerialPort() { return m_pConnection->CloseSerialPort(); }
    void Reconnect() { m_pConnection->Reconnect(); }

    // --- transfers and files
    void SendPreset(int nPreset, BOOL bFull);
    void SendAllPresets() { Operations().SendAllPresets(); }
    BOOL ReadAllPresetsForSave() { return m_pFiles->ReadAllPresetsForSave(); }
    int SavePresetFile() { return m_pFiles->SavePresetFile(); }
    int ReadPresetFile() { return m_pFiles->ReadPresetFile(); }
    int ChooseAllPresetsFile() { return m_pFiles->ChooseAllPresetsFile(); }
    int SaveAllPresetsFile() { return m_pFiles->SaveAllPresetsFile(); }
    int ReadAllPresetsFile() { return m_pFiles->ReadAllPresetsFile(); }
    int DoSavePresetFile() { return SavePresetFile(); }
    int DoReadPresetFile() { return ReadPresetFile(); }
    int DoChooseAllPresetsFile() { return ChooseAllPresetsFile(); }
    int DoReadAllPresetsFile() { return ReadAllPresetsFile(); }
    void ShowPresetNameFromImage() { m_pFiles->ShowPresetNameFromImage(); }
    BOOL ReadOutputMapFile() { return m_pFiles->ReadOutputMapFile(); }
    void SaveOutputMapFile() { m_pFiles->SaveOutputMapFile(); }
    void LockParameters(BOOL bSet) { m_pFiles->LockParameters(bSet); }
    void LoadLockPassword(int) { CTuningLock::LoadLockPassword(); }

    // --- message map and command table (CVXM350ViewMessages.cpp)
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    // Runs the handler of a command id (a control, a menu item); false when there is none.
    bool OnCmdMsg(UINT nId);
    // Tests see every command id the view dispatches (nullptr: none).
    static void SetDispatchObserver(std::function<void(UINT nId)> observer);

    // Program messages: the device's data here, the rest in the roles. The strips' sixteen
    // mix-source toggles (WM_STRIP_MIX1_TOGGLED .. WM_STRIP_MIX16_TOGGLED) go to the input role.
    LRESULT OnMixSource1Switch(WPARAM w, LPARAM l) { return MixSource(1, w, l); }
    LRESULT OnMixSource2Switch(WPARAM w, LPARAM l) { return MixSource(2, w, l); }
    LRESULT OnMixSource3Switch(WPARAM w, LPARAM l) { return MixSource(3, w, l); }
    LRESULT OnMixSource4Switch(WPARAM w, LPARAM l) { return MixSource(4, w, l); }
    LRESULT OnMixSource5Switch(WPARAM w, LPARAM l) { return MixSource(5, w, l); }
    LRESULT OnMixSource6Switch(WPARAM w, LPARAM l) { return MixSource(6, w, l); }
    LRESULT OnMixSource7Switch(WPARAM w, LPARAM l) { return MixSource(7, w, l); }
    LRESULT OnMixSource8Switch(WPARAM w, LPARAM l) { return MixSource(8, w, l); }
    LRESULT OnMixSource9Switch(WPARAM w, LPARAM l) { return MixSource(9, w, l); }
    LRESULT OnMixSource10Switch(WPARAM w, LPARAM l) { return MixSource(10, w, l); }
    LRESULT OnMixSource11Switch(WPARAM w, LPARAM l) { return MixSource(11, w, l); }
    LRESULT OnMixSource12Switch(WPARAM w, LPARAM l) { return MixSource(12, w, l); }
    LRESULT OnMixSource13Switch(WPARAM w, LPARAM l) { return MixSource(13, w, l); }
    LRESULT OnMixSource14Switch(WPARAM w, LPARAM l) { return MixSource(14, w, l); }
    LRESULT OnMixSource15Switch(WPARAM w, LPARAM l) { return MixSource(15, w, l); }
    LRESULT OnMixSource16Switch(WPARAM w, LPARAM l) { return MixSource(16, w, l); }
    LRESULT OnDeviceImage(WPARAM w, LPARAM) { return m_deviceData.OnDeviceImage(w); }
    LRESULT OnSystemDataReceived(WPARAM, LPARAM) { return m_deviceData.OnSystemDataReceived(); }
    LRESULT OnLevelData(WPARAM, LPARAM) { return m_deviceData.OnLevelData(); }
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowPage2(WPARAM, LPARAM)
    {
        SelectPage(2, TRUE);
        return 0;
    }
    LRESULT OnNetworkNotify(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam); }
    LRESULT OnUpgradeDone(WPARAM w, LPARAM l) { return m_pConnection->OnUpgradeDone(w, l); }
    LRESULT OnUpgradeLinkFailed(WPARAM w, LPARAM l)
    {
        return m_pConnection->OnUpgradeLinkFailed(w, l);
    }
    LRESULT OnShowCustomName(WPARAM, LPARAM) { return m_pPresets->OnShowCustomName(); }
    LRESULT OnStartConnect(WPARAM, LPARAM) { return m_pConnection->OnStartConnect(); }
    LRESULT OnDeviceVersion(WPARAM, LPARAM) { return m_pConnection->OnDeviceVersion(); }
    LRESULT OnPresetImages(WPARAM, LPARAM)
    {
        m_pFiles->OnPresetImages();
        return 0;
    }
    LRESULT OnTransferDone(WPARAM, LPARAM) { return m_pConnection->OnTransferDone(); }
    LRESULT OnDeviceNeedsFirmware(WPARAM, LPARAM) { return m_pConnection->OnDeviceNeedsFirmware(); }
    LRESULT OnNetworkReconnect(WPARAM, LPARAM) { return m_pConnection->OnNetworkReconnect(); }
    LRESULT OnLinkLost(WPARAM wParam, LPARAM lParam);
    LRESULT OnLinkReopened(WPARAM wParam, LPARAM)
    {
        return m_pConnection->OnLinkReopened(wParam != 0);
    }
    LRESULT OnUsbReopen(WPARAM, LPARAM) { return m_pConnection->OnUsbReopen(); }
    LRESULT OnStopPing(WPARAM, LPARAM) { return m_pConnection->OnStopPing(); }
    LRESULT OnDeviceReachable(WPARAM, LPARAM) { return m_pConnection->OnDeviceReachable(); }
    LRESULT OnNetworkResult(WPARAM, LPARAM l) { return m_pConnection->OnNetworkResult(l); }
    LRESULT OnLockDataReceived(WPARAM, LPARAM)
    {
        m_pFiles->OnLockDataReceived();
        return 0;
    }
    LRESULT OnDeviceChange(WPARAM, LPARAM) { return m_pConnection->OnDeviceChange(); }
    LRESULT OnSelectChannel(WPARAM w, LPARAM) { return m_pOutputs->OnSelectChannel(w); }
    LRESULT OnSpeakerTypeChanged(WPARAM w, LPARAM l)
    {
        return m_pOutputs->OnSpeakerTypeChanged(w, l);
    }
    LRESULT OnStripDelay(WPARAM w, LPARAM l) { return m_pOutputs->OnStripDelay(w, l); }
    LRESULT OnStripGain(WPARAM w, LPARAM l) { return m_pOutputs->OnStripGain(w, l); }
    LRESULT OnStripPolarity(WPARAM w, LPARAM l) { return m_pOutputs->OnStripPolarity(w, l); }
    LRESULT OnStripMute(WPARAM w, LPARAM l) { return m_pOutputs->OnStripMute(w, l); }
    LRESULT OnStripPhase(WPARAM w, LPARAM l) { return m_pOutputs->OnStripPhase(w, l); }
    LRESULT OnSetDefaultMix(WPARAM w, LPARAM l) { return m_pInputs->OnSetDefaultMix(w, l); }
    LRESULT OnSourceGainChanged(WPARAM, LPARAM) { return m_pInputs->OnSourceGainChanged(); }
    LRESULT ShowMixPanel(WPARAM, LPARAM l) { return m_pInputs->ShowMixPanel(l); }
    LRESULT OnStripMixSwitch(WPARAM w, LPARAM l) { return m_pInputs->OnStripMixSwitch(w, l); }
    LRESULT OnSelectChannelMsg(WPARAM w, LPARAM) { return OnSelectChannel(w, 0); }
    LRESULT OnDropListSelected(WPARAM w, LPARAM) { return m_pInputs->OnDropListSelected(w); }

    // Commands (buttons of the form and menu items).
    void OnConnectButton() { m_pConnection->OnConnectButton(); }
    void OnConnectMenuButton() { m_pConnection->OnConnectMenuButton(); }
    void OnMenuConnectUsb() { m_pConnection->OnMenuConnectUsb(); }
    void OnMenuConnectNetwork() { m_pConnection->OnMenuConnectNetwork(); }
    void OnUsbDeviceMenu(UINT nId) { m_pConnection->OnUsbDeviceMenu(nId); }
    void OnFirmwareUpgrade() { m_pConnection->OnFirmwareUpgrade(); }
    void OnPresetMenuButton() { m_pPresets->OnPresetMenuButton(); }
    void OnSystemButton() { m_pPresets->OnSystemButton(); }
    void OnLoadMachinePreset() { m_pPresets->RunMachinePresetDialog(0); }
    void OnSaveMachinePreset() { m_pPresets->RunMachinePresetDialog(1); }
    void OnDeleteMachinePreset() { m_pPresets->RunMachinePresetDialog(2); }
    void OnRestoreFactory() { m_pPresets->OnRestoreFactory(); }
    void OnBootDefaultSource() { m_pPresets->OnBootDefaultSource(); }
    void OnPreset1() { m_pPresets->OnPresetButton(0); }
    void OnPreset2() { m_pPresets->OnPresetButton(1); }
    void OnPreset3() { m_pPresets->OnPresetButton(2); }
    void OnPreset4() { m_pPresets->OnPresetButton(3); }
    void OnLoadPresetFile() { DoReadPresetFile(); }
    void OnLoadAllPresetsFile() { DoReadAllPresetsFile(); }
    void OnSavePresetFile() { DoSavePresetFile(); }
    void OnSaveAllPresetsFile() { ReadAllPresetsForSave(); }
    void OnLockButton() { m_pFiles->OnLockButton(); }
    void OnAdvanced() { m_pInputs->OnAdvanced(); }
    void OnMixPanelButton() { m_pInputs->OnMixPanelButton(); }
    void OnShowOutputPanel() { m_pOutputs->OnShowOutputPanel(); }
    void OnLeftRightLinkButton() { m_pOutputs->OnLeftRightLinkButton(); }
    void OnResetOutputMap() { m_pOutputs->OnResetOutputMap(); }
    void OnDelayPanel() { m_pOutputs->OnDelayPanel(); }
    void OnLanguage() { SetLanguage(true); }
    void OnHelp() { CHelpCommands::OnHelp(); }
    void OnAbout() { CHelpCommands::OnAbout(this); }
    void OnToggleSwitch();
    void OnPageButton0();
    void OnPageButton2();
    void OnMinimize();
    void OnExit();

    // Keys anywhere in the view's window tree, before their target: Enter and Escape give the
    // view the focus, Tab on page 1 starts the output page's key navigation while the page
    // shows; the key then goes on to its target.
    bool PreTranslateMessage(QObject* pTarget, QEvent* pEvent);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    // A left press on the bare background drags the main window (CWindowDrag).
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    bool event(QEvent* pEvent) override;
    // Enter and Esc give the view the focus; Tab on the output page starts the page's walk
    // through its edits.
    void keyPressEvent(QKeyEvent* pEvent) override;
    bool focusNextPrevChild(bool bNext) override;

private:
    LRESULT MixSource(int n, WPARAM w, LPARAM l) { return m_pInputs->OnMixSourceSwitch(n, w, l); }
    // The steps of the initial update.
    void CreateRoles();
    void SetStartPaths();
    void ShowFirstState();
    void LoadStartSettings(bool bFirstStart);
    void StartWatching();
    void CreatePages();
    void ApplyViewSkins();
    void ApplyHeaderLanguage(bool bChinese);
    void ShowPage(int nPage, bool bShow);
    void ShowOutputPageOrMixPanel(bool bMix);
    void StartPageKeyWalk();
    bool ReadLanguageSetting();
    void OnSettingChange();
    // Drops the program messages queued for the view, its children and its other windows.
    void DropPostedMessages();
    void CloseSession();

    CViewSettings m_settings;
    std::unique_ptr<CConnectionRole> m_pConnection;
    std::unique_ptr<COutputRole> m_pOutputs;
    std::unique_ptr<CInputRole> m_pInputs;
    std::unique_ptr<CPresetsRole> m_pPresets;
    std::unique_ptr<CViewFileHost> m_pFiles;
    CKTV_Data* m_pKTVData = nullptr;
    CEnTabCtrl* m_pTab = nullptr;
    CEncryption* m_pEncryptionDlg = nullptr;
    CMsgBox m_MsgBox;
    CShareFileRecord m_ShareFile; // the share record: nothing reads or writes it
    bool m_bDestroyed = false;    // OnDestroy has run: no message or command is handled
    CWindowDrag m_drag{*this};
    CKeyReach m_keyReach{*this};
    CProgramEnd m_end{*this, m_pConnection};
    CDeviceDataRole m_deviceData{*this};
};
