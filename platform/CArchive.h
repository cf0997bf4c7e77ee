// A binary stream for the data objects' Serialize operations: storing appends to a byte
// buffer, loading reads from one. Values are written as the processor-independent file
// format has them: 4-byte integers and 8-byte IEEE doubles, little-endian, no padding.
//
// A load that runs past the end of the bytes does not throw: the value reads as 0, the
// archive remembers the failure (IsFailed) and every later read fails too, so a caller
// can read a whole record into locals and apply it only when the archive is still good.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CArchive
{
public:
    // A storing archive that appends to buffer.
    explicit CArchive(std::vector<BYTE>& buffer);
    // A loading archive over bytes that must outlive it.
    explicit CArchive(std::span<const BYTE> bytes);

    bool IsStoring() const { return m_pStore != nullptr; }
    bool IsLoading() const { return m_pStore == nullptr; }
    bool IsFailed() const { return m_bFailed; }
    // A reader that finds values which cannot be right marks the stream failed as well.
    void SetFailed() { m_bFailed = true; }
    // Bytes read so far (loading) or written by this archive (storing).
    std::size_t GetPosition() const { return m_nPosition; }
    // Loading: the bytes not read yet (0 for a storing archive).
    std::size_t GetRemaining() const
    {
        return m_pStore != nullptr ? 0 : m_load.size() - m_nPosition;
    }

    CArchive& operator<<(std::int32_t n);
    CArchive& operator<<(double d);
    CArchive& operator<<(std::uint8_t by);
    CArchive& operator<<(std::uint16_t w);
    CArchive& operator>>(std::int32_t& n);
    CArchive& operator>>(double& d);
    CArchive& operator>>(std::uint8_t& by);
    CArchive& operator>>(std::uint16_t& w);

    // A string record: the byte count (one byte below 255; else FF and a 16-bit count
    // below 0xFFFE; else FF FF FF and a 32-bit count), then the bytes. False (and the
    // archive failed) on a loading archive.
    [[nodiscard]] bool WriteString(std::string_view str);
    // Reads a string record in any of the forms above, or a wide one: FF FE FF, then the
    // count of UTF-16 code units in the same forms, then the units, little-endian. A wide
    // string arrives as code page 936 bytes, like a narrow one; a unit that page cannot
    // hold (or half a surrogate pair) becomes '?'. False (and str unchanged) when the
    // record runs past the end of the bytes or announces a wide string twice.
    bool ReadString(std::string& str);

    // Appends n bytes; false (and the archive failed) on a loading archive.
    [[nodiscard]] bool Write(const void* p, std::size_t n);
    // False (and nothing copied) when fewer than n bytes remain.
    bool Read(void* p, std::size_t n);

private:
    bool Append(const void* p, std::size_t n);
    // The count of a string record after its first byte; bWide is set by the FF FE FF
    // marker. False when the bytes run out or the marker comes twice.
    bool ReadStringCount(std::size_t& n, bool& bWide);

    std::vector<BYTE>* m_pStore = nullptr;
    std::span<const BYTE> m_load;
    std::size_t m_nPosition = 0;
    bool m_bFailed = false;
};
