/*
 * Builds and encodes the simulator's frames. ReplyTo copies a request's addressing into a new
 * frame, and Encode lays out header, payload and end byte. Reseal then fills in the check byte, so
 * it can run again on an encoded frame whose bytes were altered afterwards. ToHex renders bytes
 * for the traffic log.
 */
#include "sim/CSimFrame.h"

#include <algorithm>

CSimFrame CSimFrame::ReplyTo(const CSimFrame& request, BYTE byOpcode, std::vector<BYTE> payload)
{
    CSimFrame reply;
    reply.m_byOpcode = byOpcode;
    reply.m_byAddress = request.m_byAddress;
    reply.m_byPreset = request.m_byPreset;
    reply.m_byClass = request.m_byClass;
    reply.m_byItem = request.m_byItem;
    reply.m_byGroup = request.m_byGroup;
    reply.m_payload = std::move(payload);
    return reply;
}

std::vector<BYTE> CSimFrame::Encode() const
{
    const std::size_t nLength = m_payload.size();
    // Zero-filled, so the reserved byte 11 and the check slot start at 0; a 3-byte payload gives
    // 19 bytes.
    std::vector<BYTE> frame(nLength + OVERHEAD, 0);
    frame[0] = PREAMBLE;
    frame[1] = PREAMBLE;
    frame[2] = PREAMBLE;
    frame[3] = START;
    frame[4] = m_byOpcode;
    frame[5] = m_byAddress;
    frame[6] = m_byPreset;
    frame[7] = m_byClass;
    frame[8] = m_byItem;
    frame[9] = m_byGroup;
    frame[10] = m_byLink;
    frame[12] = static_cast<BYTE>(nLength & 0xFF);
    frame[13] = static_cast<BYTE>((nLength >> 8) & 0xFF);
    std::copy(m_payload.begin(), m_payload.end(), frame.begin() + HEADER_SIZE);
    frame[nLength + OVERHEAD - 1] = END;
    Reseal(frame);
    return frame;
}

BYTE CSimFrame::Xor(const BYTE* pBegin, const BYTE* pEnd)
{
    BYTE by = 0;
    for (const BYTE* p = pBegin; p < pEnd; ++p)
        by ^= *p;
    return by;
}

void CSimFrame::Reseal(std::vector<BYTE>& frame)
{
    if (frame.size() < OVERHEAD)
        return;
    // The XOR runs from the opcode through the last payload byte, leaving out the check slot
    // itself and the end byte; vectors shorter than 16 bytes are left untouched.
    frame[frame.size() - 2] = Xor(frame.data() + 4, frame.data() + frame.size() - 2);
}

std::string CSimFrame::ToHex(const BYTE* p, std::size_t n)
{
    static const char s_szDigits[] = "0123456789ABCDEF";
    std::string str;
    str.reserve(n * 3);
    for (std::size_t i = 0; i < n; ++i) {
        if (i != 0)
            str += ' ';
        str += s_szDigits[p[i] >> 4];
        str += s_szDigits[p[i] & 0x0F];
    }
    return str;
}
