// The windowing system's calls that forms make, under their well-known
// names and with their meanings.
//
// Forms never talk to X11 or to Qt's platform layer directly: every call
// of theirs that reaches outside the program goes through PlatformCalls,
// so that the form logic can run against a fake in tests and against the
// real window system in the program. The calls on the program's own
// windows (style words, messages, stacking) and on its device contexts
// are answered by the forms runtime on every system (OwnWindowCalls).
#pragma once

#include "platform/installed.h"
#include "platform/window_types.h"

#include <cstdint>

namespace tarv {

class PlatformCalls {
public:
    virtual ~PlatformCalls() = default;

    virtual std::int32_t ShowCursor(bool show) = 0;
    virtual std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam, void* pvParam,
                                               std::uint32_t winIni) = 0;
    virtual HWND FindWindowA(const char* className, const char* windowName) = 0;
    // A top-level window with this caption that is a full-screen saver of
    // this program, mapped and of a live process; 0 when there is none,
    // also when another client's window merely has the caption.
    virtual HWND FindRunningSaver(const char* caption) = 0;
    virtual std::int32_t GetWindowLongA(HWND window, std::int32_t index) = 0;
    virtual std::int32_t SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) = 0;
    virtual std::int32_t SendMessageA(HWND window, std::uint32_t message, std::int32_t wParam,
                                      std::int32_t lParam) = 0;
    virtual std::int32_t SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y,
                                      std::int32_t cx, std::int32_t cy, std::uint32_t flags) = 0;
    // Graphics call: combines a rectangle of one device context's pixels
    // into another's by a raster operation; nonzero on success.
    virtual std::int32_t BitBlt(HDC destination, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, HDC source, std::int32_t sx, std::int32_t sy,
                                std::uint32_t rop) = 0;
    // The outer rectangle of any client's window, its window manager's
    // frame included. 0, with the rectangle left as it was, when the
    // handle names no window.
    virtual std::int32_t GetWindowRect(HWND window, RECT& rect) = 0;

    // Windows of any client, the host's among them. A handle of 0 or one
    // that names no window: the calls fail with 0 and change nothing.
    // The client area's rectangle: left and top 0, right and bottom its size.
    virtual std::int32_t GetClientRect(HWND window, RECT& rect) = 0;
    // Makes the window a child of the new parent, at the same place
    // relative to it, and shows it there; the previous parent, or 0.
    virtual HWND SetParent(HWND child, HWND newParent) = 0;
    virtual std::int32_t IsWindow(HWND window) = 0;
};

// The calls the program makes. Start-up installs the X11 ones; tests
// install a fake.
inline Installed<PlatformCalls> installedPlatformCalls{"platform calls"};
inline PlatformCalls& platformCalls() { return *installedPlatformCalls; }
inline void installPlatformCalls(PlatformCalls* calls) { installedPlatformCalls.install(calls); }

}  // namespace tarv
