// The noise threshold dialog: switches the input noise gate on and off. It works on the
// advanced settings' byte, g_byNoiseThreshold (byte 3 of system item 5): the switch
// stores 1 for on and 0 for off and queues item 5 at once. Its threshold field (20..80,
// "OFF" at 20, stored as 0) and Cancel are hidden in the template and nothing shows them.
// No command of the program opens the dialog; it is run modally like the others.
//
// Enter and Esc only give the dialog the focus; the caption's close button closes it,
// undoing nothing.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "res/CDialogBuilder.h"
#include "res/CKeepOpenDialog.h"

#include <QPixmap>

class IInputHost;

class CInputNoise : public CKeepOpenDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 1189;
    static constexpr UINT IDC_NOISE_GATE = 2858;
    static constexpr UINT IDC_NOISE_EDIT = 2818;
    static constexpr UINT IDC_NOISE_SPIN = 2852;

    CInputNoise(IInputHost& host, QWidget* pParent = nullptr);
    ~CInputNoise() override;

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    void OnNoiseGateButton();
    void OnNoiseEdit();
    void OnNoiseSpin();

    // A control of the window by id and class (nullptr for another id or class).
    template <class T>
    T* ControlOf(UINT nId) const
    {
        return CDialogBuilder::Item<T>(this, nId);
    }

protected:
    BOOL OnInitDialog() override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    IInputHost* m_pView;
    CBitButton m_btnNoiseGate;
    CNumSpin m_spinNoise;
    CNumEdit m_editNoise;
    QPixmap m_bmpBackCn;
    QPixmap m_bmpBackEn;
};
