// A report list: rows of items with sub-item texts under a header of titled columns, built
// on a QTableWidget with the list-control operations the program's dialogs use. It has no
// row header and no in-place editing; a row is selected as a whole. Each column keeps its
// format (LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER), which aligns its title and its texts.
//
// Colours: the list's background (empty area and cells), the texts' background (the
// cells) and the text colour. A left click tells the parent: WM_NOTIFY, sent, with an
// NMITEMACTIVATE whose code is NM_CLICK and which holds the row and column under the
// pointer (-1 where there is none).
#pragma once

#include "platform/WinTypes.h"

#include <QString>
#include <QTableWidget>

constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;

// Item states.
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;

// Extended styles.
constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;

// "No colour": cells show the list's background.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

// Notification code of a click in the list.
constexpr int NM_CLICK = -2;

struct NMITEMACTIVATE
{
    NMHDR hdr;
    int iItem = -1;    // the row clicked, -1 below the last row
    int iSubItem = -1; // the column clicked, -1 right of the last column
};

class CListCtrl : public QTableWidget
{
    Q_OBJECT

public:
    explicit CListCtrl(QWidget* pParent = nullptr);
    ~CListCtrl() override;

    // Columns. InsertColumn inserts before nCol (appends when nCol is beyond the last) and
    // returns the new column's index, -1 for a negative index. A width of -1 keeps the
    // header's default width.
    virtual int InsertColumn(int nCol, const QString& strHeading, int nFormat = LVCFMT_LEFT,
                             int nWidth = -1);
    BOOL DeleteColumn(int nCol);
    int GetColumnCount() const { return columnCount(); }
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int nWidth);
    int GetColumnFormat(int nCol) const; // -1 for a column that does not exist
    QString GetColumnHeading(int nCol) const;

    // Items. InsertItem inserts a row before nItem (appends beyond the last) with its
    // column-0 text and returns its index, -1 for a negative index or a list without
    // columns.
    int InsertItem(int nItem, const QString& strText);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const { return rowCount(); }
    BOOL SetItemText(int nItem, int nSubItem, const QString& strText);
    QString GetItemText(int nItem, int nSubItem) const;

    // States: LVIS_SELECTED selects (or deselects) the row, LVIS_FOCUSED makes it the
    // current row.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);

    // Colours.
    BOOL SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const { return m_crBack; }
    BOOL SetTextBkColor(COLORREF cr);
    COLORREF GetTextBkColor() const { return m_crTextBack; }
    virtual BOOL SetTextColor(COLORREF cr);
    COLORREF GetTextColor() const { return m_crText; }

    // LVS_EX_GRIDLINES shows the grid lines; LVS_EX_FULLROWSELECT is kept (every row is
    // selected whole). Returns the previous styles.
    DWORD SetExtendedStyle(DWORD dwStyle);
    DWORD GetExtendedStyle() const { return m_dwExStyle; }

    // The height of every row in pixels; until it is set, the font's height + 4.
    void SetItemHeight(int nHeight);
    int GetItemHeight() const;

    QHeaderView* GetHeaderCtrl() const { return horizontalHeader(); }

    // The Qt alignment of a column format.
    static Qt::Alignment AlignmentOfFormat(int nFormat);

protected:
    void changeEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

    // Gives a header view of a derived list the list's header settings.
    void SetUpHeader(QHeaderView* pHeader);

private:
    void ApplyPalette();
    void NotifyClick(const QPoint& pt);

    COLORREF m_crBack;
    COLORREF m_crTextBack;
    COLORREF m_crText;
    DWORD m_dwExStyle = 0;
    bool m_bPressed = false;
    bool m_bItemHeightSet = false; // else the rows follow the font
};
