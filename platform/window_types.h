// Handles, rectangles and frames as the platform's calls and the forms
// runtime's port to the window system take them.
#pragma once

#include <cstdint>

namespace tarv {

// A native window handle: an X11 window id, held as the 32-bit signed
// number that the host passes on the command line.
using HWND = std::int32_t;
// A device context: the handle through which drawing calls reach a
// control's pixels.
using HDC = std::int32_t;

// A window's rectangle in screen pixels: right and bottom lie just past it.
struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const RECT&) const = default;
};

// The window manager's frame around a top-level window, in pixels on
// each side; all zero for a window without a frame.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const FrameExtents&) const = default;
};

// What one of the program's top-level windows asks of the window manager
// before it first maps.
struct TopLevelHints {
    bool fullScreen = false;   // covers panels and docks, stays above them
    bool skipTaskbar = false;  // not listed in task bars and pagers
    bool above = false;        // stays above other windows
};

}  // namespace tarv
