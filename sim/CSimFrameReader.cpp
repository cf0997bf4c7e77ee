/*
 * Cuts a byte stream into request frames with two states. Feed hunts for the preamble and start
 * byte, then hands each later byte to Collect, which learns the frame length from the header,
 * checks the finished frame and passes it to Decode. Reset after each result returns Feed to
 * hunting, so bytes after a frame or a given-up header are scanned afresh.
 */
#include "sim/CSimFrameReader.h"

void CSimFrameReader::Reset()
{
    m_nPreambleCount = 0;
    m_bInFrame = false;
    m_nExpected = 0;
    m_frame.clear();
}

void CSimFrameReader::Feed(const BYTE* p, std::size_t n, std::vector<Result>& results)
{
    for (std::size_t i = 0; i < n; ++i) {
        const BYTE by = p[i];
        if (m_bInFrame) {
            Collect(by, results);
            continue;
        }
        if (by == CSimFrame::PREAMBLE) {
            ++m_nPreambleCount;
        } else if (by == CSimFrame::START && m_nPreambleCount >= 3) {
            m_bInFrame = true;
            m_nExpected = 0;
            m_frame.assign(
                {CSimFrame::PREAMBLE, CSimFrame::PREAMBLE, CSimFrame::PREAMBLE, CSimFrame::START});
            m_nPreambleCount = 0;
        } else {
            m_nPreambleCount = 0;
        }
    }
}

void CSimFrameReader::Collect(BYTE by, std::vector<Result>& results)
{
    m_frame.push_back(by);
    if (m_nExpected == 0 && m_frame.size() == CSimFrame::HEADER_SIZE) {
        const std::size_t nLength = m_frame[12] | (static_cast<std::size_t>(m_frame[13]) << 8);
        if (nLength > MAX_PAYLOAD) {
            results.push_back(Decode(Status::TOO_LONG));
            Reset();
            return;
        }
        // A length field of 5 gives 21 bytes expected, with the check byte at index 19.
        m_nExpected = nLength + CSimFrame::OVERHEAD;
    }
    if (m_nExpected == 0 || m_frame.size() < m_nExpected)
        return;

    Status eStatus = Status::GOOD;
    if (m_frame.back() != CSimFrame::END)
        eStatus = Status::BAD_END;
    else if (m_frame[m_nExpected - 2] !=
             CSimFrame::Xor(m_frame.data() + 4, m_frame.data() + m_nExpected - 2))
        eStatus = Status::BAD_CHECK;
    results.push_back(Decode(eStatus));
    Reset();
}

CSimFrameReader::Result CSimFrameReader::Decode(Status eStatus) const
{
    Result result;
    result.eStatus = eStatus;
    result.raw = m_frame;
    CSimFrame& frame = result.frame;
    frame.m_byOpcode = m_frame[4];
    frame.m_byAddress = m_frame[5];
    frame.m_byPreset = m_frame[6];
    frame.m_byClass = m_frame[7];
    frame.m_byItem = m_frame[8];
    frame.m_byGroup = m_frame[9];
    frame.m_byLink = m_frame[10];
    // A given-up frame holds only its 14 header bytes, so no payload is taken from it.
    if (eStatus != Status::TOO_LONG)
        frame.m_payload.assign(m_frame.begin() + CSimFrame::HEADER_SIZE, m_frame.end() - 2);
    return result;
}
