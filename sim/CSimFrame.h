// One frame as the simulated processor sees it: requests it parses, replies it builds.
//
// The simulator keeps its own codec on purpose (it does not use the program's frame
// builders), so that a mismatch between the two shows up in tests instead of cancelling out.
//
// Frame layout, both directions (multi-byte fields little-endian; L + 16 bytes in all):
//
//   offset  size  field
//   0       3     preamble            82 82 82
//   3       1     start byte          EE
//   4       1     opcode              A1 write, A2 read (program to processor)
//                                     51 ACK, 52 NAK, 53 DATA (processor to program)
//   5       1     device address      01 (replies echo it; nobody checks it)
//   6       1     preset              0 live settings, 1..6 stored preset
//                                     (21..40 in effect-record writes)
//   7       1     class               1 microphone, 2 effect, 3 music input, 4 output, 9 system
//   8       1     channel / item      channel of classes 1-4; system item or upgrade step of class 9
//   9       1     group               8-byte group 0..36 of a write; 77 whole block; 0 otherwise
//   10      1     link flag           1 when the output shares a link group
//   11      1     reserved            0
//   12      2     payload length L
//   14      L     payload
//   14+L    1     check byte          XOR of bytes 4 .. 13+L
//   15+L    1     end byte            AA
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <string>
#include <vector>

class CSimFrame
{
public:
    static constexpr BYTE PREAMBLE = 0x82;
    static constexpr BYTE START = 0xEE;
    static constexpr BYTE END = 0xAA;
    static constexpr std::size_t HEADER_SIZE = 14; // preamble through the length field
    static constexpr std::size_t OVERHEAD = 16;    // header, check byte and end byte

    static constexpr BYTE OP_WRITE = 0xA1;
    static constexpr BYTE OP_READ = 0xA2;
    static constexpr BYTE OP_ACK = 0x51;
    static constexpr BYTE OP_NAK = 0x52;
    static constexpr BYTE OP_DATA = 0x53;

    static constexpr BYTE CLASS_MIC = 1;
    static constexpr BYTE CLASS_EFFECT = 2;
    static constexpr BYTE CLASS_MUSIC = 3;
    static constexpr BYTE CLASS_OUTPUT = 4;
    static constexpr BYTE CLASS_SYSTEM = 9;

    static constexpr BYTE GROUP_BLOCK = 0x77;

    BYTE m_byOpcode = 0;
    BYTE m_byAddress = 1;
    BYTE m_byPreset = 0;
    BYTE m_byClass = 0;
    BYTE m_byItem = 0; // channel, system item or upgrade step
    BYTE m_byGroup = 0;
    BYTE m_byLink = 0;
    std::vector<BYTE> m_payload;

    // The reply to a request: its address, preset, class, item and group, link flag 0.
    static CSimFrame ReplyTo(const CSimFrame& request, BYTE byOpcode,
                             std::vector<BYTE> payload = {});

    // The whole frame, preamble to end byte.
    std::vector<BYTE> Encode() const;

    // XOR of the bytes [pBegin, pEnd).
    static BYTE Xor(const BYTE* pBegin, const BYTE* pEnd);
    // Recomputes the check byte of an encoded frame over its bytes 4 .. size-3, as they stand.
    static void Reseal(std::vector<BYTE>& frame);

    // Bytes as spaced upper-case hex: "82 82 82 EE ...".
    static std::string ToHex(const BYTE* p, std::size_t n);
    static std::string ToHex(const std::vector<BYTE>& bytes)
    {
        return ToHex(bytes.data(), bytes.size());
    }
};
