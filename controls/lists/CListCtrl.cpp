/*
 * Maps list-control calls onto QTableWidget: columns are header items that carry their LVCFMT
 * format in a user data role, rows are table rows whose cells are created on the first
 * SetItemText, and item states map onto the selection model. A private delegate paints every cell
 * from the list's own colours and the column's format. So the background and text colour setters
 * change the palette, while the text background setter only repaints. A left press followed by a
 * left release sends the parent an NM_CLICK notification.
 */
#include "controls/lists/CListCtrl.h"

#include "platform/qt/CQtMessageTarget.h"
#include "res/CDialogBuilder.h"
#include "res/ProgramColors.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The role under which each header item keeps its column format.
constexpr int kFormatRole = Qt::UserRole + 1;
constexpr int kTextInset = 2;

// Cells in the list's text colours: the text background (or the highlight in a selected
// row), then the text aligned as its column.
class CListItemDelegate : public QStyledItemDelegate
{
public:
    explicit CListItemDelegate(CListCtrl* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const bool bSelected = (option.state & QStyle::State_Selected) != 0;
        const QPalette& palette = m_pList->palette();
        // With CLR_NONE nothing is filled here, so the list's background shows through.
        if (bSelected)
            pPainter->fillRect(option.rect, palette.color(QPalette::Highlight));
        else if (m_pList->GetTextBkColor() != CLR_NONE)
            pPainter->fillRect(option.rect, ColorRefToQColor(m_pList->GetTextBkColor()));
        const QRect rcText = option.rect.adjusted(kTextInset, 0, -kTextInset, 0);
        const QString strText = index.data(Qt::DisplayRole).toString();
        pPainter->setFont(option.font);
        pPainter->setPen(bSelected ? palette.color(QPalette::HighlightedText)
                                   : ColorRefToQColor(m_pList->GetTextColor()));
        // A missing column format reads -1, and -1 & 3 is 3, which falls through to left
        // alignment.
        pPainter->drawText(rcText,
                           static_cast<int>(CListCtrl::AlignmentOfFormat(
                               m_pList->GetColumnFormat(index.column()))) |
                               Qt::AlignVCenter | Qt::TextSingleLine,
                           option.fontMetrics.elidedText(strText, Qt::ElideRight, rcText.width()));
    }

private:
    CListCtrl* m_pList;
};

} // namespace

