// The owner-drawn tab controls: the main view's tab frame without tabs (erase strips and
// main border), the tab colours and borders, the hot tab, the draw modes and the order
// in which tabs are drawn.
#include "QtPrinters.h"
#include "WaitFor.h"
#include "WidgetState.h"
#include "controls/tabs/CEnTabCtrl.h"

#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// This colour serves both as the view's background and as the expected colour of the strip and the
// back tabs.
constexpr COLORREF kDialogBack = RGB(227, 228, 238);

class TabCtrlTest : public ::testing::Test
{
protected:
    // EnableCustomLook sets state shared by every tab control, so each fixture test turns it off
    // again.
    void TearDown() override { CEnTabCtrl::EnableCustomLook(false, 0); }

    // The main view's tab frame: no tabs, full own painting, the dialog background and
    // every look flag.
    static void SetUpAsTheView(CEnTabCtrl& tab)
    {
        tab.resize(400, 200);
        tab.SetBkgndColor(kDialogBack);
        // Draw mode 2 is the mode these tests need, and EnableDraw returns false for modes it
        // refuses.
        ASSERT_TRUE(tab.EnableDraw(2));
        CEnTabCtrl::EnableCustomLook(true, 0x1F);
    }
};

// Records the owner-draw calls of a paint.
class CRecordingTabCtrl : public CEnTabCtrl
{
public:
    // Each call is recorded and then passed to the base class, so the paint itself still happens.
    void DrawItem(const TabDrawItem& item) override
    {
        m_calls.push_back({"item", item.nItem, item.nState, item.rcItem});
        CEnTabCtrl::DrawItem(item);
    }
    void DrawItemBorder(const TabDrawItem& item) override
    {
        m_calls.push_back({"border", item.nItem, item.nState, item.rcItem});
        CEnTabCtrl::DrawItemBorder(item);
    }

    // One recorded owner-draw call: its kind, tab index, state bits and the rectangle it was
    // given.
    struct Call
    {
        std::string strWhat;
        int nItem;
        UINT nState;
        CRect rc;
    };
    std::vector<Call> m_calls;
};

} // namespace

TEST(TabCtrlErase, WithoutTabsAStripTwoPixelsHighAlongTheTop)
{
    // With an empty tab rectangle, the first rectangle is empty, the second is the 2 x 2 top-left
    // corner, and the third runs from x = 2 to the right edge, 2 pixels high.
    const std::array<CRect, 3> rects = CBaseTabCtrl::EraseRects(CRect(0, 0, 400, 200), CRect());
    EXPECT_TRUE(rects[0].IsRectEmpty());
    EXPECT_EQ(rects[1], CRect(0, 0, 2, 2));
    EXPECT_EQ(rects[2], CRect(2, 0, 400, 2));
}

TEST(TabCtrlErase, WithTabsTheBandAboveAndTheAreaRightOfThem)
{
    // With tabs at (2,2)-(182,26), the first rectangle is the band above them at full width, the
    // second is the column to their left down to y = 26, and the third is everything right of x =
    // 182 down to y = 26.
    const std::array<CRect, 3> rects =
        CBaseTabCtrl::EraseRects(CRect(0, 0, 400, 200), CRect(2, 2, 182, 26));
    EXPECT_EQ(rects[0], CRect(0, 0, 400, 2));
    EXPECT_EQ(rects[1], CRect(0, 0, 2, 26));
    EXPECT_EQ(rects[2], CRect(182, 0, 400, 26));
}

