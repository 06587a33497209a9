#pragma once

#include "indexed_image.h"

#include <QByteArray>

namespace tarv::draw {

// An uncompressed BMP file: 14-byte file header, 40-byte information
// header, the full colour table of the depth (2, 16 or 256 entries) and
// bottom-up rows padded to 4 bytes. bitsPerPixel is 1, 4 or 8.
QByteArray encodeBmp(const IndexedImage& image, int bitsPerPixel);

}  // namespace tarv::draw
