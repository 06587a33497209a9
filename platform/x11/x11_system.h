// The system services on an X11 desktop.
#pragma once

#include "platform/system.h"
#include "platform/x11/input_grab.h"

namespace tarv::x11 {

class X11System final : public System {
public:
    // Needs the QApplication to exist.
    X11System();
    ~X11System() override;

    std::int32_t ShowCursor(bool show) override;
    std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam, void* pvParam,
                                       std::uint32_t winIni) override;
    HWND FindWindowA(const char* className, const char* windowName) override;
    std::int32_t GetWindowLongA(HWND window, std::int32_t index) override;
    std::int32_t SetWindowLongA(HWND window, std::int32_t index, std::int32_t value) override;
    std::int32_t SendMessageA(HWND window, std::uint32_t message, std::int32_t wParam,
                              std::int32_t lParam) override;
    std::int32_t SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y,
                              std::int32_t cx, std::int32_t cy, std::uint32_t flags) override;

    void Beep() override;
    std::int32_t MsgBox(const std::string& prompt, std::int32_t buttons,
                        const std::string& title) override;
    double ScreenWidth() override;
    double ScreenHeight() override;
    double TwipsPerPixelX() override;
    double TwipsPerPixelY() override;
    double SecondsSinceMidnight() override;
    void Flush() override;
    void End() override;
    void ModalShown(HWND dialog) override;
    void ModalClosed(HWND dialog) override;

private:
    std::int32_t cursorCount_ = 0;
    bool cursorHidden_ = false;
    bool saverRunning_ = false;
    InputGrab grab_;
};

}  // namespace tarv::x11
