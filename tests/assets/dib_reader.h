#pragma once

// A reader of our own for the committed bitmap and icon files, so that the
// tests check the bytes themselves and not what a library makes of them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarv::test {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    auto operator<=>(const Rgb&) const = default;
};

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);

// The packed pixels of a bottom-up device-independent bitmap, turned into
// one palette index per pixel, rows top-down.
struct DibPixels {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indexes;

    std::uint8_t index(int x, int y) const {
        return indexes[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    Rgb at(int x, int y) const { return palette.at(index(x, y)); }
};

struct InfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageBytes = 0;
    std::uint32_t coloursUsed = 0;
};

struct BmpFile {
    std::size_t fileBytes = 0;
    char magic[2] = {};
    std::uint32_t sizeField = 0;
    std::uint32_t pixelOffset = 0;
    InfoHeader info;
    DibPixels pixels;
};

BmpFile readBmp(const std::filesystem::path& path);

struct IcoFile {
    std::size_t fileBytes = 0;
    std::uint16_t reserved = 0, type = 0, count = 0;
    std::uint8_t entryWidth = 0, entryHeight = 0, entryColours = 0;
    std::uint16_t entryPlanes = 0, entryBits = 0;
    std::uint32_t entryBytes = 0, entryOffset = 0;
    InfoHeader info;
    DibPixels pixels;               // the colour rows
    std::vector<bool> transparent;  // the AND mask, rows top-down

    bool clear(int x, int y) const { return transparent[std::size_t(y * pixels.width + x)]; }
};

IcoFile readIco(const std::filesystem::path& path);

// Bytes per stored row of a bitmap: packed pixels padded to 4 bytes.
std::size_t dibStride(int width, int bitsPerPixel);

}  // namespace tarv::test
