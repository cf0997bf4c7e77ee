/*
 * Uses a tree widget as a flat report list whose cells take their colours from an ordered list of
 * records. A delegate asks CellColors for each cell while it is drawn and writes the pair into the
 * style option. Records are only appended, scanned in full with the last match winning, renumbered
 * when a row is deleted, and each change repaints the viewport at once.
 */
#include "controls/lists/CColorListCtrl.h"

#include "res/ProgramColors.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

COLORREF ToColorRef(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

// Draws each cell with the colours of its last record.
class CCellColorDelegate : public QStyledItemDelegate
{
public:
    explicit CCellColorDelegate(CColorListCtrl* pList) : QStyledItemDelegate(pList), m_pList(pList)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* pOption, const QModelIndex& index) const override
    {
        // The base options come first so that the colours set below override what the model
        // supplies.
        QStyledItemDelegate::initStyleOption(pOption, index);
        const auto [crText, crBack] = m_pList->CellColors(index.row(), index.column());
        pOption->backgroundBrush = QBrush(ColorRefToQColor(crBack));
        pOption->palette.setColor(QPalette::Text, ColorRefToQColor(crText));
    }

private:
    CColorListCtrl* m_pList;
};

} // namespace

CColorListCtrl::CColorListCtrl(QWidget* pParent) : CControlWnd<QTreeWidget>(pParent)
{
    SetAccessibleBase(QStringLiteral("Colour list"));
    setRootIsDecorated(false);
    setColumnCount(0);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    setItemDelegate(new CCellColorDelegate(this));
}

int CColorListCtrl::InsertColumn(int nColumn, const QString& strHeading, int nWidth)
{
    const int nCount = columnCount();
    // Out-of-range positions are clamped and the clamped index is returned: with 2 columns, -3
    // becomes 0 and 9 becomes 2, which appends.
    nColumn = std::clamp(nColumn, 0, nCount);
    // All headings are rebuilt because setHeaderLabels replaces every label; the column count is
    // raised first so the new label has a column.
    QStringList headings;
    for (int i = 0; i < nCount; ++i)
        headings << headerItem()->text(i);
    headings.insert(nColumn, strHeading);
    setColumnCount(nCount + 1);
    setHeaderLabels(headings);
    // The dividers do not move with the mouse.
    header()->setSectionResizeMode(QHeaderView::Fixed);
    setColumnWidth(nColumn, nWidth);
    return nColumn;
}

int CColorListCtrl::InsertItem(int nRow, const QString& strText)
{
    // Clamped the same way, so any index past the end appends the row.
    nRow = std::clamp(nRow, 0, topLevelItemCount());
    auto* pItem = new QTreeWidgetItem;
    pItem->setText(0, strText);
    insertTopLevelItem(nRow, pItem);
    return nRow;
}

bool CColorListCtrl::SetItemText(int nRow, int nColumn, const QString& strText)
{
    QTreeWidgetItem* pItem = topLevelItem(nRow);
    // An out-of-range row yields a null item; either check failing returns false with nothing
    // changed.
    if (pItem == nullptr || nColumn < 0 || nColumn >= columnCount())
        return false;
    pItem->setText(nColumn, strText);
    return true;
}

QString CColorListCtrl::GetItemText(int nRow, int nColumn) const
{
    const QTreeWidgetItem* pItem = topLevelItem(nRow);
    return pItem != nullptr ? pItem->text(nColumn) : QString();
}

COLORREF CColorListCtrl::DefaultTextColor() const
{
    return ToColorRef(palette().color(QPalette::Text));
}

COLORREF CColorListCtrl::DefaultBackColor() const
{
    return ToColorRef(palette().color(QPalette::Base));
}

std::pair<COLORREF, COLORREF> CColorListCtrl::CellColors(int nRow, int nColumn) const
{
    std::pair<COLORREF, COLORREF> colours{DefaultTextColor(), DefaultBackColor()};
    // No early exit, so a later record for the same cell wins: records (2,1,red) then (2,1,green)
    // give green.
    for (const CCellColor& record : m_arrCellColors) {
        if (record.nRow == nRow && record.nColumn == nColumn)
            colours = {record.crText, record.crBack};
    }
    return colours;
}

void CColorListCtrl::SetCellColor(int nRow, int nColumn, COLORREF crText, COLORREF crBack)
{
    // Appended even when the cell already has a record; the list only shrinks through ClearColors
    // or DeleteItem.
    m_arrCellColors.push_back({nRow, nColumn, crText, crBack});
    RedrawNow();
}

void CColorListCtrl::SetRowColor(int nRow, COLORREF crText, COLORREF crBack)
{
    // The column count is read now, so columns inserted later get no record for this row.
    for (int nColumn = 0; nColumn < columnCount(); ++nColumn)
        SetCellColor(nRow, nColumn, crText, crBack);
}

void CColorListCtrl::ClearColors()
{
    m_arrCellColors.clear();
    RedrawNow();
}

void CColorListCtrl::DeleteAllItems()
{
    clear();
    ClearColors();
}

bool CColorListCtrl::DeleteItem(int nRow)
{
    QTreeWidgetItem* pItem = takeTopLevelItem(nRow);
    if (pItem == nullptr)
        return false;
    delete pItem;
    // The deleted row's records go, then later rows move up: after deleting row 3, a record for
    // row 5 names row 4, as the items themselves shift.
    std::erase_if(m_arrCellColors,
                  [nRow](const CCellColor& record) { return record.nRow == nRow; });
    for (CCellColor& record : m_arrCellColors) {
        if (record.nRow > nRow)
            --record.nRow;
    }
    RedrawNow();
    return true;
}

void CColorListCtrl::RedrawNow()
{
    // repaint paints synchronously, so the new colours are on screen before the call returns.
    viewport()->repaint();
}