TEST_F(TabCtrlTest, TheViewsFrameShowsTheStripAndTheMainBorder)
{
    CEnTabCtrl tab;
    SetUpAsTheView(tab);
    EXPECT_EQ(tab.GetTabColor(false), kDialogBack);
    // Frame3d gives light top and left lines and dark right and bottom lines. From (227,228,238),
    // lightening by 1.5 caps at white, and darkening by 0.75 gives (170,171,178) because fractions
    // are dropped: 238 * 0.75 = 178.5 becomes 178.
    const std::vector<SolidFill> border =
        CBaseTabCtrl::Frame3d(CRect(0, 0, 400, 200), CEnTabCtrl::LightenColor(kDialogBack, 1.5),
                              CEnTabCtrl::DarkenColor(kDialogBack, 0.75));
    // The top line stops at x = 399 and the left line at y = 199, so the dark right and bottom
    // lines own those corners.
    EXPECT_EQ(border[0], (SolidFill{CRect(0, 0, 399, 1), RGB(255, 255, 255)}));
    EXPECT_EQ(border[1], (SolidFill{CRect(0, 0, 1, 199), RGB(255, 255, 255)}));
    EXPECT_EQ(border[2], (SolidFill{CRect(399, 0, 400, 200), RGB(170, 171, 178)}));
    EXPECT_EQ(border[3], (SolidFill{CRect(0, 199, 400, 200), RGB(170, 171, 178)}));

    const QImage image = tab.grab().toImage();
    const QColor white(255, 255, 255);
    const QColor shadow(170, 171, 178);
    const QColor back(227, 228, 238);
    const QColor face = tab.palette().button().color();
    EXPECT_EQ(image.pixelColor(50, 0), white);
    EXPECT_EQ(image.pixelColor(0, 100), white);
    // Row 1 is still inside the 2-pixel erase strip, so it shows the background colour under the
    // white top line.
    EXPECT_EQ(image.pixelColor(50, 1), back); // the erase strip under the top line
    EXPECT_EQ(image.pixelColor(1, 1), back);
    EXPECT_EQ(image.pixelColor(50, 2), face); // below the strip: the default erase
    EXPECT_EQ(image.pixelColor(399, 100), shadow);
    EXPECT_EQ(image.pixelColor(50, 199), shadow);
    EXPECT_EQ(image.pixelColor(200, 100), face);
}

TEST_F(TabCtrlTest, EnableDrawRefusesModesOutsideZeroToTwo)
{
    CEnTabCtrl tab;
    // A new control starts in mode 0, and the refused modes 3 and -1 leave the mode set to 2.
    EXPECT_EQ(tab.GetDrawMode(), 0);
    EXPECT_TRUE(tab.EnableDraw(2));
    EXPECT_FALSE(tab.EnableDraw(3));
    EXPECT_FALSE(tab.EnableDraw(-1));
    EXPECT_EQ(tab.GetDrawMode(), 2);
    EXPECT_FALSE(tab.accessibleName().isEmpty());
}

TEST(TabColours, DarkenAndLightenScaleAndClamp)
{
    // Fractions are dropped: 255 * 0.9 = 229.5 becomes 229.
    EXPECT_EQ(CEnTabCtrl::DarkenColor(RGB(255, 0, 0), 0.9), RGB(229, 0, 0));
    EXPECT_EQ(CEnTabCtrl::DarkenColor(RGB(255, 255, 255), 0.9), RGB(229, 229, 229));
    EXPECT_EQ(CEnTabCtrl::DarkenColor(RGB(227, 228, 238), 0.75), RGB(170, 171, 178));
    EXPECT_EQ(CEnTabCtrl::DarkenColor(RGB(100, 150, 200), 1.7), RGB(100, 150, 200));  // cut to 1
    EXPECT_EQ(CEnTabCtrl::DarkenColor(RGB(100, 150, 200), -0.5), RGB(0, 0, 0));       // raised to 0
    EXPECT_EQ(CEnTabCtrl::LightenColor(RGB(227, 228, 238), 1.5), RGB(255, 255, 255)); // capped
    // Each channel is scaled on its own: 100 * 1.5 = 150 and 20 * 1.5 = 30, while 0 stays 0.
    EXPECT_EQ(CEnTabCtrl::LightenColor(RGB(100, 20, 0), 1.5), RGB(150, 30, 0));
    EXPECT_EQ(CEnTabCtrl::LightenColor(RGB(100, 20, 0), 0.5), RGB(100, 20, 0)); // raised to 1
}

