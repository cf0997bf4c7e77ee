// The limiter and compressor dialog of outputs 1 to 8 (template 108, "System"), run
// modally by the view's hidden system button. For each output a group with the limiter
// (threshold, attack, release), the compressor (level, ratio, attack, release) and the
// limiter curve, and above them the noise gate of music input 1. Values are committed
// straight into the model, which marks them for the device.
//
// What the model keeps decides what the fields do:
// - the limiter threshold is stored (SetLimitThreshold) and stays on the PC;
// - the limiter attack byte and release word are the output's phase and phase frequency,
//   so their fields only show the stored code by their kind (empty when it lies outside
//   their range), are disabled and never write;
// - the output keeps no compressor values: its compressor setters store nothing and its
//   getters answer 0, so the compressor column edits values that read 0 (release 50 ms)
//   at every opening; the ratio shows m_nCompRatio (1, "1:1", at the start);
// - the noise gate commits to music input 1 (SetNoiseGate), whether it changed or not.
// The limiter threshold never goes below the compressor level, nor the compressor level
// above the threshold. Outputs of the same link group among 1..8 show their own stored
// values again after a commit (the ratio: m_nCompRatio) and redraw their curves.
//
// Only the close box ends it: Enter and Esc give the dialog the focus, so the field being
// typed in commits. The eight group frames are the template's plain group boxes; the
// numeric edits, which draw light text over what lies beneath, stand on dark wells.
#pragma once

#include "controls/graph/CCOM_EXT_LIMStatic.h"
#include "controls/labels/CFontStatic.h"
#include "controls/labels/CSxGroupBox.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "res/CKeepOpenDialog.h"

#include <array>

class CKTV_Data;
class CKTV_OutData;
class CMusic_InData;

class CCurSYSDlg : public CKeepOpenDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 108;
    static constexpr int kGroups = 8;

    // The seven families of each channel group.
    enum Family {
        LIMIT_LEVEL,
        LIMIT_ATTACK,
        LIMIT_RELEASE,
        COMP_LEVEL,
        COMP_RATIO,
        COMP_ATTACK,
        COMP_RELEASE,
        FAMILY_COUNT
    };
    struct FamilyDef
    {
        UINT nEdit; // + group
        UINT nSpin; // + group
        NumEditKind nKind;
        const char* pszUnit;
        bool bLevel; // scale 0.1, offset 30
        int nMin;
        int nMax;
        bool bDisplayOnly; // shows the stored code, never writes
    };
    static const std::array<FamilyDef, FAMILY_COUNT> kFamilies;

    explicit CCurSYSDlg(CKTV_Data* pData, QWidget* pParent = nullptr);
    ~CCurSYSDlg() override;

    // The family routines of channel group c.
    void OnLimitLevelChanged(int c);
    void OnLimitAttackChanged(int c);
    void OnLimitReleaseChanged(int c);
    void OnCompLevelChanged(int c);
    void OnCompRatioChanged(int c);
    void OnCompAttackChanged(int c);
    void OnCompReleaseChanged(int c);
    void OnNoiseGateChanged();
    void OnSourceSelChange() {}

protected:
    BOOL OnInitDialog() override;
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void SetupLabels();
    void SetCaption();
    void SetupChannelControls();
    void AlignSpin(CNumSpin& spin, CNumEdit& edit);
    void LoadValues();
    void ShowDisplayOnly(int c);
    // The other channel groups of c's link group (outputs 1..8 only).
    template <class Fn>
    void ForEachLinked(int c, Fn fn);
    void RefreshLinkedCurves(int c);
    CKTV_OutData* OutputOf(int c) const;

    CKTV_Data* m_pKTVData;
    CMusic_InData* m_pCurMusicData = nullptr;
    CKTV_OutData* m_pCurOutData = nullptr;
    int m_nLimitLevel = 0;
    int m_nLimitAttack = 0;
    int m_nLimitRelease = 0;
    int m_nCompLevel = 0;
    int m_nCompAttack = 0;
    int m_nCompRelease = 0;
    int m_nCompRatio = 1; // "1:1": the model keeps no ratio
    int m_nNoiseGate = 0;
    CNumEdit* m_pCurEdit = nullptr;
    CNumSpin* m_pCurSpin = nullptr;
    CCOM_EXT_LIMStatic* m_pCurCurve = nullptr;

    std::array<std::array<CNumEdit, kGroups>, FAMILY_COUNT> m_edit;
    std::array<std::array<CNumSpin, kGroups>, FAMILY_COUNT> m_spin;
    std::array<CCOM_EXT_LIMStatic, kGroups> m_curve;
    std::array<CSxGroupBox, kGroups> m_grpChannel; // never attached: the template's frames show
    CNumEdit m_editNoiseGate;
    CNumSpin m_spinNoiseGate;
    std::array<CFontStatic, 10> m_stLabels;
};
