// The grid's records and constants: cell ids and ranges, the item record through which a
// cell is read and written in one call, the notification records the grid and its
// in-place editors send, and the state, mask, mode and direction values. Plain C++, used
// by the grid's core (no Qt) and by the widget alike.
#pragma once

#include "platform/WinTypes.h"

#include <algorithm>
#include <string>

// A size in pixels.
struct CSize
{
    int cx = 0;
    int cy = 0;

    constexpr CSize() = default;
    constexpr CSize(int nX, int nY) : cx(nX), cy(nY) {}
    constexpr bool operator==(const CSize&) const = default;
};

// A font description: the face, the height in the program's font-table convention (a
// positive height is the character cell in pixels, a negative one the em), the weight
// (400 normal, 600 semi-bold, 700 bold), italic and underline.
struct LOGFONT
{
    std::string lfFaceName = "Arial";
    int lfHeight = 0;
    int lfWeight = 400;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;

    bool operator==(const LOGFONT&) const = default;
};

// A cell colour equal to this value (compared exactly) means "the grid's colour".
constexpr COLORREF CLR_GRID_DEFAULT = 0xFF000000;

// Cell state bits.
constexpr UINT GRID_STATE_FOCUSED = 0x01;
constexpr UINT GRID_STATE_SELECTED = 0x02;
constexpr UINT GRID_STATE_DROPHILITED = 0x04;
constexpr UINT GRID_STATE_READONLY = 0x08;
constexpr UINT GRID_STATE_MODIFIED = 0x20;

// Which fields of a GRID_ITEM take part.
constexpr UINT GRID_ITEM_TEXT = 0x01;
constexpr UINT GRID_ITEM_IMAGE = 0x02;
constexpr UINT GRID_ITEM_PARAM = 0x04;
constexpr UINT GRID_ITEM_STATE = 0x08;
constexpr UINT GRID_ITEM_BKCLR = 0x10;
constexpr UINT GRID_ITEM_FGCLR = 0x20;
constexpr UINT GRID_ITEM_FORMAT = 0x40;
constexpr UINT GRID_ITEM_FONT = 0x80;

// Notification codes of WM_NOTIFY (NMHDR::code holds them as unsigned values).
constexpr int NM_DBLCLK = -3;
constexpr int GRID_NOTIFY_FOCUS_LEAVING = -100;
constexpr int GRID_NOTIFY_FOCUS_CHANGED = -101;
constexpr int GRID_NOTIFY_CELL_CLEARED = -103;
constexpr int GRID_NOTIFY_BEGIN_EDIT = -105;
constexpr int GRID_NOTIFY_END_EDIT = -106;
constexpr int GRID_NOTIFY_BEGIN_DRAG = -109;

// The mouse gesture under way. 5 is not used; 6 to 9 are reserved for sizing rows and
// columns by their borders, which no input of this grid starts.
constexpr int GRID_MOUSE_IDLE = 0;
constexpr int GRID_MOUSE_SELECT_ALL = 1;
constexpr int GRID_MOUSE_SELECT_COLUMNS = 2;
constexpr int GRID_MOUSE_SELECT_ROWS = 3;
constexpr int GRID_MOUSE_SELECT_CELLS = 4;
constexpr int GRID_MOUSE_OVER_ROW_BORDER = 6;
constexpr int GRID_MOUSE_SIZING_ROW = 7;
constexpr int GRID_MOUSE_OVER_COLUMN_BORDER = 8;
constexpr int GRID_MOUSE_SIZING_COLUMN = 9;
constexpr int GRID_MOUSE_PREPARE_EDIT = 10;
constexpr int GRID_MOUSE_PREPARE_DRAG = 11;
constexpr int GRID_MOUSE_DRAGGING = 12;

// Directions of GetNextItem (combined with the state bits to look for).
constexpr int GRID_NEXT_ABOVE = 0x100;
constexpr int GRID_NEXT_BELOW = 0x200;
constexpr int GRID_NEXT_TOLEFT = 0x400;
constexpr int GRID_NEXT_TORIGHT = 0x800;
constexpr int GRID_NEXT_AREA = GRID_NEXT_BELOW | GRID_NEXT_TORIGHT;
constexpr int GRID_NEXT_ALL = GRID_NEXT_BELOW | GRID_NEXT_TOLEFT | GRID_NEXT_TORIGHT;

