// The processor's 5000-byte parameter image, byte for byte in the device's layout.
//
//   offset  size  content                                  device class
//        0    16  preset name: up to 15 bytes, then NUL    system item 0
//       16    16  reserved (copied with the image)
//       32   152  effect block                             2
//      184   112  microphone block                         1
//  296+288i  288  music input block i, i = 0..3            3
// 1448+296i  296  output block i, i = 0..11                4
//
// Every block is a whole number of 8-byte parameter groups; group g of a block starts
// 8*g bytes after the block. Frames carry single groups and whole blocks unchanged, the
// PC preset files store the image raw. All multi-byte values are little-endian.
#pragma once

#include "platform/WinTypes.h"

#include <array>
#include <cstddef>
#include <span>

class ParamImage
{
public:
    static constexpr int SIZE = 5000;
    static constexpr int GROUP_SIZE = 8;

    // Device classes of the blocks (the class byte of a frame).
    static constexpr int CLASS_MIC = 1;
    static constexpr int CLASS_EFFECT = 2;
    static constexpr int CLASS_MUSIC = 3;
    static constexpr int CLASS_OUTPUT = 4;

    static constexpr int NAME_OFFSET = 0;
    static constexpr int NAME_SIZE = 16;
    static constexpr int RESERVED_OFFSET = 16;
    static constexpr int EFFECT_OFFSET = 32;
    static constexpr int EFFECT_SIZE = 152; // 19 groups: 15 band slots, crossover, A, B, name
    static constexpr int MIC_OFFSET = 184;
    static constexpr int MIC_SIZE = 112; // 14 groups: 9 bands, main, crossover, gate, extra, name
    static constexpr int MUSIC_OFFSET = 296;
    static constexpr int MUSIC_SIZE =
        288; // 36 groups: 31 bands, main, crossover, gate, extra, name
    static constexpr int MUSIC_COUNT = 4;
    static constexpr int OUTPUT_OFFSET = 1448;
    static constexpr int OUTPUT_SIZE =
        296; // 37 groups: 31 bands, main, crossover, mix A, mix B, limiter, name
    static constexpr int OUTPUT_COUNT = 12;

    // Band records (8 bytes each: u16 frequency, u16 gain code, u16 bandwidth index,
    // slope, type) at the start of each block.
    static constexpr int MIC_BANDS = 9;
    static constexpr int EFFECT_BAND_SLOTS = 15;
    static constexpr int MUSIC_BANDS = 31;
    static constexpr int OUTPUT_BANDS = 31;

    // Byte offsets inside a music block.
    static constexpr int MUSIC_GEQ_MODE = 250; // main group byte 2

    // Byte offsets inside an output block.
    static constexpr int OUT_MAIN =
        248; // on, polarity, u16 gain, u16 delay, GEQ mode, speaker type
    static constexpr int OUT_GAIN = 250;
    static constexpr int OUT_DELAY = 252;
    static constexpr int OUT_GEQ_MODE = 254;
    static constexpr int OUT_TYPE = 255;
    static constexpr int OUT_CROSSOVER =
        256; // u16 HP freq, HP family, HP slope, u16 LP freq, LP family, LP slope
    static constexpr int OUT_MIX = 264; // levels of sources 1..16; source n at OUT_MIX + n - 1
    static constexpr int OUT_LIMITER = 280;
    static constexpr int OUT_NAME = 288;
    static constexpr int OUT_LOCK_MARK = 289; // '!' locked, ' ' not
    static constexpr int OUT_PASSWORD = 290;  // output 0: the lock password, 6 bytes
    static constexpr int PASSWORD_BYTES = 6;

    // Layout of a block by device class; -1 / 0 when the class or channel does not exist.
    // The effect block ignores its channel number.
    static int BlockOffset(int nClass, int nChannel);
    static int BlockSize(int nClass);
    static int GroupCount(int nClass);
    // Offset of (class, channel, group), or -1 when no such group exists (the values come
    // from device replies, so every one is checked).
    static int GroupOffset(int nClass, int nChannel, int nGroup);

    BYTE* Data() { return m_byData.data(); }
    const BYTE* Data() const { return m_byData.data(); }
    BYTE& operator[](std::size_t nOffset) { return m_byData[nOffset]; }
    const BYTE& operator[](std::size_t nOffset) const { return m_byData[nOffset]; }

    // The 8 bytes of a parameter group; empty when no such group exists.
    std::span<BYTE> Group(int nClass, int nChannel, int nGroup);
    std::span<const BYTE> Group(int nClass, int nChannel, int nGroup) const;
    // A whole block; empty when no such block exists.
    std::span<BYTE> Block(int nClass, int nChannel);
    std::span<const BYTE> Block(int nClass, int nChannel) const;
    std::span<BYTE, NAME_SIZE> Name()
    {
        return std::span<BYTE, NAME_SIZE>(m_byData.data(), NAME_SIZE);
    }
    std::span<const BYTE, NAME_SIZE> Name() const
    {
        return std::span<const BYTE, NAME_SIZE>(m_byData.data(), NAME_SIZE);
    }
    // Output block k (0..11) by direct offset; the caller passes a valid index.
    BYTE* Output(int nOutput) { return m_byData.data() + OUTPUT_OFFSET + OUTPUT_SIZE * nOutput; }
    const BYTE* Output(int nOutput) const
    {
        return m_byData.data() + OUTPUT_OFFSET + OUTPUT_SIZE * nOutput;
    }

    WORD GetWord(int nOffset) const;
    void SetWord(int nOffset, WORD w);

    void Clear() { m_byData.fill(0); }

    bool operator==(const ParamImage&) const = default;

    std::array<BYTE, SIZE> m_byData{};
};

static_assert(sizeof(ParamImage) == ParamImage::SIZE);
