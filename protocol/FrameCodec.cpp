/*
 * Builds and checks device frames. EncodeFrame lays out the preamble, header, length and payload,
 * then calls FinishFrame last, which XORs everything from the opcode through the payload into the
 * check byte and appends the end byte. DecodeFrame checks the start, the announced length, the end
 * byte and the check byte in that order. It returns the header fields with a payload span that
 * points into the caller's bytes.
 */
#include "protocol/FrameCodec.h"

#include "model/image/ByteOrder.h"

#include <algorithm>

std::vector<BYTE> EncodeFrame(const FrameFields& fields, std::span<const BYTE> payload)
{
    if (payload.size() > static_cast<std::size_t>(FRAME_MAX_PAYLOAD))
        return {};
    // Example: an 8-byte read payload makes a 24-byte frame, and the reserved byte 11 stays 0 from
    // this fill.
    std::vector<BYTE> frame(payload.size() + FRAME_OVERHEAD, BYTE{0});
    std::fill_n(frame.begin(), FRAME_PREAMBLE_COUNT, FRAME_PREAMBLE_BYTE);
    frame[FRAME_PREAMBLE_COUNT] = FRAME_START_BYTE;
    frame[FRAME_OFS_OPCODE] = fields.byOpcode;
    frame[FRAME_OFS_ADDRESS] = fields.byAddress;
    frame[FRAME_OFS_PRESET] = fields.byPreset;
    frame[FRAME_OFS_CLASS] = fields.byClass;
    frame[FRAME_OFS_ITEM] = fields.byItem;
    frame[FRAME_OFS_GROUP] = fields.byGroup;
    frame[FRAME_OFS_LINK] = fields.byLink;
    PutLeWord(frame.data() + FRAME_OFS_LENGTH, static_cast<WORD>(payload.size()));
    std::copy(payload.begin(), payload.end(), frame.begin() + FRAME_HEADER_SIZE);
    // The check byte has to be computed after the payload is copied, since it covers the payload.
    FinishFrame(frame);
    return frame;
}

BYTE FrameCheckByte(std::span<const BYTE> frame)
{
    BYTE byXor = 0;
    // For a 24-byte frame, i runs from 4 to 21 and stops before the check and end bytes.
    for (std::size_t i = FRAME_OFS_OPCODE; i + 2 < frame.size(); ++i)
        byXor ^= frame[i];
    return byXor;
}

void FinishFrame(std::span<BYTE> frame)
{
    if (frame.size() < static_cast<std::size_t>(FRAME_OVERHEAD))
        return;
    frame[frame.size() - 2] = FrameCheckByte(frame);
    frame[frame.size() - 1] = FRAME_END_BYTE;
}

DecodedFrame DecodeFrame(std::span<const BYTE> bytes)
{
    DecodedFrame out;
    // Too few bytes leaves eError at its default Short, so a stream reader can wait for more.
    if (bytes.size() < static_cast<std::size_t>(FRAME_OVERHEAD))
        return out;
    for (int i = 0; i < FRAME_PREAMBLE_COUNT; ++i)
        if (bytes[i] != FRAME_PREAMBLE_BYTE) {
            out.eError = FrameError::BadStart;
            return out;
        }
    if (bytes[FRAME_PREAMBLE_COUNT] != FRAME_START_BYTE) {
        out.eError = FrameError::BadStart;
        return out;
    }
    const int nPayload = GetLeWord(bytes.data() + FRAME_OFS_LENGTH);
    const int nLength = nPayload + FRAME_OVERHEAD;
    // The full length is only known once the start bytes have passed; bytes that are still missing
    // also give Short.
    if (bytes.size() < static_cast<std::size_t>(nLength))
        return out;
    const std::span<const BYTE> frame = bytes.first(static_cast<std::size_t>(nLength));
    if (frame[nLength - 1] != FRAME_END_BYTE) {
        out.eError = FrameError::BadEnd;
        return out;
    }
    if (frame[nLength - 2] != FrameCheckByte(frame)) {
        out.eError = FrameError::BadCheck;
        return out;
    }
    out.fields.byOpcode = frame[FRAME_OFS_OPCODE];
    out.fields.byAddress = frame[FRAME_OFS_ADDRESS];
    out.fields.byPreset = frame[FRAME_OFS_PRESET];
    out.fields.byClass = frame[FRAME_OFS_CLASS];
    out.fields.byItem = frame[FRAME_OFS_ITEM];
    out.fields.byGroup = frame[FRAME_OFS_GROUP];
    out.fields.byLink = frame[FRAME_OFS_LINK];
    out.payload = frame.subspan(FRAME_HEADER_SIZE, static_cast<std::size_t>(nPayload));
    out.nLength = nLength;
    out.eError = FrameError::None;
    return out;
}
