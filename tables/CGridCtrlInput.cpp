// The grid's keyboard, mouse and in-place editing: the Qt events become the window
// messages of the grid (OnKeyDown, OnChar, OnLButtonDown ...), which drive the core.
#include "model/image/ModelGlobals.h"
#include "platform/qt/CQtMessageTarget.h"
#include "res/CPopupMenuRunner.h"
#include "res/CStringTable.h"
#include "res/WinResTypes.h"
#include "tables/CGridCtrl.h"
#include "tables/CInPlaceEdit.h"
#include "tables/CTitleTip.h"
#include "tables/GridVirtualKeys.h"
#include "tables/InPlaceText.h"

#include "controls/base/DrawText.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {

constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;

CPoint PointOf(const QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    return {pt.x(), pt.y()};
}

} // namespace

Qt::KeyboardModifiers CGridCtrl::KeyState() const
{
    return m_bInKeyEvent ? m_keyModifiers : QGuiApplication::keyboardModifiers();
}

bool CGridCtrl::focusNextPrevChild(bool bNext)
{
    // The grid takes Tab itself, unless told not to or Ctrl is held.
    if (m_bHandleTabKey && !(QGuiApplication::keyboardModifiers() & Qt::ControlModifier))
        return false;
    return CControlWnd<QAbstractScrollArea>::focusNextPrevChild(bNext);
}

void CGridCtrl::keyPressEvent(QKeyEvent* pEvent)
{
    const int nKey = pEvent->key();
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers();
    if ((nKey == Qt::Key_Tab || nKey == Qt::Key_Backtab) &&
        (!m_bHandleTabKey || (modifiers & Qt::ControlModifier))) {
        // The dialog's Tab navigation passes the grid.
        const bool bNext = nKey == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
        if (!CControlWnd<QAbstractScrollArea>::focusNextPrevChild(bNext))
            pEvent->ignore();
        return;
    }

    m_keyModifiers = modifiers;
    m_bInKeyEvent = true;
    bool bHandled = true;
    if (const UINT nChar = GridVirtualKey(nKey))
        KeyDown(nChar);
    // The character the key types follows its key, as on the window system; Alt with a
    // character is a menu key, not a character.
    if (!(modifiers & Qt::AltModifier)) {
        if (const UINT nChar = InPlaceText::CharCodeOf(pEvent)) {
            m_bEditStarted = false;
            OnChar(nChar);
            // Enter and Esc that start no edit are the dialog's (default button, cancel).
            if (nChar == VK_RETURN || nChar == VK_ESCAPE)
                bHandled = m_bEditStarted;
        }
    }
    m_bInKeyEvent = false;
    pEvent->setAccepted(bHandled);
}

bool CGridCtrl::KeyDown(UINT nChar)
{
    if (!IsValid(GetFocusCell()))
        return false; // without a focus cell the keyboard does nothing
    const Qt::KeyboardModifiers modifiers = KeyState();
    if (modifiers & Qt::ControlModifier) {
        switch (nChar) {
        case 'A':
            OnEditSelectAll();
            break;
        case 'C':
            OnEditCopy();
            break;
        case 'V':
            OnEditPaste();
            break;
        case 'X':
            OnEditCut();
            break;
        default:
            break;
        }
    }
    return m_core.Input().OnKeyDown(nChar, (modifiers & Qt::ShiftModifier) != 0);
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    KeyDown(nChar);
}

// A typed character starts an edit of the focus cell with that character.
void CGridCtrl::OnChar(UINT nChar, UINT, UINT)
{
    if (!(KeyState() & Qt::ControlModifier) && GetMouseMode() == GRID_MOUSE_IDLE &&
        (!m_bHandleTabKey || nChar != VK_TAB)) {
        const CGridCellId focus = GetFocusCell();
        OnEditCell(focus.row, focus.col, nChar);
    }
}

CGridCellId CGridCtrl::PressedCell(CPoint point) const
{
    CGridCellId cell = GetCellFromPt(point, TRUE);
    if (cell.col == 0)
        cell.col = 1; // a press in column 0 acts on column 1
    return cell;
}

void CGridCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    const UINT nFlags = static_cast<UINT>(MouseKeyFlags(pEvent));
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDown(nFlags, PointOf(pEvent));
    else if (pEvent->button() == Qt::RightButton)
        OnRButtonDown(nFlags, PointOf(pEvent));
    pEvent->accept();
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonUp(static_cast<UINT>(MouseKeyFlags(pEvent)), PointOf(pEvent));
    pEvent->accept();
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        OnLButtonDblClk(static_cast<UINT>(MouseKeyFlags(pEvent)), PointOf(pEvent));
    pEvent->accept();
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    OnMouseMove(static_cast<UINT>(MouseKeyFlags(pEvent)), PointOf(pEvent));
    OnSetCursor();
    pEvent->accept();
}

