// A group box that draws its own frame and caption: one or two lines in two border
// colours in one of three frame styles, a gap in the top line for the caption, the
// caption in its own font and colour aligned left, centred or right, and an optional
// solid fill.
//
// Frame rectangle: the control's client rectangle, its right and bottom edges the last
// column and row inside the window (so the frame's right and bottom lines are drawn),
// shrunk for the extended styles set with SetExStyle as a framed window's client area
// would be. The top line lies half a default font cell (16 pixels) below the top; the
// caption is centred on it in the gap.
//
// Caption: the window text (the template's text arrives through the "text" property),
// drawn with mnemonic processing ("&&" shows one "&"); the gap is measured on the raw
// text, so it is a little wider than what is drawn. No caption while the box is disabled
// or with extended-style bits 0x40 or 0x80.
//
// Colours: a border colour of 0 selects the system colour: the palette's button shadow
// (QPalette::Dark, the window system's button-shadow colour) and light (its highlight);
// a disabled box draws in those.
#pragma once

#include "controls/base/CControlWnd.h"
#include "controls/labels/CLogFont.h"
#include "platform/CRect.h"

#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;

class CSxGroupBox : public CControlWnd<QWidget>
{
    Q_OBJECT
    Q_PROPERTY(QString text READ GetWindowText WRITE SetWindowText)

public:
    static constexpr int GROUPFRAME_ETCHED = 11;
    static constexpr int GROUPFRAME_DOUBLE = 12;
    static constexpr int GROUPFRAME_FLAT = 0x8000;

    static constexpr DWORD BS_LEFT = 0x0100;
    static constexpr DWORD BS_RIGHT = 0x0200;
    static constexpr DWORD BS_CENTER = 0x0300;
    static constexpr DWORD BS_FLAT = 0x8000;

    static constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
    static constexpr DWORD WS_EX_NOCAPTION_1 = 0x00000040;
    static constexpr DWORD WS_EX_NOCAPTION_2 = 0x00000080;
    static constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
    static constexpr DWORD WS_EX_STATICEDGE = 0x00020000;

    static constexpr int kDefaultFontHeight = 16; // the cell of a fresh context's font
    static constexpr COLORREF CLR_FILL = RGB(167, 198, 239);

    explicit CSxGroupBox(QWidget* pParent = nullptr);
    ~CSxGroupBox() override;

    // The subclassing step: caption from the window text, alignment and frame style from
    // the button style, frame rectangle and caption switch from the window.
    void PreSubclassWindow(DWORD dwStyle) override;
    // The extended style (none unless set); repeats the subclassing step.
    void SetExStyle(DWORD dwExStyle);
    DWORD GetExStyle() const { return m_dwExStyle; }

    void SetBorderColors(COLORREF crBorder1, COLORREF crBorder2, BOOL bRedraw = TRUE);
    void GetBorderColors(COLORREF& crBorder1, COLORREF& crBorder2) const;
    void SetCaptionColor(COLORREF crCaption, BOOL bRedraw = TRUE);
    // A point font from the description, or 8-point "MS Sans Serif" without one; no repaint.
    void SetFont(const CLogFont* pLogFont);
    void SetText(const QString& strText, BOOL bRedraw = TRUE);
    void SetAlignment(DWORD dwAlign);
    void SetCaptionMargins(int nMarginX, int nOffsetY);
    void SetFrameStyle(int nStyle);
    void Refresh();

    QString GetWindowText() const { return m_strWindowText; }
    void SetWindowText(const QString& strText);

    // ---- State (tests read it)
    const QString& GetCaption() const { return m_strCaption; }
    DWORD GetAlignment() const { return m_nAlign; }
    int GetFrameStyle() const { return m_nFrameStyle; }
    const CRect& GetFrameRect() const { return m_rcFrame; }
    BOOL HasNoCaption() const { return m_bNoCaption; }
    const QFont& GetCaptionFont() const { return m_fontCaption; }
    COLORREF GetCaptionColor() const { return m_crCaption; }
    COLORREF GetSysBorder1() const { return m_crBorder1Sys; }
    COLORREF GetSysBorder2() const { return m_crBorder2Sys; }
    // The colours the frame is drawn in now (the system ones while disabled).
    COLORREF PenColor1() const;
    COLORREF PenColor2() const;
    // The y of the top line, and the caption gap [x1, x2) for the caption's raw width.
    int TopLineY() const;
    void CaptionGap(int& x1, int& x2) const;
    static void CaptionGap(const CRect& rcFrame, DWORD dwAlign, int nMarginX, int nCaptionWidth,
                           int& x1, int& x2);
    // Whether a paint draws the caption now.
    bool DrawsCaption() const;

    int m_nLineWidth = 1;
    int m_bFill = 0; // fill the frame rectangle first (no owner sets it)

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void UpdateFrameRect();
    void DrawFrame(QPainter& dc, int x1, int x2, int y) const;
    int CaptionWidth() const;

    COLORREF m_crBorder1;
    COLORREF m_crBorder2;
    COLORREF m_crBorder1Sys;
    COLORREF m_crBorder2Sys;
    BOOL m_bNoCaption = FALSE;
    COLORREF m_crCaption = RGB(0, 0, 0);
    QFont m_fontCaption;
    QString m_strCaption;
    DWORD m_nAlign = BS_LEFT;
    int m_nCaptionMarginX = 8;
    int m_nCaptionOffsetY = 0;
    int m_nFrameStyle = GROUPFRAME_ETCHED;
    CRect m_rcFrame;
    DWORD m_dwExStyle = 0;
    QString m_strWindowText;
};
