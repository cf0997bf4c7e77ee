/*
 * Paints this program's tabs for the base control's owner-draw modes. DrawItem fills each tab
 * face, either plain or in 2-pixel gradient strips, and then draws the tab's icon and shortened
 * text. DrawItemBorder and DrawMainBorder add edges made of one-pixel lines. Every colour comes
 * from GetTabColor, which combines the shared look flags, the button face, the background colour
 * and the index of the tab last passed to DrawItem. The colour, gradient and border arithmetic
 * sits in static helpers that return rectangles and colours, so it can be checked without
 * painting.
 */
#include "controls/tabs/CEnTabCtrl.h"

#include "res/CFont.h"
#include "res/ProgramColors.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

// Starts at zero, so no flag is set and tabs use the plain, non-flat colours until
// EnableCustomLook is called.
DWORD CEnTabCtrl::s_nLookFlags = 0;

namespace {

// Each channel is multiplied and truncated. With factor 0.9, RGB(127, 168, 222) becomes RGB(114,
// 151, 199); with 1.9 that becomes RGB(216, 255, 255), because 286 and 378 are capped.
COLORREF ScaleColor(COLORREF cr, double dFactor)
{
    auto scale = [dFactor](int nChannel) {
        return std::min(255, static_cast<int>(nChannel * dFactor));
    };
    return RGB(scale(GetRValue(cr)), scale(GetGValue(cr)), scale(GetBValue(cr)));
}

} // namespace

// Draw mode 0 goes to the base, so the control keeps the standard look until EnableDraw picks
// another mode.
CEnTabCtrl::CEnTabCtrl(QWidget* pParent) : CBaseTabCtrl(0, pParent)
{
    m_fontTab = CFont::MakeFont(20, 400, "Microsoft Verdana");
    SetTabRowFont(m_fontTab); // tabs wide enough for their text in the tab font
}

CEnTabCtrl::~CEnTabCtrl() = default;

void CEnTabCtrl::EnableCustomLook(bool bEnable, DWORD dwStyle)
{
    s_nLookFlags = bEnable ? dwStyle : 0;
}

COLORREF CEnTabCtrl::DarkenColor(COLORREF cr, double dFactor)
{
    // A factor above 1 acts as 1, leaving the colour unchanged, and a negative factor acts as 0,
    // giving black.
    return ScaleColor(cr, std::clamp(dFactor, 0.0, 1.0));
}

COLORREF CEnTabCtrl::LightenColor(COLORREF cr, double dFactor)
{
    return ScaleColor(cr, std::max(dFactor, 1.0));
}

QString CEnTabCtrl::FitTextToWidth(const QString& strText, const QFont& font, int nWidth)
{
    return QFontMetrics(font).elidedText(strText, Qt::ElideRight, std::max(nWidth, 0));
}

bool CEnTabCtrl::UsesGradient(DWORD dwLook, int nBitsPerPixel)
{
    // Needs 16 bits per pixel or more; a 15-bit display gets plain faces even when the flag is
    // set.
    return (dwLook & TABLOOK_GRADIENT) != 0 && nBitsPerPixel > 15;
}

std::vector<SolidFill> CEnTabCtrl::GradientStrips(const CRect& rc, COLORREF crFrom, COLORREF crTo)
{
    std::vector<SolidFill> strips;
    const int nHeight = rc.Height();
    if (nHeight <= 0)
        return strips;
    const int nFrom[3] = {GetRValue(crFrom), GetGValue(crFrom), GetBValue(crFrom)};
    const int nTo[3] = {GetRValue(crTo), GetGValue(crTo), GetBValue(crTo)};
    // Each strip takes the colour of its top row, found by integer interpolation. For height 10
    // going from red 0 to 200, the five strips get 0, 40, 80, 120 and 160, so crTo itself is never
    // reached.
    for (int y = 0; y < nHeight; y += 2) {
        int nChannel[3];
        for (int c = 0; c < 3; ++c)
            nChannel[c] = (nFrom[c] + y * (nTo[c] - nFrom[c]) / nHeight) & 0xFF;
        const CRect rcStrip(rc.left, rc.top + y, rc.right, rc.top + y + 2);
        strips.push_back({rcStrip, RGB(nChannel[0], nChannel[1], nChannel[2])});
    }
    return strips;
}

