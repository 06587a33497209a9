#include "platform/forms/bit_blt.h"

#include "platform/forms/device_context.h"

#include <vector>

namespace tarv::forms {

namespace {

constexpr std::uint32_t colourBits = 0x00FFFFFFu;
constexpr std::uint32_t opaque = 0xFF000000u;

// The operation's truth table sits in bits 16 to 23: bit (P·4 + S·2 + D)
// is the result for pattern P, source S and destination D. Without a brush
// only tables that ignore the pattern can be carried out.
bool needsPattern(std::uint8_t table) { return (table >> 4) != (table & 0x0F); }

std::uint32_t combine(std::uint8_t table, std::uint32_t s, std::uint32_t d) {
    std::uint32_t result = 0;
    if (table & 0x01) result |= ~s & ~d;
    if (table & 0x02) result |= ~s & d;
    if (table & 0x04) result |= s & ~d;
    if (table & 0x08) result |= s & d;
    return result & colourBits;
}

}  // namespace

std::int32_t bitBlt(HDC destination, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    HDC source, std::int32_t sx, std::int32_t sy, std::uint32_t rop) {
    DeviceContext* to = findDeviceContext(destination);
    DeviceContext* from = findDeviceContext(source);
    const auto table = static_cast<std::uint8_t>(rop >> 16);
    if (!to || !to->image || !from || !from->image || needsPattern(table)) return 0;
    if (width <= 0 || height <= 0) return 1;

    // The part of the rectangle that lies inside both images, in
    // destination coordinates.
    const PixelRect wanted{x, y, width, height};
    const PixelRect destinationImage{0, 0, to->image->width, to->image->height};
    const PixelRect inSource = PixelRect{0, 0, from->image->width, from->image->height}.translated(x - sx, y - sy);
    const PixelRect area = wanted.intersected(destinationImage).intersected(inSource);
    if (area.isEmpty()) return 1;

    // The source is read in full first: source and destination may be the
    // same image, with the rectangles overlapping.
    const int dx = sx - x, dy = sy - y;
    std::vector<std::uint32_t> sourceRows;
    sourceRows.reserve(static_cast<std::size_t>(area.width) * area.height);
    for (int row = area.y; row < area.bottom(); ++row) {
        const std::uint32_t* line = from->image->row(row + dy);
        for (int column = area.x; column < area.right(); ++column) sourceRows.push_back(line[column + dx]);
    }
    std::size_t next = 0;
    for (int row = area.y; row < area.bottom(); ++row) {
        std::uint32_t* line = to->image->row(row);
        for (int column = area.x; column < area.right(); ++column)
            line[column] = opaque | combine(table, sourceRows[next++], line[column]);
    }
    if (to->changed) to->changed(area);
    return 1;
}

}  // namespace tarv::forms
