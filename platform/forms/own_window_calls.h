// The window calls that address the program's own windows (style words,
// messages, stacking) and their device contexts behave the same on every
// system: a system derives from this to answer them from the forms runtime.
#pragma once

#include "platform/platform_calls.h"

namespace tarv::forms {

class OwnWindowCalls : public PlatformCalls {
public:
    std::int32_t GetWindowLongA(HWND window, std::int32_t index) final;
    std::int32_t SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) final;
    std::int32_t SendMessageA(HWND window, std::uint32_t message, std::int32_t wParam,
                              std::int32_t lParam) final;
    std::int32_t SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                              std::int32_t cy, std::uint32_t flags) final;
    // Device contexts belong to the program's own controls, so block
    // transfers are the runtime's work on every system.
    std::int32_t BitBlt(HDC destination, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, HDC source, std::int32_t sx, std::int32_t sy,
                        std::uint32_t rop) override;
};

}  // namespace tarv::forms