TEST_F(TabCtrlTest, TabAndTextColoursByLookFlags)
{
    CEnTabCtrl tab;
    const COLORREF face = tab.ButtonFaceColor();
    // The tint is a fixed blue darkened by 0.9, the base of the tinted selected case.
    const COLORREF tint = CEnTabCtrl::DarkenColor(RGB(127, 168, 222), 0.9);
    struct Case
    {
        const char* pszName;
        DWORD dwLook;
        COLORREF crBkgnd;
        bool bSelected;
        COLORREF expected;
    };
    const Case cases[] = {
        {"selected, plain", 0, CBaseTabCtrl::kNoColor, true, face},
        {"selected, lightened", TABLOOK_HILITE_SEL, CBaseTabCtrl::kNoColor, true,
         CEnTabCtrl::LightenColor(face, 1.4)},
        {"selected, lightened tint", TABLOOK_HILITE_SEL | TABLOOK_COLOR, CBaseTabCtrl::kNoColor,
         true, CEnTabCtrl::LightenColor(tint, 1.9)},
        {"unselected, not flat", 0, CBaseTabCtrl::kNoColor, false,
         CEnTabCtrl::DarkenColor(face, 0.9)},
        {"unselected, back tabs tinted, tab 3", TABLOOK_FLAT | TABLOOK_BACKTABS | TABLOOK_COLOR,
         CBaseTabCtrl::kNoColor, false, kDialogBack},
        {"unselected, flat, background", TABLOOK_FLAT, RGB(1, 2, 3), false, RGB(1, 2, 3)},
        {"unselected, flat, no background", TABLOOK_FLAT, CBaseTabCtrl::kNoColor, false, face},
    };
    // Each case sets the shared look flags and this control's background before the colour is
    // read, so no case depends on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CEnTabCtrl::EnableCustomLook(true, c.dwLook);
        tab.SetBkgndColor(c.crBkgnd);
        EXPECT_EQ(tab.GetTabColor(c.bSelected), c.expected);
    }
    // These equal red and white darkened by 0.9, the values from the colour-scaling test.
    EXPECT_EQ(tab.GetTabTextColor(true), RGB(229, 0, 0));
    EXPECT_EQ(tab.GetTabTextColor(false), RGB(229, 229, 229));
    // The selected tint stands out from every unselected face.
    EXPECT_NE(CEnTabCtrl::LightenColor(tint, 1.9), tint);
    EXPECT_NE(CEnTabCtrl::LightenColor(tint, 1.9), kDialogBack);
}

TEST(TabBorders, EdgesByTabIndex)
{
    // The tab spans x 10 to 60 and y 2 to 26.
    const CRect rc(10, 2, 60, 26);
    const COLORREF H = RGB(255, 255, 255);
    const COLORREF S = RGB(1, 1, 1);
    const DWORD dwFull = TABLOOK_FLAT | TABLOOK_BACKTABS;
    // Tab 3 gets no border fills, whether or not it is selected.
    EXPECT_TRUE(CEnTabCtrl::ItemBorderFills(3, false, rc, H, S, dwFull).empty());
    EXPECT_TRUE(CEnTabCtrl::ItemBorderFills(3, true, rc, H, S, dwFull).empty());
    // Selected tab 0 gets three shadow edges ending at y = 25: a 4-wide left edge, a 1-high top
    // edge and a 3-wide right edge.
    EXPECT_EQ(CEnTabCtrl::ItemBorderFills(0, true, rc, H, S, dwFull),
              (std::vector<SolidFill>{
                  {CRect(10, 2, 14, 25), S}, {CRect(10, 2, 60, 3), S}, {CRect(57, 2, 60, 25), S}}));
    // Unselected tab 9 gets only left and top edges in the highlight colour, reaching y = 27.
    EXPECT_EQ(CEnTabCtrl::ItemBorderFills(9, false, rc, H, S, dwFull),
              (std::vector<SolidFill>{{CRect(10, 2, 13, 27), H}, {CRect(10, 2, 60, 3), H}}));
    // Unselected tab 5 adds a 4-wide shadow edge on the right, also down to y = 27.
    EXPECT_EQ(CEnTabCtrl::ItemBorderFills(5, false, rc, H, S, dwFull),
              (std::vector<SolidFill>{
                  {CRect(10, 2, 14, 27), H}, {CRect(10, 2, 60, 3), H}, {CRect(56, 2, 60, 27), S}}));
    // Unselected without back-tab borders: two dividers.
    EXPECT_EQ(CEnTabCtrl::ItemBorderFills(5, false, rc, H, S, TABLOOK_FLAT),
              (std::vector<SolidFill>{{CRect(4, 2, 10, 26), S}, {CRect(59, 2, 60, 26), S}}));
}

TEST(TabLook, GradientOnlyAboveFifteenBitsAndStripsOfTwoPixels)
{
    // The gradient needs both its flag and a colour depth of at least 16 bits.
    EXPECT_TRUE(CEnTabCtrl::UsesGradient(TABLOOK_GRADIENT, 16));
    EXPECT_FALSE(CEnTabCtrl::UsesGradient(TABLOOK_GRADIENT, 15));
    EXPECT_FALSE(CEnTabCtrl::UsesGradient(TABLOOK_FLAT, 32));
    // A height of 5 gives three 2-pixel strips, the last running to y = 6. Red steps 0, 40, 80 and
    // green steps 100, 60, 20 across the strips.
    const std::vector<SolidFill> strips =
        CEnTabCtrl::GradientStrips(CRect(0, 0, 10, 5), RGB(0, 100, 200), RGB(100, 0, 200));
    ASSERT_EQ(strips.size(), 3u);
    EXPECT_EQ(strips[0], (SolidFill{CRect(0, 0, 10, 2), RGB(0, 100, 200)}));
    EXPECT_EQ(strips[1], (SolidFill{CRect(0, 2, 10, 4), RGB(40, 60, 200)}));
    EXPECT_EQ(strips[2], (SolidFill{CRect(0, 4, 10, 6), RGB(80, 20, 200)}));
}

