#include "dib_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tarv::test {

namespace {

class Cursor {
public:
    Cursor(const std::vector<std::uint8_t>& bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    std::uint8_t u8() {
        if (at_ >= bytes_.size()) throw std::runtime_error("file ends early");
        return bytes_[at_++];
    }
    std::uint16_t u16() {
        const std::uint16_t lo = u8();
        return std::uint16_t(lo | (u8() << 8));
    }
    std::uint32_t u32() {
        const std::uint32_t lo = u16();
        return lo | (std::uint32_t(u16()) << 16);
    }
    std::size_t at() const { return at_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
};

InfoHeader readInfo(Cursor& c) {
    InfoHeader h;
    h.size = c.u32();
    h.width = std::int32_t(c.u32());
    h.height = std::int32_t(c.u32());
    h.planes = c.u16();
    h.bitsPerPixel = c.u16();
    h.compression = c.u32();
    h.imageBytes = c.u32();
    c.u32();
    c.u32();
    h.coloursUsed = c.u32();
    c.u32();
    return h;
}

std::vector<Rgb> readPalette(Cursor& c, std::size_t entries) {
    std::vector<Rgb> palette;
    for (std::size_t i = 0; i < entries; ++i) {
        Rgb rgb;
        rgb.b = c.u8();
        rgb.g = c.u8();
        rgb.r = c.u8();
        c.u8();
        palette.push_back(rgb);
    }
    return palette;
}

// Rows stored bottom-up, high bits first.
std::vector<std::uint8_t> unpackRows(const std::vector<std::uint8_t>& bytes, std::size_t offset, int width,
                                     int height, int bits) {
    const std::size_t stride = dibStride(width, bits);
    if (offset + stride * std::size_t(height) > bytes.size())
        throw std::runtime_error("pixel rows run past the end of the file");
    std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const std::size_t row = offset + stride * std::size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = std::size_t(x) * std::size_t(bits);
            const unsigned byte = bytes[row + bit / 8];
            out[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                std::uint8_t((byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1));
        }
    }
    return out;
}

}  // namespace

std::size_t dibStride(int width, int bitsPerPixel) {
    return (std::size_t(width) * std::size_t(bitsPerPixel) + 31) / 32 * 4;
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

BmpFile readBmp(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = readBytes(path);
    BmpFile f;
    f.fileBytes = bytes.size();
    Cursor c(bytes, 0);
    f.magic[0] = char(c.u8());
    f.magic[1] = char(c.u8());
    f.sizeField = c.u32();
    c.u32();
    f.pixelOffset = c.u32();
    f.info = readInfo(c);
    const int bits = f.info.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8) throw std::runtime_error("not a palette bitmap");
    f.pixels.width = f.info.width;
    f.pixels.height = f.info.height;
    f.pixels.palette = readPalette(c, std::size_t(1) << bits);
    f.pixels.indexes = unpackRows(bytes, f.pixelOffset, f.info.width, f.info.height, bits);
    return f;
}

IcoFile readIco(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = readBytes(path);
    IcoFile f;
    f.fileBytes = bytes.size();
    Cursor c(bytes, 0);
    f.reserved = c.u16();
    f.type = c.u16();
    f.count = c.u16();
    f.entryWidth = c.u8();
    f.entryHeight = c.u8();
    f.entryColours = c.u8();
    c.u8();
    f.entryPlanes = c.u16();
    f.entryBits = c.u16();
    f.entryBytes = c.u32();
    f.entryOffset = c.u32();

    Cursor image(bytes, f.entryOffset);
    f.info = readInfo(image);
    const int bits = f.info.bitsPerPixel;
    if (bits != 4) throw std::runtime_error("not a 16-colour icon");
    const int width = f.info.width;
    const int height = f.info.height / 2;  // colour rows, then the mask rows
    f.pixels.width = width;
    f.pixels.height = height;
    f.pixels.palette = readPalette(image, 16);
    const std::size_t colourRows = image.at();
    f.pixels.indexes = unpackRows(bytes, colourRows, width, height, bits);
    const std::vector<std::uint8_t> mask =
        unpackRows(bytes, colourRows + dibStride(width, bits) * std::size_t(height), width, height, 1);
    for (std::uint8_t m : mask) f.transparent.push_back(m != 0);
    return f;
}

}  // namespace tarv::test
