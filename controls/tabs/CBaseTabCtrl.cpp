/*
 * A tab control built on a child QTabBar that holds the tabs and takes the clicks. The bar sits 2
 * pixels in from the top-left and is hidden while there are no tabs. The control erases the
 * background itself, then works by draw mode: in mode 0 the bar paints the tabs over a style
 * frame; in mode 1 the control paints the frame and hands each tab to DrawItem; in mode 2 it hands
 * the border and the tabs to DrawMainBorder, DrawItem and DrawItemBorder, which a derived class
 * supplies. Tab rectangles are mapped into the control's coordinates, so hit tests, the page area
 * and the drawing all share one space.
 */
#include "controls/tabs/CBaseTabCtrl.h"

#include "res/CCursors.h"
#include "res/ProgramColors.h"
#include "res/ResourceIds.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

// The tab row: in draw mode 0 it paints itself; otherwise it paints nothing and the
// control draws the tabs beneath it. It holds the tabs and takes the clicks in every mode.
class CBaseTabCtrl::CTabBar : public QTabBar
{
public:
    explicit CTabBar(CBaseTabCtrl* pOwner) : QTabBar(pOwner), m_pOwner(pOwner)
    {
        setMouseTracking(true);
        setDrawBase(false);
        setExpanding(false);
        setElideMode(Qt::ElideRight);
    }

protected:
    void paintEvent(QPaintEvent* pEvent) override
    {
        if (m_pOwner->m_nDrawMode == 0)
            QTabBar::paintEvent(pEvent);
    }

    void mouseMoveEvent(QMouseEvent* pEvent) override
    {
        // Mapped to the control's coordinates, which HitTest and GetItemRect use.
        m_pOwner->OnTabMouseMove(mapToParent(pEvent->position().toPoint()));
        QTabBar::mouseMoveEvent(pEvent);
    }

    QSize tabSizeHint(int nIndex) const override
    {
        // A nonzero item-size dimension overrides the style's size for every tab; a zero dimension
        // keeps the style's.
        QSize size = QTabBar::tabSizeHint(nIndex);
        if (m_pOwner->m_szItem.width() > 0)
            size.setWidth(m_pOwner->m_szItem.width());
        if (m_pOwner->m_szItem.height() > 0)
            size.setHeight(m_pOwner->m_szItem.height());
        return size;
    }

private:
    CBaseTabCtrl* m_pOwner;
};

namespace {

constexpr int kTabRowOffset = 2; // the tab row starts 2 pixels in from the left and top
constexpr int kPageInset = 2;    // the page area lies 2 pixels inside the border

QRect ToQRect(const CRect& rc)
{
    return {rc.left, rc.top, rc.Width(), rc.Height()};
}

} // namespace

CBaseTabCtrl::CBaseTabCtrl(int nDrawMode, QWidget* pParent)
    : CControlWnd<QWidget>(pParent), m_pTabBar(new CTabBar(this))
{
    SetAccessibleBase(QStringLiteral("Page frame"));
    m_hHandCursor = CCursors::Load(IDC_HAND);
    m_pTabBar->hide();
    // The control draws the tabs in modes 1 and 2, so a selection change must repaint it.
    connect(m_pTabBar, &QTabBar::currentChanged, this, qOverload<>(&QWidget::update));
    EnableDraw(nDrawMode);
}

CBaseTabCtrl::~CBaseTabCtrl() = default;

bool CBaseTabCtrl::EnableDraw(int nMode)
{
    // An out-of-range mode is refused and the current one kept. Both widgets repaint because the
    // bar's painting also depends on the mode.
    if (nMode < 0 || nMode > 2)
        return false;
    m_nDrawMode = nMode;
    update();
    m_pTabBar->update();
    return true;
}

void CBaseTabCtrl::SetBkgndColor(COLORREF cr)
{
    m_crBkgnd = cr;
    update();
}

void CBaseTabCtrl::SetTabRowFont(const QFont& font)
{
    m_pTabBar->setFont(font);
    LayoutTabBar();
}

