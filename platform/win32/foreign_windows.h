// The calls on windows of any program, the host's among them, as the
// system answers them. Handles that name no window fail with 0.
#pragma once

#include "platform/window_types.h"

namespace tarv::win32 {

// A top-level window of that class (null: any) and caption (null: any).
HWND findWindow(const char* className, const char* caption);
bool windowRect(HWND window, RECT& rect);
bool clientRect(HWND window, RECT& rect);
// Makes the window a child of the new parent and shows it there; the
// previous parent, or 0 when it fails.
HWND reparent(HWND child, HWND newParent);
bool windowExists(HWND window);

}  // namespace tarv::win32
