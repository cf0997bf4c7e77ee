// The output page: page 1 of the main view, on the view's tab area. It edits one output at
// a time, the current output g_nCurOutput: its 31-band EQ (a column of frequency, Q and
// gain edits, gain slider, band label and bypass button per band), its high-pass and
// low-pass crossovers (family list, frequency edit, slope list each), the response graph
// with the all-bypass, GEQ/PEQ and EQ-reset buttons over it, the curve show toggles and
// the delay-unit bar.
//
// Every edit goes into the current output's data object (CKTV_OutData, CFilter), is
// copied to the same element of every other output of its link group (g_nLinkGroup,
// g_pLinkOutput), redrawn in the graph, and sets the output's edit flag through the host;
// the setters mark the changed groups and the worker's idle synchronisation step sends
// them. Only the all-bypass, GEQ/PEQ and reset flows send whole blocks, through the host.
//
// The page is built from template 136; every control is found by its id (ControlOf).
// Band b's controls: frequency edit 5200 + b (spin 5240 + b), Q edit 4500 + b (spin
// 4540 + b), gain edit 5000 + b (spin 5040 + b), slider 5100 + b, label 5280 + b, bypass
// 5320 + b. The spins are hidden buddies: the edits step through them and every value is
// read back with CNumSpin::GetPos.
//
// Files: set-up, language, painting and refresh here (COutputDlg.cpp); the band handlers
// in COutputDlgEq.cpp; the crossovers in COutputDlgCrossover.cpp; the speaker positions,
// output map and links in COutputDlgMap.cpp; the keyboard walk and the hidden channel
// controls in COutputDlgKeys.cpp.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CBtnPng.h"
#include "controls/buttons/CXPButton.h"
#include "controls/graph/CFStatic.h"
#include "controls/graph/CGraphPointer.h"
#include "controls/labels/CFontStatic.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "pages/output/CChangnal_Line.h"
#include "pages/output/CDelayDlg.h"
#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"
#include "res/ResourceIdsOutput.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <unordered_map>
#include <utility>

class CFilter;
class CKTV_Data;
class CKTV_OutData;
class IOutputHost;

