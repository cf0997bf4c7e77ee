/*
 * Stores a solid brush colour with the COLORREF's top byte dropped.
 */
#include "res/CBrush.h"

bool CBrush::CreateSolidBrush(COLORREF cr)
{
    m_cr = cr & 0x00FFFFFF;
    m_bCreated = true;
    return true;
}

void CBrush::DeleteObject()
{
    m_cr = 0;
    m_bCreated = false;
}
