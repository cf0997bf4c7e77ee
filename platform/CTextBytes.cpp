#include "platform/CTextBytes.h"

#include <cerrno>
#include <iconv.h>

namespace {

// One conversion's iconv descriptor for the thread, opened on first use and kept: opening
// one loads the character set's tables, which cost far more than converting a name.
class CConverter
{
public:
    CConverter(const char* pszTo, const char* pszFrom) : m_cd(iconv_open(pszTo, pszFrom)) {}
    ~CConverter()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    CConverter(const CConverter&) = delete;
    CConverter& operator=(const CConverter&) = delete;

    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    // The descriptor in its initial shift state.
    iconv_t Fresh()
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return m_cd;
    }

private:
    iconv_t m_cd;
};

// Converts with iconv; on an unconvertible or invalid sequence, appends the
// replacement and skips one input byte (or one whole UTF-8 character).
std::string Convert(CConverter& converter, std::string_view strIn, std::string_view strReplacement,
                    bool bInputUtf8)
{
    if (!converter.IsOpen())
        return std::string(strIn);
    iconv_t cd = converter.Fresh();
    std::string out;
    out.reserve(strIn.size() * 2 + 4);
    char* pIn = const_cast<char*>(strIn.data());
    std::size_t nInLeft = strIn.size();
    char buffer[256];
    while (nInLeft > 0) {
        char* pOut = buffer;
        std::size_t nOutLeft = sizeof(buffer);
        const std::size_t nResult = iconv(cd, &pIn, &nInLeft, &pOut, &nOutLeft);
        out.append(buffer, static_cast<std::size_t>(pOut - buffer));
        if (nResult != static_cast<std::size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: skip the offending character.
        std::size_t nSkip = 1;
        const auto lead = static_cast<unsigned char>(*pIn);
        if (bInputUtf8 && errno == EILSEQ) {
            // A valid UTF-8 character that the target cannot hold: skip it whole.
            std::size_t nLen = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            bool bValid = nLen > 1 && nLen <= nInLeft;
            for (std::size_t i = 1; bValid && i < nLen; ++i)
                bValid = (static_cast<unsigned char>(pIn[i]) & 0xC0) == 0x80;
            if (bValid)
                nSkip = nLen;
        }
        out += strReplacement;
        if (nSkip > nInLeft)
            nSkip = nInLeft;
        pIn += nSkip;
        nInLeft -= nSkip;
    }
    return out;
}

} // namespace

std::string CTextBytes::Utf8ToGbk(std::string_view strUtf8)
{
    thread_local CConverter converter("GBK", "UTF-8");
    return Convert(converter, strUtf8, "?", true);
}

std::string CTextBytes::GbkToUtf8(std::string_view strGbk)
{
    thread_local CConverter converter("UTF-8", "GBK");
    return Convert(converter, strGbk, "\xEF\xBF\xBD", false);
}

std::size_t CTextBytes::GbkLength(std::string_view strUtf8)
{
    return Utf8ToGbk(strUtf8).size();
}

bool CTextBytes::IsGbkLeadByte(unsigned char by)
{
    return by >= 0x81 && by <= 0xFE;
}
