// The device's replies put back together from the bytes a link reads: a pure byte-stream
// reassembler, with no queue, image or lock of its own (the command engine feeds it under
// g_csSendQueue).
//
// A reply starts at 0xEE after exactly three 0x82 bytes; the count carries over from one
// feed to the next, so a preamble may be split across two HID reports. Four 0x82 bytes
// before 0xEE start nothing, nor does any other byte between them. From the 0xEE on the
// frame is L + 13 bytes (0xEE, the ten header bytes from the opcode through the length
// field, L payload bytes, check byte, end byte). It must fit the 400-byte reply buffer: a
// length field above 387 gives the frame up as soon as the header is in, and the hunt for
// the next preamble goes on with the bytes that follow.
//
// Feed stops at the byte that completes a frame and returns the frame, preamble included,
// for the frame codec to check; the caller drops the bytes after it in the same chunk.
#pragma once

#include "platform/WinTypes.h"
#include "protocol/FrameCodec.h"

#include <array>
#include <cstddef>
#include <span>

class CReplyAssembler
{
public:
    // Bytes of the reply buffer, from the 0xEE to the end byte, and the longest payload it
    // takes. The longest real reply, an output block, is 309 bytes.
    static constexpr int RX_FRAME_SIZE = 400;
    static constexpr int RX_HEADER_SIZE =
        FRAME_HEADER_SIZE - FRAME_PREAMBLE_COUNT;                                // 0xEE .. length
    static constexpr int MAX_REPLY_PAYLOAD = RX_FRAME_SIZE - RX_HEADER_SIZE - 2; // 387

    // Takes bytes until a frame is whole and returns it (from the first preamble byte to the
    // end byte), or an empty span when the bytes ran out first. The frame stays readable
    // until the next frame starts or Reset. *pnTaken, when given, is the count of bytes
    // taken.
    std::span<const BYTE> Feed(std::span<const BYTE> bytes, std::size_t* pnTaken = nullptr);

    // Forgets the frame being assembled and the preamble count.
    void Restart();
    // Restart, and the buffer cleared.
    void Reset();

    // A frame is being collected (its 0xEE has come).
    bool InFrame() const { return m_bInFrame; }

private:
    // The frame from its first preamble byte: the preamble is written when a frame starts,
    // so that the frame codec checks it whole. m_nRxCount counts the bytes from the 0xEE
    // on; m_nExpected is L + 13 once the length is in.
    std::array<BYTE, FRAME_PREAMBLE_COUNT + RX_FRAME_SIZE> m_RxFrame{};
    int m_nPreambleCount = 0;
    bool m_bInFrame = false;
    int m_nRxCount = 0;
    int m_nExpected = 0;
};