std::vector<SolidFill> CEnTabCtrl::ItemBorderFills(int nIndex, bool bSelected, const CRect& rcItem,
                                                   COLORREF crHighlight, COLORREF crShadow,
                                                   DWORD dwLook)
{
    const int L = rcItem.left;
    const int T = rcItem.top;
    const int R = rcItem.right;
    int B = rcItem.bottom;
    // An unselected tab without full borders gets a 6-pixel shadow strip just left of its
    // rectangle and a 1-pixel strip on its right edge.
    if (!bSelected && (dwLook & TABLOOK_BACKTABS) == 0) {
        // Unselected without full borders: a divider on each side.
        return {{CRect(L - 6, T, L, B), crShadow}, {CRect(R - 1, T, R, B), crShadow}};
    }
    // The selected tab's edges stop one row short; an unselected tab's edges run one row further
    // down.
    B += bSelected ? -1 : 1;
    // Tab 3 gets no edges. Tabs 0 and 4 are all shadow, with a 3-pixel right edge. Tab 9 gets only
    // a highlight on the left and top. Any other tab gets highlight left and top plus a 4-pixel
    // shadow on the right, so (10, 0, 90, 20) selected gives (10, 0, 14, 19), (10, 0, 90, 1) and
    // (86, 0, 90, 19).
    switch (nIndex) {
    case 3:
        return {};
    case 0:
    case 4:
        return {{CRect(L, T, L + 4, B), crShadow},
                {CRect(L, T, R, T + 1), crShadow},
                {CRect(R - 3, T, R, B), crShadow}};
    case 9:
        return {{CRect(L, T, L + 3, B), crHighlight}, {CRect(L, T, R, T + 1), crHighlight}};
    default:
        return {{CRect(L, T, L + 4, B), crHighlight},
                {CRect(L, T, R, T + 1), crHighlight},
                {CRect(R - 4, T, R, B), crShadow}};
    }
}

COLORREF CEnTabCtrl::GetTabColor(bool bSelected)
{
    const DWORD dwLook = s_nLookFlags;
    const COLORREF crFace = ButtonFaceColor();
    if (bSelected && (dwLook & TABLOOK_HILITE_SEL)) {
        // With the tint, the selected tab is the tinted face lightened, so that it stands
        // out from the unselected tinted tabs and from the background.
        if (dwLook & TABLOOK_COLOR)
            return LightenColor(DarkenColor(kTabTint, 0.9), 1.9);
        return LightenColor(crFace, 1.4);
    }
    if (bSelected)
        return crFace;
    // Unselected tabs keep a darkened colour of their own when they have full borders or the look
    // is not flat. In tinted mode, tab 3 takes the dialog background instead.
    if ((dwLook & TABLOOK_BACKTABS) || !(dwLook & TABLOOK_FLAT)) {
        if (dwLook & TABLOOK_COLOR)
            return m_nDrawingItem == 3 ? kDialogBack : DarkenColor(kTabTint, 0.9);
        return DarkenColor(crFace, 0.9);
    }
    // A flat unselected tab without full borders blends into the background colour, or into the
    // button face when no background is set.
    return GetBkgndColor() == kNoColor ? crFace : GetBkgndColor();
}

COLORREF CEnTabCtrl::GetTabTextColor(bool bSelected)
{
    // The selected tab's text is RGB(229, 0, 0) and every other tab's text is RGB(229, 229, 229);
    // the look flags do not change this.
    return bSelected ? DarkenColor(RGB(255, 0, 0), 0.9) : DarkenColor(RGB(255, 255, 255), 0.9);
}

