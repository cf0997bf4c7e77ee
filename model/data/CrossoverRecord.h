// The device's 8-byte record of a channel's crossover: its high-pass and low-pass filter.
// Outputs, music inputs, the microphone and the effect block carry one as a parameter
// group; the output-map file stores one per output. Little-endian:
//
//   offset  size  field
//        0     2  high-pass frequency in Hz (the device frequency, not the target)
//        2     1  high-pass FilterFamily (0 Linkwitz-Riley, 1 Butterworth, 2 Bessel)
//        3     1  high-pass FilterSlope (0..7 = 6..48 dB/oct, 8 off)
//        4     2  low-pass frequency in Hz
//        6     1  low-pass FilterFamily
//        7     1  low-pass FilterSlope
//
// Example: Bessel 12 dB/oct at 70 Hz and 20000 Hz: 46 00 02 01 20 4E 02 01.
#pragma once

#include "model/image/ByteOrder.h"
#include "platform/WinTypes.h"

#include <array>

class CFilter;

struct CrossoverRecord
{
    static constexpr int SIZE = 8;

    WORD wHighFreq = 0;
    BYTE byHighFamily = 0;
    BYTE byHighSlope = 0;
    WORD wLowFreq = 0;
    BYTE byLowFamily = 0;
    BYTE byLowSlope = 0;

    void ToBytes(BYTE* p) const
    {
        PutLeWord(p, wHighFreq);
        p[2] = byHighFamily;
        p[3] = byHighSlope;
        PutLeWord(p + 4, wLowFreq);
        p[6] = byLowFamily;
        p[7] = byLowSlope;
    }

    std::array<BYTE, SIZE> Bytes() const
    {
        std::array<BYTE, SIZE> by{};
        ToBytes(by.data());
        return by;
    }

    static CrossoverRecord FromBytes(const BYTE* p)
    {
        return CrossoverRecord{GetLeWord(p), p[2], p[3], GetLeWord(p + 4), p[6], p[7]};
    }

    bool operator==(const CrossoverRecord&) const = default;
};

// The record the device receives for a pass-filter pair: device frequencies, families and
// slopes (low 16 and 8 bits).
CrossoverRecord PackCrossover(const CFilter& highPass, const CFilter& lowPass);

// Loads a pass-filter pair from a record as data from the device or a file: target and
// device frequency both take the record's, family and slope follow, and both filters end
// unchanged. Nothing is marked for sending and no slider moves.
void LoadCrossover(CFilter& highPass, CFilter& lowPass, const CrossoverRecord& rec);
