/*
 * Paints a group frame whose caption sits in a gap of the frame's top line. PreSubclassWindow
 * reads the caption, alignment, frame style and no-caption flag from the styles. UpdateFrameRect
 * derives the frame rectangle from the size and extended styles; it reruns on resize, and both
 * rerun on SetExStyle or Refresh. At paint time, CaptionGap places the gap, DrawFrame strokes the
 * border around it, and the caption fills it. Border colours default to the palette's dark and
 * light colours, kept apart as fallbacks.
 */
#include "controls/labels/CSxGroupBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>

namespace {

constexpr int kEdge = 2;   // the window system's 3-D edge, in pixels
constexpr int kBorder = 1; // its thin border

QColor Colour(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

COLORREF ToColorRef(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

COLORREF SysShadow()
{
    return ToColorRef(QApplication::palette().color(QPalette::Active, QPalette::Dark));
}

COLORREF SysLight()
{
    return ToColorRef(QApplication::palette().color(QPalette::Active, QPalette::Light));
}

} // namespace

// The caption font starts as bold 10-point Arial; SetFont replaces it.
CSxGroupBox::CSxGroupBox(QWidget* pParent)
    : CControlWnd<QWidget>(pParent), m_crBorder1(SysShadow()), m_crBorder2(SysLight()),
      m_crBorder1Sys(SysShadow()), m_crBorder2Sys(SysLight()),
      m_fontCaption(CLogFont(100, 700, FALSE, "Arial").CreatePointFont())
{
    SetAccessibleBase(QStringLiteral("Group box"));
}

CSxGroupBox::~CSxGroupBox() = default;

void CSxGroupBox::PreSubclassWindow(DWORD dwStyle)
{
    CControlWnd::PreSubclassWindow(dwStyle);
    m_strCaption = m_strWindowText;
    // BS_CENTER is used as a mask: all of its bits pick centre, a masked value equal to BS_RIGHT
    // picks right, and anything else picks left.
    if ((dwStyle & BS_CENTER) == BS_CENTER)
        m_nAlign = BS_CENTER;
    else if ((dwStyle & BS_CENTER) == BS_RIGHT)
        m_nAlign = BS_RIGHT;
    else
        m_nAlign = BS_LEFT;
    UpdateFrameRect();
    // Both values draw as etched: only SetFrameStyle chooses another look.
    m_nFrameStyle = (dwStyle & BS_FLAT) != 0 ? 0 : 1;
    // Reads m_dwExStyle, which is why SetExStyle stores the new value before calling this.
    m_bNoCaption = (m_dwExStyle & (WS_EX_NOCAPTION_1 | WS_EX_NOCAPTION_2)) != 0;
}

void CSxGroupBox::SetExStyle(DWORD dwExStyle)
{
    m_dwExStyle = dwExStyle;
    // Rerunning PreSubclassWindow also resets the caption to the window text and the alignment and
    // frame style to the style's, replacing what SetAlignment and SetFrameStyle set.
    PreSubclassWindow(GetStyle());
    update();
}

// The window rectangle in client coordinates (right and bottom inside), shrunk for the
// extended styles as the window system shrinks a framed window's client area.
void CSxGroupBox::UpdateFrameRect()
{
    // Right and bottom are inclusive: a 100 by 50 box starts as (0, 0, 99, 49). With only the
    // client edge, it deflates by 3 to (3, 3, 96, 46), then the left edge moves back to 2.
    CRect rc(0, 0, width() - 1, height() - 1);
    auto deflate = [&rc](int dx, int dy) {
        rc.left += dx;
        rc.right -= dx;
        rc.top += dy;
        rc.bottom -= dy;
    };
    const bool bModal = (m_dwExStyle & WS_EX_DLGMODALFRAME) != 0;
    const bool bClient = (m_dwExStyle & WS_EX_CLIENTEDGE) != 0;
    if (bModal) {
        deflate(2 * kEdge, 2 * kEdge);
        rc.left -= 1;
    }
    if (bClient) {
        deflate(kEdge + 1, kEdge + 1);
        rc.left -= 1;
        if (bModal)
            rc.right += 1;
    }
    if (m_dwExStyle & WS_EX_STATICEDGE) {
        deflate(2 * kBorder, 2 * kBorder);
        rc.left -= 1;
    }
    m_rcFrame = rc;
}

void CSxGroupBox::resizeEvent(QResizeEvent* pEvent)
{
    CControlWnd::resizeEvent(pEvent);
    // The frame rectangle depends on the size, so it is recomputed on every resize.
    UpdateFrameRect();
}

void CSxGroupBox::SetBorderColors(COLORREF crBorder1, COLORREF crBorder2, BOOL bRedraw)
{
    // A colour of 0 (black) cannot be set: it stands for the palette colour read at construction.
    m_crBorder1 = crBorder1 == 0 ? m_crBorder1Sys : crBorder1;
    m_crBorder2 = crBorder2 == 0 ? m_crBorder2Sys : crBorder2;
    if (bRedraw)
        update();
}

void CSxGroupBox::GetBorderColors(COLORREF& crBorder1, COLORREF& crBorder2) const
{
    crBorder1 = m_crBorder1;
    crBorder2 = m_crBorder2;
}

void CSxGroupBox::SetCaptionColor(COLORREF crCaption, BOOL bRedraw)
{
    m_crCaption = crCaption;
    if (bRedraw)
        InvalidateInParent();
}

void CSxGroupBox::SetFont(const CLogFont* pLogFont)
{
    // A null record gives an 8-point normal-weight face; no repaint is asked for, so the font
    // shows at the next paint.
    m_fontCaption = pLogFont != nullptr
                        ? pLogFont->CreatePointFont()
                        : CLogFont(80, 400, FALSE, "MS Sans Serif").CreatePointFont();
}

void CSxGroupBox::SetWindowText(const QString& strText)
{
    m_strWindowText = strText;
    m_strCaption = strText;
    update();
}

void CSxGroupBox::SetText(const QString& strText, BOOL bRedraw)
{
    m_strCaption = strText;
    m_strWindowText = strText;
    if (bRedraw) {
        InvalidateInParent();
        repaint();
    }
}

void CSxGroupBox::SetAlignment(DWORD dwAlign)
{
    m_nAlign = dwAlign == BS_CENTER || dwAlign == BS_RIGHT ? dwAlign : BS_LEFT;
}

void CSxGroupBox::SetCaptionMargins(int nMarginX, int nOffsetY)
{
    // The X margin only moves a left or right caption; the Y offset is halved and lifts the
    // caption's centre above the top line.
    m_nCaptionMarginX = nMarginX;
    m_nCaptionOffsetY = nOffsetY;
}

void CSxGroupBox::SetFrameStyle(int nStyle)
{
    m_nFrameStyle =
        nStyle == GROUPFRAME_DOUBLE || nStyle == GROUPFRAME_FLAT ? nStyle : GROUPFRAME_ETCHED;
}

void CSxGroupBox::Refresh()
{
    PreSubclassWindow(GetStyle());
    InvalidateInParent();
    repaint();
}

// ---- Geometry

COLORREF CSxGroupBox::PenColor1() const
{
    // A disabled box draws in the palette colours, whatever SetBorderColors set.
    return isEnabled() ? m_crBorder1 : m_crBorder1Sys;
}

COLORREF CSxGroupBox::PenColor2() const
{
    return isEnabled() ? m_crBorder2 : m_crBorder2Sys;
}

int CSxGroupBox::TopLineY() const
{
    // The top line sits half the default font height below the frame's top, so with a zero Y
    // offset the caption is centred on it.
    return m_rcFrame.top + kDefaultFontHeight / 2 - 1;
}

int CSxGroupBox::CaptionWidth() const
{
    return QFontMetrics(m_fontCaption).horizontalAdvance(m_strCaption);
}

void CSxGroupBox::CaptionGap(const CRect& rcFrame, DWORD dwAlign, int nMarginX, int nCaptionWidth,
                             int& x1, int& x2)
{
    if (dwAlign == BS_RIGHT) {
        // For a frame (2, 3, 96, 46), margin 8 and a 40-pixel caption, a right caption spans
        // 48..88 and a left one 10..50.
        x2 = rcFrame.right - nMarginX;
        x1 = x2 - nCaptionWidth;
    } else if (dwAlign == BS_CENTER) {
        // Counted from x = 0, not from the frame's left edge.
        x1 = (rcFrame.Width() - nCaptionWidth) / 2;
        x2 = x1 + nCaptionWidth;
    } else {
        x1 = rcFrame.left + nMarginX;
        x2 = x1 + nCaptionWidth;
    }
}

void CSxGroupBox::CaptionGap(int& x1, int& x2) const
{
    CaptionGap(m_rcFrame, m_nAlign, m_nCaptionMarginX, CaptionWidth(), x1, x2);
}

bool CSxGroupBox::DrawsCaption() const
{
    // The gap in the top line is cut whether or not this allows the caption, so a disabled box
    // keeps an empty gap.
    return !m_strCaption.isEmpty() && !m_bNoCaption && isEnabled();
}

// ---- Painting

void CSxGroupBox::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    if (m_bFill) {
        dc.fillRect(QRect(m_rcFrame.left, m_rcFrame.top, m_rcFrame.Width(), m_rcFrame.Height()),
                    Colour(CLR_FILL));
    }
    const int y = TopLineY();
    int x1 = 0;
    int x2 = 0;
    CaptionGap(x1, x2);
    DrawFrame(dc, x1, x2, y);
    if (!DrawsCaption())
        return;
    dc.setFont(m_fontCaption);
    dc.setPen(Colour(m_crCaption));
    const int nHeight = QFontMetrics(m_fontCaption).height();
    const int nCentre = y - m_nCaptionOffsetY / 2;
    // The text box spans the gap and is centred on nCentre. TextDontClip lets a caption wider than
    // the gap spill over, and TextShowMnemonic underlines the character after an ampersand.
    dc.drawText(QRect(x1, nCentre - nHeight / 2, std::max(0, x2 - x1), nHeight),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic |
                    Qt::TextDontClip,
                m_strCaption);
}

// Each list of points is one pen path; the gap [x1, x2) of the top line stays open.
void CSxGroupBox::DrawFrame(QPainter& dc, int x1, int x2, int y) const
{
    const int w = m_nLineWidth;
    const int L = m_rcFrame.left;
    const int R = m_rcFrame.right;
    const int B = m_rcFrame.bottom;
    auto stroke = [&dc, w](COLORREF cr,
                           std::initializer_list<std::initializer_list<QPoint>> paths) {
        QPen pen(Colour(cr), w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        dc.setPen(pen);
        dc.setBrush(Qt::NoBrush);
        for (const auto& points : paths) {
            QPainterPath path;
            bool bFirst = true;
            for (const QPoint& pt : points) {
                if (bFirst)
                    path.moveTo(pt);
                else
                    path.lineTo(pt);
                bFirst = false;
            }
            dc.drawPath(path);
        }
    };
    const COLORREF cr1 = PenColor1();
    const COLORREF cr2 = PenColor2();
    if (m_nFrameStyle == GROUPFRAME_FLAT || m_nFrameStyle == GROUPFRAME_DOUBLE) {
        // Flat draws this single path; double adds a second path in the second colour, w pixels
        // outside it.
        stroke(cr1, {{{x1, y}, {L, y}, {L, B}, {R, B}, {R, y}, {x2, y}}});
        if (m_nFrameStyle == GROUPFRAME_DOUBLE) {
            stroke(cr2, {{{x1, y - w},
                          {L - w, y - w},
                          {L - w, B + w},
                          {R + w, B + w},
                          {R + w, y - w},
                          {x2, y - w}}});
        }
        return;
    }
    // Etched: the first colour traces the frame pulled in by w at bottom and right. The second
    // colour draws three paths w pixels inside and below, so each edge shows a dark and a light
    // line side by side.
    stroke(cr1, {{{x1, y}, {L, y}, {L, B - w}, {R - w, B - w}, {R - w, y}, {x2, y}}});
    stroke(cr2, {{{x1, y + w}, {L + w, y + w}, {L + w, B - 2 * w}},
                 {{L + w, B}, {R, B}, {R, y + w}},
                 {{R - 2 * w, y + w}, {x2, y + w}}});
}
