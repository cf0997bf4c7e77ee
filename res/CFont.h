// A program font: a face, a height and a weight, created once and shared.
//
// Heights follow the font-creation convention the program's tables are written in:
// a positive height is the character cell (ascent + descent) in pixels, a negative one
// the em height. Qt sizes fonts by the em, so a positive height is scaled by
// unitsPerEm / (winAscent + winDescent) of the face (Arial and Liberation Sans:
// 2048 / 2288, so a cell of 16 pixels is an em of 14). Dialog fonts given in points
// are em heights of MulDiv(points, 96, 72) pixels: the program always works at 96 DPI.
//
// Faces: "Arial" and the other Latin system faces map to Liberation Sans (the same
// metrics), with WenQuanYi Micro Hei for Chinese characters.
#pragma once

#include <QFont>
#include <QStringList>
#include <memory>

class CFont
{
public:
    CFont();
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Weight as in the tables (400 normal, 700 bold); Qt takes 1..1000, so 1200 becomes 1000.
    bool CreateFont(int nHeight, int nWeight, const char* pszFace = "Arial");
    bool CreatePointFont(int nPointSize, int nWeight, const char* pszFace = "Arial");
    void DeleteObject();

    bool IsCreated() const { return m_pFont != nullptr; }
    // The font; the application's default font when it was never created.
    const QFont& Font() const;
    operator const QFont&() const { return Font(); }

    // The height and weight as requested (before conversion to Qt's units).
    int Height() const { return m_nHeight; }
    int Weight() const { return m_nWeight; }

    static QFont MakeFont(int nHeight, int nWeight, const char* pszFace = "Arial");
    static int PixelSizeForHeight(int nHeight, const char* pszFace = "Arial");
    // The smallest text the program draws: the pixel size of a 12-pixel Arial (a cell of
    // 12 pixels, letters of 9). Fonts fitted to a box shrink no further.
    static int SmallestTextPixels() { return PixelSizeForHeight(12); }
    static int PointsToPixels(int nPointSize);
    static int QtWeight(int nWeight);
    static QStringList FamiliesForFace(const char* pszFace);

private:
    std::unique_ptr<QFont> m_pFont;
    int m_nHeight = 0;
    int m_nWeight = 0;
};
