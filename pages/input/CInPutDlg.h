// The input EQ page: the equaliser of one music input of the processor, fifteen bands each
// with a frequency, a Q and a gain field, a gain fader, a bypass button and its number,
// under the input's response graph, in parametric (PEQ) or graphic (GEQ) layout; beside it
// the selectors of the input channel and configuration, the source and the A/B choice, and
// below it the selector strip (CInMode_Dlg) with the connectors.
//
// Nothing in the program opens it: the view constructs one as its member and never creates
// its window. An owner builds it in this order: construct (which builds nothing), Create
// (template 382 and the set-up), SetData (the root model), ApplyLanguage, Refresh(0).
//
// The page shows music input g_byInputChannel. Band edits go into the input's data object
// (CMusic_InData, its CFilter bands), which marks them for the idle synchronisation step;
// the channel, configuration, source and A/B choice are system items the page sends through
// the view (IInputHost::SendCommand); bypass-all, reset and EQ mode ask first and then send
// the whole input block through the view. Input channels 4, 5 and 6 (none) have no music
// input: the band area, the graph and the three EQ commands are disabled and blank for them,
// and nothing in the band area reaches an input.
//
// Band b's controls (b 0..30; the sets of bands 16-31 stay hidden and disabled): number
// 3500 + b, frequency edit 3550 + b (spin 3700 + b), Q edit 3600 + b (spin 3750 + b), gain
// edit 3650 + b (spin 3800 + b), fader 3850 + b, bypass 3900 + b. The spins are hidden
// buddies: the handlers read every value through them.
//
// Files: set-up, painting, language and messages here; the band area in CInPutDlgBands.cpp;
// the selectors and EQ commands in CInPutDlgSelect.cpp.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CXPButton.h"
#include "controls/graph/CFStatic.h"
#include "controls/graph/CGraphPointer.h"
#include "controls/labels/CFontStatic.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "pages/input/CInMode_Dlg.h"
#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"
#include "res/CMenu.h"
#include "res/ResourceIdsInput.h"

#include <QRect>
#include <QWidget>
#include <array>
#include <memory>
#include <unordered_map>

class CFilter;
class CKTV_Data;
class CMusic_InData;
class IInputHost;

