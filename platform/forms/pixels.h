// Twips to pixels for drawing.
#pragma once

#include "platform/forms/geometry.h"
#include "platform/system_calls.h"

#include <QRect>
#include <cmath>

namespace tarv::forms {

inline int toPixels(double twips, double twipsPerPixel) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

inline QRect toPixels(const TwipsRect& r, double tppX, double tppY) {
    const int left = toPixels(r.left, tppX);
    const int top = toPixels(r.top, tppY);
    return QRect(left, top, toPixels(r.left + r.width, tppX) - left, toPixels(r.top + r.height, tppY) - top);
}

}  // namespace tarv::forms
