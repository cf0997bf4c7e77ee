// The grid's clipboard and drag and drop: the selection as plain text (a tab between
// cells, a line feed between rows), pasted or dropped text spread over the cells from a
// target cell, the cut, copy, paste and select-all commands with their enable rules, the
// drag of a selection and the drop side that CGridDropTarget forwards to.
#include "tables/CGridCtrl.h"
#include "tables/GridSysColors.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <vector>

namespace {

CGridCtrl::DragHook& TheDragHook()
{
    static CGridCtrl::DragHook hook;
    return hook;
}

Qt::DropAction EffectOfKeys(Qt::KeyboardModifiers keyState)
{
    return (keyState & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
}

bool OffersText(const QMimeData* pData)
{
    return pData != nullptr && pData->hasText();
}

} // namespace

CGridCtrl::DragHook CGridCtrl::SetDragHook(DragHook hook)
{
    DragHook previous = std::move(TheDragHook());
    TheDragHook() = std::move(hook);
    return previous;
}

// --- copy, cut, paste

QMimeData* CGridCtrl::CopyTextFromGrid()
{
    const CGridCellRange range = GetSelectedCellRange();
    if (!IsValid(range))
        return nullptr;
    QString strText;
    for (int nRow = range.GetMinRow(); nRow <= range.GetMaxRow(); ++nRow) {
        for (int nCol = range.GetMinCol(); nCol <= range.GetMaxCol(); ++nCol) {
            if (GetItemState(nRow, nCol) & GRID_STATE_SELECTED) {
                const std::string strCell = GetItemText(nRow, nCol);
                strText += strCell.empty() ? QStringLiteral(" ") : QString::fromStdString(strCell);
            }
            if (nCol != range.GetMaxCol())
                strText += QLatin1Char('\t');
        }
        if (nRow != range.GetMaxRow())
            strText += QLatin1Char('\n');
    }
    auto* pData = new QMimeData;
    pData->setText(strText);
    return pData;
}

// Emptying a cell takes it out of the selected-cell map, so the walk goes over a copy.
void CGridCtrl::CutSelectedText()
{
    if (!IsEditable())
        return;
    std::vector<CGridCellId> cells;
    for (const auto& [nKey, cell] : m_core.Table().SelectedCells())
        cells.push_back(cell);
    for (const CGridCellId& cell : cells) {
        CGridCell* pCell = GetCell(cell.row, cell.col);
        if (!IsCellEditable(cell) || pCell == nullptr)
            continue;
        SendMessageToParent(cell.row, cell.col, GRID_NOTIFY_BEGIN_EDIT);
        EmptyCell(pCell, cell.row, cell.col);
        SetModified(TRUE, cell.row, cell.col);
        SendMessageToParent(cell.row, cell.col, GRID_NOTIFY_END_EDIT);
    }
    RepaintAll();
}

// Lines end at a line feed; within a line, runs of tabs, commas and line feeds separate the
// values (empty values between them are skipped) and each value is trimmed, which also
// takes a carriage return. Every target is tested: a read-only one keeps its text and
// uses its value up. Targets past the last row or column are dropped.
BOOL CGridCtrl::PasteTextToGrid(CGridCellId cell, const QMimeData* pDataObject)
{
    if (!IsValid(cell) || !IsCellEditable(cell) || !OffersText(pDataObject))
        return FALSE;
    QString strText = pDataObject->text();
    if (const qsizetype nNul = strText.indexOf(QChar(0)); nNul >= 0)
        strText.truncate(nNul);

    static const QRegularExpression kSeparators(QStringLiteral("[\t,\n]+"));
    QString strRest = strText;
    bool bMore = !strRest.isEmpty();
    for (int nLine = 0; bMore; ++nLine) {
        QString strLine;
        const qsizetype nEnd = strRest.indexOf(QLatin1Char('\n'));
        if (nEnd >= 0) {
            strLine = strRest.left(nEnd);
            strRest = strRest.mid(nEnd + 1);
            if (strLine.isEmpty())
                strLine = QStringLiteral(" "); // an empty line empties its first target
        } else {
            strLine = strRest;
            bMore = false;
        }
        const QStringList values = strLine.split(kSeparators, Qt::SkipEmptyParts);
        for (qsizetype nValue = 0; nValue < values.size(); ++nValue) {
            const CGridCellId target(cell.row + nLine, cell.col + static_cast<int>(nValue));
            if (!IsValid(target) || !IsCellEditable(target))
                continue;
            SendMessageToParent(target.row, target.col, GRID_NOTIFY_BEGIN_EDIT);
            SetItemText(target.row, target.col, values[nValue].trimmed().toStdString());
            SetModified(TRUE, target.row, target.col);
            SendMessageToParent(target.row, target.col, GRID_NOTIFY_END_EDIT);
            SetItemState(target.row, target.col,
                         GetItemState(target.row, target.col) & ~GRID_STATE_SELECTED);
        }
        if (nEnd >= 0 && strRest.isEmpty())
            bMore = false;
    }
    RepaintAll();
    return TRUE;
}

void CGridCtrl::OnEditCut()
{
    if (!IsEditable())
        return;
    if (QMimeData* pData = CopyTextFromGrid()) {
        QGuiApplication::clipboard()->setMimeData(pData);
        CutSelectedText();
    }
}

void CGridCtrl::OnEditCopy()
{
    if (QMimeData* pData = CopyTextFromGrid())
        QGuiApplication::clipboard()->setMimeData(pData);
}

void CGridCtrl::OnEditPaste()
{
    if (!IsEditable())
        return;
    CGridCellId cell = GetFocusCell();
    if (!IsValid(cell))
        cell = GetTopLeftNonFixedCell();
    if (!IsValid(cell))
        return;
    if (const QMimeData* pData = QGuiApplication::clipboard()->mimeData())
        PasteTextToGrid(cell, pData);
}

void CGridCtrl::OnEditSelectAll()
{
    SelectAllCells();
}

bool CGridCtrl::OnUpdateEditCopy() const
{
    const CGridCellRange range = GetSelectedCellRange();
    return IsValid(range) && range.Count() > 0;
}

bool CGridCtrl::OnUpdateEditCut() const
{
    return IsEditable() && OnUpdateEditCopy();
}

bool CGridCtrl::OnUpdateEditPaste() const
{
    const CGridCellId cell = GetFocusCell();
    return IsValid(cell) && IsCellEditable(cell) &&
           OffersText(QGuiApplication::clipboard()->mimeData());
}

bool CGridCtrl::OnUpdateEditSelectAll() const
{
    return IsSelectable() != FALSE;
}

bool CGridCtrl::OnEditCommand(UINT nId)
{
    switch (nId) {
    case ID_EDIT_CUT:
        OnEditCut();
        return true;
    case ID_EDIT_COPY:
        OnEditCopy();
        return true;
    case ID_EDIT_PASTE:
        OnEditPaste();
        return true;
    case ID_EDIT_SELECT_ALL:
        OnEditSelectAll();
        return true;
    default:
        return false;
    }
}

// --- dragging the selection out

// The focus cell as the grid draws it; the hot spot is its bottom-right corner.
QPixmap CGridCtrl::CreateDragImage(QPoint* pHotSpot)
{
    const CGridCellId cell = GetFocusCell();
    CRect rect;
    if (!GetCellRect(cell, &rect))
        return {};
    rect = CRect(0, 0, rect.Width(), rect.Height());
    if (pHotSpot != nullptr)
        *pHotSpot = QPoint(rect.right, rect.bottom);
    QPixmap image(rect.Width() + 1, rect.Height() + 1);
    image.fill(GridQColor(GetTextBkColour()));
    QPainter painter(&image);
    DrawCell(&painter, cell.row, cell.col, rect, TRUE);
    return image;
}

// The drag runs through the test hook when one is installed (offscreen a drag returns at
// once); after a move the source cells are cut.
void CGridCtrl::OnBeginDrag()
{
    if (!m_bAllowDragAndDrop)
        return;
    QMimeData* pData = CopyTextFromGrid();
    if (pData == nullptr)
        return;
    const CGridCellId topLeft = GetSelectedCellRange().GetTopLeft();
    SendMessageToParent(topLeft.row, topLeft.col, GRID_NOTIFY_BEGIN_DRAG);
    m_core.Selection().SetMouseMode(GRID_MOUSE_DRAGGING);
    QDrag drag(this);
    drag.setMimeData(pData);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    const Qt::DropAction result =
        TheDragHook() ? TheDragHook()(drag, offered) : drag.exec(offered, Qt::MoveAction);
    if (result == Qt::MoveAction)
        CutSelectedText();
    if (GetMouseMode() == GRID_MOUSE_DRAGGING)
        m_core.Selection().SetMouseMode(GRID_MOUSE_IDLE);
}

// --- the drop side

Qt::DropAction CGridCtrl::OnDragEnter(const QMimeData* pDataObject, Qt::KeyboardModifiers keyState,
                                      CPoint point)
{
    if (!m_bAllowDragAndDrop || !OffersText(pDataObject))
        return Qt::IgnoreAction;
    m_idLastDragOver = GetCellFromPt(point, FALSE);
    if (!IsValid(m_idLastDragOver) || !IsCellEditable(m_idLastDragOver))
        return Qt::IgnoreAction;
    SetDropHighlight(m_idLastDragOver, true);
    return EffectOfKeys(keyState);
}

Qt::DropAction CGridCtrl::OnDragOver(const QMimeData* pDataObject, Qt::KeyboardModifiers keyState,
                                     CPoint point)
{
    if (!m_bAllowDragAndDrop || !IsEditable() || !OffersText(pDataObject))
        return Qt::IgnoreAction;
    const CGridCellId cell = GetCellFromPt(point, FALSE);
    if (!IsValid(cell)) {
        OnDragLeave();
        m_idLastDragOver = CGridCellId();
        return Qt::IgnoreAction;
    }
    if (!IsCellEditable(cell))
        return Qt::IgnoreAction; // the highlight stays where it was
    if (!(cell == m_idLastDragOver)) {
        if (IsValid(m_idLastDragOver))
            SetDropHighlight(m_idLastDragOver, false);
        m_idLastDragOver = cell;
        SetDropHighlight(m_idLastDragOver, true);
    }
    return EffectOfKeys(keyState);
}

void CGridCtrl::OnDragLeave()
{
    if (IsValid(m_idLastDragOver))
        SetDropHighlight(m_idLastDragOver, false);
}

// A copy and a move paste alike: taking the text from its source is the source's business.
BOOL CGridCtrl::OnDrop(const QMimeData* pDataObject, Qt::DropAction, CPoint)
{
    if (!m_bAllowDragAndDrop || !IsCellEditable(m_idLastDragOver))
        return FALSE;
    m_core.Selection().SetMouseMode(GRID_MOUSE_IDLE);
    OnDragLeave();
    return PasteTextToGrid(m_idLastDragOver, pDataObject);
}

void CGridCtrl::SetDropHighlight(const CGridCellId& cell, bool bOn)
{
    const UINT nState = GetItemState(cell.row, cell.col);
    SetItemState(cell.row, cell.col,
                 bOn ? nState | GRID_STATE_DROPHILITED : nState & ~GRID_STATE_DROPHILITED);
    RedrawCell(cell);
}
