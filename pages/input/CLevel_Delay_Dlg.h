// The level and delay page: over the picture of a car, the main volume with its on switch,
// the levels of the music inputs and the buttons that choose the input channel, eight
// output columns (outputs 1-8: gain, on switch, phase, speaker-type label, level lamp) and
// the delay section: a delay field and an icon for every speaker type the outputs use,
// shown in ms, cm or inches, with the multi-way speaker sets linkable so that a knob step
// moves every member's delay.
//
// Nothing in the program opens it. An owner builds it in this order: construct (which
// builds nothing), Create (template 522 and the set-up), ApplyLanguage (the only images of
// the volume-on and unit buttons), RefreshAll, and ShowMeters after each level reply.
//
// Every change goes into the data objects at once (the idle synchronisation step sends the
// groups they mark) or into the system settings, which the page sends through the view
// (IInputHost: item 5 marked or sent, item 2 sent). The input channel has one store, the
// model's g_byInputChannel: a choice here is stored there and told to the view
// (IInputHost::InputChannelChanged) and to the input EQ page (WM_INPUT_TYPE_CHANGED through
// g_pInputPage); the input EQ page and the view tell this page with the same message, and
// the page then shows the store.
//
// Keys: a filter on the page and its controls takes Enter, Tab and Esc before Qt does.
// Enter and Tab in an edit walk to the next visible edit of the page's fixed order
// (WM_EDIT_ARROW_NAV), elsewhere they do nothing; Esc gives the page the focus. Moving the
// focus commits the edit that loses it.
//
// The fifth and sixth input columns have no music input behind them (the model holds
// four): they are shown by the input configuration, stay disabled and blank, and their
// commits and fader messages change nothing. Their buttons choose channels 4 and 5.
//
// Files: set-up, painting, levels, gains, input channel, highlight and keys here; the
// delay section in CLevel_Delay_DlgDelay.cpp.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CBtnPng.h"
#include "controls/labels/CSLamp.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"
#include "res/ResourceIdsLevelDelay.h"

#include <QRect>
#include <QWidget>
#include <array>
#include <memory>
#include <unordered_map>

class CKTV_Data;
class IInputHost;
struct SpeakerSet;

