// A point in frame coordinates: x to the right, y downwards, in pixels.
#pragma once

using CCoord = int;

struct CPoint {
    CCoord h = 0;  // x
    CCoord v = 0;  // y

    constexpr CPoint() = default;
    constexpr CPoint(CCoord x, CCoord y) : h(x), v(y) {}

    constexpr bool operator==(const CPoint& other) const { return h == other.h && v == other.v; }
    constexpr bool operator!=(const CPoint& other) const { return !(*this == other); }
};
