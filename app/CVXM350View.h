// The main view: the program's one window of content, inside the maximised child frame,
// which it fills (1278 x 728 pixels). Its form (template 101, 853 x 400 dialog units of
// Arial 8) places the header controls; the view places the pages on the tab area, the
// gain strip and the twelve output strips below it, and handles the program's messages.
//
// The class spans several files by concern:
//   CVXM350View.cpp          construction, initial update, settings, painting, drag, close
//   CVXM350ViewPanels.cpp    panel creation and layout, language, pages and refresh
//   CVXM350ViewMessages.cpp  the message map and the command table
//   CVXM350ViewConnect.cpp   connection control and the connect sequence
//   CVXM350ViewDevice.cpp    device data: version, image, system and level replies, sends
//   CVXM350ViewCommands.cpp  menu and button commands, strip and panel messages
//   CVXM350ViewOutput.cpp    what the output page asks of the view (its transfers and resets)
//   CVXM350ViewFiles.cpp     PC files and the tuning lock
//
// Settings (under "Software\RKV 20417 B-AV1.00_GB2312.exe", all strings):
//   "DspMcu": "Name" the firmware file, "Path" its folder, "Language" "Chinese"/"English".
//   "PC_File": "File_Path", "AllFile_Path", "Map_Path", "Hex": folders of the PC files.
//   "Line_Set": "Line_Set", the EQ-curve display option as a decimal number.
// The saved language overrides the system locale; an empty one is written from it.
#pragma once

#include "app/CMsgBox.h"
#include "app/CViewBase.h"
#include "comm/ITransferObserver.h"
#include "comm/IUsbLinkHost.h"
#include "model/share/CShareFileRecord.h"
#include "pages/input/IInputHost.h"
#include "pages/output/IOutputHost.h"
#include "platform/qt/CMsgWnd.h"
#include "res/CFont.h"
#include "res/CMenu.h"
#include "tables/IProgramHost.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>

class CBitButton;
class CDeviceOperations;
class CDeviceSession;
class CDisplayDlg;
class CBitmapSlider;
class CComBoxBtn;
class CEncryption;
class CEnTabCtrl;
class CGainDlg;
class CGradientProgressCtrl;
class CInPutDlg;
class CKTV_Data;
class CKTV_OutData;
class CMixInPutCom;
class CMusic_InData;
class CNewDelayDlg;
class COutputDlg;
class COutRoute_Dlg;
class CShow_Link;
class CXPButton;
class ISettingsStore;
class QLineEdit;
class QTimer;

