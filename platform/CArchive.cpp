/*
 * Implements the archive's little-endian reads and writes over one position counter. Storing
 * appends to the borrowed vector and loading copies from the span; every typed operator goes
 * through Append or Read. Either call sets the sticky failure flag when used in the wrong
 * direction, and Read also sets it on a short buffer. String records carry a count prefix of one,
 * three or seven bytes. Reading also accepts a wide form, which is converted from UTF-16 to UTF-8
 * and then passed through CTextBytes::Utf8ToGbk.
 */
#include "platform/CArchive.h"

#include "platform/CTextBytes.h"

#include <bit>
#include <cstring>

CArchive::CArchive(std::vector<BYTE>& buffer) : m_pStore(&buffer) {}

CArchive::CArchive(std::span<const BYTE> bytes) : m_load(bytes) {}

bool CArchive::Append(const void* p, std::size_t n)
{
    // Only a storing archive has m_pStore set; a loading archive fails here.
    if (m_pStore == nullptr) {
        m_bFailed = true;
        return false;
    }
    const BYTE* pBytes = static_cast<const BYTE*>(p);
    m_pStore->insert(m_pStore->end(), pBytes, pBytes + n);
    m_nPosition += n;
    return true;
}

bool CArchive::Write(const void* p, std::size_t n)
{
    return Append(p, n);
}

bool CArchive::Read(void* p, std::size_t n)
{
    // m_nPosition never passes m_load.size(), because it only advances by counts that this test
    // let through, so the subtraction cannot wrap; once failed, every later read fails.
    if (m_pStore != nullptr || m_bFailed || m_load.size() - m_nPosition < n) {
        m_bFailed = true;
        return false;
    }
    std::memcpy(p, m_load.data() + m_nPosition, n);
    m_nPosition += n;
    return true;
}

CArchive& CArchive::operator<<(std::int32_t n)
{
    // Converting to unsigned makes the shifts of negative values well defined: -2 is written as FE
    // FF FF FF.
    const std::uint32_t u = static_cast<std::uint32_t>(n);
    const BYTE by[4] = {static_cast<BYTE>(u), static_cast<BYTE>(u >> 8), static_cast<BYTE>(u >> 16),
                        static_cast<BYTE>(u >> 24)};
    Append(by, sizeof(by));
    return *this;
}

CArchive& CArchive::operator<<(double d)
{
    // The IEEE bit pattern is written low byte first: 1.0 (0x3FF0000000000000) gives 00 00 00 00
    // 00 00 F0 3F.
    const std::uint64_t u = std::bit_cast<std::uint64_t>(d);
    BYTE by[8];
    for (int i = 0; i < 8; ++i)
        by[i] = static_cast<BYTE>(u >> (8 * i));
    Append(by, sizeof(by));
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& n)
{
    // Zero-filled, so a failed Read leaves n equal to 0.
    BYTE by[4] = {};
    Read(by, sizeof(by));
    n = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(by[0]) | (static_cast<std::uint32_t>(by[1]) << 8) |
        (static_cast<std::uint32_t>(by[2]) << 16) | (static_cast<std::uint32_t>(by[3]) << 24));
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    BYTE by[8] = {};
    Read(by, sizeof(by));
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= static_cast<std::uint64_t>(by[i]) << (8 * i);
    d = std::bit_cast<double>(u);
    return *this;
}

CArchive& CArchive::operator<<(std::uint8_t by)
{
    Append(&by, 1);
    return *this;
}

CArchive& CArchive::operator<<(std::uint16_t w)
{
    const BYTE by[2] = {static_cast<BYTE>(w), static_cast<BYTE>(w >> 8)};
    Append(by, sizeof(by));
    return *this;
}

CArchive& CArchive::operator>>(std::uint8_t& by)
{
    by = 0;
    Read(&by, 1);
    return *this;
}

