/*
 * A combo box laid over one grid cell for one edit. The constructor makes it editable or a pure
 * list from the style, fills and sizes it, picks the option that matches the cell's text, shows
 * it, takes the focus and, with an edit field, applies the key that started the edit. The edit
 * ends in three ways: Ctrl with a navigation key on press, Tab, Enter or Esc on release, or the
 * focus leaving the list. Each way goes through EndEdit, which runs only once, notifies the owner
 * and schedules the widget's deletion.
 */
#include "tables/CInPlaceList.h"

#include "platform/qt/CQtMessageTarget.h"
#include "res/CDialogBuilder.h"
#include "res/WinResTypes.h"
#include "tables/CInPlaceComboEdit.h"
#include "tables/GridDefs.h"
#include "tables/GridVirtualKeys.h"
#include "tables/InPlaceText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

CInPlaceList::CInPlaceList(QWidget* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow,
                           int nColumn, const std::vector<std::string>& items,
                           const std::string& strInitText, UINT nFirstChar)
    : QComboBox(InPlaceText::ParentFor(pParent)), m_pOwner(pParent),
      m_sInitText(QString::fromStdString(strInitText)), m_nRow(nRow), m_nColumn(nColumn), m_nID(nID)
{
    setObjectName(QStringLiteral("InPlaceList"));
    setAccessibleName(QStringLiteral("in-place list"));
    CDialogBuilder::SetDlgCtrlId(this, nID);
    // Only when the masked style bits equal CBS_DROPDOWN exactly does the box get an edit field; a
    // drop-list style leaves it read-only and m_pEdit null.
    const bool bEditable = (dwStyle & CBS_DROPDOWNLIST) == CBS_DROPDOWN;
    setEditable(bEditable);
    if (bEditable) {
        // m_pEdit stays null for a pure list, which is why ApplyFirstChar is only called when the
        // box is editable.
        m_pEdit = new CInPlaceComboEdit(this);
        setLineEdit(m_pEdit);
    }
    setInsertPolicy(QComboBox::NoInsert);
    if (bEditable)
        setCompleter(nullptr); // the field takes what is typed, not a completion
    setMaxVisibleItems(m_nNumLines);
    if (pParent != nullptr)
        setFont(pParent->font());
    for (const std::string& strItem : items)
        addItem(QString::fromStdString(strItem));

    // As wide as the widest option with a scroll bar and two spaces, at least the cell.
    const QFontMetrics metrics(font());
    int nWidest = 0;
    for (int i = 0; i < count(); ++i)
        nWidest = std::max(nWidest, metrics.horizontalAdvance(itemText(i)));
    // Worked example: a widest option of 60 px, a 16 px scroll bar and a 4 px space give 60 + 16 +
    // 8 = 84; a cell 70 px wide grows to 84 px from its left edge, and the height stays the
    // cell's.
    const int nWidth = nWidest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                       2 * metrics.horizontalAdvance(QLatin1Char(' '));
    CRect rc = rect;
    if (nWidth > rc.Width())
        rc.right = rc.left + nWidth;
    setGeometry(rc.left, rc.top, rc.Width(), rect.Height());
    // The popup is at least this wide even when the cell was wider than nWidth.
    view()->setMinimumWidth(nWidth);

    // The first option the cell's text begins, letter case ignored; else the text itself.
    const int nIndex = findText(m_sInitText, Qt::MatchStartsWith);
    // An index of -1 clears the selection; an editable box then shows the cell's own text, and a
    // pure list shows none.
    setCurrentIndex(nIndex);
    if (nIndex < 0 && bEditable)
        setEditText(m_sInitText);

    // The box is shown and focused before the first key is applied, so that key lands in a
    // visible, focused field.
    show();
    setFocus(Qt::OtherFocusReason);
    if (bEditable)
        ApplyFirstChar(nFirstChar);
}

CInPlaceList::~CInPlaceList() = default;

// The mouse and Enter leave the caret at the end with nothing selected, and Backspace also deletes
// the last character. Any other key first selects the whole text; a key at or above VK_SPACE and
// outside the navigation range is then inserted as a character and replaces the text, so typing
// 'A' leaves just "A".
void CInPlaceList::ApplyFirstChar(UINT nFirstChar)
{
    switch (nFirstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
        m_pEdit->deselect();
        m_pEdit->end(false);
        return;
    case VK_BACK:
        m_pEdit->deselect();
        m_pEdit->end(false);
        m_pEdit->backspace();
        return;
    default:
        m_pEdit->selectAll();
        // The navigation keys select the whole text; any other key is typed over it.
        if ((nFirstChar < VK_PRIOR || nFirstChar > VK_DOWN) && nFirstChar >= VK_SPACE) {
            const char32_t code = nFirstChar;
            m_pEdit->insert(QString::fromUcs4(&code, 1));
        }
        return;
    }
}