class CVXM350View : public CMsgWnd<QWidget>,
                    public CViewBase,
                    public IOutputHost,
                    public IInputHost,
                    public IProgramHost,
                    public IUsbLinkHost,
                    public ITransferObserver
{
    Q_OBJECT

public:
    static constexpr const char* kRegistryKey = "Software\\RKV 20417 B-AV1.00_GB2312.exe";
    static constexpr const char* kDspMcuSection = "Software\\RKV 20417 B-AV1.00_GB2312.exe\\DspMcu";
    static constexpr const char* kPcFileSection =
        "Software\\RKV 20417 B-AV1.00_GB2312.exe\\PC_File";
    static constexpr const char* kLineSetSection =
        "Software\\RKV 20417 B-AV1.00_GB2312.exe\\Line_Set";
    // Buffer sizes of the values, terminator included: a longer value cannot be read.
    static constexpr std::size_t kNameBuffer = 300;
    static constexpr std::size_t kPathBuffer = 260;
    static constexpr std::size_t kLanguageBuffer = 10;
    static constexpr std::size_t kLineSetBuffer = 10;

    static constexpr int kOutputs = 12;
    // Pixel layout of the panels below the header.
    static constexpr QRect kTabRect{0, 56, 1278, 458}; // the page area: the tab control
    static constexpr QRect kGainStripRect{6, 516, 94, 203};
    static QRect OutputStripRect(int i) { return {111 + 97 * i, 516, 91, 210}; }

    static constexpr UINT kHoldTimerId = 9999;
    static constexpr int kHoldMs = 1000;
    static constexpr UINT kInputKindNotifyId = 2820;
    static constexpr UINT kInputSourceNotifyId = 1310;

    explicit CVXM350View(QWidget* pParent = nullptr);
    ~CVXM350View() override;

    // --- construction, initial update and layout
    void OnInitialUpdate() override;
    QWidget* GetWidget() override { return this; }
    void CreatePanels();
    void AttachDocumentData();

    // --- settings
    int LoadFilePath(int nKind);
    int SaveFilePath(int nKind);
    static bool IsFolderMissing(const std::string& strPath);
    int LoadDspMcuSettings();  // reads the section, or writes it where it has no values
    void ReadDspMcuSettings(); // reads only
    int SaveDspMcuSettings();
    int LoadLineSet();
    int SaveLineSet() override;
    int& LineSet() override;

    // --- language, pages, refresh, painting, title
    void SetLanguage(bool bToggle);
    void ApplyLanguage();
    // The strips' backgrounds, link images, polarity style, type names and edits.
    void ApplyStripLanguage();
    void SelectPage(int nPage, BOOL bHideOld);
    void RefreshAllPanels() override;
    void UpdateGainPanel();
    void SetPresetNameFromFile(const QString& strTitle);
    void ShowPresetName(BOOL bSendName) override;
    void UpdatePresetNameButton();
    void UpdateWindowTitle();
    // The background bitmap for the device version, the interface language and the lock.
    UINT BackgroundBitmapId() const;
    void CopyChannel(int nFrom, int nTo) override;
    void CopyChannelWithCrossover(int nFrom, int nTo) override;
    void StartHoldTimer() override;
    void OpenDataView();

    // --- input kind and source, links
    void SelectInputSource(int nKind, BOOL bApply);
    void FillInputSourceList();
    void NotifyInputSourceChanged() override;
    void ClearLinks() override;
    BOOL CopyLeftRightPairs(int nDirection) override;
    void UpdateLinkGroupStrips(int nChannel, int nGroup) override;
    LRESULT SetDelayUnit(WPARAM wParam, LPARAM nUnit) override;
    void SetDefaultMix(int nOutput, BYTE byType) override;
    int AskOutputMapReset() override;
    void QueueRequest(const FrameRequest& request) override;
    void ResetCurrentOutputEq() override;
    void ResetLinkedOutputEq();
    void ResetOutputEq(int nOutput);
    void ResetInputEq(int nInput) override;
    BOOL ToggleConnection();

    // --- the device session and its forwards (CVXM350ViewConnect.cpp)
    CDeviceSession& Session() { return *m_pSession; }
    bool HasSession() const { return m_pSession != nullptr; }
    // What the view does to the device (comm/CDeviceOperations.h), beside the session.
    CDeviceOperations& Operations() { return *m_pOperations; }
    int StartWorker(int nUnused = 1);
    int StopWorker(int bWait);
    int CreateWorker();
    void ResumeWorker();
    void SuspendWorker();
    bool EnumHidDevices();
    bool IsUsbPathFree(const std::string& strPath);
    bool SelectUsbDevice();
    bool OpenUsbDevice();
    bool OpenUsb();
    int ClaimUsbPath();
    int ReleaseUsbPath();
    void ClearUsbClaims();
    int CloseUsb();
    bool ReopenUsb();
    void RegisterHidNotification();
    void CreateUsbRegistryKey();

    // --- connection control and the connect sequence
    // m_bConnected: the worker's flag, the one copy.
    bool IsConnected() override;
    void SetConnected(BOOL bConnected);
    // The version check: 0 passed, 1 another family (silent), 2 another major version.
    static int CheckDeviceVersion(std::span<const BYTE, 12> version);
    static void ShowVersionMismatch();
    void ReadAllFromDevice(int nPreset, int nUnused = 0) override;
    void ResetTransferProgress(int nUnused);
    void ApplyOutputTypes();
    // The speaker map from g_byOutputMap; duplicates repaired and written back (items 6, 7).
    bool LoadSpeakerMapFromOutputMap();
    void ShowPagesForLock();
    void RefreshOutputMap(BOOL bKeepLock);
    void SendCommand(int nItem, int nPreset) override;
    void SendOutputChannels(int nChannel, BOOL bAll) override;
    void SendPresetNameAndSelect(int nPreset) override;
    void MuteForTransfer(BOOL bRestore);
    void RequestSendItem5(BOOL bSet) override;
    void RequestSendItem2(BOOL bSet);
    void ShowConnectFailure();
    void ShowNotConnected() override;
    void ShowUsbConnectFailure() override;
    void Disconnect();
    // Stop the worker, wait 500 ms (scaled), close the link by its type.
    void DisconnectLink();
    void CloseByLinkType();
    void HandleDeviceRemoval() override;
    void OnUsbClosed() override;
    void HighlightPresetButton(int nIndex, BOOL bSelect);
    void ShowLinkState(BOOL bConnected);
    void SetConnectFace(bool bConnected);
    void SetLinkLamp(BYTE byOn);
    int ConnectUsbPath(const std::string& strPath) override;
    BOOL ConnectNetwork();
    int CloseNetwork();
    BOOL ReopenNetwork();
    void Reconnect();
    // Steps 3 to 5 of a USB connect: queue and flags cleared, handshake queued, worker started.
    void StartUsbSession();
    // The USB device popup of the connect button: "USB1".."USBn" (ids 6600 + i, at most
    // 101), and the device address as item 733 when the network is reachable.
    void TrackUsbDeviceMenu(bool bWithNetwork);

    // --- transfers, done by the device operations (the presets in CVXM350ViewFiles.cpp, the
    // output blocks in CVXM350ViewOutput.cpp, the input block, the batch end and the
    // transfer window's side in CVXM350ViewTransfer.cpp)
    void SendOutputBlock(int nOutput) override;
    void SendOutputBlockWithProgress(int nOutput, int nFlag) override;
    void MuteOutputOnDevice(int nOutput) override;
    void SendInputBlock(int nInput, int nFlag) override;
    void SendPreset(int nPreset, BOOL bFull) override;
    void SendAllPresets();
    BOOL ReadAllPresetsForSave();
    // A batch end was answered: the busy state ends unless another batch end is queued.
    void EndTransferBatch();
    void OnBatchQueued(TransferKind eKind, int nRangeEnd) override;
    void OnBatchEnded(TransferEnd eEnd) override;

    // --- PC files and the tuning lock (CVXM350ViewFiles.cpp)
    int SavePresetFile();
    int ReadPresetFile();
    int ChooseAllPresetsFile();
    int SaveAllPresetsFile();
    int ReadAllPresetsFile();
    int DoSavePresetFile();
    int DoReadPresetFile();
    int DoChooseAllPresetsFile();
    int DoReadAllPresetsFile();
    void ShowPresetNameFromImage();
    BOOL ReadOutputMapFile() override;
    void SaveOutputMapFile() override;
    void LockParameters(BOOL bSet);
    void LoadLockPassword(int nPreset);

    // --- host interfaces
    IMessageTarget* ViewTarget() override;
    IMessageTarget* OutputPageTarget() override;
    COutRoute_Dlg* GetOutputStrip(int nChannel) override;
    std::span<int, 12> ChannelEditedFlags() override;
    UINT TrackPopupMenu(QMenu& menu, const QPoint& ptScreen) override;
    std::span<CRect, 12> MixColumnRects() override { return m_rcMixColumns; }
    // Tracks a popup below a control: its left edge, 2 pixels below its bottom.
    UINT TrackPopupBelow(QMenu& menu, const QWidget* pButton);

    // --- message map (CVXM350ViewMessages.cpp)
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    // Runs the handler of a command id (a control, a menu item); false when there is none.
    bool OnCmdMsg(UINT nId);
    // Tests see every command id the view dispatches (nullptr: none).
    static void SetDispatchObserver(std::function<void(UINT nId)> observer);
    // Tests see each step of the close path ("worker", "usb", "ping") as it is taken.
    static void SetCloseObserver(std::function<void(const char* pszStep)> observer);

    // Program messages.
    LRESULT OnShowCustomName(WPARAM wParam, LPARAM lParam);
    LRESULT OnStartConnect(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceVersion(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceImage(WPARAM wParam, LPARAM lParam);
    LRESULT OnPresetImages(WPARAM wParam, LPARAM lParam);
    LRESULT OnSystemDataReceived(WPARAM wParam, LPARAM lParam);
    LRESULT OnLevelData(WPARAM wParam, LPARAM lParam);
    LRESULT OnTransferDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpgradeDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpgradeLinkFailed(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceNeedsFirmware(WPARAM wParam, LPARAM lParam);
    LRESULT OnNetworkReconnect(WPARAM wParam, LPARAM lParam);
    LRESULT OnLinkLost(WPARAM wParam, LPARAM lParam);
    LRESULT OnUsbReopen(WPARAM wParam, LPARAM lParam);
    LRESULT OnStopPing(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceReachable(WPARAM wParam, LPARAM lParam);
    LRESULT OnNetworkResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowPage2(WPARAM wParam, LPARAM lParam);
    LRESULT OnNetworkNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnLockDataReceived(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
    // Strip, mix-panel and gain-strip messages.
    LRESULT OnSelectChannel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpeakerTypeChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripDelay(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripGain(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripPolarity(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripMute(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripPhase(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetDefaultMix(WPARAM wParam, LPARAM lParam);
    // Mix source s = 1..16 of output wParam switched on (lParam != 0) or off.
    LRESULT OnMixSourceSwitch(int nSource, WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource1Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource2Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource3Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource4Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource5Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource6Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource7Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource8Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource9Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource10Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource11Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource12Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource13Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource14Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource15Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSource16Switch(WPARAM wParam, LPARAM lParam);
    LRESULT OnSourceGainChanged(WPARAM wParam, LPARAM lParam);
    LRESULT ShowMixPanel(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripMixSwitch(WPARAM wParam, LPARAM lParam);
    LRESULT OnSelectChannelMsg(WPARAM wParam, LPARAM lParam);
    // The mix columns around a change of the current output (CVXM350ViewInput.cpp): all
    // take the normal skin and the old current column is repainted; then all take the skin
    // of the new selection and the new current column is repainted.
    void ResetMixColumnSkins();
    void UpdateMixColumnSkins();
    LRESULT OnDropListSelected(WPARAM wParam, LPARAM lParam);

    // Commands (buttons of the form and menu items).
    void OnConnectButton();
    void OnConnectMenuButton();
    void OnMenuConnectUsb();
    void OnMenuConnectNetwork();
    void OnUsbDeviceMenu(UINT nId);
    void OnPresetMenuButton();
    void OnSystemButton();
    void OnLoadMachinePreset();
    void OnFirmwareUpgrade();
    void OnSaveMachinePreset();
    void OnDeleteMachinePreset();
    void OnLoadPresetFile();
    void OnLoadAllPresetsFile();
    void OnSavePresetFile();
    void OnSaveAllPresetsFile();
    void OnRestoreFactory();
    void OnBootDefaultSource();
    void OnAdvanced();
    void OnLanguage();
    void OnHelp();
    void OnAbout();
    void OnPreset1();
    void OnPreset2();
    void OnPreset3();
    void OnPreset4();
    void OnPresetButton(int nIndex);
    void OnToggleSwitch();
    void OnPageButton0();
    void OnPageButton2();
    void OnMinimize();
    void OnExit();
    void OnShowOutputPanel();
    void OnLockButton();
    void OnMixPanelButton();
    void OnLeftRightLinkButton();
    void OnResetOutputMap();
    void OnDelayPanel();
    // The machine-preset dialog in mode 1 (save) or 2 (delete).
    void RunMachinePresetDialog(int nMode);

    // The view's window is going away: unless the exit button closed it, stop the worker,
    // release the USB claim and stop the reachability probe, so no thread outlives it.
    void OnDestroy() override;

    // --- controls of the form (owned by the view as its children)
    CBitmapSlider* m_LinkLamp = nullptr;
    CComBoxBtn* m_cbInputSource = nullptr;
    CBitButton* m_btnDelayPanel = nullptr;
    CBitButton* m_btnResetMap = nullptr;
    CBitButton* m_btnMixPanel = nullptr;
    CBitButton* m_btnLrLink = nullptr;
    CBitButton* m_btnLock = nullptr;
    CBitButton* m_btnOutputPanel = nullptr;
    CShow_Link* m_LinkCaption = nullptr;
    CBitButton* m_btnMinimize = nullptr;
    CBitButton* m_btnExit = nullptr;
    CBitButton* m_btnPresetName = nullptr;
    CBitButton* m_btnSwitch = nullptr;
    CBitButton* m_btnPage0 = nullptr;
    CBitButton* m_btnPage2 = nullptr;
    std::array<CXPButton*, 4> m_btnPreset{}; // 2066..2069
    QLineEdit* m_editPresetName = nullptr;
    CXPButton* m_btnPresetMenu = nullptr;
    CXPButton* m_btnSystem = nullptr;
    CXPButton* m_btnReport = nullptr;
    CXPButton* m_btnSettingsMenu = nullptr;
    CXPButton* m_btnConnect = nullptr;
    CGradientProgressCtrl* m_Progress = nullptr;
    CEnTabCtrl* m_Tab = nullptr;
    CComBoxBtn* m_cbInputKind = nullptr;

    CMenu m_menuPreset;   // 112
    CMenu m_menuSettings; // 113
    CMenu m_menuLink;     // 114

    CShareFileRecord m_ShareFile; // the share record: nothing reads or writes it

    // --- pages and panels
    std::unique_ptr<CInPutDlg> m_InPutDlg; // constructed, never created
    COutputDlg* m_OutputDlg = nullptr;
    CEncryption* m_EncryptionDlg = nullptr;
    CMixInPutCom* m_MixInPutCom = nullptr;
    CGainDlg* m_GainDlg = nullptr;
    std::array<COutRoute_Dlg*, kOutputs> m_OutRouteDlg{};
    std::unique_ptr<CNewDelayDlg> m_NewDelayDlg;
    std::unique_ptr<CDisplayDlg> m_pDisplayDlg;       // the progress window (g_pDisplayDlg)
    std::unique_ptr<CDeviceSession> m_pSession;       // engine, links, worker, idle source
    std::unique_ptr<CDeviceOperations> m_pOperations; // on the session and the model
    std::array<CRect, kOutputs> m_rcMixColumns{};

    CKTV_Data* m_pKTVData = nullptr;
    CKTV_OutData* m_pCurOutData = nullptr;
    CMusic_InData* m_pCurMusicData = nullptr;

    CMsgBox m_MsgBox;
    std::string m_szStartDir;
    std::string m_szFilePath[4]; // folders of the PC-file kinds 1-3 and of the firmware (kind 4)
    CFont m_fontName;
    CFont m_fontInputLists; // the input-kind and source lists: their longest entry fits
    BOOL m_bLockPressed = FALSE;
    BOOL m_bClosing = FALSE;
    bool m_bDestroyed = false; // OnDestroy has run: no message or command is handled
    BOOL m_bInputKindChosen = FALSE;
    BOOL m_bGainHold = FALSE;
    BYTE m_byLinkLamp = 0;

    // Keys anywhere in the view's window tree, before their target: Enter and Escape give the
    // view the focus, Tab on page 1 starts the output page's key navigation; the key then
    // goes on to its target.
    bool PreTranslateMessage(QObject* pTarget, QEvent* pEvent);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    // Ends the window drag when the press that started it can no longer end it.
    bool event(QEvent* pEvent) override;
    // The view's keys (CVXM350ViewOutput.cpp): Enter and Esc give the view the focus; Tab
    // on the output page starts the page's walk through its edits.
    void keyPressEvent(QKeyEvent* pEvent) override;
    bool focusNextPrevChild(bool bNext) override;

private:
    // The close path's steps: the worker stopped, the USB claim released, the probe stopped.
    void StopSessionThreads();
    // Drops the program messages queued for the view, its children and its other windows.
    void DropPostedMessages();

    void BuildForm();
    void CreatePages();
    void CreateStrips();
    void LoadStrips();
    void ApplyViewSkins();
    void FillInputKindList();
    void OnSettingChange();
    ISettingsStore& Settings() const;
    bool ReadValue(const char* pszSection, const char* pszValue, std::size_t nBuffer,
                   std::string& strOut) const;
    void WriteAllFilePaths();
    void EndWindowDrag();

    QTimer* m_pHoldTimer = nullptr;
    QRect m_rcDrag;
    bool m_bDragging = false;
    bool m_bTrackedBeforeDrag = false;
    QPoint m_ptDragStart;
    QPoint m_ptWindowStart;
};