class COutputDlg : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = IDD_OUTPUT_DLG;
    static constexpr int BANDS = OUTPUT_BANDS;
    // Gain positions of the band edits, spins and sliders: -12.0 .. +12.0 dB, 200 = 0 dB.
    static constexpr int GAIN_POS_MIN = 80;
    static constexpr int GAIN_POS_MAX = 320;
    static constexpr int GAIN_POS_ZERO = 200;
    static constexpr int Q_INDEX_MAX = 295;
    // Label colours: the normal grey and the highlight red.
    static constexpr COLORREF LABEL_GREY = RGB(178, 177, 176);
    static constexpr COLORREF LABEL_RED = RGB(255, 0, 0);

    // Which edit of a band HighlightBandEdit means.
    enum BandEdit { EDIT_FREQ = 0, EDIT_Q = 1, EDIT_GAIN = 2 };

    // Builds the page from its template and sets up its controls, the curve toggles and
    // the delay-unit bar (the set-up of the classic dialog's initialisation).
    COutputDlg(IOutputHost& host, CKTV_Data* pData, QWidget* pParent);
    ~COutputDlg() override;

    // ---- Called by the view
    // Keeps the model, makes the page the graph's owner and binds the graph to the outputs.
    void SetChannelArray(CKTV_Data* pData);
    virtual void ShowPage(int nCmdShow);
    void ApplyLanguage();
    void RefreshPage();
    void RefreshChannel();
    void RefreshEqBands();
    void RefreshCrossover();
    void FillHighPassSlopes();
    void RedrawLinkedCurves(int nChannel);
    // Redraws the response graph (its Redraw(-1)).
    void RedrawGraph();

    // Per-channel setters of the view's strip handlers: output nChannel's value changes
    // (and its group is marked) only when it differs.
    void SetChannelOn(int nChannel, int nValue);
    void SetChannelPolarity(int nChannel, int nValue);
    void SetChannelDelay(int nChannel, int nValue);
    void SetChannelPhase(int nChannel, int nValue);
    // Mix level N of output nChannel = m_nMixLevel[N - 1] when bOn, else 0; always written.
    void SetMixSource1(int nChannel, BOOL bOn);
    void SetMixSource2(int nChannel, BOOL bOn);
    void SetMixSource3(int nChannel, BOOL bOn);
    void SetMixSource4(int nChannel, BOOL bOn);
    void SetMixSource5(int nChannel, BOOL bOn);
    void SetMixSource6(int nChannel, BOOL bOn);
    // Mix source nSource 1..6 of output nChannel switched by its strip: the level it
    // takes when on is nLevel (the mix column's restore level).
    void ApplyMixSource(int nSource, int nChannel, BOOL bOn, int nLevel);

    // ---- Output map, lock and links (the strips' and links' work; placeholders here)
    void ApplyOutputMapLock();
    void CheckOutputMapLock();
    void StartKeyNavigation();
    // Non-zero when the state changed.
    int ToggleLrLink();
    int ToggleOutputMapLock();
    int ResetOutputMap();
    // The hidden output-map file buttons (4703 load, 4704 save).
    void OnLoadOutputMap();
    void OnSaveOutputMap();
    // The map sent after a reset or a load (a locked map is unlocked), and the unlock itself.
    void SendNewOutputMap();
    void UnlockOutputMap();
    // The page's output-map-lock and left/right-link buttons (on the delay-unit bar).
    void SetOutputMapLockCheck(BOOL bCheck);
    void SetLrLinkCheck(BOOL bCheck);

    // ---- Band editing (COutputDlgEq.cpp)
    void OnBandFreq(int b);
    void OnBandQ(int b);
    void OnBandGain(int b);
    void OnBandSlider(int b);
    void OnBandBypass(int b);
    void OnAllBypass();
    void OnGeqModeButton();
    void OnResetEqButton();
    void ShowBandFromGraph(int i);
    void ShowBandBypass(BOOL bBypassed, int b);
    void ApplyGeqMode(BOOL bGeq);
    void UpdateGeqThumbs();
    void UpdateAllBypassButton();
    void HighlightBandLabel(int b, BOOL bOn);
    void FocusBandLabel(int b);
    void HighlightBandEdit(int b, int nWhich, BOOL bOn);
    void ClearBandSelection();

    // ---- Crossovers (COutputDlgCrossover.cpp)
    void OnHighPassFamily();
    void OnHighPassSlope();
    void OnLowPassFamily();
    void OnLowPassSlope();
    void OnHighPassFreq();
    void OnLowPassFreq();
    // Copies of a crossover frequency to the link group; each member keeps its own
    // high-pass at or below its own low-pass.
    void CopyHighPassFreq(int nHz);
    void CopyLowPassFreq(int nHz);

    // ---- Messages
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnEqBandChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnEqBandFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnEqEditKillFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnDropListSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlHover(WPARAM wParam, LPARAM lParam);
    LRESULT OnDelayUnitChanged(WPARAM wParam, LPARAM lParam);

    // The control of a template id (nullptr for another id).
    QWidget* ControlOf(UINT nId) const;
    // The output whose bands hold the page's sliders (-1: none).
    int SliderOutput() const { return m_nSliderOutput; }
    // The model the page edits.
    CKTV_Data* Model() const { return m_pKTVData; }
    // The band edit and the band label shown highlighted (nullptr: none).
    const CNumEdit* HighlightedEdit() const { return m_pHighlightEdit; }
    const CFontStatic* HighlightedLabel() const { return m_pHighlightLabel; }
    // The levels mix sources 1..6 take when a strip switches them on.
    void SetMixLevels(const std::array<int, 6>& levels) { m_nMixLevel = levels; }
    // How the page reads and moves the pointer (tests put their own in).
    void SetPointerSeam(CGraphPointer::Seam seam) { m_cursor = std::move(seam); }
    // The page's side windows: the delay-unit bar and the curve show toggles.
    CDelayDlg& DelayBar() { return m_dlgDelayBar; }
    CChangnal_Line& CurveToggles() { return m_dlgCurveToggles; }

    // ---- Speaker positions, output map and links (COutputDlgMap.cpp)
    // The position button of a speaker type 1..24 (controls 4600..4623), nullptr for another
    // type.
    CBtnPng* SpeakerButton(int nType);
    void ShowSpeakerButton(int nType, BOOL bChecked, int nChannel);
    void CheckSpeakerButton(int nType, BOOL bChecked);
    // Every position button unchecked and hidden, and the car plan beneath them.
    void HideSpeakerButtons();
    void ReleaseAllSpeakerTypes();
    // A position button's click (WM_COMMAND 4600..4623); FALSE for another id.
    BOOL OnSpeakerButton(UINT nId);
    void SelectChannel(int nChannel, int nIgnored = 0);
    void SelectLinkedStrips(int nChannel);
    LRESULT OnPasteChannel(WPARAM wParam, LPARAM lParam);
    LRESULT OnApplyLinkGroup(WPARAM wParam, LPARAM lParam);
    void MuteLinkedChannels(int nChannel, BOOL bOn);
    void CopyChannelToLinkGroup(int nChannel);
    void CopyChannelToLinkedStrips(int nChannel, int nMask);

    // ---- Keyboard walk and hidden channel controls (COutputDlgKeys.cpp)
    void InitHiddenChannelControls();
    // The current output's gain and delay in the hidden controls.
    void RefreshHiddenChannelControls();
    std::array<CNumEdit*, 4> HiddenChannelEdits();
    void InstallEditKeyFilter();
    LRESULT OnEditArrowNav(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditEnterNav(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpinDelta(WPARAM wParam, LPARAM lParam);
    void FocusNextEdit(UINT nId);
    void FocusPreviousEdit(UINT nId);
    // Gives the edit of an id the focus; false when the page has no edit of that id.
    bool FocusEditId(UINT nId);
    // Where the pointer goes after a step while it rests on the graph (screen pixels).
    QPoint GraphWarpPoint() const;
    void WarpPointerToGraph();
    // WM_COMMAND of the hidden gain and delay controls; FALSE for another id.
    BOOL OnHiddenChannelCommand(UINT nId);
    // The hidden gain slider's messages; FALSE for another slider.
    BOOL OnChannelGainSlider(WPARAM wParam, BOOL bMoved);
    void ApplyChannelGain(int nGain);
    void ApplyChannelDelay(CNumSpin& source);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void BuildFromTemplate();
    void InitControls();
    void InitCrossoverList(CComBoxBtn& list, UINT nNotifyId, UINT nFirstText, int nCount);
    void InitCrossoverFreq(CNumEdit& edit, CNumSpin& spin);
    void InitBand(int b);
    void InitSpeakerButtons();
    // Empties a list and fills it with nCount texts from nFirstText in the interface
    // language, keeping the selection.
    static void RefillList(CComBoxBtn& list, UINT nFirstText, int nCount);
    void ApplyButtonSkins();
    // m_pCurOut = output g_nCurOutput of the model; false when there is none.
    bool ReadCurrentOutput();
    void ShowBands();
    void ShowCrossover();
    void AttachSliders();
    void DetachSliders();
    void SetEditFlag();
    void ApplyBandGain(int b, int nGainPos);
    void SetMixSource(int nSource, int nChannel, BOOL bOn);
    void SetChannelValue(int nChannel, int nValue, int (*pfnGet)(const CKTV_OutData&),
                         void (*pfnSet)(CKTV_OutData&, int));
    void OnChannelPolarityButton();
    // The band commands: one dispatch over the id ranges of the band columns.
    bool OnBandCommand(UINT nId);
    // Calls fn on every other output of the current output's link group, in index order.
    void ForEachLinked(const std::function<void(CKTV_OutData&)>& fn) const;

    // One side of the crossover: its element in the graph, its controls, its filter and
    // the other one.
    struct CrossoverSide
    {
        int nElement;
        CComBoxBtn& family;
        CComBoxBtn& slope;
        CNumSpin& spin;
        CFilter* (CKTV_OutData::*pfnFilter)() const;
        CFilter* (CKTV_OutData::*pfnOther)() const;
    };
    CrossoverSide Side(bool bHigh);
    void OnCrossoverFamily(bool bHigh);
    void OnCrossoverSlope(bool bHigh);
    void OnCrossoverFreq(bool bHigh);

    // How the page reads and moves the pointer; tests put their own in.
    CGraphPointer::Seam m_cursor;
    IOutputHost* m_pView;
    CKTV_Data* m_pKTVData = nullptr;

    CBitButton m_btnLoadMap, m_btnSaveMap;
    std::array<CBtnPng, SPEAKER_BUTTONS> m_btnSpeaker;
    CBitButton m_btnChannelPolarity;
    CNumSpin m_spinDelayMs, m_spinDelayCm, m_spinDelayInch;
    CNumEdit m_editDelayMs, m_editDelayCm, m_editDelayInch;
    CNumSpin m_spinChannelGain;
    CNumEdit m_editChannelGain;
    CBitmapSlider m_sliderChannelGain;
    CFStatic m_graph;
    CXPButton m_btnResetEq, m_btnGeqMode;
    std::array<CNumSpin, BANDS> m_spinFreq;
    std::array<CNumEdit, BANDS> m_editFreq;
    std::array<CXPButton, BANDS> m_btnBypass;
    CXPButton m_btnAllBypass;
    std::array<CBitmapSlider, BANDS> m_sliderGain;
    std::array<CFontStatic, BANDS> m_lblBand;
    CComBoxBtn m_comboLpFamily, m_comboLpSlope, m_comboHpFamily, m_comboHpSlope;
    std::array<CNumSpin, BANDS> m_spinGain, m_spinQ;
    std::array<CNumEdit, BANDS> m_editGain, m_editQ;
    CNumSpin m_spinHpFreq;
    CNumEdit m_editHpFreq;
    CNumSpin m_spinLpFreq;
    CNumEdit m_editLpFreq;

    CKTV_OutData* m_pCurOut = nullptr;
    CFilter* m_pCurFilter = nullptr;
    CFilter* m_pHighPass = nullptr;
    CFilter* m_pLowPass = nullptr;
    CFStatic* m_pGraph = nullptr;
    CFontStatic* m_pHighlightLabel = nullptr;
    CNumEdit* m_pHighlightEdit = nullptr;
    int m_bGeqMode = 0;
    int m_nLastSpeakerTag = -1;
    CChangnal_Line m_dlgCurveToggles;
    CDelayDlg m_dlgDelayBar;
    std::array<int, 12> m_nSavedOn{};
    std::array<int, 6> m_nMixLevel{};
    int m_nMaxFreq = 20000;

    std::unordered_map<UINT, QWidget*> m_controls;
    int m_nSliderOutput = -1;
    CKTV_OutData* m_pSliderOut = nullptr; // its data object
};
