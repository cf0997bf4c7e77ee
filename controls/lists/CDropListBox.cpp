/*
 * Builds the popup's item list on QListWidget. A private delegate hands each row's painting to
 * DrawListItem and fixes each row's height. m_records runs parallel to the widget's items, index
 * for index, and holds the header flags and text colours; every insert and delete goes through
 * AddItem or DeleteString so the two stay in step. The mouse handlers replace QListWidget's own:
 * moves and presses only move the current row, and a release after a press inside the list emits
 * SelChange. Keys emit SelChange only when they change the row.
 */
#include "controls/lists/CDropListBox.h"

#include "res/CFont.h"
#include "res/ProgramColors.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>

namespace {

// Every item has the list's fixed height and is painted by the list itself.
class CDropItemDelegate : public QStyledItemDelegate
{
public:
    // The delegate's parent is the list, so the list owns it.
    explicit CDropItemDelegate(CDropListBox* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        pPainter->save();
        m_pList->DrawListItem(*pPainter, option.rect, index.row(),
                              (option.state & QStyle::State_Selected) != 0);
        pPainter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Only the height matters here. It is the list's item height, which SetFont may change.
        return {1, m_pList->GetItemHeight()};
    }

private:
    CDropListBox* m_pList;
};

} // namespace

CDropListBox::CDropListBox(QWidget* pParent) : QListWidget(pParent)
{
    setProperty("ctrlId", IDC_DROP_LIST);
    setObjectName(QStringLiteral("IDC_%1").arg(IDC_DROP_LIST));
    setAccessibleName(QStringLiteral("Drop list items"));
    setItemDelegate(new CDropItemDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    // Mouse events arrive on the viewport, so tracking must be on there for hot tracking to work
    // with no button held.
    viewport()->setMouseTracking(true);
    ApplyColors();
}

CDropListBox::~CDropListBox() = default;

int CDropListBox::AddString(const QString& strText)
{
    return InsertWithRecord(-1, strText);
}

int CDropListBox::InsertString(int nIndex, const QString& strText)
{
    // Valid positions run from -1 to count, and both ends append.
    if (nIndex < -1 || nIndex > count())
        return LB_ERR;
    return InsertWithRecord(nIndex, strText);
}

int CDropListBox::InsertWithRecord(int nIndex, const QString& strText)
{
    // An empty m_records means an empty list, so the first item, however it is added, opens group
    // 1.
    if (m_records.empty())
        ++m_nGroupCount;
    // This runs before the second item is added. Example: with m_nLastSel 0 the single item
    // becomes selected; with m_nLastSel 3 the index is out of range and the selection is cleared.
    if (m_records.size() == 1)
        SetCurSel(m_nLastSel);
    return AddItem(nIndex, strText, std::make_unique<DropListItemRecord>());
}

int CDropListBox::AddGroupItem(const QString& strText, int nGroup, COLORREF crText,
                               COLORREF crSelText)
{
    // Example: with 2 groups, group 3 opens a new group with this item as its header and group 4
    // fails. Groups 1 and 2 just append a plain item at the end of the list.
    if (nGroup > m_nGroupCount + 1)
        return LB_ERR;
    auto pRecord = std::make_unique<DropListItemRecord>();
    if (nGroup == m_nGroupCount + 1) {
        ++m_nGroupCount;
        pRecord->byHeader = 1;
    }
    pRecord->crText = crText;
    pRecord->crSelText = crSelText;
    return AddItem(-1, strText, std::move(pRecord));
}

int CDropListBox::AddItem(int nIndex, const QString& strText,
                          std::unique_ptr<DropListItemRecord> pRecord)
{
    // A negative index appends. Callers keep nIndex within 0..count, which the vector insert
    // needs.
    const int nAt = nIndex < 0 ? count() : nIndex;
    m_records.insert(m_records.begin() + nAt, std::move(pRecord));
    insertItem(nAt, strText);
    return nAt;
}

int CDropListBox::DeleteString(int nIndex)
{
    if (nIndex < 0 || nIndex >= count())
        return LB_ERR;
    int nEnd = nIndex + 1;
    // A header's group runs to the next header or to the end. Example: for H a b H c, deleting
    // index 0 removes three items and returns 2.
    if (IsHeader(nIndex)) {
        while (nEnd < count() && !IsHeader(nEnd))
            ++nEnd;
        --m_nGroupCount;
    }
    // Deleting from the back keeps the lower indices valid while each item and its record go
    // together.
    for (int i = nEnd - 1; i >= nIndex; --i) {
        delete takeItem(i);
        m_records.erase(m_records.begin() + i);
    }
    return count();
}

void CDropListBox::ResetContent()
{
    // The records go with the items, and the last confirmed selection returns to 0.
    m_records.clear();
    m_nGroupCount = 0;
    m_nLastSel = 0;
    clear();
}

int CDropListBox::SetCurSel(int nIndex)
{
    if (nIndex < 0 || nIndex >= count()) {
        setCurrentRow(-1);
        return LB_ERR;
    }
    setCurrentRow(nIndex);
    // The view scrolls so the selected item is in view.
    scrollToItem(item(nIndex));
    return nIndex;
}

QString CDropListBox::GetText(int nIndex) const
{
    const QListWidgetItem* pItem = item(nIndex);
    return pItem != nullptr ? pItem->text() : QString();
}

bool CDropListBox::IsHeader(int nIndex) const
{
    const DropListItemRecord* pRecord = GetItemRecord(nIndex);
    return pRecord != nullptr && pRecord->byHeader == 1;
}

const DropListItemRecord* CDropListBox::GetItemRecord() const
{
    return GetItemRecord(GetCurSel());
}

const DropListItemRecord* CDropListBox::GetItemRecord(int nIndex) const
{
    // Any out-of-range index gives null, including -1 for an empty selection.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_records.size()))
        return nullptr;
    return m_records[static_cast<std::size_t>(nIndex)].get();
}

void CDropListBox::SetFont(CFont* pFont, bool)
{
    // The font is taken only once. Later calls and null fonts change nothing, and the redraw flag
    // is not used.
    if (m_bFontSet || pFont == nullptr)
        return;
    m_bFontSet = true;
    m_fontItem = pFont->Font();
    m_fontHeader = m_fontItem;
    // Weight 700 is bold, mapped to Qt's weight scale by CFont::QtWeight.
    m_fontHeader.setWeight(static_cast<QFont::Weight>(CFont::QtWeight(700)));
    setFont(m_fontItem);
    // The item height is the font's height as it was asked for (the character cell).
    const int nHeight = std::abs(pFont->Height());
    // abs turns a negative requested height into its size. A height of 0 falls back to the
    // metrics' line height.
    m_nItemHeight = nHeight > 0 ? nHeight : QFontMetrics(m_fontItem).height();
    // The rows are laid out again so the delegate's new height takes effect.
    doItemsLayout();
}

void CDropListBox::SetColor(COLORREF cr)
{
    m_crBack = cr;
    ApplyColors();
    viewport()->update();
}

void CDropListBox::SetSelColor(COLORREF cr)
{
    // Only DrawListItem reads the selection colour, so the palette is left as it is.
    m_crSel = cr;
    viewport()->update();
}

void CDropListBox::ApplyColors()
{
    // The list's background outside the items is the back colour too.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ColorRefToQColor(m_crBack));
    palette.setColor(QPalette::Window, ColorRefToQColor(m_crBack));
    setPalette(palette);
    viewport()->setAutoFillBackground(true);
}

void CDropListBox::DrawListItem(QPainter& painter, const QRect& rcItem, int nIndex,
                                bool bHighlighted) const
{
    const DropListItemRecord* pRecord = GetItemRecord(nIndex);
    if (pRecord == nullptr)
        return;
    const bool bHeader = pRecord->byHeader == 1;
    // Headers never take the selection look, even when they are the current row.
    const bool bSelLook = bHighlighted && !bHeader;

    // The item's rectangle grown by one pixel on every side, filled and outlined.
    const QRect rc = rcItem.adjusted(-1, -1, 1, 1);
    painter.setPen(ColorRefToQColor(m_crBack));
    painter.setBrush(ColorRefToQColor(bSelLook ? m_crSel : m_crBack));
    // The rectangle is shrunk by one for the pen, so fill and outline together cover exactly rc,
    // one pixel beyond the item on every side.
    painter.drawRect(rc.adjusted(0, 0, -1, -1));

    const QColor textColor = ColorRefToQColor(bSelLook ? pRecord->crSelText : pRecord->crText);
    QRect rcText = rcItem;
    // The left edge is a fixed 4 in viewport coordinates, not an offset from the item.
    rcText.setLeft(4);
    rcText.setRight(rcItem.right() - 5);
    const QString strText = GetText(nIndex);
    if (bHeader) {
        painter.setFont(m_fontHeader);
        const QFontMetrics metrics(m_fontHeader);
        const int nFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        // The text's own extent is measured so the rule can start just after it.
        const QRect rcExtent = metrics.boundingRect(rcText, nFlags, strText);
        painter.setPen(textColor);
        painter.drawText(rcExtent, nFlags, strText);
        const int nY = rcExtent.top() + rcExtent.height() / 2;
        // The rule runs across the text's middle, from 3 pixels after the text to 3 pixels before
        // the viewport's right edge.
        painter.drawLine(rcExtent.right() + 1 + 2, nY, viewport()->width() - 1 - 2, nY);
    } else {
        painter.setFont(m_bFontSet ? m_fontItem : font());
        const QString strShown =
            QFontMetrics(painter.font()).elidedText(strText, Qt::ElideRight, rcText.width());
        painter.setPen(textColor);
        painter.drawText(rcText, Qt::AlignCenter | Qt::TextSingleLine, strShown);
    }
}

void CDropListBox::showEvent(QShowEvent* pEvent)
{
    // A press left over from an earlier showing must not turn the next release into a click.
    m_bPressedInList = false;
    QListWidget::showEvent(pEvent);
}

void CDropListBox::mouseMoveEvent(QMouseEvent* pEvent)
{
    // Hot tracking: the item under the pointer becomes the selection, quietly.
    const int nRow = indexAt(pEvent->position().toPoint()).row();
    // setCurrentRow emits no SelChange and the base handler is not called, so moving never counts
    // as a choice.
    if (nRow >= 0 && nRow != currentRow())
        setCurrentRow(nRow);
    pEvent->accept();
}

void CDropListBox::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_bPressedInList = true;
        const int nRow = indexAt(pEvent->position().toPoint()).row();
        // A press only moves the current row; the choice waits for the release.
        if (nRow >= 0 && nRow != currentRow())
            setCurrentRow(nRow);
    }
    pEvent->accept();
}

