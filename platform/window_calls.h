// The window manager's calls under their well-known names: finding, styling,
// placing and messaging windows, the cursor and the system parameters. Each
// forwards to the installed PlatformCalls.
#pragma once

#include "platform/platform_calls.h"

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

inline std::int32_t ShowCursor(bool show) { return platformCalls().ShowCursor(show); }

inline std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam, void* pvParam,
                                          std::uint32_t winIni) {
    return platformCalls().SystemParametersInfoA(action, uiParam, pvParam, winIni);
}

inline HWND FindWindowA(const char* className, const char* windowName) {
    return platformCalls().FindWindowA(className, windowName);
}

inline HWND FindRunningSaver(const char* caption) { return platformCalls().FindRunningSaver(caption); }

inline std::int32_t GetWindowLongA(HWND window, std::int32_t index) {
    return platformCalls().GetWindowLongA(window, index);
}

inline std::int32_t SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) {
    return platformCalls().SetWindowLongA(window, index, value);
}

inline std::int32_t SendMessageA(HWND window, std::uint32_t message, std::int32_t wParam,
                                 std::int32_t lParam) {
    return platformCalls().SendMessageA(window, message, wParam, lParam);
}

inline std::int32_t SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y,
                                 std::int32_t cx, std::int32_t cy, std::uint32_t flags) {
    return platformCalls().SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
}

inline std::int32_t GetWindowRect(HWND window, RECT& rect) {
    return platformCalls().GetWindowRect(window, rect);
}
inline std::int32_t GetClientRect(HWND window, RECT& rect) {
    return platformCalls().GetClientRect(window, rect);
}
inline HWND SetParent(HWND child, HWND newParent) { return platformCalls().SetParent(child, newParent); }
inline std::int32_t IsWindow(HWND window) { return platformCalls().IsWindow(window); }

}  // namespace tarv
