// A point in pixels of a window's client area (x to the right, y downwards).
#pragma once

struct CPoint
{
    int x = 0;
    int y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(int nX, int nY) : x(nX), y(nY) {}

    constexpr CPoint operator+(CPoint pt) const { return {x + pt.x, y + pt.y}; }
    constexpr CPoint operator-(CPoint pt) const { return {x - pt.x, y - pt.y}; }
    constexpr bool operator==(const CPoint&) const = default;
};
