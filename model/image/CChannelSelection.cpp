/*
 * Holds the global channel selection record and resets it to no channel with every flag cleared.
 */
#include "model/image/CChannelSelection.h"

#include <algorithm>

CChannelSelection g_ChannelSelection;

void CChannelSelection::Reset()
{
    m_nCurChannel = -1;
    std::fill(std::begin(m_nFlags), std::end(m_nFlags), 0);
}
