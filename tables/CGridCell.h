// One cell of the grid: its text, state bits, DrawText format, colours, font, image index
// and caller value. A plain record: the grid creates, fills and deletes its cells.
#pragma once

#include "tables/GridDefs.h"

#include <string>

class CGridCell
{
public:
    CGridCell();
    virtual ~CGridCell();

    UINT m_nState = 0;  // GRID_STATE_ bits
    UINT m_nFormat = 0; // DT_ flags of the text
    std::string m_strText;
    std::string m_strText2; // written with the text; nothing in the grid reads it
    int m_nImage = -1;      // index into the grid's image list, -1 for none
    COLORREF m_crBkColour = CLR_GRID_DEFAULT;
    COLORREF m_crFgColour = CLR_GRID_DEFAULT;
    LOGFONT m_lfFont;
    LPARAM m_lParam = 0; // the item data, the key of SortItems
};