class CInPutDlg : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = IDD_INPUT_DLG;
    static constexpr int BAND_SETS = INPUT_BAND_SETS; // 31
    static constexpr int BANDS = INPUT_BANDS;         // 15: the bands the page works with
    static constexpr int PAGE_WIDTH = 1248;           // the background's size
    static constexpr int PAGE_HEIGHT = 652;
    static constexpr int STRIP_X = 221; // the selector strip's place
    static constexpr int STRIP_Y = 462;
    // Gain positions of the edits, spins and faders: -12.0 .. +12.0 dB, 200 = 0 dB; the
    // fader runs 0..240 (position = 320 - gain position).
    static constexpr int GAIN_POS_MIN = 80;
    static constexpr int GAIN_POS_MAX = 320;
    static constexpr int GAIN_POS_ZERO = 200;
    static constexpr int Q_INDEX_MAX = 295;
    static constexpr int CHANNEL_NONE = 6;
    static constexpr COLORREF LABEL_BLACK = RGB(0, 0, 0);
    static constexpr COLORREF LABEL_RED = RGB(255, 0, 0);

    // Which edit of a band HighlightEdit means.
    enum BandEdit { EDIT_FREQ = 0, EDIT_Q = 1, EDIT_GAIN = 2 };

    // Keeps the view and the model; builds nothing.
    CInPutDlg(IInputHost& host, CKTV_Data* pData);
    ~CInPutDlg() override;

    // ---- The owner's calls
    // Builds the page from template 382 as a child of pParent (none: a window of its own)
    // at the size of its background, and runs OnInitDialog. Once.
    void Create(QWidget* pParent);
    bool IsCreated() const { return m_pCtl != nullptr; }
    // Binds the root model: the page owns the graph's messages, the graph shows music input
    // 0 until the first load.
    void SetData(CKTV_Data* pData);
    // The buttons' skins in the interface language (the layout skins only some of them).
    void ApplyLanguage();
    // Every selector from the globals, then the input's bands; the flag changes nothing.
    void Refresh(int nFlag);

    // ---- Band area (CInPutDlgBands.cpp)
    void LayoutBands();
    void LoadInput();
    void ApplyEqMode(BOOL bGraphic);
    void RefreshBand(int nBand);
    void ShowBandBypass(BOOL bBypassed, int nBand);
    void RefreshBypassAll();
    void HighlightBandLabel(int nBand, BOOL bOn);
    void FocusBand(int nBand);
    void HighlightEdit(int nBand, int nKind, BOOL bOn);
    void StartNavigation();
    void OnFreqChanged(int nBand);
    void OnQChanged(int nBand);
    void OnGainChanged(int nBand);
    void OnSliderChanged(int nBand);
    void OnBypassClicked(int nBand);
    // The field after and before a band field in the ring of the current mode (0: none).
    UINT NavigateRight(UINT nId) const;
    UINT NavigateLeft(UINT nId) const;

    // ---- Selectors and EQ commands (CInPutDlgSelect.cpp)
    void UpdateInputNameLabel();
    void RefreshSourceAndAB();
    void ClearConfigButtons();
    void UpdateSourceButton(int nChannel, int nConfig);
    void SelectChannel(int nChannel);
    void SelectConfig(int nConfig);
    void SelectInput(int nConfig, int nChannel);
    void RefreshSelectors();
    void ApplyInputEqDisabled();
    void ClearInputEqDisabled();
    void SetSource(int nSource);
    void PumpViewMessages();
    void OnChannelButton(int nChannel);
    void OnSourceButton();
    void OnSelectA();
    void OnSelectB();
    void OnBypassAll();
    void OnResetEq();
    void OnEqMode();

    // ---- Messages
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnEqBandChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnEqBandFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlHover(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditArrowNav(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditEnterNav(WPARAM wParam, LPARAM lParam);
    LRESULT OnInputModeChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnInputTypeSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnInputTypeChanged(WPARAM wParam, LPARAM lParam);

    // ---- What the owner and the tests read
    IInputHost* View() const { return m_pView; }
    CKTV_Data* Data() const { return m_pKTVData; }
    // The control of a template id (nullptr for another id, or before Create).
    QWidget* ControlOf(UINT nId) const;
    CInMode_Dlg* Strip() const;
    CFStatic* Graph() const { return m_pCtl != nullptr ? &m_pCtl->graph : nullptr; }
    // The input shown (nullptr for a channel without one) and the one whose bands hold the
    // page's faders.
    CMusic_InData* ShownInput() const { return m_pMusic; }
    CMusic_InData* FaderInput() const { return m_pFaderInput; }
    // The band edit of a kind (EDIT_FREQ ...), its spin; the fader and bypass of a band.
    CNumEdit& Edit(int nKind, int nBand) const;
    CNumSpin& Spin(int nKind, int nBand) const;
    CBitmapSlider& Fader(int nBand) const;
    CXPButton& Bypass(int nBand) const;
    CFontStatic& Label(int nBand) const;
    CBitButton& Button(UINT nId) const;
    CFontStatic* LitLabel() const { return m_pLitLabel; }
    CNumEdit* LitEdit() const { return m_pLitEdit; }
    // How the page reads and moves the pointer after a keyboard step; tests put their own in.
    CGraphPointer::Seam& PointerSeam() { return m_cursor; }
    // The source menu as built at the layout (popup 0 holds 174..180).
    const CMenu& SourceMenu() const { return m_menuSource; }

protected:
    virtual BOOL OnInitDialog();
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    // The page's controls, made by Create.
    struct Controls
    {
        std::array<CFontStatic, BAND_SETS> lblBand;
        std::array<CNumEdit, BAND_SETS> editFreq, editQ, editGain;
        std::array<CNumSpin, BAND_SETS> spinFreq, spinQ, spinGain;
        std::array<CBitmapSlider, BAND_SETS> fader;
        std::array<CXPButton, BAND_SETS> btnBypass;
        CFStatic graph;
        CBitButton btnGainRow, btnEqMode, btnAllBypass, btnResetEq, btnChannelName, btnSource,
            btnSelectA, btnSelectB;
        std::array<CBitButton, 3> btnConfig;
        std::array<CBitButton, 6> btnChannel;
        CInMode_Dlg strip;
    };

    void BuildFromTemplate();
    void InitBand(int b);
    void SkinLayoutButtons();
    // The shown input becomes music input g_byInputChannel (none outside 0..3); the faders
    // follow its bands and no other's.
    void BindShownInput();
    void AttachFaders();
    void DetachFaders();
    // Band controls (all 31 sets disabled, the shown ones enabled) and the EQ commands.
    void EnableBandArea(bool bEnable);
    // The band area of a channel without a music input: blank fields, nothing checked.
    void ShowNoInput();
    void ShowBands();
    void SkinChannelButtons();
    void UncheckChannelButton(int nChannel);
    bool OnBandCommand(UINT nId);
    bool OnSelectorCommand(UINT nId);
    CFilter* BandOf(int nBand) const;
    void FocusEdit(UINT nId);

    IInputHost* m_pView;
    CKTV_Data* m_pKTVData;
    std::unique_ptr<Controls> m_pCtl;
    std::unordered_map<UINT, QWidget*> m_controls;

    CMusic_InData* m_pMusic = nullptr;
    CMusic_InData* m_pFaderInput = nullptr;
    CFilter* m_pBand = nullptr;
    CFStatic* m_pGraph = nullptr;
    int m_nFreq = 0;
    int m_nQIndex = 0;
    int m_nGainPos = 0;
    BOOL m_bBandBypass = FALSE;
    BOOL m_bAllBypass = FALSE;
    BOOL m_bGeqMode = FALSE;
    CFontStatic* m_pLitLabel = nullptr;
    CNumEdit* m_pLitEdit = nullptr;
    std::array<QRect, BAND_SETS> m_rcFreq{}, m_rcGain{}, m_rcSlider{}, m_rcSliderGeq{};
    CMenu m_menuSource;
    CGraphPointer::Seam m_cursor;
};
