// Conversion between the program's UTF-8 strings and the device's code page 936 (GBK)
// bytes. Names and passwords are counted and stored as GBK bytes on the device.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CTextBytes
{
public:
    // Characters that GBK cannot hold, and invalid UTF-8 bytes, become '?'.
    static std::string Utf8ToGbk(std::string_view strUtf8);
    // Invalid GBK sequences become U+FFFD.
    static std::string GbkToUtf8(std::string_view strGbk);
    // Number of GBK bytes the text takes.
    static std::size_t GbkLength(std::string_view strUtf8);
    // True when the byte is the first byte of a two-byte GBK character.
    static bool IsGbkLeadByte(unsigned char by);
};
