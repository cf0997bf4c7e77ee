// The input selector strip: a picture of the processor's input connectors over the input
// EQ page, one PNG-skinned button per input channel (S/PDIF, Hi.Level, Phone (Bluetooth)
// and the AUX jacks), laid out for the current input configuration, with the selected
// channel's button checked.
//
// A click on a connector posts WM_INPUT_MODE_CHANGED (0, channel) to the page, which stores
// the channel, sends it and refreshes; in its refresh it tells the strip which buttons to
// show (ShowSubModeButtons) and which to check (HighlightInputButton). The strip reads
// g_byInputChannel and g_nInputConfig and writes neither; a channel or configuration outside
// the tables (a value from the device) names no button.
//
// The strip paints its plate (PNG 654) over what the page painted beneath it; without that
// image it keeps 860 x 175 and paints nothing of its own. Enter, Esc and Tab give the strip
// the focus and go no further.
#pragma once

#include "controls/buttons/CBtnPng.h"
#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"
#include "res/ResourceIdsInput.h"

#include <QSize>
#include <QWidget>
#include <array>
#include <memory>

class IMessageTarget;

class CInMode_Dlg : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = IDD_INMODE_DLG;
    static constexpr UINT kFirstButton = IDC_INMODE_HILEVEL;  // 2704
    static constexpr UINT kLastButton = IDC_INMODE_BLUETOOTH; // 2715
    static constexpr QSize kDefaultSize{860, 175};

    CInMode_Dlg();
    ~CInMode_Dlg() override;

    // Builds the strip from its template as a child of pParent and initialises it.
    void Create(QWidget* pParent);
    // The window that takes WM_INPUT_MODE_CHANGED (none: the clicks post nothing).
    void SetPage(std::shared_ptr<IMessageTarget> pPage) { m_pPage = std::move(pPage); }

    void SetButtonImages();
    void ShowSubModeButtons();
    void UncheckAllButtons();
    void HighlightInputButton();
    void UncheckCurrentButton();
    void InvalidateButtons();
    void ShowDigitalButton(int nCmdShow);
    void ShowBluetoothButton(int nCmdShow);
    // The page's paint has drawn what lies under the strip; Qt composes it beneath the
    // strip's own paint, so there is nothing to copy.
    void CaptureParentBackground() {}

    // The button of a channel in a configuration (0: none), and the channel of a button
    // (-1 for another id).
    static UINT ButtonOf(int nChannel, int nConfig);
    static int ChannelOf(UINT nId);
    CBtnPng* Button(UINT nId);

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    void OnInputButton(UINT nId);

protected:
    virtual BOOL OnInitDialog();
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    static constexpr int kButtons = 11; // 2704..2708 and 2710..2715

    std::shared_ptr<IMessageTarget> m_pPage;
    std::array<CBtnPng, kButtons> m_buttons;
    bool m_bBackground = false; // PNG 654 is there to paint
    QSize m_szBackground;
};
