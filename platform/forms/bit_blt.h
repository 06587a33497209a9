// Block transfers between device contexts, worked out on the pixels
// (internal to the runtime).
#pragma once

#include "platform/window_types.h"

#include <cstdint>

namespace tarv::forms {

// Combines the source rectangle at (sx, sy) with the destination rectangle
// at (x, y), both width × height pixels, by the raster operation: any of
// the operations that combine source and destination alone (SRCCOPY,
// SRCAND, SRCINVERT, SRCPAINT, NOTSRCCOPY, DSTINVERT, BLACKNESS, ...),
// each applied to the bits of the colour values. The transfer is clipped
// to both images. Returns nonzero on success, 0 for a handle that names
// no device context or an operation that needs a brush.
std::int32_t bitBlt(HDC destination, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                    HDC source, std::int32_t sx, std::int32_t sy, std::uint32_t rop);

}  // namespace tarv::forms
