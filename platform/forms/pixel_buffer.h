// Pixels the runtime keeps itself: a picture's, a picture box's image.
// 32 bits a pixel, 0xAARRGGBB, rows top first without padding: the layout
// of a 32-bit top-down device-independent bitmap and of Qt's RGB32 and
// ARGB32 images, so every back end shows them without converting.
#pragma once

#include <cstdint>
#include <vector>

namespace tarv::forms {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    // Whether the alpha byte counts; without it every pixel is opaque.
    bool hasAlpha = false;
    std::vector<std::uint32_t> pixels;

    PixelBuffer() = default;
    PixelBuffer(int w, int h, std::uint32_t fill = 0xFF000000u)
        : width(w > 0 && h > 0 ? w : 0), height(w > 0 && h > 0 ? h : 0),
          pixels(static_cast<std::size_t>(width) * height, fill) {}

    bool isNull() const { return pixels.empty(); }
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

// Puts the source over the destination with its top-left corner at (x, y),
// clipped: opaque pixels replace, transparent ones leave the destination,
// the others blend by their alpha.
void drawOver(PixelBuffer& destination, int x, int y, const PixelBuffer& source);

}  // namespace tarv::forms
