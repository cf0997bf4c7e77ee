// The 8-byte limiter group of an output (group 35), little-endian:
//
//   offset  size  field
//        0     2  limiter threshold code, dBu = code * 0.1 - 30 (420 in the factory blocks)
//        2     1  attack code; the program uses it as the output's phase value
//        3     1  reserved
//        4     2  release code
//        6     2  reserved
//
// The output writes and reads only the attack and the release; the threshold and the
// reserved bytes keep what the device, a file or the factory blocks put there.
#pragma once

#include "model/image/ByteOrder.h"
#include "platform/WinTypes.h"

#include <array>

struct LimiterRecord
{
    static constexpr int SIZE = 8;
    static constexpr int ATTACK = 2;
    static constexpr int RELEASE = 4;

    WORD wThreshold = 0;
    BYTE byAttack = 0;
    BYTE byReserved3 = 0;
    WORD wRelease = 0;
    BYTE byReserved6 = 0;
    BYTE byReserved7 = 0;

    void ToBytes(BYTE* p) const
    {
        PutLeWord(p, wThreshold);
        p[ATTACK] = byAttack;
        p[3] = byReserved3;
        PutLeWord(p + RELEASE, wRelease);
        p[6] = byReserved6;
        p[7] = byReserved7;
    }

    std::array<BYTE, SIZE> Bytes() const
    {
        std::array<BYTE, SIZE> by{};
        ToBytes(by.data());
        return by;
    }

    static LimiterRecord FromBytes(const BYTE* p)
    {
        return LimiterRecord{GetLeWord(p), p[ATTACK], p[3], GetLeWord(p + RELEASE), p[6], p[7]};
    }

    bool operator==(const LimiterRecord&) const = default;
};
