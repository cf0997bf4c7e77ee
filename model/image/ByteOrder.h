// Little-endian access to the device's byte layouts (parameter image, system settings,
// frames). Every multi-byte value the device exchanges is little-endian; reading and
// writing them byte by byte keeps the code independent of alignment and host order.
#pragma once

#include "platform/WinTypes.h"

constexpr WORD GetLeWord(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

constexpr void PutLeWord(BYTE* p, WORD w)
{
    p[0] = static_cast<BYTE>(w & 0xFF);
    p[1] = static_cast<BYTE>(w >> 8);
}

constexpr DWORD GetLeDword(const BYTE* p)
{
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

constexpr void PutLeDword(BYTE* p, DWORD dw)
{
    p[0] = static_cast<BYTE>(dw & 0xFF);
    p[1] = static_cast<BYTE>((dw >> 8) & 0xFF);
    p[2] = static_cast<BYTE>((dw >> 16) & 0xFF);
    p[3] = static_cast<BYTE>(dw >> 24);
}
