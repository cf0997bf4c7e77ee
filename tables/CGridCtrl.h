// The grid control: a child window holding a table of cells in rows and columns, whose
// first rows and columns may be fixed headings that never scroll. Every cell has its own
// text, state bits, DrawText format, colours, font, image index and item data.
//
// The grid's logic lives in its core (CGridCore, plain C++: the cell table, geometry,
// focus and selection, keys); this widget owns it, forwards the operations to it, and
// does what needs a window: measuring fonts, painting, taking the keyboard and the mouse,
// the scroll bars, the right-click menu, the in-place editors and the title tip.
//
// Telling the owner (the parent unless SetOwner chose another window): WM_NOTIFY, sent,
// with a GRID_NMHDR (-3 double-click, -100/-101 focus leaving and arriving, -103 Delete,
// -105/-106 an edit begins and ends); WM_COMMAND BN_CLICKED, posted, after every left
// release whose press hit a cell; WM_COMMAND 714, 713 or 715, sent, from the right-click
// menu. A dialog binds its grid to a custom row of its template (CDialogBuilder::Bind);
// the template's style arrives through PreSubclassWindow. Create makes one in code.
//
// Coordinates are the viewport's: the client area less the scroll bars. Cell rectangles
// are inclusive (right and bottom on the last pixel, where the grid lines fall).
#pragma once

#include "controls/base/CControlWnd.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "tables/CGridCore.h"
#include "tables/CGridDropTarget.h"
#include "tables/GridCellLook.h"
#include "tables/IGridHost.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CFont;
struct CPrintInfo;
class CTitleTip;
class QDrag;
class QMimeData;
class QPainter;

