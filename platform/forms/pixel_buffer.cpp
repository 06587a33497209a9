#include "platform/forms/pixel_buffer.h"

#include <algorithm>

namespace tarv::forms {

namespace {

std::uint32_t blend(std::uint32_t source, std::uint32_t destination) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 0xFF) return source;
    if (alpha == 0) return destination;
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t s = (source >> shift) & 0xFF, d = (destination >> shift) & 0xFF;
        result |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

}  // namespace

void drawOver(PixelBuffer& destination, int x, int y, const PixelBuffer& source) {
    const int left = std::max(0, x), top = std::max(0, y);
    const int right = std::min(destination.width, x + source.width);
    const int bottom = std::min(destination.height, y + source.height);
    for (int row = top; row < bottom; ++row) {
        std::uint32_t* to = destination.row(row);
        const std::uint32_t* from = source.row(row - y);
        for (int column = left; column < right; ++column)
            to[column] = source.hasAlpha ? blend(from[column - x], to[column]) : (0xFF000000u | from[column - x]);
    }
}

}  // namespace tarv::forms
