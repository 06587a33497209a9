#pragma once

#include <QRgb>

#include <cstdint>
#include <vector>

namespace tarv::draw {

// A palette picture as the file writers store it: one palette index per
// pixel, rows top-down; the writers turn the rows bottom-up themselves.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

}  // namespace tarv::draw
