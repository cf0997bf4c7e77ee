// The progress bar's off-screen drawing context: the target painter's clip box, drawn in
// the target's coordinates and copied to it in one piece when the context ends; a
// printing target is drawn on directly. It is the general off-screen context over the
// part being painted.
//
//     {
//         CMyMemoryDC dc(&painter);
//         dc->fillRect(...);
//     }                                  // copied to painter here
#pragma once

#include "controls/base/CMemoryDC.h"

class CMyMemoryDC : public CMemoryDC
{
public:
    explicit CMyMemoryDC(QPainter* pDC) : CMemoryDC(pDC, nullptr, false) {}
};
