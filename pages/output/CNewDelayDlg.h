// The delay window (template 361, captioned "Delay"): the delays of all twelve outputs in
// twelve delay strips (CDelayRoute) in two rows of six, and a button that clears every
// delay link group. The view hands it itself and the model and runs it modally from its
// delay button.
//
// The strips are created at each opening at their places (x = 50 + 149 (i mod 6), y = 90
// or 300, 104 x 201 pixels), inside one Set-Pos batch: a stored delay outside 0..960 shows
// clamped with one "Set Pos Error!" for the whole window, and the model keeps its value.
// They go when the window closes; the delay link groups (g_nDelayLinkGroup) outlive it.
//
// Only the close box ends the window: Enter, Esc and Tab give it the focus (a field being
// typed in commits) and go no further; a left press gives it the focus.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "res/CKeepOpenDialog.h"

#include <array>

class CDelayRoute;
class CKTV_Data;
class IOutputHost;

class CNewDelayDlg : public CKeepOpenDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 361;
    static constexpr int kStrips = 12;
    static constexpr int kMinClientWidth = 949;
    static constexpr int kMinClientHeight = 551;

    CNewDelayDlg(IOutputHost& host, CKTV_Data* pData, QWidget* pParent = nullptr);
    ~CNewDelayDlg() override;

    // The strip of output i while the window is open (nullptr otherwise).
    CDelayRoute* GetStrip(int nChannel) const;
    // Where strip i stands in the window.
    static QRect StripRect(int nChannel);

    // The reset button: asks, and on Yes clears every delay link group (not the delays).
    void OnResetGroups();

    IOutputHost* Host() const { return m_pView; }
    CKTV_Data* Model() const { return m_pKTVData; }

protected:
    BOOL OnInitDialog() override;
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    bool focusNextPrevChild(bool bNext) override;

private:
    IOutputHost* m_pView;
    CKTV_Data* m_pKTVData;

    void CreateStrips();
    void DestroyStrips();
    void ApplyLanguage();

    CBitButton m_btnReset;
    std::array<CDelayRoute*, kStrips> m_DelayRoute{};
};
