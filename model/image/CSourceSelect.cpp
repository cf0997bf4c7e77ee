/*
 * Holds the global source state: Init fills the three configuration tables and starts with source
 * off, then SelectRow reloads the allowed flags from one table and drops the current source if
 * that row disallows it.
 */
#include "model/image/CSourceSelect.h"

#include <algorithm>

CSourceSelect g_SourceSelect;

void CSourceSelect::Init()
{
    m_nCurSource = SOURCE_OFF;
    m_Table6.Fill();
    m_Table5.Fill();
    m_Table4.Fill();
    // This must follow the fills, because an unfilled table's rows are all zeros.
    m_Table6.GetRow(0, m_bAllowed);
}

int CSourceSelect::SelectRow(int nRow, int nConfig)
{
    switch (nConfig) {
    case 0:
        m_Table6.GetRow(nRow, m_bAllowed);
        break;
    case 1:
        m_Table5.GetRow(nRow, m_bAllowed);
        break;
    case 2:
        m_Table4.GetRow(nRow, m_bAllowed);
        break;
    default:
        break;
    }
    // The range check keeps an out-of-range current source from indexing past the flags.
    if (m_nCurSource >= 0 && m_nCurSource < SOURCE_COUNT && m_bAllowed[m_nCurSource] != 0)
        return 1;
    m_nCurSource = SOURCE_OFF;
    return 0;
}

int SourceCodeToIndex(BYTE byCode)
{
    return byCode <= 5 ? byCode : SOURCE_OFF;
}

BYTE SourceIndexToCode(int nIndex)
{
    return nIndex >= 0 && nIndex <= 5 ? static_cast<BYTE>(nIndex) : BYTE{255};
}
