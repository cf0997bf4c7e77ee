// One output's strip in the delay window (template 1225, 104 x 201 pixels in the window):
// the output's delay shown in ms, cm and inch with a slider and up/down buttons, a channel
// select button and six delay link group buttons.
//
// The strip writes the delay straight into the output's data object (SetDelay, which marks
// it for the device) and shows it on the main view's strip of the output; the change then
// moves every other member of the output's delay link group by the same step, each member
// stopping at 0 or 960 (PropagateDelay). Groups live in g_nDelayLinkGroup (0 none, 1..6);
// the group buttons act as a radio group that can be cleared by clicking the checked one.
// The select button posts WM_SELECT_OUTPUT_CHANNEL to the view and marks the members of
// the channel's group.
//
// Keys: Enter, Tab and Right in a unit edit move the focus to the same unit of the next
// output (after output 11 to output 0 of the next row: ms, cm, inch, ms), Left to the
// previous one; Tab never moves the focus by the dialog's rules. Esc gives the strip the
// focus, and so does a left press (which goes on to the control).
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"

#include <QWidget>
#include <array>

class CKTV_OutData;
class CNewDelayDlg;

class CDelayRoute : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 1225;
    static constexpr int kGroups = 6;
    static constexpr int kDelayMax = 960;
    static constexpr int kWidth = 104;
    static constexpr int kHeight = 201;
    // Control ids of the group buttons 1..6.
    static const std::array<UINT, kGroups> kGroupIds;

    // Builds the strip from its template as a child of the delay window.
    explicit CDelayRoute(CNewDelayDlg* pParent);
    ~CDelayRoute() override;

    // The output the strip shows (0..11) and its data object; before InitStrip.
    void SetChannel(int nChannel, CKTV_OutData* pOutData);
    int GetChannel() const { return m_nChannel; }
    // The change last made to this channel's delay (new - old).
    int GetDelayStep() const { return m_nDelayStep; }

    // Set-up by the window: images, skins, ranges and kinds, then the group buttons.
    void InitStrip();
    // Shows the delay and the group, unchecks the select button of a channel that is not
    // current; the last strip (output 11) then marks the current channel's group.
    void RefreshLinkButtons();
    // Normal, pressed, hover; the checked images are the hover image.
    void SetSelectButtonBitmaps(UINT nNormal, UINT nDown, UINT nHover);
    // The three edits and the slider show the output's delay.
    void ShowDelay();
    // Checks the select buttons of the other members of the group of nChannel (-1: the
    // current channel).
    void HighlightGroupMembers(int nChannel);
    void ClearForeignHighlights();
    void SetSelectCheck(BOOL bCheck);
    BOOL GetSelectCheck() const;
    BOOL GetGroupCheck(int nGroup) const;
    // The unit edit of a row (0 ms, 1 cm, 2 inch), for the window's focus ring.
    CNumEdit& UnitEdit(int nRow);

    // --- messages
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditArrowNav(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditEnterNav(WPARAM wParam, LPARAM lParam);
    void OnSelectButton();
    void OnGroupButton(int nGroup);
    void OnUpButton();
    void OnDownButton();
    void OnMsDelayCommand();
    void OnCmDelayCommand();
    void OnInchDelayCommand();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    // The value rule: a new delay from one control (nSource: 0 ms, 1 cm, 2 inch, 3 slider).
    void ApplyValue(int nValue, int nSource);
    void ApplyStep(int nDelta);
    void PropagateDelay(int nChannel);
    void ShowOnMainStrip(int nChannel, int nDelay);
    int Delay() const;
    int GroupOf(int nChannel) const;
    CBitButton& GroupButton(int nGroup);

    CNewDelayDlg* m_pParent;
    CKTV_OutData* m_pOutData = nullptr;
    CBitButton m_btnGroup6;
    CBitButton m_btnGroup5;
    CBitButton m_btnSelect;
    CNumSpin m_spinMs;
    CNumSpin m_spinInch;
    CNumSpin m_spinCm;
    CBitmapSlider m_sliderDelay;
    CNumEdit m_editMs;
    CNumEdit m_editInch;
    CNumEdit m_editCm;
    CBitButton m_btnDown;
    CBitButton m_btnGroup4;
    CBitButton m_btnGroup3;
    CBitButton m_btnGroup2;
    CBitButton m_btnGroup1;
    CBitButton m_btnUp;
    int m_nChannel = 0;
    int m_nDelayStep = 0;
};
