// The windowing-system calls under their well-known names, so that form
// code reads like the handlers it implements. Each forwards to the
// installed System.
#pragma once

#include "platform/system.h"

namespace tarv {

// Booleans as the calls take them: true is all bits set.
inline constexpr std::uint32_t TRUE = 0xFFFFFFFFu;
inline constexpr std::uint32_t FALSE = 0;

inline constexpr std::uint32_t SPI_SETSCREENSAVERRUNNING = 97;
inline constexpr std::int32_t GWL_STYLE = -16;
inline constexpr std::int32_t ES_PASSWORD = 0x20;
inline constexpr std::uint32_t EM_SETPASSWORDCHAR = 1052;
inline constexpr HWND HWND_TOPMOST = -1;
inline constexpr std::uint32_t SWP_NOSIZE = 0x1;
inline constexpr std::uint32_t SWP_NOMOVE = 0x2;
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;    // destination = source
inline constexpr std::uint32_t SRCAND = 0x008800C6;     // destination = destination AND source
inline constexpr std::uint32_t SRCINVERT = 0x00660046;  // destination = destination XOR source
inline constexpr std::int32_t vbOKOnly = 0;
inline constexpr std::int32_t vbCritical = 16;

inline std::int32_t ShowCursor(bool show) { return system().ShowCursor(show); }

inline std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam, void* pvParam,
                                          std::uint32_t winIni) {
    return system().SystemParametersInfoA(action, uiParam, pvParam, winIni);
}

inline HWND FindWindowA(const char* className, const char* windowName) {
    return system().FindWindowA(className, windowName);
}

inline HWND FindRunningSaver(const char* caption) { return system().FindRunningSaver(caption); }

inline std::int32_t GetWindowLongA(HWND window, std::int32_t index) {
    return system().GetWindowLongA(window, index);
}

inline std::int32_t SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) {
    return system().SetWindowLongA(window, index, value);
}

inline std::int32_t SendMessageA(HWND window, std::uint32_t message, std::int32_t wParam,
                                 std::int32_t lParam) {
    return system().SendMessageA(window, message, wParam, lParam);
}

inline std::int32_t SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y,
                                 std::int32_t cx, std::int32_t cy, std::uint32_t flags) {
    return system().SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
}

inline std::int32_t BitBlt(HDC destination, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, HDC source, std::int32_t sx, std::int32_t sy,
                           std::uint32_t rop) {
    return system().BitBlt(destination, x, y, width, height, source, sx, sy, rop);
}

inline std::int32_t GetWindowRect(HWND window, RECT& rect) { return system().GetWindowRect(window, rect); }
inline std::int32_t GetClientRect(HWND window, RECT& rect) { return system().GetClientRect(window, rect); }
inline HWND SetParent(HWND child, HWND newParent) { return system().SetParent(child, newParent); }
inline std::int32_t IsWindow(HWND window) { return system().IsWindow(window); }

inline void Beep() { system().Beep(); }

inline std::int32_t MsgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) {
    return system().MsgBox(prompt, buttons, title);
}

// The time of day: seconds since midnight, with fraction.
inline double SecondsSinceMidnight() { return system().SecondsSinceMidnight(); }

// The next pseudo-random number, 0 <= r < 1.
inline float Rnd() { return system().Rnd(); }

// The screen, in twips.
struct ScreenInfo {
    double Width() const { return system().ScreenWidth(); }
    double Height() const { return system().ScreenHeight(); }
    double TwipsPerPixelX() const { return system().TwipsPerPixelX(); }
    double TwipsPerPixelY() const { return system().TwipsPerPixelY(); }
};
inline constexpr ScreenInfo Screen{};

inline void End() { system().End(); }

}  // namespace tarv
