// A rectangle in pixels with the window system's edge rule: left and top are inside,
// right and bottom are the first column and row outside. A 16 x 16 square at (x, y) is
// (x, y, x + 16, y + 16); it contains (x + 15, y + 15) but not (x + 16, y).
#pragma once

#include "platform/CPoint.h"

struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    // Centre, rounded toward zero in each axis.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool PtInRect(CPoint pt) const
    {
        return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
    }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr bool operator==(const CRect&) const = default;
};
