#include "protocol/CSendData.h"

#include <algorithm>

int CSendData::NextReport(std::span<BYTE, HID_REPORT_SIZE> report)
{
    const int nSize = GetSize();
    if (m_nCursor >= nSize)
        return 0;
    const int nCount = std::min(HID_REPORT_PAYLOAD, nSize - m_nCursor);
    std::fill(report.begin(), report.end(), BYTE{0});
    std::copy_n(m_byData.begin() + m_nCursor, nCount, report.begin() + 1);
    m_nCursor += nCount;
    return 1;
}
