// The graphics call under its well-known name: copying pixels between
// device contexts with a raster operation. It forwards to the installed
// PlatformCalls.
#pragma once

#include "platform/platform_calls.h"

namespace tarv {

inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;    // destination = source
inline constexpr std::uint32_t SRCAND = 0x008800C6;     // destination = destination AND source
inline constexpr std::uint32_t SRCINVERT = 0x00660046;  // destination = destination XOR source

inline std::int32_t BitBlt(HDC destination, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, HDC source, std::int32_t sx, std::int32_t sy,
                           std::uint32_t rop) {
    return platformCalls().BitBlt(destination, x, y, width, height, source, sx, sy, rop);
}

}  // namespace tarv
