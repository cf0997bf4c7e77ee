// Golden bytes in tests: spaced upper-case hex ("01 00 3C").
#pragma once

#include "platform/WinTypes.h"

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

inline std::string HexText(const std::vector<BYTE>& bytes)
{
    return HexText(std::span<const BYTE>(bytes));
}

inline std::string HexText(const BYTE* p, std::size_t n)
{
    return HexText(std::span<const BYTE>(p, n));
}

// Bytes of a hex text ("01 00 3C"); anything but hex digits separates, pairs of digits
// make the bytes.
inline std::vector<BYTE> HexBytes(std::string_view strHex)
{
    std::vector<BYTE> out;
    int nHigh = -1;
    for (char c : strHex) {
        int n = -1;
        if (c >= '0' && c <= '9')
            n = c - '0';
        else if (c >= 'A' && c <= 'F')
            n = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            n = c - 'a' + 10;
        if (n < 0)
            continue;
        if (nHigh < 0) {
            nHigh = n;
        } else {
            out.push_back(static_cast<BYTE>(nHigh * 16 + n));
            nHigh = -1;
        }
    }
    return out;
}