void CGridCtrl::contextMenuEvent(QContextMenuEvent* pEvent)
{
    // The right press shows the grid's menu.
    pEvent->accept();
}

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    const bool bHadFocus = hasFocus();
    CGridSelection& selection = m_core.Selection();
    selection.SetMouseMode(GRID_MOUSE_SELECT_ROWS);
    m_ptLeftClickDown = point;
    m_idLeftClickDown = GetCellFromPt(point, TRUE);
    if (m_idLeftClickDown.row == 0)
        return; // the column headings of row 0 select nothing
    m_idLeftClickDown = PressedCell(point);
    if (!IsValid(m_idLeftClickDown))
        return;

    selection.SetSelectionStart((nFlags & MK_SHIFT) ? GetFocusCell() : m_idLeftClickDown);
    setFocus(Qt::MouseFocusReason);
    SetFocusCell(-1, -1);
    SetFocusCellId(m_idLeftClickDown);
    // The pressed cell is selected on top of the bits it has (read-only stays read-only).
    SetItemState(m_idLeftClickDown.row, m_idLeftClickDown.col,
                 GetItemState(m_idLeftClickDown.row, m_idLeftClickDown.col) | GRID_STATE_SELECTED);
    RepaintAll();

    if (m_bAllowDragAndDrop && bHadFocus) {
        selection.SetMouseMode(GRID_MOUSE_PREPARE_DRAG);
        return;
    }
    // The press holds the mouse (Qt's implicit grab) until its release.
    selection.PrevSelectedCells().clear();
    if (nFlags & MK_CONTROL)
        selection.PrevSelectedCells() = m_core.Table().SelectedCells();

    if (m_idLeftClickDown.row < GetFixedRowCount()) {
        OnFixedRowClick(m_idLeftClickDown);
        return;
    }
    if (m_idLeftClickDown.col < GetFixedColumnCount())
        return;
    selection.SetMouseMode(GetRowListMode() ? GRID_MOUSE_SELECT_ROWS : GRID_MOUSE_SELECT_CELLS);
    OnSelecting(m_idLeftClickDown);
}

void CGridCtrl::OnLButtonUp(UINT, CPoint)
{
    if (m_nTimerId != 0) {
        KillTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    CGridSelection& selection = m_core.Selection();
    if (selection.GetMouseMode() == GRID_MOUSE_PREPARE_EDIT) {
        selection.SetMouseMode(GRID_MOUSE_IDLE);
        const CGridCellId focus = GetFocusCell();
        OnEditCell(focus.row, focus.col, VK_LBUTTON);
    } else if (selection.GetMouseMode() == GRID_MOUSE_PREPARE_DRAG) {
        ResetSelectedRange();
    }
    selection.SetMouseMode(GRID_MOUSE_IDLE);
    OnSetCursor();

    if (IsValid(m_idLeftClickDown)) {
        if (QWidget* pOwner = GetOwner())
            CQtMessageTarget::Post(pOwner, WM_COMMAND,
                                   MAKEWPARAM(static_cast<int>(GetDlgCtrlID()), BN_CLICKED),
                                   reinterpret_cast<LPARAM>(static_cast<QWidget*>(this)));
    }
}

void CGridCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    const CGridCellId cell = GetCellFromPt(point, TRUE);
    if (!IsValid(cell) || GetMouseMode() != GRID_MOUSE_IDLE)
        return;
    const int nFixedRows = GetFixedRowCount();
    const int nFixedCols = GetFixedColumnCount();
    if (IsEditable()) {
        // The release that follows starts the edit.
        if (IsValid(m_idLeftClickDown) && m_idLeftClickDown.row >= nFixedRows &&
            m_idLeftClickDown.col >= nFixedCols) {
            setFocus(Qt::MouseFocusReason);
            SetFocusCell(std::max(cell.row, nFixedRows), std::max(cell.col, nFixedCols));
            m_core.Selection().SetMouseMode(GRID_MOUSE_PREPARE_EDIT);
        }
    } else if (cell.row >= nFixedRows && cell.col <= nFixedCols) {
        OnEditCell(cell.row, cell.col, VK_LBUTTON); // refused: not editable
        m_core.Selection().StoreFocusCell(m_idLeftClickDown);
        SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
    }
}

void CGridCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    CGridSelection& selection = m_core.Selection();
    selection.SetMouseMode(GRID_MOUSE_SELECT_ROWS);
    m_ptLeftClickDown = point;
    m_idLeftClickDown = GetCellFromPt(point, TRUE);
    if (m_idLeftClickDown.row == 0 || !IsValid(m_idLeftClickDown)) {
        // No menu: the gesture ends here, so keys and typing go on working.
        selection.SetMouseMode(GRID_MOUSE_IDLE);
        return;
    }
    const CGridCellId pressed = PressedCell(point);
    m_idLeftClickDown = pressed;
    selection.SetSelectionStart((nFlags & MK_SHIFT) ? GetFocusCell() : pressed);
    setFocus(Qt::MouseFocusReason);
    if (pressed == GetFocusCell()) {
        selection.SetMouseMode(GRID_MOUSE_PREPARE_EDIT);
    } else {
        SetFocusCell(-1, -1);
        OnSelecting(pressed);
        // The right-clicked cell becomes the focus cell, so that what the owner does with
        // the focus cell acts on the row the user chose.
        if (IsValid(pressed))
            SetFocusCellId(pressed);
    }

    m_idRightClick = pressed;
    const bool bChinese = g_bChineseUi != 0;
    if (QAction* pDelete = m_PopupMenu.actions().value(2))
        pDelete->setText(CStringTable::Text(bChinese ? 6102 : 6122, bChinese));
    const QPoint ptScreen = viewport()->mapToGlobal(QPoint(point.x, point.y));
    const UINT nCommand = CPopupMenuRunner::Track(m_PopupMenu, ptScreen);
    // The gesture ends with its menu.
    selection.SetMouseMode(GRID_MOUSE_IDLE);
    if (nCommand != 0) {
        if (QWidget* pOwner = GetOwner())
            CQtMessageTarget::Send(pOwner, WM_COMMAND, MAKEWPARAM(static_cast<int>(nCommand), 0),
                                   0);
    }
}

