// The advanced settings dialog, run modally by the view's menu command 728: the
// attenuation of the main source (g_byAdvLevel 0..100, shown as 100 - value "%", sent as
// byte 6 of system item 8) and the input noise threshold (g_byNoiseThreshold, "OFF" or
// -99..-40 dBu, byte 3 of system item 5).
//
// Every commit takes effect at once: the global is written and the system item marked for
// the next synchronisation step. Closing undoes nothing; Enter and Esc only give the
// dialog the focus (the field commits), the caption's close button closes it.
//
// A processor of major version 5 (character 7 of the version text) has no attenuation:
// the field is hidden and the noise field takes its row. The version is looked at when
// the dialog opens and at every refresh (the version comes with the device's data); the
// window keeps the size chosen at opening.
//
// While it is open g_pAdvancedDlg points to it, so the view's full refresh reaches it.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "pages/input/InputPageState.h"
#include "res/CDialogBuilder.h"
#include "res/CKeepOpenDialog.h"

#include <QPixmap>

class CKTV_Data;
class IInputHost;

class CInputNoiseDlg : public CKeepOpenDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 1217;
    static constexpr UINT IDC_NOISE_GATE = 2858;
    static constexpr UINT IDC_ATTEN_EDIT = 3581;
    static constexpr UINT IDC_ATTEN_SPIN = 2900;
    static constexpr UINT IDC_NOISE_EDIT = 3582;
    static constexpr UINT IDC_NOISE_SPIN = 2901;

    CInputNoiseDlg(IInputHost& host, CKTV_Data* pData, QWidget* pParent = nullptr);
    ~CInputNoiseDlg() override;

    // Both fields show the globals again (a stored threshold below 20 as off) and the
    // layout follows the device version; one "Set Pos Error!" at most.
    void RefreshValues();
    // Character 7 of the device's version text is the digit 5.
    static bool IsVersion5Device();
    bool IsVersion5Layout() const { return m_bVersion5; }

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    void OnAttenuationEdit();
    void OnAttenuationSpin();
    void OnNoiseEdit();
    void OnNoiseSpin();
    void OnNoiseGateButton();

    // A control of the window by id and class (nullptr for another id or class).
    template <class T>
    T* ControlOf(UINT nId) const
    {
        return CDialogBuilder::Item<T>(this, nId);
    }

protected:
    BOOL OnInitDialog() override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    IInputHost* m_pView;
    CKTV_Data* m_pKTVData;
    CNumSpin m_spinNoise;
    CNumEdit m_editNoise;
    CNumEdit m_editAtten;
    CNumSpin m_spinAtten;
    CBitButton m_btnNoiseGate;
    QPixmap m_bmpBackCn;
    QPixmap m_bmpBackEn;
    QPixmap m_bmpGateCn;
    QPixmap m_bmpGateEn;
    void ApplyLayout();
    void ApplyAttenuation(int nValue);

    bool m_bVersion5 = false;
};
