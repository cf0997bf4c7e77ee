/*
 * Runs the option-column grid's text setters through the column option lists before the plain
 * grid's setters, and gives columns that have options a drop list instead of the grid's edit box.
 * The lists live in m_options and are checked against the core's fixed row and column counts.
 */
#include "tables/CComboGridCtrl.h"

#include "res/WinResTypes.h"
#include "tables/CInPlaceList.h"

// Starts with no rows or columns, fixed or not; they are added later through the grid's setters.
CComboGridCtrl::CComboGridCtrl(QWidget* pParent)
    : CGridCtrl(0, 0, 0, 0, pParent), m_dwComboStyle(CBS_DROPDOWN)
{
}

CComboGridCtrl::~CComboGridCtrl() = default;

BOOL CComboGridCtrl::SetColumnOptions(int nCol, const std::vector<std::string>& options)
{
    return m_options.SetColumnOptions(Core(), nCol, options);
}

BOOL CComboGridCtrl::SetItemTextFromOption(int nRow, int nCol, int nIndex)
{
    const std::vector<std::string>* pOptions = m_options.GetOptions(nCol);
    // Index range check: a list of three options takes 0..2, and 3 or -1 return FALSE with the
    // cell unchanged. The base setter is called directly because an option of the column always
    // passes Accepts.
    if (pOptions == nullptr || nIndex < 0 || nIndex >= static_cast<int>(pOptions->size()))
        return FALSE;
    return CGridCtrl::SetItemText(nRow, nCol, (*pOptions)[static_cast<std::size_t>(nIndex)]);
}

BOOL CComboGridCtrl::SetItemText(int nRow, int nCol, const std::string& strText)
{
    // The text is refused before the base setter runs, so a rejected text leaves the cell and the
    // screen as they were.
    if (!m_options.Accepts(Core(), nRow, nCol, strText))
        return FALSE;
    return CGridCtrl::SetItemText(nRow, nCol, strText);
}

BOOL CComboGridCtrl::SetItem(const GRID_ITEM* pItem)
{
    // The option lists check the text and then apply the item through the table, not through the
    // grid's own SetItem.
    return m_options.SetItem(Core(), pItem);
}

void CComboGridCtrl::CreateInPlaceEditControl(CRect& rect, DWORD dwStyle, UINT nID, int nRow,
                                              int nCol, const std::string& strText, int nChar)
{
    const std::vector<std::string>* pOptions = m_options.GetOptions(nCol);
    // A column without options keeps the plain grid's edit box.
    if (pOptions == nullptr) {
        CGridCtrl::CreateInPlaceEditControl(rect, dwStyle, nID, nRow, nCol, strText, nChar);
        return;
    }
    // The list owns itself; the alignment style is not used.
    new CInPlaceList(this, rect, m_dwComboStyle, nID, nRow, nCol, *pOptions, strText,
                     static_cast<UINT>(nChar));
}
