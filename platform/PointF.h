// A point with float coordinates, for curves drawn with anti-aliasing.
#pragma once

struct PointF
{
    float X = 0.0f;
    float Y = 0.0f;
    constexpr bool operator==(const PointF&) const = default;
};