void CBaseTabCtrl::SetItemSize(int cx, int cy)
{
    m_szItem = QSize(cx, cy);
    LayoutTabBar();
}

int CBaseTabCtrl::InsertItem(int nIndex, const QString& strText, int nImage)
{
    const int nAt = m_pTabBar->insertTab(nIndex, strText);
    // The image index is stored as tab data; GetItemImage gives -1 when a tab has none.
    m_pTabBar->setTabData(nAt, nImage);
    LayoutTabBar();
    return nAt;
}

bool CBaseTabCtrl::DeleteItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_pTabBar->count())
        return false;
    m_pTabBar->removeTab(nIndex);
    LayoutTabBar();
    return true;
}

void CBaseTabCtrl::DeleteAllItems()
{
    while (m_pTabBar->count() > 0)
        m_pTabBar->removeTab(m_pTabBar->count() - 1);
    LayoutTabBar();
}

int CBaseTabCtrl::GetItemCount() const
{
    return m_pTabBar->count();
}

int CBaseTabCtrl::GetCurSel() const
{
    return m_pTabBar->currentIndex();
}

int CBaseTabCtrl::SetCurSel(int nIndex)
{
    const int nPrevious = GetCurSel();
    // Out of range gives -1 and changes nothing; otherwise it returns the previous index, which is
    // -1 when nothing was selected.
    if (nIndex < 0 || nIndex >= GetItemCount())
        return -1;
    m_pTabBar->setCurrentIndex(nIndex);
    return nPrevious;
}

QString CBaseTabCtrl::GetItemText(int nIndex) const
{
    return m_pTabBar->tabText(nIndex);
}

int CBaseTabCtrl::GetItemImage(int nIndex) const
{
    const QVariant image = m_pTabBar->tabData(nIndex);
    return image.isValid() ? image.toInt() : -1;
}

void CBaseTabCtrl::SetImageList(std::vector<QPixmap> images)
{
    m_images = std::move(images);
    update();
}

CRect CBaseTabCtrl::GetItemRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return {};
    // Tab-bar coordinates are moved by the bar's position, then turned into a CRect with exclusive
    // right and bottom: a tab at (0, 0), 80x20, with the bar at (2, 2) gives (2, 2, 82, 22).
    const QRect rc = m_pTabBar->tabRect(nIndex).translated(m_pTabBar->pos());
    return {rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
}

CRect CBaseTabCtrl::GetTabsRect() const
{
    CRect rcUnion;
    for (int i = 0; i < GetItemCount(); ++i) {
        const CRect rc = GetItemRect(i);
        // An empty rectangle counts as nothing yet, so the first tab starts the union; with no
        // tabs the result stays empty.
        if (rcUnion.IsRectEmpty()) {
            rcUnion = rc;
        } else {
            rcUnion = CRect(std::min(rcUnion.left, rc.left), std::min(rcUnion.top, rc.top),
                            std::max(rcUnion.right, rc.right), std::max(rcUnion.bottom, rc.bottom));
        }
    }
    return rcUnion;
}

int CBaseTabCtrl::HitTest(const QPoint& pt) const
{
    // Searches from the last tab down, so where tabs overlap the later one wins; -1 when the point
    // is on no tab.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (GetItemRect(i).PtInRect(CPoint(pt.x(), pt.y())))
            return i;
    }
    return -1;
}

void CBaseTabCtrl::AdjustRect(bool bLarger, CRect& rc) const
{
    // The page area lies below the tab row (from the top without tabs), inside the border.
    const int nRowBottom = GetItemCount() > 0 ? GetTabsRect().bottom : 0;
    if (bLarger)
        rc = CRect(rc.left - kPageInset, rc.top - kPageInset - nRowBottom, rc.right + kPageInset,
                   rc.bottom + kPageInset);
    else
        rc = CRect(rc.left + kPageInset, rc.top + nRowBottom + kPageInset, rc.right - kPageInset,
                   rc.bottom - kPageInset);
}

COLORREF CBaseTabCtrl::ButtonFaceColor() const
{
    const QColor face = palette().color(QPalette::Button);
    return RGB(face.red(), face.green(), face.blue());
}

