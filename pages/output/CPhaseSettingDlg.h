// The phase dialog of one output (template 1137, "Sets of Phase"): its polarity, its phase
// (20..200, shown as (value - 20) x 2 degrees) and the frequency the phase applies at
// (20..20000 Hz), each edited straight on the data object. The phase is the output's
// limiter attack byte and the frequency its limiter release word (SetLimitAttack,
// SetLimitRelease); the setters mark the groups for the device. A value equal to the
// stored one changes nothing.
//
// Nothing in the program sets its channel or opens it: an opener sets the output first
// (SetOutput), and without a data object the dialog refuses to run (IDCANCEL, no window). Only the close box ends it: Enter and Esc give the dialog the focus.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "res/CKeepOpenDialog.h"

#include <QString>

class CKTV_OutData;

class CPhaseSettingDlg : public CKeepOpenDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 1137;
    static constexpr int kPhaseMin = 20;
    static constexpr int kPhaseMax = 200;
    static constexpr int kFreqMin = 20;
    static constexpr int kFreqMax = 20000;
    static constexpr int kFreqMax96k = 40000;

    explicit CPhaseSettingDlg(QWidget* pParent = nullptr);
    ~CPhaseSettingDlg() override;

    // The output the dialog edits: its channel number, its data object and the name shown
    // after the number in the heading. Before DoModal.
    void SetOutput(int nChannel, CKTV_OutData* pOutData, const QString& strName = {});
    // Runs the dialog; IDCANCEL at once while no data object is set.
    int DoModal();

    void OnPolarityButton();
    void OnPhaseEditCommand();
    void OnPhaseSpinCommand();
    void OnFreqEditCommand();
    void OnFreqSpinCommand();

    // The polarity button's faces of a polarity, and the indicator's thumb.
    struct PolarityFaces
    {
        UINT nNormal;
        UINT nPressed;
        UINT nHover;
        UINT nIndicatorThumb;
    };
    static PolarityFaces FacesFor(int nPolarity, bool bChinese);

protected:
    BOOL OnInitDialog() override;
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void ApplyPhase(int nValue);
    void ApplyFreq(int nValue);
    void ShowPolarity(int nPolarity);

    int m_nChannel = 0;
    CKTV_OutData* m_pOutData = nullptr;
    QString m_strName; // shown after the channel number in the heading
    CBitmapSlider m_sliderFreq;
    CBitmapSlider m_sliderPolarity;
    CBitmapSlider m_sliderPhase;
    CNumSpin m_spinFreq;
    CNumSpin m_spinPhase;
    CNumEdit m_editFreq;
    CNumEdit m_editPhase;
    CBitButton m_btnPolarity;
};
