// A 16-bit little-endian value that lives inside a byte array, used like a WORD variable.
//
// The system settings are one contiguous byte array (each system item's payload is a
// slice of it), yet the program reads and writes its WORD fields by name
// (g_wMainVolume = 60). A CLeWordRef names two bytes of the array: assigning stores
// them little-endian, reading converts back. Copying a CLeWordRef into another copies
// the value, never the place.
#pragma once

#include "model/image/ByteOrder.h"

class CLeWordRef
{
public:
    constexpr explicit CLeWordRef(BYTE* pBytes) : m_pBytes(pBytes) {}

    operator WORD() const { return GetLeWord(m_pBytes); }

    CLeWordRef& operator=(WORD w)
    {
        PutLeWord(m_pBytes, w);
        return *this;
    }

    CLeWordRef& operator=(const CLeWordRef& other) { return *this = static_cast<WORD>(other); }

    BYTE* Bytes() const { return m_pBytes; }

private:
    BYTE* m_pBytes;
};
