// The gain strip in the view's lower left corner: the level 0..66 of the current input
// channel as a vertical fader and a dB field (level - 60 dB, "OFF" at 0), and the mute of
// the main volume.
//
// The strip owns no level: it posts WM_GAIN_CHANGED (strip id, level) to the view while
// the fader moves, when it is released and when the field or its spin commits; the view
// reads the level back (GetSliderValue), keeps it for the current input channel and sends
// it. The mute writes g_byVolumeOn and has the view send system item 5.
//
// Two controls of the template stay hidden, with their handlers: the delay-unit list
// (WM_DELAY_UNIT_CHANGED, index + 1) and the mix-panel toggle (WM_SHOW_MIX_PANEL).
// Enter and Esc give the strip the focus (the field commits) and go no further.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"
#include "res/CDialogBuilder.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class CKTV_Data;
class IInputHost;

class CGainDlg : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 737;
    static constexpr UINT IDC_GAIN_EDIT = 2812;
    static constexpr UINT IDC_GAIN_SPIN = 2814;
    static constexpr UINT IDC_DELAY_UNIT = 2815;
    static constexpr UINT IDC_GAIN_FADER = 2816;
    static constexpr UINT IDC_MUTE = 2819;
    static constexpr UINT IDC_MIX_PANEL = 2823;
    static constexpr int kLevelMax = 66;

    CGainDlg(IInputHost& host, CKTV_Data* pData, QWidget* pParent);
    ~CGainDlg() override;

    // The view's set-up and refresh.
    // Takes nothing: the paint draws the background of the language and the lock.
    void SetBackgroundBitmap(UINT nId);
    void SetComboBitmap(UINT nNormal, UINT nHover);
    void AddComboString(const QString& strText);
    void SetComboCurSel(int nIndex);
    int GetComboCurSel() const;
    void ResetComboContent();
    void SetSliderChannelBitmap(UINT nChannel, UINT nActive, BOOL bTransparent, COLORREF crKey);
    void SetSliderThumbBitmap(UINT nThumb, UINT nActive, BOOL bTransparent, COLORREF crKey);
    void SetSliderThumbMask(UINT nId);
    void SetSliderRange(int nMin, int nMax, BOOL bRedraw);

    // Fader and field show the level, clamped to 0..66 once for both; posts nothing.
    void SetGain(int nLevel);
    // The level the fader shows.
    int GetSliderValue() const;
    // The main-mute button (checked while the main volume is off).
    void SetMuteCheck(BOOL bCheck);
    BOOL GetMuteCheck() const;
    // The field's "OFF" word in the interface language.
    void RefreshEditLanguage();
    // The mix-panel toggle's faces in the interface language.
    void ApplyLanguage();

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    LRESULT OnDropListSelected(WPARAM wParam, LPARAM lParam);
    void OnGainCommand();
    void OnMute();
    void OnMixPanelToggle();

    // A control of the window by id and class (nullptr for another id or class).
    template <class T>
    T* ControlOf(UINT nId) const
    {
        return CDialogBuilder::Item<T>(this, nId);
    }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    IInputHost* m_pView;
    CKTV_Data* m_pData;
    CBitButton m_btnMute;
    CBitButton m_btnMixPanel;
    CNumEdit m_editGain;
    CNumSpin m_spinGain;
    CBitmapSlider m_sliderGain;
    CComBoxBtn m_cbDelayUnit;
    void OnInitDialog();
    void PlaceControls();
    void PostToView(UINT nMsg, LPARAM lParam);
};