CListCtrl::CListCtrl(QWidget* pParent)
    : QTableWidget(pParent), m_crBack(RGB(255, 255, 255)), m_crTextBack(RGB(255, 255, 255)),
      m_crText(RGB(0, 0, 0))
{
    setItemDelegate(new CListItemDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SetUpHeader(horizontalHeader());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Rows follow the font until SetItemHeight is called: a 16-pixel font gives 20-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    ApplyPalette();
}

void CListCtrl::changeEvent(QEvent* pEvent)
{
    QTableWidget::changeEvent(pEvent);
    // A later font change re-derives the row height only while no explicit height was set.
    if (pEvent->type() == QEvent::FontChange && !m_bItemHeightSet)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
}

CListCtrl::~CListCtrl() = default;

void CListCtrl::SetUpHeader(QHeaderView* pHeader)
{
    pHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pHeader->setHighlightSections(false);
    pHeader->setStretchLastSection(false);
    pHeader->setMinimumSectionSize(0);
}

Qt::Alignment CListCtrl::AlignmentOfFormat(int nFormat)
{
    // Only the two low bits choose: 1 gives right, 2 centre, 0 or 3 left.
    switch (nFormat & 3) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

int CListCtrl::InsertColumn(int nCol, const QString& strHeading, int nFormat, int nWidth)
{
    if (nCol < 0)
        return -1;
    // An index beyond the last column appends: nCol 10 with 3 columns inserts at 3 and returns 3.
    nCol = std::min(nCol, columnCount());
    insertColumn(nCol);
    auto* pItem = new QTableWidgetItem(strHeading);
    // GetColumnFormat and the delegate read the format back from this role.
    pItem->setData(kFormatRole, nFormat);
    pItem->setTextAlignment(AlignmentOfFormat(nFormat) | Qt::AlignVCenter);
    setHorizontalHeaderItem(nCol, pItem);
    if (nWidth >= 0)
        setColumnWidth(nCol, nWidth);
    return nCol;
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    if (nCol < 0 || nCol >= columnCount())
        return FALSE;
    removeColumn(nCol);
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < columnCount() ? columnWidth(nCol) : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int nWidth)
{
    if (nCol < 0 || nCol >= columnCount() || nWidth < 0)
        return FALSE;
    setColumnWidth(nCol, nWidth);
    return TRUE;
}

int CListCtrl::GetColumnFormat(int nCol) const
{
    if (nCol < 0 || nCol >= columnCount())
        return -1;
    const QTableWidgetItem* pItem = horizontalHeaderItem(nCol);
    return pItem != nullptr ? pItem->data(kFormatRole).toInt() : LVCFMT_LEFT;
}

QString CListCtrl::GetColumnHeading(int nCol) const
{
    const QTableWidgetItem* pItem =
        nCol >= 0 && nCol < columnCount() ? horizontalHeaderItem(nCol) : nullptr;
    return pItem != nullptr ? pItem->text() : QString();
}

int CListCtrl::InsertItem(int nItem, const QString& strText)
{
    // The row's text goes to column 0 through SetItemText, which needs that column to exist.
    if (nItem < 0 || columnCount() == 0)
        return -1;
    nItem = std::min(nItem, rowCount());
    insertRow(nItem);
    SetItemText(nItem, 0, strText);
    return nItem;
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    if (nItem < 0 || nItem >= rowCount())
        return FALSE;
    removeRow(nItem);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    // Removes every row but keeps the columns and their formats.
    setRowCount(0);
    return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const QString& strText)
{
    if (nItem < 0 || nItem >= rowCount() || nSubItem < 0 || nSubItem >= columnCount())
        return FALSE;
    QTableWidgetItem* pItem = item(nItem, nSubItem);
    if (pItem == nullptr) {
        pItem = new QTableWidgetItem(strText);
        // No edit flag: cells can be selected but never edited.
        pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(nItem, nSubItem, pItem);
    } else {
        pItem->setText(strText);
    }
    return TRUE;
}

QString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // An out-of-range position yields no item and so an empty string.
    const QTableWidgetItem* pItem = item(nItem, nSubItem);
    return pItem != nullptr ? pItem->text() : QString();
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    if (nItem < 0 || nItem >= rowCount())
        return FALSE;
    QItemSelectionModel* pSelection = selectionModel();
    const QModelIndex index = model()->index(nItem, 0);
    // LVIS_FOCUSED can only make a row current; a cleared bit leaves the current row as it is.
    // NoUpdate keeps the selection untouched.
    if ((nMask & LVIS_FOCUSED) != 0 && (nState & LVIS_FOCUSED) != 0)
        pSelection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if ((nMask & LVIS_SELECTED) != 0)
        pSelection->select(index, ((nState & LVIS_SELECTED) != 0 ? QItemSelectionModel::Select
                                                                 : QItemSelectionModel::Deselect) |
                                      QItemSelectionModel::Rows);
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    if (nItem < 0 || nItem >= rowCount())
        return 0;
    UINT nState = 0;
    if (selectionModel()->isRowSelected(nItem, QModelIndex()))
        nState |= LVIS_SELECTED;
    if (currentIndex().isValid() && currentIndex().row() == nItem)
        nState |= LVIS_FOCUSED;
    // Both bits are computed, then cut down to the ones asked for.
    return nState & nMask;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    if (nItem < 0 || nItem >= rowCount())
        return FALSE;
    const QModelIndex index = model()->index(nItem, 0);
    // With partial visibility allowed, a row with any pixel in the viewport is left where it is.
    if (bPartialOK && visualRect(index).intersects(viewport()->rect()))
        return TRUE;
    scrollTo(index, QAbstractItemView::EnsureVisible);
    return TRUE;
}

BOOL CListCtrl::SetBkColor(COLORREF cr)
{
    m_crBack = cr;
    ApplyPalette();
    return TRUE;
}

BOOL CListCtrl::SetTextBkColor(COLORREF cr)
{
    m_crTextBack = cr;
    // The delegate reads this colour at paint time, so a repaint is enough.
    viewport()->update();
    return TRUE;
}

BOOL CListCtrl::SetTextColor(COLORREF cr)
{
    m_crText = cr;
    ApplyPalette();
    return TRUE;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwStyle)
{
    const DWORD dwOld = m_dwExStyle;
    m_dwExStyle = dwStyle;
    // Only the grid flag changes the look; the other bits are just stored.
    setShowGrid((dwStyle & LVS_EX_GRIDLINES) != 0);
    return dwOld;
}

void CListCtrl::SetItemHeight(int nHeight)
{
    // Zero or negative heights are ignored, and the row height keeps following the font.
    if (nHeight <= 0)
        return;
    m_bItemHeightSet = true;
    verticalHeader()->setDefaultSectionSize(nHeight);
}

int CListCtrl::GetItemHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void CListCtrl::ApplyPalette()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ColorRefToQColor(m_crBack));
    palette.setColor(QPalette::Window, ColorRefToQColor(m_crBack));
    palette.setColor(QPalette::Text, ColorRefToQColor(m_crText));
    setPalette(palette);
    viewport()->update();
}

void CListCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    QTableWidget::mousePressEvent(pEvent);
    // Remembers whether this press was a left one, so a release counts as a click only after a
    // left press.
    m_bPressed = pEvent->button() == Qt::LeftButton;
}

void CListCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QTableWidget::mouseReleaseEvent(pEvent);
    const bool bClick = m_bPressed && pEvent->button() == Qt::LeftButton;
    // Cleared on every release, so one press yields at most one click.
    m_bPressed = false;
    if (bClick)
        NotifyClick(pEvent->position().toPoint());
}

void CListCtrl::NotifyClick(const QPoint& pt)
{
    QWidget* pParent = parentWidget();
    if (pParent == nullptr)
        return;
    NMITEMACTIVATE nm;
    // The structure lives on this stack frame, so the parent must read it while the send runs.
    nm.hdr.hwndFrom = static_cast<QWidget*>(this);
    nm.hdr.idFrom = CDialogBuilder::GetDlgCtrlId(this);
    nm.hdr.code = static_cast<UINT>(NM_CLICK);
    // rowAt and columnAt give -1 past the last row or column.
    nm.iItem = rowAt(pt.y());
    nm.iSubItem = columnAt(pt.x());
    CQtMessageTarget::Send(pParent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}
