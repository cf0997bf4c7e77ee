/*
 * Builds the windowless grid's parts around the host, and sends owner notifications only once the
 * window flag is set.
 */
#include "tables/CGridCore.h"

#include "tables/IGridHost.h"

CGridCore::CGridCore(IGridHost& host)
    : m_host(host), m_table(*this), m_geometry(*this), m_selection(*this), m_input(*this)
{
}

CGridCore::~CGridCore() = default;

LRESULT CGridCore::SendMessageToParent(int nRow, int nCol, int nMessage)
{
    if (!m_bIsWindow)
        return 0;
    return m_host.SendMessageToParent(nRow, nCol, nMessage);
}
