// The device's 8-byte record of one EQ band, stored at 8 * i from the start of a channel
// block for band i and carried unchanged by group writes, block writes, replies and PC
// files. Little-endian:
//
//   offset  size  field             content
//        0     2  wFreq             device frequency in Hz (the ramped one, not the target)
//        2     2  wGainCode         400 + gain position: 600 = 0 dB, 0.1 dB per step,
//                                   480..720 = -12..+12 dB; 600 whenever bypassed
//        4     2  wBandwidthIndex   0.05 + 0.01 * index octaves (0..295 = 0.05..3.00)
//        6     1  bySlope           FilterSlope, or the shelf slope 0/1; a peaking band 2
//        7     1  byType            FilterType
//
// Example: a bypassed peaking band at 20 Hz, 0.65 octaves: 14 00 58 02 3C 00 02 00.
#pragma once

#include "model/image/ByteOrder.h"
#include "platform/WinTypes.h"

#include <array>

struct EqBandRecord
{
    static constexpr int SIZE = 8;
    static constexpr int GAIN_CODE_ZERO = 600; // 0 dB, and every bypassed band
    static constexpr int GAIN_CODE_OFFSET = 400;

    WORD wFreq = 0;
    WORD wGainCode = 0;
    WORD wBandwidthIndex = 0;
    BYTE bySlope = 0;
    BYTE byType = 0;

    void ToBytes(BYTE* p) const
    {
        PutLeWord(p, wFreq);
        PutLeWord(p + 2, wGainCode);
        PutLeWord(p + 4, wBandwidthIndex);
        p[6] = bySlope;
        p[7] = byType;
    }

    std::array<BYTE, SIZE> Bytes() const
    {
        std::array<BYTE, SIZE> by{};
        ToBytes(by.data());
        return by;
    }

    static EqBandRecord FromBytes(const BYTE* p)
    {
        return EqBandRecord{GetLeWord(p), GetLeWord(p + 2), GetLeWord(p + 4), p[6], p[7]};
    }

    bool operator==(const EqBandRecord&) const = default;
};
