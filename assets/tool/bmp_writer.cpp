#include "bmp_writer.h"

#include "dib_parts.h"
#include "little_endian.h"

#include <stdexcept>

namespace tarv::draw {

QByteArray encodeBmp(const IndexedImage& image, int bitsPerPixel) {
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        throw std::invalid_argument("bitmaps are written with 1, 4 or 8 bits per pixel");
    const std::uint32_t colours = 1u << bitsPerPixel;
    const std::uint32_t pixelOffset = 14 + 40 + 4 * colours;
    const std::uint32_t imageBytes = dibStride(image.width, bitsPerPixel) * std::uint32_t(image.height);

    QByteArray out;
    out.append("BM", 2);
    putU32(out, pixelOffset + imageBytes);
    putU32(out, 0);  // two reserved words
    putU32(out, pixelOffset);
    putInfoHeader(out, image.width, image.height, bitsPerPixel, imageBytes, colours);
    putColourTable(out, image, bitsPerPixel);
    putPixelRows(out, image, bitsPerPixel);
    return out;
}

}  // namespace tarv::draw
