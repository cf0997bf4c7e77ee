// The advanced setting dialog: the processor's network address and port, the input
// source, the input noise threshold, the EQ-curve auxiliary display option, the command
// that restores the network module's factory settings, and the limiter of outputs
// CH1..CH8 (threshold in dBu and as a voltage, attack and release) with its transfer curve
// and a channel list that marks the selected channel and its link group. Four option
// fields of the template stay hidden. Nothing in the program opens it; whoever does hands
// it the view (as the input pages' host) and the data model, and runs it modally (DoModal)
// or modelessly (Create).
//
// Every value applies as it is committed; closing undoes nothing. While its window exists
// g_pAdvSetingDlg points to it, and the view reaches it through the pointer: the worker's
// start and stop (EnableDeviceButton), a device image (RefreshFromSettings) and a network
// result (ShowNetworkAddress).
//
// Where it differs from what a reader of the template might expect:
// - The attack and release fields show the output's limiter bytes 2 and 4-5, which this
//   program uses as the output's phase and phase frequency: they are display-only
//   (disabled, out of the focus ring), show the stored value by their kind when it lies in
//   their range and nothing otherwise, and never write.
// - The noise field keeps the processor's domain: 20..80 with 20 shown as off and stored
//   as 0 (NoiseThresholdField).
// - The focus ring skips hidden and disabled fields; Enter or Tab on a control that is no
//   edit goes to the noise field.
// - Apply stores only a complete address and a port of 1..65535; otherwise it says so and
//   stores nothing.
// - The list has rows for CH1..CH8 only; channels 8..11 are never marked.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/edits/CIpAddressEdit.h"
#include "controls/graph/CCOM_EXT_LIMStatic.h"
#include "controls/labels/CFontStatic.h"
#include "controls/lists/CAdv_ComBox.h"
#include "controls/lists/CListCtrlCl.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "res/CKeepOpenDialog.h"
#include "res/CMenu.h"

#include <QPixmap>
#include <array>

class CKTV_Data;
class CKTV_OutData;
class IInputHost;

class CAdv_Seting : public CKeepOpenDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 675;
    static constexpr int kRows = 8; // CH1..CH8

    CAdv_Seting(IInputHost& host, CKTV_Data* pData, QWidget* pParent = nullptr);
    ~CAdv_Seting() override;

    // Initialises the dialog once and shows it without a modal run.
    void Create();

    // ---- What the view calls through g_pAdvSetingDlg
    void RefreshFromSettings();
    void EnableDeviceButton(BOOL bEnable);
    void ShowNetworkAddress();

    // ---- Handlers (the message map's entries)
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditArrowNav(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlHover(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMessage(WPARAM wParam, LPARAM lParam);
    void OnOption1();
    void OnOption3();
    void OnAdvLevel();
    void OnOption4();
    void OnNoiseThreshold();
    void OnLimitThreshold();
    void OnLimitLevel();
    void OnLimitAttack();
    void OnLimitRelease();
    void OnSourceButton();
    void SelectSource(int nSource);
    void OnApply();
    void OnLoadDefault();
    void OnAuxDisplay();
    void OnPortChange();
    void OnPortKillFocus();
    void OnChannelListClick(int nRow);
    void OnIpFieldChanged();

    // ---- State the tests and the screenshot entry read
    int GetCurChannel() const { return m_nCurChannel; }
    int GetPort() const { return m_nPort; }
    // The ring entry after (VK_RIGHT) or before (VK_LEFT) nId, hidden and disabled skipped.
    UINT NextRingEntry(UINT nId, UINT nKey) const;
    QWidget* ControlOf(UINT nId) const;

protected:
    BOOL OnInitDialog() override;
    void hideEvent(QHideEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void SetUpFields();
    void SetUpChannelList();
    void SetUpLimiterCurve();
    void ApplyLanguage();
    void ApplyTexts();
    int ColumnWidth(int nColumn, const QString& strHeading) const;
    void UpdateSourceButton();
    void ShowSettings();
    void UpdateOption3Enable();
    void ShowChannelMapNames();
    void ClearChannelMarks();
    void ShowChannelMarks();
    void SelectChannel(int nChannel);
    void LoadLimiterValues();
    void ShowDisplayOnly();
    void HighlightThresholds(BOOL bThreshold, BOOL bLevel);
    // The channels of the selected one's link group (without it), rows 0..7 only.
    std::vector<int> LinkedChannels() const;
    // The Enter and Tab keys of the dialog; true when the key was taken.
    bool OnNavigationKey(QWidget* pFocus);
    void FocusRingEntry(UINT nId);
    bool IsRingEntryUsable(UINT nId) const;
    // The port field's text as a port, 0 when it holds none.
    int PortFromText() const;

    IInputHost* m_pView;
    CKTV_Data* m_pData;
    CKTV_OutData* m_pCurOut = nullptr;
    bool m_bSetUp = false;

    CFontStatic m_stcDescription;
    CBitButton m_btnAuxDisplay;
    CAdv_ComBox m_cbSource;
    CNumSpin m_spinOption4;
    CNumEdit m_editOption4;
    CNumSpin m_spinAdvLevel;
    CNumEdit m_editAdvLevel;
    CBitButton m_btnLoadDefault;
    CNumEdit m_editNoise;
    CNumSpin m_spinNoise;
    CCOM_EXT_LIMStatic m_stcLimiter;
    CNumSpin m_spinLimitThreshold;
    CNumSpin m_spinLimitRelease;
    CNumSpin m_spinLimitAttack;
    CNumEdit m_editLimitThreshold;
    CNumEdit m_editLimitRelease;
    CNumEdit m_editLimitAttack;
    CNumSpin m_spinLimitLevel;
    CNumEdit m_editLimitLevel;
    CListCtrlCl m_listChannels;
    CBitButton m_btnApply;
    CNumEdit m_editPort;
    CIpAddressEdit m_ipAddress;
    CBitButton m_btnQuit;
    CNumSpin m_spinOption3;
    CNumSpin m_spinOption1;
    CNumEdit m_editOption3;
    CNumEdit m_editOption1;
    CBitButton m_btnSource;

    int m_nPort = 10;
    int m_nOption1 = 0;
    int m_nOption3 = 0;
    int m_nAdvLevel = 0;
    int m_nOption4 = 0;
    QPixmap m_bmpBackEn;
    QPixmap m_bmpBackCn;
    int m_nCurChannel = 0;
    QString m_strLink;
    QString m_strEdit;
    int m_nLimitThreshold = 0;
    int m_nLimitAttack = 0;
    int m_nLimitRelease = 0;
    int m_nNoise = 0;
    CMenu m_menuSource;
    QString m_strDescription;
    std::array<UINT, 10> m_nEditRing{};
};