bool CInPlaceList::event(QEvent* pEvent)
{
    // Tab belongs to the list (it ends the edit), not to the dialog's focus chain.
    if (pEvent->type() == QEvent::KeyPress) {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        // Tab is handed to keyPressEvent, which swallows it; returning true keeps QWidget from
        // moving the focus, so the release can end the edit.
        if (pKey->key() == Qt::Key_Tab || pKey->key() == Qt::Key_Backtab) {
            keyPressEvent(pKey);
            return true;
        }
    }
    return QComboBox::event(pEvent);
}

void CInPlaceList::keyPressEvent(QKeyEvent* pEvent)
{
    const int nKey = pEvent->key();
    const UINT nVirtual = GridVirtualKey(nKey);
    pEvent->accept();
    // Ctrl with Page Up, Page Down or an arrow ends the edit at once, reporting that key to the
    // grid.
    if ((nVirtual == VK_PRIOR || nVirtual == VK_NEXT ||
         (nVirtual >= VK_LEFT && nVirtual <= VK_DOWN)) &&
        (pEvent->modifiers() & Qt::ControlModifier)) {
        EndWithKey(nVirtual);
        return;
    }
    // Tab, Enter and Esc end the edit when they are released.
    if (nVirtual == VK_TAB || nVirtual == VK_RETURN || nVirtual == VK_ESCAPE)
        return;
    if ((pEvent->modifiers() & Qt::AltModifier) && !pEvent->text().isEmpty())
        return;
    QComboBox::keyPressEvent(pEvent);
    pEvent->accept(); // the list wants every key: none goes on to the grid
}

void CInPlaceList::keyReleaseEvent(QKeyEvent* pEvent)
{
    const UINT nVirtual = GridVirtualKey(pEvent->key());
    // Auto-repeat releases are passed on, so only the real release of Tab, Enter or Esc ends the
    // edit.
    if (pEvent->isAutoRepeat() ||
        (nVirtual != VK_TAB && nVirtual != VK_RETURN && nVirtual != VK_ESCAPE)) {
        QComboBox::keyReleaseEvent(pEvent);
        return;
    }
    pEvent->accept();
    // Esc puts back the initial text before the end, so currentText reports what the cell had; a
    // pure list reports its current option.
    if (nVirtual == VK_ESCAPE && isEditable())
        setEditText(m_sInitText);
    EndWithKey(nVirtual);
}

bool CInPlaceList::IsFocusWithinList(const QFocusEvent* pEvent) const
{
    // The focus moving into the box's own popup counts as staying inside, so opening the list does
    // not end the edit.
    if (pEvent->reason() == Qt::PopupFocusReason)
        return true;
    const QWidget* pFocus = QApplication::focusWidget();
    return pFocus != nullptr && (pFocus == this || isAncestorOf(pFocus) ||
                                 view()->isAncestorOf(pFocus) || pFocus == view());
}

void CInPlaceList::focusOutEvent(QFocusEvent* pEvent)
{
    QComboBox::focusOutEvent(pEvent);
    // The base handler runs first; the edit ends only when the new focus widget is neither the
    // box, its field, the popup view nor anything inside them.
    if (!IsFocusWithinList(pEvent))
        EndEdit();
}

void CInPlaceList::EndWithKey(UINT nChar)
{
    // The key is stored before the focus moves, because the resulting focusOutEvent calls EndEdit,
    // which reads m_nLastChar.
    m_nLastChar = nChar;
    if (m_pOwner != nullptr)
        m_pOwner->setFocus(Qt::OtherFocusReason); // which ends the edit
    // If the focus move has already ended the edit, this call returns at once on m_bEnded;
    // otherwise, for example with no owner, it ends the edit here.
    EndEdit();
}

void CInPlaceList::EndEdit()
{
    // The flag makes the end run once, even when hidePopup, the notification or the focus change
    // re-enters it.
    if (m_bEnded)
        return;
    m_bEnded = true;
    hidePopup();
    GRID_DISPINFO dispinfo;
    dispinfo.hdr.hwndFrom = static_cast<QWidget*>(this);
    dispinfo.hdr.idFrom = m_nID;
    dispinfo.hdr.code = static_cast<UINT>(GRID_NOTIFY_END_EDIT);
    dispinfo.item.mask = GRID_ITEM_TEXT | GRID_ITEM_PARAM;
    dispinfo.item.row = m_nRow;
    dispinfo.item.col = m_nColumn;
    // With an edit field this is the typed text; with a pure list it is the selected option.
    dispinfo.item.strText = currentText().toStdString();
    // lParam holds the ending key, or 0 when the focus leaving ended the edit.
    dispinfo.item.lParam = static_cast<LPARAM>(m_nLastChar);
    if (m_pOwner != nullptr)
        CQtMessageTarget::Send(m_pOwner, WM_NOTIFY, m_nID, reinterpret_cast<LPARAM>(&dispinfo));
    hide();
    // deleteLater is used instead of delete, because EndEdit runs inside this widget's own event
    // handlers.
    deleteLater();
}
