#pragma once

#include "indexed_image.h"

#include <QByteArray>

#include <vector>

namespace tarv::draw {

// A one-image icon file: a 32 x 32 picture with 16 colours (4 bits per
// pixel) and its 1-bit AND mask. `transparent` holds one flag per pixel
// (rows top-down, empty for a fully opaque icon); a transparent pixel gets
// mask bit 1 and colour index 0, which the palette must hold as black so
// that the screen shows through unchanged.
QByteArray encodeIco(const IndexedImage& image, const std::vector<bool>& transparent);

}  // namespace tarv::draw
