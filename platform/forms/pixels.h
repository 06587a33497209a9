// Rectangles in pixels, and twips to pixels for drawing.
#pragma once

#include "platform/forms/geometry.h"
#include "platform/system_calls.h"

#include <algorithm>
#include <cmath>

namespace tarv::forms {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }    // one past the last column
    int bottom() const { return y + height; }  // one past the last row
    PixelRect translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    PixelRect intersected(const PixelRect& o) const {
        const int left = std::max(x, o.x), top = std::max(y, o.y);
        const int w = std::min(right(), o.right()) - left, h = std::min(bottom(), o.bottom()) - top;
        if (w <= 0 || h <= 0) return {};
        return {left, top, w, h};
    }
    bool intersects(const PixelRect& o) const { return !intersected(o).isEmpty(); }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

inline int toPixels(double twips, double twipsPerPixel) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

inline PixelRect toPixels(const TwipsRect& r, double tppX, double tppY) {
    const int left = toPixels(r.left, tppX);
    const int top = toPixels(r.top, tppY);
    return {left, top, toPixels(r.left + r.width, tppX) - left, toPixels(r.top + r.height, tppY) - top};
}

}  // namespace tarv::forms
