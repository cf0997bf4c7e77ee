// The program's tab control look: flat tabs in tinted or system colours, an optional
// vertical gradient on each tab, a lightened selected tab, borders or dividers, an icon
// from the image list and the tab text in a 20-pixel font, shortened with an ellipsis.
// The look flags are shared by every instance and take effect at the next paint.
//
// The main view uses one, with no tabs, as the frame of its pages: what shows is the
// background strip along its top and its main border, white at the top and left and
// RGB(170, 171, 178) at the bottom and right around the dialog background colour.
#pragma once

#include "controls/tabs/CBaseTabCtrl.h"

#include <QFont>

constexpr DWORD TABLOOK_FLAT = 0x01;  // flat; unselected tabs without borders take the background
constexpr DWORD TABLOOK_COLOR = 0x02; // tinted colours, the background as the gradient's end
constexpr DWORD TABLOOK_HILITE_SEL = 0x04; // the selected tab is lightened
constexpr DWORD TABLOOK_GRADIENT = 0x08;   // vertical gradients (above 15 bits per pixel)
constexpr DWORD TABLOOK_BACKTABS = 0x10;   // unselected tabs get full borders, not dividers

class CEnTabCtrl : public CBaseTabCtrl
{
    Q_OBJECT

public:
    static constexpr COLORREF kTabTint = RGB(127, 168, 222);
    static constexpr COLORREF kDialogBack = RGB(227, 228, 238);

    explicit CEnTabCtrl(QWidget* pParent = nullptr);
    ~CEnTabCtrl() override;

    // Shared by every instance: the flags when bEnable, else none.
    static void EnableCustomLook(bool bEnable, DWORD dwStyle);
    static DWORD GetLookFlags() { return s_nLookFlags; }

    // Each channel scaled by the factor and truncated: Darken keeps the factor within
    // 0..1, Lighten raises it to at least 1 and caps the channels at 255.
    static COLORREF DarkenColor(COLORREF cr, double dFactor);
    static COLORREF LightenColor(COLORREF cr, double dFactor);

    // The text shortened with a trailing ellipsis to fit the width in the given font.
    static QString FitTextToWidth(const QString& strText, const QFont& font, int nWidth);
    // Whether tabs are drawn as gradients at this colour depth.
    static bool UsesGradient(DWORD dwLook, int nBitsPerPixel);
    // The 2-pixel strips of a vertical gradient over a rectangle.
    static std::vector<SolidFill> GradientStrips(const CRect& rc, COLORREF crFrom, COLORREF crTo);
    // The edges of a tab's border (see DrawItemBorder).
    static std::vector<SolidFill> ItemBorderFills(int nIndex, bool bSelected, const CRect& rcItem,
                                                  COLORREF crHighlight, COLORREF crShadow,
                                                  DWORD dwLook);

    int GetDrawingItem() const { return m_nDrawingItem; }
    const QFont& GetTabFont() const { return m_fontTab; }

    void DrawItem(const TabDrawItem& item) override;
    void DrawMainBorder(const TabDrawItem& item) override;
    void DrawItemBorder(const TabDrawItem& item) override;
    COLORREF GetTabColor(bool bSelected) override;
    COLORREF GetTabTextColor(bool bSelected) override;

private:
    int m_nDrawingItem = 3; // the tab being drawn; GetTabColor reads it
    QFont m_fontTab;
    static DWORD s_nLookFlags;
};
