#include "dib_parts.h"

#include "little_endian.h"

#include <stdexcept>

namespace tarv::draw {

std::uint32_t dibStride(int width, int bitsPerPixel) {
    const std::uint32_t bits = std::uint32_t(width) * std::uint32_t(bitsPerPixel);
    return ((bits + 31) / 32) * 4;
}

void putInfoHeader(QByteArray& out, int width, int storedHeight, int bitsPerPixel, std::uint32_t imageBytes,
                   std::uint32_t coloursUsed) {
    putU32(out, 40);
    putU32(out, std::uint32_t(width));
    putU32(out, std::uint32_t(storedHeight));  // positive: rows stored bottom-up
    putU16(out, 1);                            // planes
    putU16(out, std::uint16_t(bitsPerPixel));
    putU32(out, 0);  // no compression
    putU32(out, imageBytes);
    putU32(out, 3780);  // 96 dots per inch, the 15 twips per pixel the forms are laid out for
    putU32(out, 3780);
    putU32(out, coloursUsed);
    putU32(out, 0);  // every colour important
}

void putColourTable(QByteArray& out, const IndexedImage& image, int bitsPerPixel) {
    const std::size_t entries = std::size_t(1) << bitsPerPixel;
    if (image.palette.size() > entries)
        throw std::invalid_argument("palette larger than the colour depth allows");
    for (std::size_t i = 0; i < entries; ++i) {
        const QRgb c = i < image.palette.size() ? image.palette[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
}

void putPixelRows(QByteArray& out, const IndexedImage& image, int bitsPerPixel) {
    const std::uint32_t stride = dibStride(image.width, bitsPerPixel);
    const int perByte = 8 / bitsPerPixel;
    const unsigned limit = 1u << bitsPerPixel;
    for (int y = image.height - 1; y >= 0; --y) {
        QByteArray row(int(stride), '\0');
        for (int x = 0; x < image.width; ++x) {
            const unsigned index = image.at(x, y);
            if (index >= limit) throw std::invalid_argument("pixel index beyond the colour table");
            const int shift = 8 - bitsPerPixel * (x % perByte + 1);
            row[x / perByte] = char(std::uint8_t(row[x / perByte]) | (index << shift));
        }
        out.append(row);
    }
}

}  // namespace tarv::draw
