// A rectangle in frame coordinates; right and bottom are exclusive, so
// width = right - left and height = bottom - top.
#pragma once

#include <algorithm>

#include "platform/gui/c_point.h"

struct CRect {
    CCoord left = 0;
    CCoord top = 0;
    CCoord right = 0;
    CCoord bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}

    constexpr CCoord width() const { return right - left; }
    constexpr CCoord height() const { return bottom - top; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }

    constexpr bool pointInside(const CPoint& p) const {
        return p.h >= left && p.h < right && p.v >= top && p.v < bottom;
    }

    CRect& offset(CCoord x, CCoord y) {
        left += x;
        right += x;
        top += y;
        bottom += y;
        return *this;
    }

    // The overlap of the two rectangles (empty when they do not meet).
    CRect intersected(const CRect& other) const {
        CRect r(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom));
        if (r.isEmpty()) return CRect();
        return r;
    }

    // The smallest rectangle holding both; an empty side is ignored.
    CRect united(const CRect& other) const {
        if (isEmpty()) return other;
        if (other.isEmpty()) return *this;
        return CRect(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                     std::max(bottom, other.bottom));
    }

    // The rectangle in a grid `factor` times as fine (logical to window pixels).
    constexpr CRect scaled(CCoord factor) const {
        return CRect(left * factor, top * factor, right * factor, bottom * factor);
    }

    constexpr bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const CRect& o) const { return !(*this == o); }
};