class CLevel_Delay_Dlg : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = IDD_LEVEL_DELAY_DLG;
    static constexpr int PAGE_WIDTH = 1248; // the background's size
    static constexpr int PAGE_HEIGHT = 652;
    static constexpr int OUTPUTS = 12;
    static constexpr int NAV_COUNT = 30;
    static constexpr int DELAY_MAX = 960; // samples
    static constexpr int GAIN_MAX = 600;  // 0.0 dB
    static constexpr int VOLUME_MAX = 66;

    // Per output: its delay edit, spin and speaker icon (all null: no delay control here).
    struct SpeakerSlot
    {
        CNumEdit* pEdit = nullptr;
        CNumSpin* pSpin = nullptr;
        CBtnPng* pIcon = nullptr;
    };

    // Keeps the view and the model; builds nothing.
    CLevel_Delay_Dlg(IInputHost& host, CKTV_Data* pData);
    ~CLevel_Delay_Dlg() override;

    // ---- The owner's calls
    // Builds the page from template 522 as a child of pParent (none: a window of its own)
    // at the size of its background, and runs OnInitDialog. Once.
    void Create(QWidget* pParent);
    bool IsCreated() const { return m_pCtl != nullptr; }
    void RefreshAll();
    void ApplyLanguage();
    void ShowMeters();
    void ResetMeters();
    void RefreshInputButtons();
    void EnsureEditFocus();

    // ---- Levels, gains, input channel, highlight
    void ShowExtraInputs();
    void ShowOutputColumns();
    void HighlightOutput(int nOutput);
    void HighlightNewOutput(int nOutput);
    void MarkIcon(int nOutput);
    void UnmarkIcon(int nOutput);
    void RefreshLinkedGains(int nColumn);
    void CopyOnToLinked(int nColumn, BOOL bNoMark);
    void OnMainVolume();
    void OnVolumeOn();
    void OnInputLevel(int nInput);
    void OnInputSlider(int nInput);
    void OnOutputGain(int nColumn);
    void OnOutputSlider(int nColumn);
    void OnOutputOn(int nColumn);
    void OnOutputPhase(int nColumn);
    void SelectInputChannel(int nChannel);
    void ClearInputEqDisabled();
    void UpdateInputButtonSkins();
    int FindNavIndex(UINT nId) const;
    void FocusNextEdit(UINT nId);
    void FocusPrevEdit(UINT nId);
    void OnNavFocus(UINT nId);
    // The icon of a speaker type (0: none; types 0 and 25..30).
    static UINT IconOfType(int nType);

    // ---- Delay section (CLevel_Delay_DlgDelay.cpp)
    void AssignSpeakerSlot(int nType, int nOutput);
    void RefreshSetButtons();
    void SetMembersReadOnly(const int nMembers[OUTPUTS], BOOL bReadOnly);
    void SetDelayUnit(int nUnit);
    void StepLinkedDelay(int nOutput, int nDelta);
    void OnDelayCommit(int nOutput);
    void OnSpeakerIcon(UINT nIcon);
    void OnUnitMs();
    void OnUnitCm();
    void OnUnitInch();
    void OnCentreLink();
    void OnFrontLeftLink();
    void OnFrontRightLink();
    void OnRearLeftLink();
    void OnRearRightLink();
    void OnSubLink();

    // ---- Messages
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlHover(WPARAM wParam, LPARAM lParam);
    LRESULT OnInputTypeSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnInputTypeChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditArrowNav(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpinDelta(WPARAM wParam, LPARAM lParam);

    // ---- What the owner and the tests read
    IInputHost* View() const { return m_pView; }
    CKTV_Data* Data() const { return m_pData; }
    // The control of a template id (nullptr for another id, or before Create).
    QWidget* ControlOf(UINT nId) const;
    CNumEdit& Edit(UINT nId) const;
    CNumSpin& Spin(UINT nId) const;
    CBitmapSlider& Fader(UINT nId) const;
    CBitButton& Button(UINT nId) const;
    CBtnPng& PngButton(UINT nId) const;
    CSLamp& Lamp(int nColumn) const;
    int HighlightedOutput() const { return m_nHighlightOutput; }
    const SpeakerSlot& Slot(int nOutput) const { return m_Slot[static_cast<std::size_t>(nOutput)]; }
    QRect CentrePlace(int k) const { return m_rcCentre[static_cast<std::size_t>(k)]; }
    const std::array<UINT, NAV_COUNT>& NavOrder() const { return m_nNavOrder; }

protected:
    virtual BOOL OnInitDialog();
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    struct Controls
    {
        CNumEdit editVolume;
        CNumSpin spinVolume;
        CBitmapSlider faderVolume;
        CBitButton btnVolumeOn;
        std::array<CNumEdit, LD_INPUT_COLUMNS> editLevel;
        std::array<CNumSpin, LD_INPUT_COLUMNS + 1> spinLevel;
        std::array<CBitmapSlider, LD_INPUT_COLUMNS> faderLevel;
        std::array<CBitButton, LD_INPUT_COLUMNS> btnInput;
        std::array<CNumEdit, LD_OUTPUT_COLUMNS> editGain;
        std::array<CNumSpin, LD_OUTPUT_COLUMNS> spinGain;
        std::array<CBitmapSlider, LD_OUTPUT_COLUMNS> faderGain;
        std::array<CBitButton, LD_OUTPUT_COLUMNS> btnOn, btnPhase, lblType, lblBlank;
        std::array<CSLamp, LD_OUTPUT_COLUMNS> lamp;
        std::array<CBitButton, 3> btnUnit;
        std::array<CNumEdit, LD_DELAY_FIELDS> editDelay;
        std::array<CNumSpin, LD_DELAY_FIELDS> spinDelay;
        std::array<CBtnPng, LD_SPEAKER_ICONS> icon;
        std::array<CBtnPng, LD_SET_TOGGLES> btnSet;
    };

    void BuildFromTemplate();
    void InitControls();
    void InitLevels();
    void InitOutputColumns();
    void InitDelaySection();
    void RefreshLevels();
    void RefreshOutputColumns();
    void RefreshDelaySection();
    void ApplyTypeLabels();
    void CheckInputButtons();
    void ChangeVolume(int nValue);
    void ChangeOutputGain(int nColumn, int nValue, bool bFromFader);
    void FocusEdit(UINT nId);
    bool IsShownEdit(UINT nId) const;
    bool OnDelayCommand(UINT nId);
    void ToggleSet(SpeakerSet& set, UINT nToggle);

    // The view and the root model, set by the constructor (the page has no setter).
    IInputHost* m_pView;
    CKTV_Data* m_pData;
    std::unique_ptr<Controls> m_pCtl;
    std::unordered_map<UINT, QWidget*> m_controls;
    int m_nHighlightOutput = -1;
    BYTE m_byOnValue = 1; // the on value the page last worked with
    std::array<QRect, 8> m_rcCentre{};
    std::array<UINT, NAV_COUNT> m_nNavOrder{};
    std::array<SpeakerSlot, OUTPUTS> m_Slot{};
};