// Which grid lines are drawn; any other value draws none.
constexpr int GRID_LINES_NONE = 0;
constexpr int GRID_LINES_HORZ = 1;
constexpr int GRID_LINES_VERT = 2;
constexpr int GRID_LINES_BOTH = 3;

// The standard edit command ids the grid answers.
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;

// The control id of an in-place editor, and the auto-scroll timer.
constexpr UINT IDC_GRID_INPLACE_EDIT = 8;
constexpr UINT GRID_TIMER_AUTOSCROLL = 513;

// A cell: (-1, -1) is none.
struct CGridCellId
{
    int row = -1;
    int col = -1;

    constexpr CGridCellId() = default;
    constexpr CGridCellId(int nRow, int nCol) : row(nRow), col(nCol) {}

    constexpr bool IsValid() const { return row >= 0 && col >= 0; }
    constexpr bool operator==(const CGridCellId&) const = default;
};

// A block of cells, bounds inclusive.
class CGridCellRange
{
public:
    constexpr CGridCellRange() = default;
    constexpr CGridCellRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
        : m_nMinRow(nMinRow), m_nMinCol(nMinCol), m_nMaxRow(nMaxRow), m_nMaxCol(nMaxCol)
    {
    }

    constexpr void Set(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1)
    {
        m_nMinRow = nMinRow;
        m_nMinCol = nMinCol;
        m_nMaxRow = nMaxRow;
        m_nMaxCol = nMaxCol;
    }

    constexpr int GetMinRow() const { return m_nMinRow; }
    constexpr int GetMinCol() const { return m_nMinCol; }
    constexpr int GetMaxRow() const { return m_nMaxRow; }
    constexpr int GetMaxCol() const { return m_nMaxCol; }
    constexpr void SetMinRow(int n) { m_nMinRow = n; }
    constexpr void SetMinCol(int n) { m_nMinCol = n; }
    constexpr void SetMaxRow(int n) { m_nMaxRow = n; }
    constexpr void SetMaxCol(int n) { m_nMaxCol = n; }

    // All bounds set and neither minimum above its maximum.
    constexpr bool IsValid() const
    {
        return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= 0 && m_nMaxCol >= 0 &&
               m_nMinRow <= m_nMaxRow && m_nMinCol <= m_nMaxCol;
    }
    constexpr bool InRange(int nRow, int nCol) const
    {
        return nRow >= m_nMinRow && nRow <= m_nMaxRow && nCol >= m_nMinCol && nCol <= m_nMaxCol;
    }
    constexpr bool InRange(const CGridCellId& cell) const { return InRange(cell.row, cell.col); }

    constexpr CGridCellId GetTopLeft() const { return {m_nMinRow, m_nMinCol}; }
    constexpr int Count() const
    {
        return (m_nMaxRow - m_nMinRow + 1) * (m_nMaxCol - m_nMinCol + 1);
    }
    // The larger minima and the smaller maxima of the two.
    constexpr CGridCellRange Intersect(const CGridCellRange& rhs) const
    {
        return {std::max(m_nMinRow, rhs.m_nMinRow), std::max(m_nMinCol, rhs.m_nMinCol),
                std::min(m_nMaxRow, rhs.m_nMaxRow), std::min(m_nMaxCol, rhs.m_nMaxCol)};
    }

    constexpr bool operator==(const CGridCellRange&) const = default;

private:
    int m_nMinRow = -1;
    int m_nMinCol = -1;
    int m_nMaxRow = -1;
    int m_nMaxCol = -1;
};

// A cell read or written in one call; mask says which fields take part.
struct GRID_ITEM
{
    int row = 0;
    int col = 0;
    UINT mask = 0;
    UINT nState = 0;
    UINT nFormat = 0;
    std::string strText;
    int iImage = -1;
    COLORREF crBkClr = CLR_GRID_DEFAULT;
    COLORREF crFgClr = CLR_GRID_DEFAULT;
    LPARAM lParam = 0;
    LOGFONT lfFont;
};

// WM_NOTIFY from the grid to its owner: the cell the notification is about.
struct GRID_NMHDR
{
    NMHDR hdr;
    int iRow = 0;
    int iColumn = 0;
};

// WM_NOTIFY from an in-place editor to the grid: GRID_NOTIFY_END_EDIT with mask
// GRID_ITEM_TEXT | GRID_ITEM_PARAM, the edited cell, its text, and in lParam the key that
// ended the edit (0 when the editor lost the focus otherwise).
struct GRID_DISPINFO
{
    NMHDR hdr;
    GRID_ITEM item;
};
