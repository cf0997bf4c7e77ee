// The curve show toggles: a narrow column of twelve toggle buttons beside the output
// page's response graph, one per output. A button flips whether that output's curve is
// drawn in the graph besides the current output's (g_bShowCurve) and, unless the output
// is the current one, has the page refresh its channel, which redraws the graph.
// Enter and Esc never close the column.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"
#include "res/ResourceIdsOutput.h"

#include <QPixmap>
#include <QWidget>
#include <array>

class COutputDlg;

class CChangnal_Line : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = IDD_CHANGNAL_LINE;
    static constexpr int CHANNELS = 12;
    // The column's place on the page, in pixels: its template's box, four pixels wider for
    // the CURVES line at the smallest text size; the window is only as tall as the panel
    // its skin draws.
    static constexpr QRect kPlace{1223, 20, 50, 222};
    // Images of channel c's button: off at rest, pressed and under the pointer; on (lit), at
    // rest, pressed and under the pointer alike. Each state shows itself under the pointer, so
    // that a click shows the new state at once.
    struct ToggleImages
    {
        UINT nNormal, nPressed, nHover, nLit;
    };
    static const std::array<ToggleImages, CHANNELS> kImages;

    CChangnal_Line();
    ~CChangnal_Line() override;

    // Builds the column from its template as a child of the page, placed and shown.
    void Create(COutputDlg* pParent);

    // The background in the interface language (its CURVES line), drawn again at once.
    void ApplyLanguage();

    // The toggle of channel c (0..11).
    void OnCurveButton(int nChannel);
    // Enter and Esc: nothing.
    void OnOK() {}
    void OnCancel() {}

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    // The toggle of channel c (0..11).
    CBitButton& CurveButton(int nChannel) { return m_btnCurve[static_cast<std::size_t>(nChannel)]; }
    const CBitButton& CurveButton(int nChannel) const
    {
        return m_btnCurve[static_cast<std::size_t>(nChannel)];
    }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    COutputDlg* m_pParent = nullptr;
    QPixmap m_bmpBack;
    std::array<CBitButton, CHANNELS> m_btnCurve;
};
