// A tab control that can paint itself in its own colours.
//
// Draw modes: 0 the standard look; 1 a standard frame with the tabs drawn by DrawItem;
// 2 everything drawn here: the main border around the page area, then every tab except
// the current one from the last to the first, then the current tab enlarged over its
// neighbours. Before any of it the strip around the tab row is filled with the
// background colour (m_crBkgnd, or the button face when none is set).
//
// The look of the tabs comes from five virtual operations that a derived class supplies
// (CEnTabCtrl). Pages are children of the control, placed on its client area.
#pragma once

#include "controls/base/CControlWnd.h"
#include "platform/CRect.h"

#include <QCursor>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <vector>

class QPainter;
class QTabBar;

constexpr UINT ODT_TAB = 101;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODS_SELECTED = 0x0001;

// What one owner-draw call is about.
struct TabDrawItem
{
    UINT nCtlType = ODT_TAB;
    UINT nCtlId = 0;
    int nItem = -1;
    UINT nAction = ODA_DRAWENTIRE;
    UINT nState = 0;
    QPainter* pDC = nullptr;
    CRect rcItem;
};

// A rectangle filled with one colour.
struct SolidFill
{
    CRect rc;
    COLORREF cr;

    bool operator==(const SolidFill&) const = default;
};

class CBaseTabCtrl : public CControlWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr COLORREF kNoColor = 0xFFFFFFFF; // -1: no background colour set

    explicit CBaseTabCtrl(int nDrawMode = 0, QWidget* pParent = nullptr);
    ~CBaseTabCtrl() override;

    // A mode outside 0..2 is refused (false) and changes nothing.
    bool EnableDraw(int nMode);
    int GetDrawMode() const { return m_nDrawMode; }
    void SetBkgndColor(COLORREF cr);
    COLORREF GetBkgndColor() const { return m_crBkgnd; }
    // Fixed tab size; a value of 0 or less keeps the natural one.
    void SetItemSize(int cx, int cy);

    int InsertItem(int nIndex, const QString& strText, int nImage = -1);
    bool DeleteItem(int nIndex);
    void DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int nIndex);
    QString GetItemText(int nIndex) const;
    int GetItemImage(int nIndex) const;
    void SetImageList(std::vector<QPixmap> images);
    const std::vector<QPixmap>& GetImageList() const { return m_images; }
    // A tab's rectangle in the control's client coordinates; the union of all of them
    // (empty without tabs).
    CRect GetItemRect(int nIndex) const;
    CRect GetTabsRect() const;
    // The tab under a client point, testing from the last tab to the first; -1 for none.
    int HitTest(const QPoint& pt) const;
    // Page area from the client rectangle (bLarger false) or back (true).
    void AdjustRect(bool bLarger, CRect& rc) const;

    bool IsHotTab() const { return m_bHotTab; }
    // The system's button-face colour.
    COLORREF ButtonFaceColor() const;

    // Erase strips after the default erase: the band above the tab row, a strip at the
    // left and the area right of the tabs.
    static std::array<CRect, 3> EraseRects(const CRect& rcClient, const CRect& rcTabs);
    // Whether the tab under the mouse shows the hand: not the current tab, not tab 3.
    static bool IsHotCandidate(int nHit, int nCurrent);
    // A 3-D frame of one-pixel lines: top and left in one colour, bottom and right in the other.
    static std::vector<SolidFill> Frame3d(const CRect& rc, COLORREF crTopLeft,
                                          COLORREF crBottomRight);
    static void Fill(QPainter& painter, const SolidFill& fill);

    // The look, supplied by a derived class.
    virtual void DrawItem(const TabDrawItem& item);
    virtual void DrawMainBorder(const TabDrawItem& item);
    virtual void DrawItemBorder(const TabDrawItem& item);
    virtual COLORREF GetTabColor(bool bSelected);
    virtual COLORREF GetTabTextColor(bool bSelected);

    // Paints as a paint message does, into any painter (tests, screenshots).
    void PaintTo(QPainter& painter);

protected:
    // The font the tab row measures its tabs in.
    void SetTabRowFont(const QFont& font);

    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    class CTabBar;
    friend class CTabBar;

    void OnEraseBkgnd(QPainter& painter);
    void PaintOwnerDrawn(QPainter& painter);
    void PaintStandardFrame(QPainter& painter);
    void OnTabMouseMove(const QPoint& pt);
    void LayoutTabBar();

    CTabBar* m_pTabBar = nullptr;
    COLORREF m_crBkgnd = kNoColor;
    int m_nDrawMode = 0;
    QCursor m_hHandCursor;
    bool m_bHotTab = false;
    std::vector<QPixmap> m_images;
    QSize m_szItem{-1, -1};
};