void CGridCtrl::OnMouseMove(UINT, CPoint)
{
    // Moving the mouse does nothing in this grid: no drag selection, no sizing, no tips.
}

void CGridCtrl::OnCaptureChanged()
{
    if (m_nTimerId != 0) {
        KillTimer(m_nTimerId);
        m_nTimerId = 0;
    }
    if (GetMouseMode() == GRID_MOUSE_DRAGGING)
        m_core.Selection().SetMouseMode(GRID_MOUSE_IDLE);
}

void CGridCtrl::OnFixedRowClick(CGridCellId& cell)
{
    if (!IsValid(cell))
        return;
    if (GetRowListMode()) {
        if (!m_bSortOnHeadingClick)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (cell.col == m_nSortColumn) {
            m_bSortAscending = !m_bSortAscending;
        } else {
            m_bSortAscending = TRUE;
            m_nSortColumn = cell.col;
        }
        SortTextItems(m_nSortColumn, m_bSortAscending);
        RepaintAll();
        QApplication::restoreOverrideCursor();
        return;
    }
    m_core.Selection().SetMouseMode(cell.col < GetFixedColumnCount() ? GRID_MOUSE_SELECT_ALL
                                                                     : GRID_MOUSE_SELECT_COLUMNS);
    OnSelecting(cell);
}

void CGridCtrl::OnFixedColumnClick(CGridCellId& cell)
{
    if (!IsValid(cell))
        return;
    m_core.Selection().SetMouseMode(cell.row < GetFixedRowCount() ? GRID_MOUSE_SELECT_ALL
                                                                  : GRID_MOUSE_SELECT_ROWS);
    OnSelecting(cell);
}

void CGridCtrl::OnEditCell(int nRow, int nCol, UINT nChar)
{
    EnsureVisible(nRow, nCol);
    CRect rect;
    if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol) || !IsCellVisible(nRow, nCol) ||
        !GetCellRect(nRow, nCol, &rect))
        return;
    SendMessageToParent(nRow, nCol, GRID_NOTIFY_BEGIN_EDIT);
    GRID_ITEM item;
    item.row = nRow;
    item.col = nCol;
    item.mask = GRID_ITEM_TEXT | GRID_ITEM_FORMAT;
    if (!GetItem(&item))
        return;
    const DWORD dwStyle = (item.nFormat & DT_RIGHT)    ? ES_RIGHT
                          : (item.nFormat & DT_CENTER) ? ES_CENTER
                                                       : 0;
    m_bEditStarted = true;
    CreateInPlaceEditControl(rect, dwStyle, IDC_GRID_INPLACE_EDIT, nRow, nCol, item.strText,
                             static_cast<int>(nChar));
}

void CGridCtrl::CreateInPlaceEditControl(CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol,
                                         const std::string& strText, int nChar)
{
    // The editor owns itself; the grid keeps no pointer to it.
    new CInPlaceEdit(this, rect, dwStyle, nID, nRow, nCol, strText, static_cast<UINT>(nChar));
}

LRESULT CGridCtrl::OnEndInPlaceEdit(const GRID_DISPINFO* pDispInfo)
{
    if (pDispInfo == nullptr)
        return 0;
    const GRID_ITEM& item = pDispInfo->item;
    OnEndEditCell(item.row, item.col, item.strText);
    InvalidateCellRect(CGridCellId(item.row, item.col));
    SendMessageToParent(item.row, item.col, GRID_NOTIFY_END_EDIT);
    // Tab and the navigation keys go on to the next cell and edit it.
    const auto nKey = static_cast<UINT>(item.lParam);
    if (nKey == VK_TAB || (nKey >= VK_PRIOR && nKey <= VK_DOWN)) {
        OnKeyDown(nKey);
        const CGridCellId focus = GetFocusCell();
        OnEditCell(focus.row, focus.col, nKey);
    }
    return 0;
}

void CGridCtrl::OnEndEditCell(int nRow, int nCol, std::string strText)
{
    if (strText != GetItemText(nRow, nCol)) {
        SetModified(TRUE, nRow, nCol);
        SetItemText(nRow, nCol, strText);
    }
}
