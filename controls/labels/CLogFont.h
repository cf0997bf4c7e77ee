// A font description in the layout of the window system's LOGFONT record, built from a
// size in tenths of a point, a weight, an italic flag and a face: every field zero, then
// the height (the size in tenths of a point, as a point font takes it), the weight, the
// italic flag, stroke output and clip precision, proof quality and the face.
//
// The face field holds at most 31 bytes and a terminator; a longer face is cut to 31
// bytes (at a character boundary) rather than written past the field.
#pragma once

#include "platform/WinTypes.h"

#include <QFont>

struct CLogFont
{
    static constexpr int LF_FACESIZE = 32;
    static constexpr BYTE OUT_STROKE_PRECIS = 3;
    static constexpr BYTE CLIP_STROKE_PRECIS = 2;
    static constexpr BYTE PROOF_QUALITY = 2;

    int lfHeight = 0;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};

    CLogFont(int nPointSizeTenths, int nWeight, BOOL bItalic, const char* pszFace);

    // The font a point font of this description is on the screen (96 dots per inch: a
    // size of 100, 10 points, is 13 pixels).
    QFont CreatePointFont() const;
    // The pixel em height of a size in tenths of a point.
    static int PointTenthsToPixels(int nPointSizeTenths);
};
