/*
 * Fills the font record from a size, weight, italic flag and face. It turns the record back into a
 * screen font through CFont::MakeFont, carrying the italic, underline and strike-out flags.
 */
#include "controls/labels/CLogFont.h"

#include "res/CFont.h"

#include <cmath>
#include <cstring>

CLogFont::CLogFont(int nPointSizeTenths, int nWeight, BOOL bItalic, const char* pszFace)
{
    lfHeight = nPointSizeTenths;
    lfWeight = nWeight;
    lfItalic = static_cast<BYTE>(bItalic != FALSE ? 1 : 0);
    lfOutPrecision = OUT_STROKE_PRECIS;
    lfClipPrecision = CLIP_STROKE_PRECIS;
    lfQuality = PROOF_QUALITY;
    lfPitchAndFamily = 0;
    if (pszFace == nullptr)
        return;
    std::size_t nLength = std::strlen(pszFace);
    // A 40-byte face whose byte 31 continues a two-byte character starting at byte 30 is cut to 30
    // bytes.
    if (nLength > LF_FACESIZE - 1) {
        nLength = LF_FACESIZE - 1;
        // Do not cut a UTF-8 sequence: back off over continuation bytes.
        while (nLength > 0 && (static_cast<unsigned char>(pszFace[nLength]) & 0xC0) == 0x80)
            --nLength;
    }
    std::memcpy(lfFaceName, pszFace, nLength);
    lfFaceName[nLength] = '\0';
}

int CLogFont::PointTenthsToPixels(int nPointSizeTenths)
{
    // Rounded to the nearest pixel: 120 tenths give 16 pixels and 90 give 12.
    return static_cast<int>(std::lround(nPointSizeTenths * 96.0 / 720.0));
}

QFont CLogFont::CreatePointFont() const
{
    QFont font = CFont::MakeFont(-PointTenthsToPixels(lfHeight), lfWeight, lfFaceName);
    font.setItalic(lfItalic != 0);
    font.setUnderline(lfUnderline != 0);
    font.setStrikeOut(lfStrikeOut != 0);
    return font;
}
