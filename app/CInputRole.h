// The main view's input role: the gain strip, the mix panel, the input pages (the music
// input page is constructed and never created) and the noise dialog, their host
// (IInputHost); the form's input-kind and source lists, the mix-panel button, the
// one-second hold of the level display, and what the mix columns and the strips' mix
// toggles tell each other. The input pages to come plug in here.
#pragma once

#include "pages/input/IInputHost.h"
#include "platform/WinTypes.h"
#include "res/CFont.h"

#include <QRect>
#include <array>
#include <memory>

class CBitButton;
class CComBoxBtn;
class CDeviceOperations;
class CGainDlg;
class CInPutDlg;
class CKTV_Data;
class CMixInPutCom;
class CVXM350View;
class QTimer;
class QWidget;
struct DeviceStatusChange;

class CInputRole final : public IInputHost
{
public:
    static constexpr int kOutputs = 12;
    static constexpr QRect kGainStripRect{6, 516, 94, 203};
    static constexpr int kHoldMs = 1000;
    // The lists' notify ids (WM_DROPLIST_SELECTED's wParam).
    static constexpr UINT kInputKindNotifyId = 2820;
    static constexpr UINT kInputSourceNotifyId = 1310;

    CInputRole(CVXM350View& view, CKTV_Data* pModel, CDeviceOperations& operations);
    ~CInputRole() override;
    CInputRole(const CInputRole&) = delete;
    CInputRole& operator=(const CInputRole&) = delete;

    // The mix panel on the tab area at rcPage, the form's input lists, and the mix columns
    // with the gain strip on the view.
    void CreateMixPanel(QWidget* pTab, const QRect& rcPage);
    void CreateLists();
    void CreateGainStrip();
    CMixInPutCom& MixPanel() { return *m_pMixPanel; }
    CGainDlg& GainStrip() { return *m_pGainDlg; }
    // The windows the role owns without parenting them, for the view's message drop.
    QWidget* InputPage() const;

    void ApplyLanguage();
    void FillInputKindList();
    void FillInputSourceList();
    void SelectInputSource(int nKind, BOOL bApply);
    void ShowSourceList();
    void UpdateGainPanel();
    // A level reply: the input channel and levels the device reported, unless held.
    void ShowDeviceStatus(const DeviceStatusChange& change);
    bool IsGainHeld() const { return m_bGainHold; }
    // The mix panel shown in place of the output page, or hidden; the mix-panel button's
    // state.
    void SetMixPanelVisible(bool bVisible);
    bool IsMixPanelChosen() const;
    void ResetMixColumnSkins();
    void UpdateMixColumnSkins();
    void LoadColumnLevels();
    void OnAdvanced();

    // --- IInputHost
    IMessageTarget* ViewTarget() override;
    std::span<CRect, 12> MixColumnRects() override { return m_rcMixColumns; }
    void RequestSendItem5(BOOL bSet) override;
    void SendCommand(int nItem, int nPreset) override;
    void StartHoldTimer() override;
    void InputChannelChanged() override;
    void SendInputBlock(int nInput, int nFlag) override;
    void ResetInputEq(int nInput) override;
    int& LineSet() override;
    int SaveLineSet() override;
    void NotifyInputSourceChanged() override {}
    void SetDefaultMix(int nOutput, BYTE byType);

    // --- messages and commands
    void OnMixPanelButton();
    LRESULT ShowMixPanel(LPARAM lParam);
    // Shows or hides the mix panel alone (the output page's swap does the page).
    void ShowMixPanelOnly(bool bShow);
    LRESULT OnSetDefaultMix(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSourceSwitch(int nSource, WPARAM wParam, LPARAM lParam);
    LRESULT OnStripMixSwitch(WPARAM wParam, LPARAM lParam);
    LRESULT OnSourceGainChanged();
    LRESULT OnDropListSelected(WPARAM wParam);
    void OnHoldTimer();

private:
    void ShowInputKind(int nKind);
    void ShowInputSource();
    void TellInputPages();
    void OnInputKindChosen();
    void OnInputSourceChosen();

    CVXM350View& m_view;
    CKTV_Data* m_pModel;
    CDeviceOperations& m_ops;
    std::unique_ptr<CInPutDlg> m_pInputPage; // constructed, never created
    CMixInPutCom* m_pMixPanel = nullptr;
    CGainDlg* m_pGainDlg = nullptr;
    CComBoxBtn* m_pInputKind;
    CComBoxBtn* m_pInputSource;
    CBitButton* m_pMixPanelButton;
    CFont m_fontInputLists; // the input-kind and source lists: their longest entry fits
    std::array<CRect, kOutputs> m_rcMixColumns{};
    QTimer* m_pHoldTimer;
    bool m_bGainHold = false;
};
