/*
 * Reads a queued frame's header fields; each read first checks the length, so a frame shorter than
 * its header matches nothing. NextReport cuts the frame into HID reports with a cursor that it
 * advances and Rewind resets.
 */
#include "protocol/CSendData.h"

#include "model/image/FrameRequest.h"
#include "protocol/FrameCodec.h"

#include <algorithm>

// A frame shorter than its header has no opcode, class or item.
bool CSendData::HasHeader() const
{
    return m_byData.size() >= static_cast<std::size_t>(FRAME_HEADER_SIZE);
}

BYTE CSendData::Opcode() const
{
    return HasHeader() ? m_byData[FRAME_OFS_OPCODE] : BYTE{0};
}

bool CSendData::IsSystemItem(BYTE byOpcode, BYTE byItem) const
{
    return HasHeader() && m_byData[FRAME_OFS_OPCODE] == byOpcode &&
           m_byData[FRAME_OFS_CLASS] == CLASS_SYSTEM && m_byData[FRAME_OFS_ITEM] == byItem;
}

bool CSendData::IsRecallRead() const
{
    return HasHeader() && m_byData[FRAME_OFS_OPCODE] == OP_READ &&
           m_byData[FRAME_OFS_PRESET] != 0 && m_byData[FRAME_OFS_CLASS] != CLASS_SYSTEM &&
           m_byData[FRAME_OFS_GROUP] == 0;
}

int CSendData::NextReport(std::span<BYTE, HID_REPORT_SIZE> report)
{
    const int nSize = GetSize();
    if (m_nCursor >= nSize)
        return 0;
    // For a 312-byte frame the counts run 64, 64, 64, 64, 56, and the next call returns 0.
    const int nCount = std::min(HID_REPORT_PAYLOAD, nSize - m_nCursor);
    std::fill(report.begin(), report.end(), BYTE{0});
    // Byte 0 stays 0 as the report id; the frame bytes start at byte 1.
    std::copy_n(m_byData.begin() + m_nCursor, nCount, report.begin() + 1);
    m_nCursor += nCount;
    return 1;
}