void CEnTabCtrl::DrawMainBorder(const TabDrawItem& item)
{
    // Reads m_nDrawingItem as the last DrawItem left it, which is 3 before any tab is drawn. In
    // tinted, non-flat mode that yields the dialog background, which lightens to white and darkens
    // to RGB(170, 171, 178).
    const COLORREF cr = GetTabColor(false);
    for (const SolidFill& fill : Frame3d(item.rcItem, LightenColor(cr, 1.5), DarkenColor(cr, 0.75)))
        Fill(*item.pDC, fill);
}

void CEnTabCtrl::DrawItem(const TabDrawItem& item)
{
    QPainter& painter = *item.pDC;
    const bool bSelected = item.nItem == GetCurSel();
    // Set before GetTabColor runs, because GetTabColor reads it to give tab 3 its own colour.
    m_nDrawingItem = item.nItem;
    CRect rc = item.rcItem;
    // The selected face stops one row short; an unselected face reaches two rows further down.
    rc.bottom += bSelected ? -1 : 2;

    // The face: plain, or a vertical gradient towards the button face (selected) or the
    // darkened background.
    const COLORREF crFrom = GetTabColor(bSelected);
    // With no paint device the depth counts as 32, so the gradient flag alone decides.
    const int nDepth = painter.device() != nullptr ? painter.device()->depth() : 32;
    if (UsesGradient(s_nLookFlags, nDepth)) {
        const COLORREF crBase = (s_nLookFlags & TABLOOK_COLOR) && GetBkgndColor() != kNoColor
                                    ? GetBkgndColor()
                                    : ButtonFaceColor();
        const COLORREF crTo = bSelected ? ButtonFaceColor() : DarkenColor(crBase, 0.7);
        for (const SolidFill& strip : GradientStrips(rc, crFrom, crTo))
            Fill(painter, strip);
    } else {
        Fill(painter, {rc, crFrom});
    }

    // The text box is inset 3 pixels from the left, and from the top by 4 for the selected tab or
    // 3 for the others.
    rc.left += 3;
    rc.top += bSelected ? 4 : 3;
    const int nImage = GetItemImage(item.nItem);
    // Whenever an image list is set, 19 pixels are reserved for the icon, even if this tab's image
    // index is out of range.
    if (!GetImageList().empty()) {
        if (nImage >= 0 && nImage < static_cast<int>(GetImageList().size()))
            painter.drawPixmap(rc.left, rc.top, GetImageList()[static_cast<std::size_t>(nImage)]);
        rc.left += 19;
    }
    // The right side is inset 3 pixels. The text is cut to its first 99 characters before it is
    // fitted to the width.
    rc.right -= 3;
    // Shortened in the window's font, drawn in the tab font.
    const QString strText =
        FitTextToWidth(GetItemText(item.nItem).left(99), painter.font(), rc.Width());
    // Saved and restored so that the tab font and text pen do not carry over to the next tab or
    // border drawn with this painter.
    painter.save();
    painter.setFont(m_fontTab);
    painter.setPen(ColorRefToQColor(GetTabTextColor(bSelected)));
    painter.drawText(QRect(rc.left, rc.top, rc.Width(), rc.Height()),
                     Qt::AlignHCenter | Qt::AlignTop, strText);
    painter.restore();
}

void CEnTabCtrl::DrawItemBorder(const TabDrawItem& item)
{
    if ((s_nLookFlags & TABLOOK_FLAT) == 0)
        return; // borders belong to the flat look
    const bool bSelected = item.nItem == GetCurSel();
    // The edge colours come from the tab's own colour: the highlight is lightened by 1.5 and the
    // shadow darkened by 0.75.
    const COLORREF cr = GetTabColor(bSelected);
    const COLORREF crHighlight = LightenColor(cr, 1.5);
    const COLORREF crShadow = DarkenColor(cr, 0.75);
    const DWORD dwLook = s_nLookFlags;
    for (const SolidFill& fill :
         ItemBorderFills(item.nItem, bSelected, item.rcItem, crHighlight, crShadow, dwLook))
        Fill(*item.pDC, fill);
}