void CDropListBox::mouseReleaseEvent(QMouseEvent* pEvent)
{
    pEvent->accept();
    // A release counts as a click only when the press was in the list too: the press on
    // the button that opened the list must not choose the item under its release.
    if (pEvent->button() != Qt::LeftButton || !m_bPressedInList)
        return;
    m_bPressedInList = false;
    const int nRow = indexAt(pEvent->position().toPoint()).row();
    // A release below the last item chooses nothing.
    if (nRow < 0)
        return;
    setCurrentRow(nRow);
    emit SelChange();
}

void CDropListBox::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    // A double click is handled as a press, so its second release also counts as a click.
    mousePressEvent(pEvent);
}

void CDropListBox::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Escape) {
        pEvent->ignore(); // the popup closes
        return;
    }
    const int nBefore = currentRow();
    QListWidget::keyPressEvent(pEvent);
    // Only a changed row counts, so keys that keep the row, Enter among them, emit nothing.
    if (currentRow() != nBefore)
        emit SelChange();
}

void CDropListBox::focusOutEvent(QFocusEvent* pEvent)
{
    QListWidget::focusOutEvent(pEvent);
    // Focus taken by a popup is not reported as lost.
    if (pEvent->reason() != Qt::PopupFocusReason)
        emit FocusLost();
}
