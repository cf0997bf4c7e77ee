// The delay-unit bar: a small side bar of the output page with three exclusive buttons
// that choose the unit in which the output strips show their delay (ms, cm, inch). A
// click selects its own unit, clears the other two and posts WM_DELAY_UNIT_CHANGED(the
// bar's id, 1 ms / 2 cm / 3 inch) to the page, which has the view switch the twelve
// strips; clicking the selected unit posts again.
//
// The bar starts on ms. The page hands the bar its own states back on a language switch
// (SetUnitStates), so the unit survives it and only the images change.
//
// Three more buttons (output-map reset, map lock, left/right link) forward to the page;
// the template creates them hidden and disabled. Enter and Esc give the bar the focus and
// go no further.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"
#include "res/CDialogBuilder.h"
#include "res/ResourceIdsOutput.h"

#include <QPixmap>
#include <QWidget>
#include <tuple>

class COutputDlg;

class CDelayDlg : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = IDD_DELAY_DLG;
    // The bar's place on the page, in pixels.
    static constexpr QRect kPlace{5, 333, 93, 111};
    enum Unit { UNIT_MS = 1, UNIT_CM = 2, UNIT_INCH = 3 };

    CDelayDlg();
    ~CDelayDlg() override;

    // Builds the bar from its template as a child of the page, placed and shown.
    void Create(COutputDlg* pParent);

    void SetMsButton(int bOn);
    void SetCmButton(int bOn);
    void SetInchButton(int bOn);
    // The three setters, then the hidden buttons' images in the interface language.
    void SetUnitStates(int bMs, int bCm, int bInch);
    // The unit selected now (0 when none is).
    int SelectedUnit() const;

    void OnMsButton();
    void OnCmButton();
    void OnInchButton();
    void OnResetMapButton();
    void OnLockMapButton();
    void OnLrLinkButton();

    // A forwarding button takes "not its check before the call" when the page's call
    // reports a change (a non-zero low byte); else it keeps its check.
    static void FlipOnChange(CBitButton& button, int nResult, BOOL bCheckBefore);

    // The ms, cm and inch states (the page hands them back on a language switch).
    std::tuple<int, int, int> UnitStates() const { return {m_bMs, m_bCm, m_bInch}; }
    // The checks of the hidden left/right-link and map-lock buttons.
    void SetLrLinkCheck(BOOL bCheck) { m_btnLrLink.SetCheck(bCheck); }
    void SetLockMapCheck(BOOL bCheck) { m_btnLockMap.SetCheck(bCheck); }
    // A button of the bar by its template id and class (nullptr for another id or class).
    template <class T = QWidget>
    T* ControlOf(UINT nId) const
    {
        return CDialogBuilder::Item<T>(this, nId);
    }

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void SelectUnit(int nUnit);
    void SetHiddenButtonImages();

    COutputDlg* m_pParent = nullptr;
    CBitButton m_btnResetMap;
    CBitButton m_btnLrLink;
    CBitButton m_btnLockMap;
    CBitButton m_btnMs;
    CBitButton m_btnCm;
    CBitButton m_btnInch;
    int m_bMs = 0, m_bCm = 0, m_bInch = 0;
};