std::array<CRect, 3> CBaseTabCtrl::EraseRects(const CRect& rcClient, const CRect& rcTabs)
{
    // With client (0, 0, 200, 150) and tabs (2, 2, 162, 22), the strip above the tabs is (0, 0,
    // 200, 2), the strip left of them (0, 0, 2, 22) and the strip right of them (162, 0, 200, 22);
    // the left strip's right edge is the fixed x = 2.
    const int nHeight = rcTabs.Height();
    const CRect rcGrown(rcTabs.left - 2, rcTabs.top - 3, rcTabs.right + 2, rcTabs.bottom + 3);
    return {
        CRect(rcClient.left, rcClient.top, rcClient.right, rcGrown.top + 3),
        CRect(rcClient.left, rcClient.top, 2, rcClient.top + nHeight + 2),
        CRect(rcClient.left + rcGrown.Width() - 2, rcClient.top, rcClient.right,
              rcClient.top + nHeight + 2),
    };
}

bool CBaseTabCtrl::IsHotCandidate(int nHit, int nCurrent)
{
    // A tab is hot when the pointer is on a tab other than the current one, and never for index 3.
    return nHit >= 0 && nHit != nCurrent && nHit != 3;
}

std::vector<SolidFill> CBaseTabCtrl::Frame3d(const CRect& rc, COLORREF crTopLeft,
                                             COLORREF crBottomRight)
{
    const int x = rc.left;
    const int y = rc.top;
    const int cx = rc.Width();
    const int cy = rc.Height();
    // Top and left stop one pixel short, so right and bottom, drawn full length, own the far
    // corners: rc (0, 0, 10, 5) gives top (0, 0, 9, 1), left (0, 0, 1, 4), right (9, 0, 10, 5) and
    // bottom (0, 4, 10, 5).
    return {
        {CRect(x, y, x + cx - 1, y + 1), crTopLeft},
        {CRect(x, y, x + 1, y + cy - 1), crTopLeft},
        {CRect(x + cx - 1, y, x + cx, y + cy), crBottomRight},
        {CRect(x, y + cy - 1, x + cx, y + cy), crBottomRight},
    };
}

void CBaseTabCtrl::Fill(QPainter& painter, const SolidFill& fill)
{
    // Empty rectangles, such as a strip of zero width, are skipped.
    if (!fill.rc.IsRectEmpty())
        painter.fillRect(ToQRect(fill.rc), ColorRefToQColor(fill.cr));
}

// A derived class draws the tabs and borders; the base only has the colours.
void CBaseTabCtrl::DrawItem(const TabDrawItem&)
{
    Q_ASSERT_X(false, "CBaseTabCtrl::DrawItem", "a derived class draws the tabs");
}

void CBaseTabCtrl::DrawMainBorder(const TabDrawItem&)
{
    Q_ASSERT_X(false, "CBaseTabCtrl::DrawMainBorder", "a derived class draws the border");
}

void CBaseTabCtrl::DrawItemBorder(const TabDrawItem&)
{
    Q_ASSERT_X(false, "CBaseTabCtrl::DrawItemBorder", "a derived class draws the tab borders");
}

COLORREF CBaseTabCtrl::GetTabColor(bool)
{
    return RGB(255, 0, 0);
}

COLORREF CBaseTabCtrl::GetTabTextColor(bool)
{
    const QColor text = palette().color(QPalette::WindowText);
    return RGB(text.red(), text.green(), text.blue());
}

void CBaseTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintTo(painter);
}

void CBaseTabCtrl::PaintTo(QPainter& painter)
{
    painter.setFont(font());
    // Erasing comes first in every mode; mode 2 skips the style frame and draws everything through
    // the owner-draw methods.
    OnEraseBkgnd(painter);
    if (m_nDrawMode == 2) {
        PaintOwnerDrawn(painter);
        return;
    }
    PaintStandardFrame(painter);
    if (m_nDrawMode == 1) {
        // The standard frame, with every tab drawn through the owner-draw path.
        TabDrawItem item;
        item.nCtlId = GetDlgCtrlID();
        item.pDC = &painter;
        for (int i = 0; i < GetItemCount(); ++i) {
            item.nItem = i;
            // Each tab gets its bar rectangle unchanged, unlike mode 2, which shortens or grows
            // it.
            item.nState = i == GetCurSel() ? ODS_SELECTED : 0;
            item.rcItem = GetItemRect(i);
            DrawItem(item);
        }
    }
}