class CGridCtrl : public CControlWnd<QAbstractScrollArea>, private IGridHost
{
    Q_OBJECT

public:
    explicit CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0,
                       QWidget* pParent = nullptr);
    ~CGridCtrl() override;

    // Creation: a child of pParentWnd at rect (window edges), with its id and style.
    BOOL Create(const CRect& rect, QWidget* pParentWnd, UINT nID, DWORD dwStyle);
    // The template style: WS_BORDER draws a frame. Applies the grid's font and resets the
    // scroll bars.
    void PreSubclassWindow(DWORD dwStyle) override;
    // The window that hears the grid; nullptr: the parent.
    void SetOwner(QWidget* pOwner) { m_pOwner = pOwner; }
    QWidget* GetOwner() const;

    // The system's wheel-scroll line count (-1: a page per notch).
    static int GetMouseScrollLines();

    // Counts, insertion and deletion.
    int GetRowCount() const { return m_core.Table().GetRowCount(); }
    int GetColumnCount() const { return m_core.Table().GetColumnCount(); }
    int GetFixedRowCount() const { return m_core.Table().GetFixedRowCount(); }
    int GetFixedColumnCount() const { return m_core.Table().GetFixedColumnCount(); }
    BOOL SetRowCount(int nRows = 10) { return m_core.Table().SetRowCount(nRows); }
    BOOL SetColumnCount(int nCols = 10) { return m_core.Table().SetColumnCount(nCols); }
    BOOL SetFixedRowCount(int nFixedRows = 1)
    {
        return m_core.Table().SetFixedRowCount(nFixedRows);
    }
    BOOL SetFixedColumnCount(int nFixedCols = 1)
    {
        return m_core.Table().SetFixedColumnCount(nFixedCols);
    }
    int InsertColumn(const std::string& strHeading, UINT nFormat = 0x25, int nColumn = -1);
    int InsertRow(const std::string& strHeading, int nRow = -1);
    BOOL DeleteColumn(int nColumn) { return m_core.Table().DeleteColumn(nColumn); }
    BOOL DeleteRow(int nRow) { return m_core.Table().DeleteRow(nRow); }
    BOOL DeleteNonFixedRows() { return m_core.Table().DeleteNonFixedRows(); }
    BOOL DeleteAllItems() { return m_core.Table().DeleteAllItems(); }

    // Cells and items.
    CGridCell* GetCell(int nRow, int nCol) const { return m_core.Table().GetCell(nRow, nCol); }
    BOOL SetCell(int nRow, int nCol, CGridCell* pCell)
    {
        return m_core.Table().SetCell(nRow, nCol, pCell);
    }
    CGridCell* CreateCell(int nRow, int nCol) override;
    void EmptyCell(CGridCell* pCell, int nRow, int nCol) override;
    virtual BOOL SetItem(const GRID_ITEM* pItem);
    BOOL GetItem(GRID_ITEM* pItem) const { return m_core.Table().GetItem(pItem); }
    BOOL SetItemText(int nRow, int nCol, const std::string& strText) override;
    std::string GetItemText(int nRow, int nCol) const override;
    BOOL SetItemText2(int nRow, int nCol, const std::string& strText)
    {
        return m_core.Table().SetItemText2(nRow, nCol, strText);
    }
    std::string GetItemText2(int nRow, int nCol) const
    {
        return m_core.Table().GetItemText2(nRow, nCol);
    }
    BOOL SetItemData(int nRow, int nCol, LPARAM lParam)
    {
        return m_core.Table().SetItemData(nRow, nCol, lParam);
    }
    LPARAM GetItemData(int nRow, int nCol) const { return m_core.Table().GetItemData(nRow, nCol); }
    BOOL SetItemImage(int nRow, int nCol, int nImage)
    {
        return m_core.Table().SetItemImage(nRow, nCol, nImage);
    }
    int GetItemImage(int nRow, int nCol) const { return m_core.Table().GetItemImage(nRow, nCol); }
    BOOL SetItemState(int nRow, int nCol, UINT nState)
    {
        return m_core.Table().SetItemState(nRow, nCol, nState);
    }
    UINT GetItemState(int nRow, int nCol) const { return m_core.Table().GetItemState(nRow, nCol); }
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat)
    {
        return m_core.Table().SetItemFormat(nRow, nCol, nFormat);
    }
    UINT GetItemFormat(int nRow, int nCol) const
    {
        return m_core.Table().GetItemFormat(nRow, nCol);
    }
    BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_GRID_DEFAULT)
    {
        return m_core.Table().SetItemBkColour(nRow, nCol, cr);
    }
    COLORREF GetItemBkColour(int nRow, int nCol) const
    {
        return m_core.Table().GetItemBkColour(nRow, nCol);
    }
    BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr = CLR_GRID_DEFAULT)
    {
        return m_core.Table().SetItemFgColour(nRow, nCol, cr);
    }
    COLORREF GetItemFgColour(int nRow, int nCol) const
    {
        return m_core.Table().GetItemFgColour(nRow, nCol);
    }
    BOOL SetItemFont(int nRow, int nCol, const LOGFONT* pLogFont)
    {
        return m_core.Table().SetItemFont(nRow, nCol, pLogFont);
    }
    const LOGFONT* GetItemFont(int nRow, int nCol) const
    {
        return m_core.Table().GetItemFont(nRow, nCol);
    }

    // Colours (COLORREF; CLR_GRID_DEFAULT in a cell means the grid's).
    void SetTextColour(COLORREF cr) { m_crTextColour = cr; }
    void SetTextBkColour(COLORREF cr) { m_crTextBkColour = cr; }
    void SetBkColour(COLORREF cr) { m_crBkColour = cr; }
    void SetFixedTextColour(COLORREF cr) { m_crFixedTextColour = cr; }
    void SetFixedBkColour(COLORREF cr) { m_crFixedBkColour = cr; }
    void SetGridLineColour(COLORREF cr) { m_crGridLineColour = cr; }
    COLORREF GetTextColour() const { return m_crTextColour; }
    COLORREF GetTextBkColour() const { return m_crTextBkColour; }
    COLORREF GetBkColour() const { return m_crBkColour; }
    COLORREF GetFixedTextColour() const { return m_crFixedTextColour; }
    COLORREF GetFixedBkColour() const { return m_crFixedBkColour; }
    COLORREF GetGridLineColour() const { return m_crGridLineColour; }

    // Behaviour.
    void SetEditable(BOOL bEditable = TRUE) { m_core.Table().SetEditable(bEditable); }
    BOOL IsEditable() const { return m_core.Table().IsEditable(); }
    void SetSingleSelection(BOOL bSingle = TRUE) { m_core.Selection().SetSingleSelection(bSingle); }
    BOOL GetSingleSelection() const { return m_core.Selection().GetSingleSelection(); }
    void SetListMode(BOOL bRowList = TRUE) { m_core.Selection().SetRowListMode(bRowList); }
    BOOL GetRowListMode() const { return m_core.Selection().GetRowListMode(); }
    void EnableSelection(BOOL bEnable = TRUE) { m_core.Selection().EnableSelection(bEnable); }
    BOOL IsSelectable() const { return m_core.Selection().IsSelectable(); }
    void SetRowResize(BOOL bResize = TRUE) { m_core.Geometry().SetRowResize(bResize); }
    BOOL GetRowResize() const { return m_core.Geometry().GetRowResize(); }
    void SetColumnResize(BOOL bResize = TRUE) { m_core.Geometry().SetColumnResize(bResize); }
    BOOL GetColumnResize() const { return m_core.Geometry().GetColumnResize(); }
    void SetGridLines(int nWhichLines = GRID_LINES_BOTH);
    int GetGridLines() const { return m_nGridLines; }
    void SetHandleTabKey(BOOL bHandleTab = TRUE) { m_bHandleTabKey = bHandleTab; }
    BOOL GetHandleTabKey() const { return m_bHandleTabKey; }
    void SetDoubleBuffering(BOOL bBuffer = TRUE) { m_bDoubleBuffer = bBuffer; }
    BOOL GetDoubleBuffering() const { return m_bDoubleBuffer; }
    void SetSortOnHeadingClick(BOOL bSort = TRUE) { m_bSortOnHeadingClick = bSort; }
    void EnableTitleTips(BOOL bEnable = TRUE) { m_bTitleTips = bEnable; }
    BOOL GetTitleTips() const { return m_bTitleTips; }
    // Images for the cells' image indices; not owned.
    void SetImageList(const std::vector<QPixmap>* pImageList) { m_pImageList = pImageList; }
    const std::vector<QPixmap>* GetImageList() const { return m_pImageList; }
    // The title tip (nullptr when title tips are off).
    CTitleTip* GetTitleTip() const { return m_pTitleTip; }

    // Validity and kinds of cells.
    BOOL IsValid(int nRow, int nCol) const { return m_core.Table().IsValid(nRow, nCol); }
    BOOL IsValid(const CGridCellId& cell) const { return m_core.Table().IsValid(cell); }
    BOOL IsValid(const CGridCellRange& range) const { return m_core.Table().IsValid(range); }
    BOOL IsCellFixed(int nRow, int nCol) const { return m_core.Table().IsCellFixed(nRow, nCol); }
    BOOL IsCellEditable(int nRow, int nCol) const
    {
        return m_core.Table().IsCellEditable(nRow, nCol);
    }
    BOOL IsCellEditable(const CGridCellId& cell) const
    {
        return m_core.Table().IsCellEditable(cell);
    }
    CGridCellRange GetCellRange() const { return m_core.Table().GetCellRange(); }

    // The modified flag; a row or column <= 0 stands for the whole grid.
    void SetModified(BOOL bModified = TRUE, int nRow = -1, int nCol = -1)
    {
        m_core.Table().SetModified(bModified, nRow, nCol);
    }
    BOOL GetModified(int nRow = -1, int nCol = -1) const
    {
        return m_core.Table().GetModified(nRow, nCol);
    }

    // Sorting whole rows.
    BOOL SortTextItems(int nCol, BOOL bAscending)
    {
        return m_core.Table().SortTextItems(nCol, bAscending);
    }
    BOOL SortTextItems(int nCol, BOOL bAscending, int nLow, int nHigh)
    {
        return m_core.Table().SortTextItems(nCol, bAscending, nLow, nHigh);
    }
    BOOL SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM lParamSort)
    {
        return m_core.Table().SortItems(pfnCompare, nCol, bAscending, lParamSort);
    }
    BOOL SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM lParamSort, int nLow,
                   int nHigh)
    {
        return m_core.Table().SortItems(pfnCompare, nCol, bAscending, lParamSort, nLow, nHigh);
    }

    LRESULT SendMessageToParent(int nRow, int nCol, int nMessage) override;

    // Geometry.
    int GetRowHeight(int nRow) const { return m_core.Geometry().GetRowHeight(nRow); }
    int GetColumnWidth(int nCol) const { return m_core.Geometry().GetColumnWidth(nCol); }
    BOOL SetRowHeight(int nRow, int nHeight)
    {
        return m_core.Geometry().SetRowHeight(nRow, nHeight);
    }
    BOOL SetColumnWidth(int nCol, int nWidth)
    {
        return m_core.Geometry().SetColumnWidth(nCol, nWidth);
    }
    int GetFixedRowHeight() const { return m_core.Geometry().GetFixedRowHeight(); }
    int GetFixedColumnWidth() const { return m_core.Geometry().GetFixedColumnWidth(); }
    int GetVirtualHeight() const { return m_core.Geometry().GetVirtualHeight(); }
    int GetVirtualWidth() const { return m_core.Geometry().GetVirtualWidth(); }
    CGridCellId GetTopLeftNonFixedCell() const
    {
        return m_core.Geometry().GetTopLeftNonFixedCell();
    }
    CGridCellRange GetVisibleNonFixedCellRange(CRect* pRect = nullptr) const
    {
        return m_core.Geometry().GetVisibleNonFixedCellRange(pRect);
    }
    CGridCellRange GetUnobstructedNonFixedCellRange() const
    {
        return m_core.Geometry().GetUnobstructedNonFixedCellRange();
    }
    BOOL GetCellOrigin(int nRow, int nCol, CPoint* p) const
    {
        return m_core.Geometry().GetCellOrigin(nRow, nCol, p);
    }
    BOOL GetCellOrigin(const CGridCellId& cell, CPoint* p) const
    {
        return m_core.Geometry().GetCellOrigin(cell, p);
    }
    BOOL GetCellRect(int nRow, int nCol, CRect* pRect) const
    {
        return m_core.Geometry().GetCellRect(nRow, nCol, pRect);
    }
    BOOL GetCellRect(const CGridCellId& cell, CRect* pRect) const
    {
        return m_core.Geometry().GetCellRect(cell, pRect);
    }
    BOOL GetTextRect(int nRow, int nCol, CRect* pRect) const;
    BOOL GetTextRect(const CGridCellId& cell, CRect* pRect) const
    {
        return GetTextRect(cell.row, cell.col, pRect);
    }
    BOOL GetCellRangeRect(const CGridCellRange& range, CRect* pRect) const
    {
        return m_core.Geometry().GetCellRangeRect(range, pRect);
    }
    CGridCellId GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck = TRUE) const
    {
        return m_core.Geometry().GetCellFromPt(point, bAllowFixedCellCheck);
    }
    BOOL MouseOverRowResizeArea(CPoint point) const
    {
        return m_core.Geometry().MouseOverRowResizeArea(point);
    }
    BOOL MouseOverColumnResizeArea(CPoint point) const
    {
        return m_core.Geometry().MouseOverColumnResizeArea(point);
    }
    BOOL IsCellVisible(int nRow, int nCol) const
    {
        return m_core.Geometry().IsCellVisible(nRow, nCol);
    }
    BOOL IsCellVisible(const CGridCellId& cell) const
    {
        return m_core.Geometry().IsCellVisible(cell);
    }
    void EnsureVisible(int nRow, int nCol) { m_core.Geometry().EnsureVisible(nRow, nCol); }
    void EnsureVisible(const CGridCellId& cell) { m_core.Geometry().EnsureVisible(cell); }
    int GetScrollPos32(int nBar, BOOL bGetTrackPos = FALSE) const
    {
        return m_core.Geometry().GetScrollPos32(nBar, bGetTrackPos);
    }
    BOOL SetScrollPos32(int nBar, int nPos, BOOL bRedraw = TRUE)
    {
        return m_core.Geometry().SetScrollPos32(nBar, nPos, bRedraw);
    }
    void ResetScrollBars();

    // The grid's font: every cell takes it and the default cell size follows it; rows
    // and columns that exist keep their sizes.
    void SetFont(const CFont* pFont, BOOL bRedraw = TRUE);
    LRESULT OnSetFont(const LOGFONT& logFont);
    const QFont& OnGetFont() const { return m_Font; }
    const LOGFONT& GetLogFont() const { return m_core.Table().GetLogFont(); }
    BOOL OnSetCursor();

    // Redrawing: requests for a repaint of the cells' rectangles. While drawing is off
    // nothing is painted and the scroll bars are not set.
    void SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars = FALSE);
    BOOL RedrawCell(int nRow, int nCol) { return m_core.Geometry().RedrawCell(nRow, nCol); }
    BOOL RedrawCell(const CGridCellId& cell) { return m_core.Geometry().RedrawCell(cell); }
    BOOL RedrawRow(int nRow) { return m_core.Geometry().RedrawRow(nRow); }
    BOOL RedrawColumn(int nCol) { return m_core.Geometry().RedrawColumn(nCol); }
    BOOL InvalidateCellRect(const CGridCellId& cell)
    {
        return m_core.Geometry().InvalidateCellRect(cell);
    }
    BOOL InvalidateCellRect(const CGridCellRange& range)
    {
        return m_core.Geometry().InvalidateCellRect(range);
    }

    // Sizing to the contents and the window.
    BOOL AutoSizeColumn(int nCol);
    BOOL AutoSizeRow(int nRow);
    void AutoSizeColumns();
    void AutoSizeRows();
    void AutoSize();
    void ExpandColumnsToFit() { m_core.Geometry().ExpandColumnsToFit(); }
    void ExpandRowsToFit() { m_core.Geometry().ExpandRowsToFit(); }

    // Printing (CGridCtrlPrint.cpp): every page shows the fixed rows, the non-fixed rows
    // that fit below them, a header and a "Page n of m" footer. A grid without non-fixed
    // rows prints nothing and shows no dialog.
    void Print();
    virtual void OnBeginPrinting(QPainter* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(QPainter* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(QPainter* pDC, CPrintInfo* pInfo);
    virtual void PrintColumnHeadings(QPainter* pDC, CPrintInfo* pInfo);
    virtual void PrintHeader(QPainter* pDC, CPrintInfo* pInfo);
    virtual void PrintFooter(QPainter* pDC, CPrintInfo* pInfo);
    // The first row (index into the heights) of every page, when rows of these heights fill
    // pages of this height: a row that would pass the page's end starts the next page.
    static std::vector<int> PageStarts(const std::vector<int>& rowHeights, int nPageHeight);

    // Text files (CGridCtrlText.cpp): one line per row, fields separated by ",", a field
    // holding ",", a double quote, CR or LF in double quotes with inner quotes doubled; UTF-8
    // with "\n" line ends. Load replaces the whole grid (the first line makes the columns,
    // every further line a row) and also reads "\r\n" and a byte-order mark. A file that
    // cannot be opened or written is refused with the program's message box and FALSE.
    BOOL Save(const std::string& strFileName);
    BOOL Load(const std::string& strFileName);
    static std::string FileText(const std::vector<std::vector<std::string>>& rows);
    static std::vector<std::vector<std::string>> ParseFileText(std::string_view text);
    void ExpandToFit() { m_core.Geometry().ExpandToFit(); }

    // Focus and selection.
    CGridCellId SetFocusCellId(CGridCellId cell) { return m_core.Selection().SetFocusCellId(cell); }
    CGridCellId SetFocusCell(int nRow, int nCol)
    {
        return m_core.Selection().SetFocusCell(nRow, nCol);
    }
    CGridCellId GetFocusCell() const { return m_core.Selection().GetFocusCell(); }
    void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol,
                          BOOL bForceRepaint = FALSE)
    {
        m_core.Selection().SetSelectedRange(nMinRow, nMinCol, nMaxRow, nMaxCol, bForceRepaint);
    }
    void SetSelectedRange(const CGridCellRange& range, BOOL bForceRepaint = FALSE)
    {
        m_core.Selection().SetSelectedRange(range, bForceRepaint);
    }
    void ResetSelectedRange() { m_core.Selection().ResetSelectedRange(); }
    CGridCellRange GetSelectedCellRange() const
    {
        return m_core.Selection().GetSelectedCellRange();
    }
    void SelectAllCells() { m_core.Selection().SelectAllCells(); }
    void SelectColumns(CGridCellId currentCell) { m_core.Selection().SelectColumns(currentCell); }
    void SelectRows(CGridCellId currentCell) { m_core.Selection().SelectRows(currentCell); }
    void SelectCells(CGridCellId currentCell) { m_core.Selection().SelectCells(currentCell); }
    void OnSelecting(const CGridCellId& currentCell)
    {
        m_core.Selection().OnSelecting(currentCell);
    }
    CGridCellId GetNextItem(const CGridCellId& cell, int nFlags) const
    {
        return m_core.Selection().GetNextItem(cell, nFlags);
    }
    CGridCellId GetRightClickedCell() const { return m_idRightClick; }
    int GetMouseMode() const { return m_core.Selection().GetMouseMode(); }

    // Painting: the whole grid, one heading, one cell, on any painter (a printer's too:
    // CMemoryDC::IsPrinting(pDC) draws every cell plain). rect is the cell's inclusive
    // rectangle.
    virtual void OnDraw(QPainter* pDC);
    void FillBackground(QPainter* pDC);
    virtual BOOL DrawFixedCell(QPainter* pDC, int nRow, int nCol, CRect rect,
                               BOOL bEraseBk = FALSE);
    virtual BOOL DrawCell(QPainter* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBk = FALSE);
    // The size a cell's content needs (fixed cells measured at weight 600), and a text's in
    // the grid font; both with the cell margins.
    virtual CSize GetCellExtent(int nRow, int nCol, QPainter* pDC = nullptr);
    CSize GetTextExtent(const std::string& strText) const;
    // The Qt font of a font description (cached).
    QFont FontOf(const LOGFONT& logFont);
    // The system colours (COLOR_) from the application palette.
    static COLORREF GetSysColor(int nIndex);
    void OnSysColorChange();

    // The clipboard (the system's, plain text: a tab between cells, a line feed between
    // rows). CopyTextFromGrid returns the selection's text, or nullptr without a selection;
    // the caller owns it. PasteTextToGrid spreads text over the cells from a target cell.
    virtual void CutSelectedText();
    virtual QMimeData* CopyTextFromGrid();
    virtual BOOL PasteTextToGrid(CGridCellId cell, const QMimeData* pDataObject);

    // The edit commands (Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+A, or the command ids through
    // OnEditCommand) and their enable rules.
    virtual void OnEditCut();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditSelectAll();
    bool OnUpdateEditCut() const;
    bool OnUpdateEditCopy() const;
    bool OnUpdateEditPaste() const;
    bool OnUpdateEditSelectAll() const;
    // ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE or ID_EDIT_SELECT_ALL; false for another id.
    bool OnEditCommand(UINT nId);

    // Drag and drop of cell text (off until enabled). OnBeginDrag drags the selection out
    // (nothing in the grid starts it); the drop side answers what CGridDropTarget forwards.
    void EnableDragAndDrop(BOOL bAllow = TRUE) { m_bAllowDragAndDrop = bAllow; }
    BOOL GetDragAndDrop() const { return m_bAllowDragAndDrop; }
    void OnBeginDrag();
    // The focus cell as drawn, its hot spot the bottom-right corner; null without one.
    virtual QPixmap CreateDragImage(QPoint* pHotSpot);
    Qt::DropAction OnDragEnter(const QMimeData* pDataObject, Qt::KeyboardModifiers keyState,
                               CPoint point);
    Qt::DropAction OnDragOver(const QMimeData* pDataObject, Qt::KeyboardModifiers keyState,
                              CPoint point);
    void OnDragLeave();
    BOOL OnDrop(const QMimeData* pDataObject, Qt::DropAction dropEffect, CPoint point);
    CGridDropTarget& DropTarget() { return m_DropTarget; }
    // Runs a drag instead of the window system (tests: offscreen a drag ends at once): it
    // gets the drag and the actions offered and returns the action the drop took; returns
    // the hook installed before.
    using DragHook = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions offered)>;
    static DragHook SetDragHook(DragHook hook);

    // Reactions a derived grid may replace.
    virtual void OnFixedRowClick(CGridCellId& cell);
    virtual void OnFixedColumnClick(CGridCellId& cell);
    virtual void OnEditCell(int nRow, int nCol, UINT nChar);
    virtual void CreateInPlaceEditControl(CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol,
                                          const std::string& strText, int nChar);
    virtual void OnEndEditCell(int nRow, int nCol, std::string strText);

    // The window messages, as the window system would deliver them (the Qt events below
    // call these; tests and the grid itself call them too).
    void OnKeyDown(UINT nChar, UINT nRepCnt = 1, UINT nFlags = 0);
    void OnChar(UINT nChar, UINT nRepCnt = 1, UINT nFlags = 0);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCaptureChanged();
    void OnHScroll(UINT nSBCode, UINT nPos = 0);
    void OnVScroll(UINT nSBCode, UINT nPos = 0);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnEndInPlaceEdit(const GRID_DISPINFO* pDispInfo);

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

