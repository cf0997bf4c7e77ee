/*
 * Converts between UTF-8 strings and fixed-size GBK byte fields. Reading stops at the first zero
 * byte or the field end, converts to UTF-8 and trims white space. Writing converts to GBK and
 * copies the bytes only if they fit; otherwise it posts a model message and leaves the field
 * untouched. It pads with zeros, or with spaces in the full variant. CutTextToBytes shortens a
 * string so that its GBK form fits a byte limit.
 */
#include "model/image/TextFields.h"

#include "model/image/IModelNotifier.h"
#include "model/image/ModelGlobals.h"
#include "platform/CTextBytes.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* WHITE_SPACE = " \t\r\n\v\f";

std::string FieldBytesToText(const BYTE* pSrc, int nBytes)
{
    if (pSrc == nullptr || nBytes <= 0)
        return {};
    const auto* pChars = reinterpret_cast<const char*>(pSrc);
    // strnlen bounds the read, so a field with no zero byte yields at most nBytes characters.
    const std::size_t nLength = strnlen(pChars, static_cast<std::size_t>(nBytes));
    return TrimText(CTextBytes::GbkToUtf8(std::string_view(pChars, nLength)));
}

} // namespace

void NotifyTextTooLong()
{
    NotifyModelMessage(g_bChineseUi ? "字符长度错误!" : "Char len error!");
}

std::string TrimText(const std::string& strText)
{
    const std::size_t nFirst = strText.find_first_not_of(WHITE_SPACE);
    if (nFirst == std::string::npos)
        return {};
    const std::size_t nLast = strText.find_last_not_of(WHITE_SPACE);
    return strText.substr(nFirst, nLast - nFirst + 1);
}

std::string BytesToText(const BYTE* pSrc, int nSize)
{
    // The last byte of the buffer is treated as the terminator and never read; a size of 1 or less
    // gives an empty string.
    return FieldBytesToText(pSrc, nSize - 1);
}

std::string FieldToText(const BYTE* pSrc, int nSize)
{
    return FieldBytesToText(pSrc, nSize);
}

int TextToField(BYTE* pDst, int nSize, const std::string& strText)
{
    if (pDst == nullptr || nSize <= 0)
        return 0;
    const std::string strBytes = CTextBytes::Utf8ToGbk(strText);
    // Using >= keeps at least one zero byte after the text: a 16-byte field rejects 16 bytes of
    // text but takes 15.
    if (strBytes.size() >= static_cast<std::size_t>(nSize)) {
        NotifyTextTooLong();
        return 0;
    }
    std::memcpy(pDst, strBytes.data(), strBytes.size());
    std::fill(pDst + strBytes.size(), pDst + nSize, BYTE{0});
    return 1;
}

int CopyTextToField(BYTE* pDst, const std::string& strText, int nSize)
{
    return TextToField(pDst, nSize, strText);
}

int TextToFieldFull(BYTE* pDst, int nSize, const std::string& strText, int bBlanks)
{
    if (pDst == nullptr || nSize <= 0)
        return 0;
    const std::string strBytes = CTextBytes::Utf8ToGbk(strText);
    // Here the text may fill the whole field with no terminator, so 16 bytes fit a 16-byte field.
    if (strBytes.size() > static_cast<std::size_t>(nSize)) {
        NotifyTextTooLong();
        return 0;
    }
    std::memcpy(pDst, strBytes.data(), strBytes.size());
    std::fill(pDst + strBytes.size(), pDst + nSize, bBlanks ? BYTE{' '} : BYTE{0});
    return 1;
}

int IsBlankText(const std::string& strText)
{
    // An empty string counts as blank and returns 1.
    return strText.find_first_not_of(WHITE_SPACE) == std::string::npos ? 1 : 0;
}

std::string CutTextToBytes(const std::string& strText, int nMaxBytes)
{
    const std::string strBytes = CTextBytes::Utf8ToGbk(strText);
    // A negative limit is treated as 0, which cuts every non-empty text to an empty string.
    const std::size_t nMax = static_cast<std::size_t>(std::max(nMaxBytes, 0));
    // Text that already fits is returned as it was, with no GBK round trip.
    if (strBytes.size() <= nMax)
        return strText;
    std::size_t nCut = 0;
    // The cut steps one whole character at a time, so a double-byte character is never split.
    // Example: a limit of 5 with "ab" and two Chinese characters (6 bytes) stops at 4 bytes,
    // because the next character would reach 6.
    while (nCut < strBytes.size()) {
        const std::size_t nChar =
            CTextBytes::IsGbkLeadByte(static_cast<unsigned char>(strBytes[nCut])) ? 2 : 1;
        if (nCut + nChar > nMax)
            break;
        nCut += nChar;
    }
    return CTextBytes::GbkToUtf8(std::string_view(strBytes).substr(0, nCut));
}