void CBaseTabCtrl::OnEraseBkgnd(QPainter& painter)
{
    const CRect rcClient(0, 0, width(), height());
    // The whole client gets the button face first; then only the bands around the tab row take the
    // background colour, or the face again when none is set.
    painter.fillRect(rect(), ColorRefToQColor(ButtonFaceColor()));
    const COLORREF cr = m_crBkgnd == kNoColor ? ButtonFaceColor() : m_crBkgnd;
    for (const CRect& rc : EraseRects(rcClient, GetTabsRect()))
        Fill(painter, {rc, cr});
}

void CBaseTabCtrl::PaintStandardFrame(QPainter& painter)
{
    CRect rcPage(0, 0, width(), height());
    AdjustRect(false, rcPage);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    // AdjustRect gives the page area; growing it back out by the inset puts the frame on the
    // border, with its top at the tabs' bottom.
    option.rect = ToQRect(rcPage).adjusted(-kPageInset, -kPageInset, kPageInset, kPageInset);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
}

void CBaseTabCtrl::PaintOwnerDrawn(QPainter& painter)
{
    TabDrawItem item;
    item.nCtlId = GetDlgCtrlID();
    item.pDC = &painter;

    // The main border: the client rectangle from 2 pixels above the page area down.
    CRect rcPage(0, 0, width(), height());
    AdjustRect(false, rcPage);
    item.rcItem = CRect(0, rcPage.top - 2, width(), height());
    DrawMainBorder(item);
    if (GetItemCount() == 0)
        return;

    const int nCurrent = GetCurSel();
    // The other tabs are drawn first, last to first and 2 pixels shorter. The current tab is drawn
    // after them, 2 pixels taller at both ends, so it lies over its neighbours and the border's
    // top line.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (i == nCurrent)
            continue;
        item.nItem = i;
        item.nState = 0;
        item.rcItem = GetItemRect(i);
        item.rcItem.bottom -= 2;
        DrawItem(item);
        DrawItemBorder(item);
    }
    if (nCurrent < 0)
        return; // no current tab: the others are all there is
    item.nItem = nCurrent;
    item.nState = ODS_SELECTED;
    item.rcItem = GetItemRect(nCurrent);
    item.rcItem.top -= 2;
    item.rcItem.bottom += 2;
    DrawItem(item);
    DrawItemBorder(item);
}

void CBaseTabCtrl::OnTabMouseMove(const QPoint& pt)
{
    m_bHotTab = IsHotCandidate(HitTest(pt), GetCurSel());
    // The cursor is set on the bar because the bar is the widget under the pointer over the tabs.
    m_pTabBar->setCursor(m_bHotTab ? m_hHandCursor : QCursor(Qt::ArrowCursor));
}

void CBaseTabCtrl::resizeEvent(QResizeEvent* pEvent)
{
    CControlWnd<QWidget>::resizeEvent(pEvent);
    LayoutTabBar();
}

void CBaseTabCtrl::LayoutTabBar()
{
    if (m_pTabBar->count() == 0) {
        m_pTabBar->hide();
        // Without tabs the bar is hidden and shrunk to nothing at the offset.
        m_pTabBar->setGeometry(kTabRowOffset, kTabRowOffset, 0, 0);
    } else {
        // Otherwise it spans the width less the offset on both sides, 196 pixels for a 200-pixel
        // control, at the style's row height.
        m_pTabBar->setGeometry(kTabRowOffset, kTabRowOffset,
                               std::max(0, width() - 2 * kTabRowOffset),
                               m_pTabBar->sizeHint().height());
        m_pTabBar->show();
    }
    update();
}
