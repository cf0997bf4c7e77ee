// CColorListCtrl: a report list whose cells can have their own text and background
// colours. Colour records are kept in the order they were given; several may name the
// same cell and the last one counts. The records are read when a cell is drawn, so a
// record for a row that does not exist yet colours it once it does.
//
// SetRowColor colours the columns the list has now (none when it has no columns).
// DeleteItem drops the records of the deleted row and moves the records of the rows
// below it up with their rows, so that colours stay on the rows they were given to.
// Columns cannot be resized by dragging their dividers.
#pragma once

#include "controls/base/CControlWnd.h"

#include <QColor>
#include <QTreeWidget>
#include <utility>
#include <vector>

struct CCellColor
{
    int nRow = -1;
    int nColumn = -1;
    COLORREF crText = 0;
    COLORREF crBack = 0;
};

class CColorListCtrl : public CControlWnd<QTreeWidget>
{
    Q_OBJECT

public:
    explicit CColorListCtrl(QWidget* pParent = nullptr);

    // Report-list operations (row = item index, column = sub-item index).
    int InsertColumn(int nColumn, const QString& strHeading, int nWidth);
    int InsertItem(int nRow, const QString& strText);
    bool SetItemText(int nRow, int nColumn, const QString& strText);
    QString GetItemText(int nRow, int nColumn) const;
    int GetItemCount() const { return topLevelItemCount(); }
    int GetColumnCount() const { return columnCount(); }

    void SetCellColor(int nRow, int nColumn, COLORREF crText, COLORREF crBack);
    void SetRowColor(int nRow, COLORREF crText, COLORREF crBack);
    void ClearColors();
    void DeleteAllItems();
    bool DeleteItem(int nRow);

    // The colours a cell is drawn with (text, background).
    std::pair<COLORREF, COLORREF> CellColors(int nRow, int nColumn) const;
    const std::vector<CCellColor>& Records() const { return m_arrCellColors; }

    // The system's window text and window colours, the colours of a cell without a record.
    COLORREF DefaultTextColor() const;
    COLORREF DefaultBackColor() const;

private:
    void RedrawNow();

    std::vector<CCellColor> m_arrCellColors;
};
