#include "platform/forms/own_window_calls.h"

#include "platform/forms/bit_blt.h"
#include "platform/forms/own_windows.h"

namespace tarv::forms {

std::int32_t OwnWindowCalls::GetWindowLongA(HWND window, std::int32_t index) {
    return ownWindowLong(window, index);
}

std::int32_t OwnWindowCalls::SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) {
    return setOwnWindowLong(window, index, value);
}

std::int32_t OwnWindowCalls::SendMessageA(HWND window, std::uint32_t message, std::int32_t wParam,
                                          std::int32_t lParam) {
    return sendOwnWindowMessage(window, message, wParam, lParam);
}

std::int32_t OwnWindowCalls::SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y,
                                          std::int32_t cx, std::int32_t cy, std::uint32_t flags) {
    return setOwnWindowPos(window, insertAfter, x, y, cx, cy, flags);
}

std::int32_t OwnWindowCalls::BitBlt(HDC destination, std::int32_t x, std::int32_t y, std::int32_t width,
                                    std::int32_t height, HDC source, std::int32_t sx, std::int32_t sy,
                                    std::uint32_t rop) {
    return bitBlt(destination, x, y, width, height, source, sx, sy, rop);
}

}  // namespace tarv::forms