protected:
    void OnTimer(UINT nIDEvent) override;

    // Rows scrolled per wheel notch, -1 for a page: the system's setting, read when the
    // grid is made (a change of the setting later does not reach the grid).
    int m_nRowsPerWheelNotch = 3;
    // The part of the wheel's turn that has not made a whole step yet, in 120ths of a
    // step: its sign is the direction of the turn.
    int m_nWheelRest = 0;

    CGridCore& Core() { return m_core; }
    const CGridCore& Core() const { return m_core; }

    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    bool focusNextPrevChild(bool bNext) override;

private:
    // IGridHost: what the core asks of the window.
    void RepaintCell(int nRow, int nCol, const CRect& rcCell) override;
    void RepaintArea(const CRect& rcArea) override;
    void RepaintAll() override;
    void ScrollStarting() override;
    void ScrollContent(int dx, int dy, const CRect& rcArea) override;
    void ScrollBarsChanged() override;

    void BuildPopupMenu();
    // OnKeyDown; false when the grid leaves the key to others.
    bool KeyDown(UINT nChar);
    // The mouse press point as a cell, column 0 counting as column 1.
    CGridCellId PressedCell(CPoint point) const;
    void TakeFocusFromEditor();
    void OnScrollBarAction(int nBar, int nAction);
    void SyncScrollBars();
    void DrawCellText(QPainter* pDC, int nRow, int nCol, CRect rect, UINT nFormat,
                      const std::string& strText, int nImage);
    Qt::KeyboardModifiers KeyState() const;
    CGridGeometry::CellExtentFn CellExtents();
    LRESULT OnNotifyMessage(WPARAM wParam, LPARAM lParam);
    void SetDropHighlight(const CGridCellId& cell, bool bOn);
    LRESULT OnScrollMessage(UINT nMsg, WPARAM wParam);

    CGridCore m_core;

    COLORREF m_crTextColour = 0;
    COLORREF m_crTextBkColour = 0;
    COLORREF m_crBkColour = 0;
    COLORREF m_crFixedTextColour = 0;
    COLORREF m_crFixedBkColour = 0;
    COLORREF m_crGridLineColour = RGB(192, 192, 192);
    COLORREF m_crSysWindowText = 0;
    COLORREF m_crSysWindow = 0;
    COLORREF m_crSys3DFace = 0;
    COLORREF m_crSysShadow = 0;
    int m_nGridLines = GRID_LINES_BOTH;
    BOOL m_bSortOnHeadingClick = TRUE;
    BOOL m_bHandleTabKey = TRUE;
    BOOL m_bDoubleBuffer = TRUE;
    BOOL m_bTitleTips = TRUE;
    BOOL m_bAllowDragAndDrop = FALSE;
    CGridCellId m_idLastDragOver;
    QMenu m_PopupMenu;
    QFont m_Font;
    std::vector<std::pair<LOGFONT, QFont>> m_fontCache;
    const std::vector<QPixmap>* m_pImageList = nullptr;
    CPoint m_ptLeftClickDown;
    CGridCellId m_idLeftClickDown;
    CGridCellId m_idRightClick;
    UINT m_nTimerId = 0;
    int m_nTimerInterval = 25;
    BOOL m_bSortAscending = TRUE;
    int m_nSortColumn = -1;
    CTitleTip* m_pTitleTip = nullptr; // a child window: Qt deletes it
    bool m_bEditStarted = false;      // OnEditCell opened an editor
    QPointer<QWidget> m_pOwner;
    Qt::KeyboardModifiers m_keyModifiers;
    bool m_bInKeyEvent = false;
    bool m_bInBarAction = false;
    static bool s_bInOnSize; // OnSize does not run inside itself, in any grid

    // Printing state, from OnBeginPrinting to OnEndPrinting.
    QFont m_PrinterFont;
    bool m_bPrinterFont = false;
    CSize m_sizeChar;
    CSize m_sizePaper;
    CSize m_sizeLogicalPage;
    int m_nPageHeight = 0;

    CGridDropTarget m_DropTarget; // last: it lets go of the window first
};
