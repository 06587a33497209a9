// The program's pictures on Windows (internal to the Win32 back end).
//
// Pictures are resources of the program, found by the very names that
// assets/asset_names.h gives them (":/tarv/frame0.bmp", ...; resource names
// are case-insensitive): a name ending in ".ico" is an icon group
// (RT_GROUP_ICON, an ICON statement of the .rc), any other a bitmap
// (RT_BITMAP, a BITMAP statement). The .rc of tarv.scr names them so.
#pragma once

#include "platform/forms/win32/win32_window.h"

namespace tarv::forms::win32 {

// The resource's pixels; null when the program has no such resource.
PixelBuffer loadResourcePicture(const char* name);

// A new icon of the picture's pixels, for a window's caption and task
// button; null for no picture. The caller destroys it.
HICON makeIcon(const Picture& picture);

// Puts a picture with an alpha channel over what the context shows.
void blendPicture(::HDC dc, int x, int y, const Picture& picture);

}  // namespace tarv::forms::win32
