// A report list in which every column and every cell can have its own background and text
// colour and every column its own text alignment, under a gradient header (CHeaderCtrlCl).
//
// A cell's background is the list's colour, over it the column's record, over that the
// cell's record; a selected row shows the highlight colour whatever the records say. Its
// text colour is the list's default, then the column's record, then the cell's record (in
// selected rows too). Alignment codes: "0" left, "1" centre, "2" right, anything else
// centre. Texts are drawn in the program's bold 16 font in the Chinese interface, in its
// list 16 font in the English one.
//
// Setting a colour for a column, a row or a cell replaces the record that is already there
// for it. Columns cannot be resized; Tab, Page Down, End, Home, the arrows and Delete do
// nothing in the list (Page Up still scrolls).
#pragma once

#include "controls/lists/CListCtrl.h"

#include <vector>

class CHeaderCtrlCl;

struct CellColorRecord
{
    int nRow = 0;
    int nCol = 0;
    COLORREF clr = 0;
};

class CListCtrlCl : public CListCtrl
{
    Q_OBJECT

public:
    explicit CListCtrlCl(QWidget* pParent = nullptr);
    ~CListCtrlCl() override;

    // Columns go in from left to right: the caption and the alignment code are appended.
    int InsertColumn(int nCol, const QString& strHeading, int nFormat = LVCFMT_LEFT,
                     int nWidth = -1) override;
    BOOL ResetHeaderCaptions();
    void SetHeaderGradient(int nRed, int nGreen, int nBlue, int nStep);
    void SetHeaderScale(float fFactor);
    void StoreHeaderFontSize(int nHeight, int nWidth);
    void SetHeaderCaptionColor(COLORREF cr);
    CHeaderCtrlCl* GetHeaderCtrlCl() const { return m_pHeaderCtrl; }

    void SetRowHeight(int nHeight);
    BOOL SetTextColor(COLORREF cr) override;
    COLORREF GetDefaultForeColor() const { return m_clrDefaultFore; }
    void StoreFontSize(int nHeight, int nWidth);

    void SetColumnBackColor(int nCol, COLORREF cr);
    void SetColumnForeColor(int nCol, COLORREF cr);
    void SetItemBkColor(int nCol, int nRow, COLORREF cr);
    void SetCellForeColor(int nCol, int nRow, COLORREF cr);
    void SetRowBackColor(int nRow, COLORREF cr);
    void SetRowForeColor(int nRow, COLORREF cr);

    bool LookupColumnBackColor(int nCol, COLORREF& cr) const;
    bool LookupColumnForeColor(int nCol, COLORREF& cr) const;
    bool LookupCellBackColor(int nCol, int nRow, COLORREF& cr) const;
    bool LookupCellForeColor(int nCol, int nRow, COLORREF& cr) const;

    // What a cell shows: its background (not selected) and its text colour.
    COLORREF CellBackColor(int nRow, int nCol) const;
    COLORREF CellForeColor(int nRow, int nCol) const;

    // The narrowest column that shows the text whole, as a cell or as a header caption, in
    // the font the list draws in now (it follows the interface language).
    int FittingWidth(const QString& strText) const;

    int StoredFontHeight() const { return m_nFontHeight; }
    int StoredFontWidth() const { return m_nFontWidth; }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    static void SetRecord(std::vector<CellColorRecord>& records, int nRow, int nCol, COLORREF cr,
                          bool bColumnOnly);

    CHeaderCtrlCl* m_pHeaderCtrl;
    int m_nRowPixels = 0;
    std::vector<CellColorRecord> m_lstColumnBack;
    std::vector<CellColorRecord> m_lstCellBack;
    std::vector<CellColorRecord> m_lstColumnFore;
    std::vector<CellColorRecord> m_lstCellFore;
    COLORREF m_clrDefaultFore = 0;
    int m_nFontHeight = 12;
    int m_nFontWidth = 0;
};