TEST(TabLook, LongTabTextEndsInAnEllipsis)
{
    const QFont font;
    const QString strFitted =
        CEnTabCtrl::FitTextToWidth(QStringLiteral("A very long tab caption indeed"), font, 60);
    // U+2026 is the single ellipsis character, and the shortened text must fit the 60-pixel width.
    EXPECT_TRUE(strFitted.endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(strFitted), 60);
    // Text that already fits comes back unchanged.
    EXPECT_EQ(CEnTabCtrl::FitTextToWidth(QStringLiteral("Out"), font, 60), QStringLiteral("Out"));
}

TEST_F(TabCtrlTest, TabsAreDrawnLastToFirstWithTheCurrentOneLastAndEnlarged)
{
    CRecordingTabCtrl tab;
    SetUpAsTheView(tab);
    for (int i = 0; i < 4; ++i)
        tab.InsertItem(i, QStringLiteral("Tab %1").arg(i));
    // Tab 1 is current, so the expected order is 3, 2, 0, then 1 with ODS_SELECTED.
    tab.SetCurSel(1);
    tab.grab();
    std::vector<std::pair<int, UINT>> order;
    for (const CRecordingTabCtrl::Call& call : tab.m_calls) {
        if (call.strWhat == "item")
            order.push_back({call.nItem, call.nState});
    }
    EXPECT_EQ(order,
              (std::vector<std::pair<int, UINT>>{{3, 0}, {2, 0}, {0, 0}, {1, ODS_SELECTED}}));
    const CRect rcCurrent = tab.GetItemRect(1);
    // The current tab is drawn 2 pixels taller at both top and bottom.
    EXPECT_EQ(tab.m_calls.back().rc,
              CRect(rcCurrent.left, rcCurrent.top - 2, rcCurrent.right, rcCurrent.bottom + 2));
    const CRect rcLast = tab.GetItemRect(3);
    // The first tab drawn, tab 3, loses 2 pixels at the bottom.
    EXPECT_EQ(tab.m_calls[0].rc, CRect(rcLast.left, rcLast.top, rcLast.right, rcLast.bottom - 2));
}

TEST_F(TabCtrlTest, NeitherTheCurrentTabNorTabThreeBecomesHot)
{
    // The arguments are the tab index and the current tab. Tab 0 qualifies, while the current tab,
    // tab 3 and the index -1 do not.
    EXPECT_TRUE(CBaseTabCtrl::IsHotCandidate(0, 1));
    EXPECT_FALSE(CBaseTabCtrl::IsHotCandidate(1, 1));
    EXPECT_FALSE(CBaseTabCtrl::IsHotCandidate(3, 1));
    EXPECT_FALSE(CBaseTabCtrl::IsHotCandidate(-1, 1));

    CEnTabCtrl tab;
    SetUpAsTheView(tab);
    for (int i = 0; i < 5; ++i)
        tab.InsertItem(i, QStringLiteral("T%1").arg(i));
    tab.SetCurSel(0);
    tab.show();
    ASSERT_TRUE(WaitFor([&] { return IsExposed(&tab); }, 2000));
    // The hot tracking runs in a child widget that lies over the tabs, found here at tab 0's
    // position, so the mouse moves are sent to it directly.
    QWidget* pBar = tab.childAt(tab.GetItemRect(0).left + 2, tab.GetItemRect(0).top + 2);
    ASSERT_NE(pBar, nullptr);
    auto moveOver = [&](int nTab) {
        const CRect rc = tab.GetItemRect(nTab);
        // The tab's centre is converted from the control's coordinates to the child's own.
        const QPoint pt =
            pBar->mapFromParent(QPoint(rc.left + rc.Width() / 2, rc.top + rc.Height() / 2));
        QMouseEvent move(QEvent::MouseMove, pt, pBar->mapToGlobal(pt), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pBar, &move);
        return tab.IsHotTab();
    };
    EXPECT_TRUE(moveOver(2));
    // A hot tab shows the pointing hand, and a tab that cannot be hot shows the arrow.
    EXPECT_EQ(pBar->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(moveOver(3));
    EXPECT_EQ(pBar->cursor().shape(), Qt::ArrowCursor);
    // Tab 0 is current, so it does not become hot.
    EXPECT_FALSE(moveOver(0));
    EXPECT_TRUE(moveOver(4));
}
