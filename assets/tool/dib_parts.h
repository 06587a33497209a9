#pragma once

#include "indexed_image.h"

#include <QByteArray>

#include <cstdint>

namespace tarv::draw {

// Pieces shared by the bitmap file and the icon image: both hold a
// device-independent bitmap made of an information header, a colour table
// and packed rows stored bottom-up.

// Bytes per stored row: whole bytes of packed pixels, padded to 4.
std::uint32_t dibStride(int width, int bitsPerPixel);

// 40-byte information header of an uncompressed bitmap.
void putInfoHeader(QByteArray& out, int width, int storedHeight, int bitsPerPixel, std::uint32_t imageBytes,
                   std::uint32_t coloursUsed);

// The palette padded with black to 1 << bitsPerPixel entries (B, G, R, 0).
void putColourTable(QByteArray& out, const IndexedImage& image, int bitsPerPixel);

// The pixel rows, bottom row first, packed high bits first, each padded.
void putPixelRows(QByteArray& out, const IndexedImage& image, int bitsPerPixel);

}  // namespace tarv::draw
