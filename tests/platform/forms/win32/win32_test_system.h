// The platform's calls and the runtime's services for the Win32 back
// end's tests: the real windows answer the calls on windows, the screen is
// Xvfb's at 15 twips to the pixel, and the rest records nothing.
#pragma once

#include "platform/forms/own_window_calls.h"
#include "platform/runtime_services.h"

#include <functional>

namespace tarv::test {

class Win32TestSystem final : public forms::OwnWindowCalls, public RuntimeServices {
public:
    std::int32_t ShowCursor(bool) override { return 0; }
    std::int32_t SystemParametersInfoA(std::uint32_t, std::uint32_t, void*, std::uint32_t) override { return 0; }
    HWND FindWindowA(const char*, const char*) override { return 0; }
    HWND FindRunningSaver(const char*) override { return 0; }
    std::int32_t GetWindowRect(HWND window, RECT& rect) override;
    std::int32_t GetClientRect(HWND window, RECT& rect) override;
    HWND SetParent(HWND child, HWND newParent) override;
    std::int32_t IsWindow(HWND window) override;

    void Beep() override {}
    std::int32_t MsgBox(const std::string&, std::int32_t, const std::string&) override { return 1; }
    double ScreenWidth() override;
    double ScreenHeight() override;
    double TwipsPerPixelX() override { return 15; }
    double TwipsPerPixelY() override { return 15; }
    double SecondsSinceMidnight() override { return 0; }
    float Rnd() override { return 0.5f; }
    void Flush() override {}
    void End() override {}
};

// Installs the system, the Win32 back end and its port for every test.
void installWin32TestSystem();

// Runs the program's messages until the condition holds or the time is
// up; whether it held.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = 3000);
// Runs the program's messages for a while.
void pumpFor(int ms);

}  // namespace tarv::test
