// CSLamp: a small horizontal level meter of twelve lamp cells. Cells 0..8 are a green
// bar that lights from the left (a level of 0..9); cells 9, 10 and 11 are indicators in
// yellow, orange and red that light on their own. One status byte sets all twelve:
//
//   bits 0x0F  the number of bar cells lit, 0..9; 10..15 leave the bar as it is
//   bit  0x40  cell 9 (yellow)       bit 0x20  cell 10 (orange)
//   bit  0x10  cell 11 (red)         bit 0x80  ignored
//
// Cells are client width / 13 wide (integer division) with 1-pixel gaps; the top pixel
// row and what is right of the twelfth cell show the background. A lamp draws only when
// a cell changed or a redraw is due (m_bDirty); the draw is asked of the window system
// (update), which paints the lamp once for every change that arrived in between, so a
// meter fed by every status reply is drawn at most at the display's pace. The draws are
// counted so that a caller can see that a repeated status drew nothing.
#pragma once

#include "controls/base/CControlWnd.h"
#include "platform/CRect.h"

#include <QSize>
#include <array>

class CSLamp : public CControlWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr int kCells = 12;
    static constexpr int kBarCells = 9;

    static constexpr COLORREF kBackColor = RGB(127, 127, 127);
    static constexpr COLORREF kUnlitColor = RGB(102, 102, 102);
    static constexpr COLORREF kBarColor = RGB(0, 200, 51);
    static constexpr COLORREF kYellowColor = RGB(255, 204, 74);
    static constexpr COLORREF kOrangeColor = RGB(255, 127, 39);
    static constexpr COLORREF kRedColor = RGB(237, 0, 0);

    explicit CSLamp(QWidget* pParent = nullptr);

    // Reads the client rectangle and sizes the cells; the owner calls it once the lamp
    // has its size, before the first level.
    void CalcLayout();
    // Sets the twelve cells from a status byte and draws when anything changed.
    void SetLevel(BYTE byStatus);
    // Every cell unlit; draws, and the next SetLevel draws again.
    void Reset();

    bool IsLit(int nCell) const { return nCell >= 0 && nCell < kCells && m_bLit[nCell] != 0; }
    // The colour cell nCell is drawn in now.
    COLORREF CellColor(int nCell) const;
    QSize CellSize() const { return m_sizeCell; }
    // How many times the lamp drew on its own (not counting paints the window system asks for).
    int DrawCount() const { return m_nDrawCount; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    // Has the lamp drawn at the next paint.
    void Draw();

    CRect m_rcCell;
    CRect m_rcClient;
    QSize m_sizeCell;
    std::array<BYTE, kCells> m_bLit{};
    std::array<BYTE, kCells> m_bShown{};
    int m_bDirty = 1;
    int m_nDrawCount = 0;
};
