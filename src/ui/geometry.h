// Plain value types shared by the window model and the game: colours and
// rectangles in twips. Nothing here knows about a toolkit.
#pragma once

#include <algorithm>
#include <cmath>

namespace qm {

// Twips per pixel on a screen of 96 logical dots per inch (1440 / 96): the
// window's unit unless the screen says otherwise, and the simulator's.
inline constexpr double kTwipsPerPixel = 15;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// An axis-aligned rectangle in twips (x right, y down).
struct RectF {
    double left = 0, top = 0, width = 0, height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(double x, double y) const {
        return x >= left && x < right() && y >= top && y < bottom();
    }
    bool intersects(const RectF& o) const {
        return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
    }
    bool covers(const RectF& o) const {
        return o.left >= left && o.top >= top && o.right() <= right() && o.bottom() <= bottom();
    }
    bool operator==(const RectF&) const = default;
};

// The rectangle spanned by two points, whatever their order.
inline RectF span(double x1, double y1, double x2, double y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
}

}  // namespace qm
