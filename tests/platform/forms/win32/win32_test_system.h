// The platform's calls and the runtime's services for the Win32 back
// end's tests: the real windows answer the calls on windows, the screen is
// Xvfb's at 15 twips to the pixel, and the rest records nothing.
#pragma once

#include "platform/forms/own_window_calls.h"
#include "tests/support/headless_forms.h"

#include <functional>

namespace tarv::test {

class Win32TestSystem final : public forms::OwnWindowCalls, public QuietServices {
public:
    std::int32_t ShowCursor(bool) override { return 0; }
    std::int32_t SystemParametersInfoA(std::uint32_t, std::uint32_t, void*, std::uint32_t) override { return 0; }
    HWND FindWindowA(const char*, const char*) override { return 0; }
    HWND FindRunningSaver(const char*) override { return 0; }
    std::int32_t GetWindowRect(HWND window, RECT& rect) override;
    std::int32_t GetClientRect(HWND window, RECT& rect) override;
    HWND SetParent(HWND child, HWND newParent) override;
    std::int32_t IsWindow(HWND window) override;

protected:
    forms::PixelRect screenPixels() override;
};

// Installs the system, the Win32 back end and its port for every test.
void installWin32TestSystem();

// Runs the program's messages until the condition holds or the time is
// up; whether it held.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = 3000);
// Runs the program's messages for a while.
void pumpFor(int ms);

}  // namespace tarv::test
