/*
 * Builds the icon in two stages: first the bitmap part with its header, colour table, colour rows
 * and mask rows, then the file header with its directory entry, which needs the size of that
 * finished part. Wrong sizes and a palette that cannot carry transparency throw before any bytes
 * are put together.
 */
#include "ico_writer.h"

#include "dib_parts.h"
#include "little_endian.h"

#include <stdexcept>

namespace tarv::draw {

namespace {

constexpr int iconSide = 32;
constexpr int bitsPerPixel = 4;

// Builds the rows bottom-up, as a bitmap stores them. An empty flag list leaves every bit 0, fully
// opaque.
QByteArray maskRows(const std::vector<bool>& transparent) {
    const std::uint32_t stride = dibStride(iconSide, 1);
    QByteArray rows;
    for (int y = iconSide - 1; y >= 0; --y) {
        QByteArray row(int(stride), '\0');
        for (int x = 0; x < iconSide; ++x) {
            // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1.
            if (!transparent.empty() && transparent[std::size_t(y * iconSide + x)])
                row[x / 8] = char(std::uint8_t(row[x / 8]) | (0x80u >> (x % 8)));
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace

QByteArray encodeIco(const IndexedImage& image, const std::vector<bool>& transparent) {
    if (image.width != iconSide || image.height != iconSide)
        throw std::invalid_argument("icons are 32 x 32 pixels");
    if (!transparent.empty() && transparent.size() != image.pixels.size())
        throw std::invalid_argument("one transparency flag per pixel");

    IndexedImage colours = image;
    for (std::size_t i = 0; i < transparent.size(); ++i) {
        if (transparent[i]) colours.pixels[i] = 0;
    }
    // Only the colour bits are compared, since a QRgb holds alpha in its top byte.
    if (!transparent.empty() && (colours.palette.empty() || (colours.palette[0] & 0xffffffu) != 0))
        throw std::invalid_argument("a transparent icon needs black at index 0");

    QByteArray dib;
    const std::uint32_t xorBytes = dibStride(iconSide, bitsPerPixel) * iconSide;
    const std::uint32_t andBytes = dibStride(iconSide, 1) * iconSide;
    // The icon image doubles its height: the colour rows and the mask rows.
    putInfoHeader(dib, iconSide, 2 * iconSide, bitsPerPixel, xorBytes + andBytes, 0);
    putColourTable(dib, colours, bitsPerPixel);
    putPixelRows(dib, colours, bitsPerPixel);
    dib.append(maskRows(transparent));

    QByteArray out;
    putU16(out, 0);  // reserved
    putU16(out, 1);  // resource type: icon
    putU16(out, 1);  // one image
    // Width and height of the visible picture, so 32 here although the bitmap header says 64.
    out.append(char(iconSide));
    out.append(char(iconSide));
    out.append(char(16));  // colours in the image
    out.append(char(0));
    putU16(out, 1);  // planes
    putU16(out, bitsPerPixel);
    putU32(out, std::uint32_t(dib.size()));
    putU32(out, 6 + 16);  // the image follows the directory and its one entry
    out.append(dib);
    return out;
}

}  // namespace tarv::draw
