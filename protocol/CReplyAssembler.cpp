/*
 * Rebuilds reply frames from chunks of bytes in two states. Hunting counts 0x82 bytes and starts a
 * frame at 0xEE only after exactly three. Collecting first copies bytes until the header is in,
 * then until the length the header gives. All state lives in the members, so a frame may span any
 * number of Feed calls.
 */
#include "protocol/CReplyAssembler.h"

#include "model/image/ByteOrder.h"

#include <algorithm>

std::span<const BYTE> CReplyAssembler::Feed(std::span<const BYTE> bytes, std::size_t* pnTaken)
{
    std::size_t i = 0;
    std::span<const BYTE> frame;
    while (i < bytes.size() && frame.empty()) {
        if (!m_bInFrame) {
            // Hunting: exactly three 0x82, then 0xEE.
            while (i < bytes.size() && !m_bInFrame) {
                const BYTE by = bytes[i++];
                if (by == FRAME_PREAMBLE_BYTE) {
                    ++m_nPreambleCount;
                    continue;
                }
                // For 82 82 82 82 EE the count is 4, not 3, so nothing starts. Any byte other than
                // 0x82 also sets the count back to 0 below.
                if (by == FRAME_START_BYTE && m_nPreambleCount == FRAME_PREAMBLE_COUNT) {
                    std::fill_n(m_RxFrame.begin(), FRAME_PREAMBLE_COUNT, FRAME_PREAMBLE_BYTE);
                    m_RxFrame[FRAME_PREAMBLE_COUNT] = FRAME_START_BYTE;
                    m_nRxCount = 1;
                    m_nExpected = 0;
                    m_bInFrame = true;
                }
                m_nPreambleCount = 0;
            }
            continue;
        }
        // Collecting: first up to the length field, then up to the end byte.
        const int nWant = m_nExpected > 0 ? m_nExpected : RX_HEADER_SIZE;
        // Right after the 0xEE, m_nRxCount is 1 and nWant is 11, so up to 10 bytes are taken.
        const std::size_t nTake =
            std::min(static_cast<std::size_t>(nWant - m_nRxCount), bytes.size() - i);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i), nTake,
                    m_RxFrame.begin() + FRAME_PREAMBLE_COUNT + m_nRxCount);
        i += nTake;
        m_nRxCount += static_cast<int>(nTake);
        if (m_nRxCount < nWant)
            break;
        if (m_nExpected == 0) {
            const int nLength = GetLeWord(m_RxFrame.data() + FRAME_OFS_LENGTH);
            if (nLength > MAX_REPLY_PAYLOAD) {
                // Cannot be a reply: hunt on in the bytes after the header.
                Restart();
                continue;
            }
            // A payload L of 296 gives 11 + 296 + 2 = 309 bytes, the output block reply.
            m_nExpected = RX_HEADER_SIZE + nLength + 2;
            continue;
        }
        // Whole. The bytes stay in the buffer until the next frame starts.
        frame = std::span<const BYTE>(m_RxFrame.data(),
                                      static_cast<std::size_t>(FRAME_PREAMBLE_COUNT + m_nExpected));
        Restart();
    }
    if (pnTaken != nullptr)
        *pnTaken = i;
    return frame;
}

void CReplyAssembler::Restart()
{
    m_bInFrame = false;
    m_nPreambleCount = 0;
    m_nRxCount = 0;
    m_nExpected = 0;
}

void CReplyAssembler::Reset()
{
    Restart();
    m_RxFrame.fill(0);
}
