// Golden bytes in tests: spaced upper-case hex ("01 00 3C").
#pragma once

#include "platform/WinTypes.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

// Each byte becomes two upper-case hex digits, and the pairs are joined by single spaces with none
// leading or trailing, so an empty span gives an empty string.
inline std::string HexText(std::span<const BYTE> bytes)
{
    std::string out;
    for (BYTE by : bytes) {
        char sz[4];
        std::snprintf(sz, sizeof(sz), "%02X", by);
        if (!out.empty())
            out += ' ';
        out += sz;
    }
    return out;
}

inline std::string HexText(const BYTE* p, std::size_t n)
{
    return HexText(std::span<const BYTE>(p, n));
}

// Bytes of a spaced hex text ("01 00 3C").
inline std::vector<BYTE> HexBytes(const std::string& strHex)
{
    std::vector<BYTE> out;
    // Two digits are read every three characters, so "01 00" gives {0x01, 0x00}; a lone digit left
    // at the end is skipped.
    for (std::size_t i = 0; i + 1 < strHex.size(); i += 3)
        out.push_back(static_cast<BYTE>(std::stoi(strHex.substr(i, 2), nullptr, 16)));
    return out;
}
