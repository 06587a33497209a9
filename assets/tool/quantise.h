#pragma once

#include "indexed_image.h"

#include <QImage>

#include <vector>

namespace tarv::draw {

// Maps a picture drawn only in palette colours to palette indexes; any
// other colour is a drawing fault and throws, so no stray shade slips in.
IndexedImage indexExactly(const QImage& picture, const std::vector<QRgb>& palette);

// Builds a palette of at most `maxColours` for a smoothly shaded picture by
// median cut and maps every pixel to its nearest entry. The colours in
// `kept` (black, white, ...) come first and are matched exactly, so a black
// sky stays pure black.
IndexedImage indexAdaptively(const QImage& picture, int maxColours, const std::vector<QRgb>& kept);

}  // namespace tarv::draw