CArchive& CArchive::operator>>(std::uint16_t& w)
{
    BYTE by[2] = {};
    Read(by, sizeof(by));
    // The two bytes are promoted to int before the shift, so by[1] << 8 keeps its high bits.
    w = static_cast<std::uint16_t>(by[0] | (by[1] << 8));
    return *this;
}

bool CArchive::WriteString(std::string_view str)
{
    const std::size_t n = str.size();
    // Example: 254 bytes give the prefix FE, 255 give FF FF 00 and 300 give FF 2C 01, each
    // followed by the bytes themselves.
    if (n < 0xFF) {
        *this << static_cast<std::uint8_t>(n);
    } else if (n < 0xFFFE) {
        // 0xFFFE would announce a wide string, 0xFFFF the 32-bit count.
        *this << std::uint8_t{0xFF} << static_cast<std::uint16_t>(n);
    } else {
        *this << std::uint8_t{0xFF} << std::uint16_t{0xFFFF} << static_cast<std::int32_t>(n);
    }
    // On a loading archive the prefix writes have already failed, so this Append also returns
    // false.
    return Append(str.data(), n);
}

namespace {

// The 16-bit value after an FF byte that marks a wide string.
constexpr std::uint16_t WIDE_MARKER = 0xFFFE;

// Encodes one code point as 1 to 4 UTF-8 bytes, picked by its size; the callers pass at most
// 0x10FFFF.
void AppendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 code units (little-endian bytes) as UTF-8; half a surrogate pair becomes '?'.
std::string Utf16ToUtf8(const BYTE* p, std::size_t nUnits)
{
    std::string out;
    out.reserve(nUnits * 3);
    for (std::size_t i = 0; i < nUnits; ++i) {
        const std::uint32_t u = p[2 * i] | (p[2 * i + 1] << 8);
        // A high surrogate followed by a low one forms a single code point: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < nUnits) {
            const std::uint32_t low = p[2 * i + 2] | (p[2 * i + 3] << 8);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A surrogate that is not part of a pair becomes '?'.
        if (u >= 0xD800 && u < 0xE000)
            out += '?';
        else
            AppendUtf8(out, u);
    }
    return out;
}

} // namespace

// After FF FE the count is read again, in the narrow forms: FF FE FF 05 is a wide string of 5
// units (10 bytes). A second FE marker fails.
bool CArchive::ReadStringCount(std::size_t& n, bool& bWide)
{
    std::uint8_t byLength = 0;
    *this >> byLength;
    n = byLength;
    if (byLength != 0xFF)
        return !m_bFailed;
    std::uint16_t wLength = 0;
    *this >> wLength;
    n = wLength;
    if (wLength == WIDE_MARKER) {
        if (bWide) {
            m_bFailed = true;
            return false;
        }
        bWide = true;
        return ReadStringCount(n, bWide);
    }
    if (wLength == 0xFFFF) {
        std::int32_t nLength = 0;
        *this >> nLength;
        // Read as unsigned, so a negative count becomes very large and fails the remaining-bytes
        // test in ReadString.
        n = static_cast<std::uint32_t>(nLength);
    }
    return !m_bFailed;
}

bool CArchive::ReadString(std::string& str)
{
    std::size_t n = 0;
    bool bWide = false;
    if (m_pStore != nullptr || !ReadStringCount(n, bWide)) {
        m_bFailed = true;
        return false;
    }
    const std::size_t nBytes = bWide ? 2 * n : n;
    // The wide count is checked against half of what remains, so the test does not depend on 2 *
    // n.
    if ((bWide && n > GetRemaining() / 2) || GetRemaining() < nBytes) {
        m_bFailed = true;
        return false;
    }
    const BYTE* p = m_load.data() + m_nPosition;
    if (bWide)
        str = CTextBytes::Utf8ToGbk(Utf16ToUtf8(p, n));
    else
        str.assign(reinterpret_cast<const char*>(p), n);
    // The position only moves once the whole record is known to fit; on failure str and the
    // position stay as they were.
    m_nPosition += nBytes;
    return true;
}
