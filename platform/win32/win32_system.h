// The platform's calls and the runtime's services on Windows: the calls
// forms make are the system's own, except those on the program's own
// windows and device contexts, which the forms runtime answers.
#pragma once

#include "platform/forms/own_window_calls.h"
#include "platform/win32/switching_keys.h"
#include "platform/win32/win32_services.h"

namespace tarv::win32 {

class Win32System final : public forms::OwnWindowCalls, public Win32Services {
public:
    Win32System();

    std::int32_t ShowCursor(bool show) override;
    // Action 97 tells the system that a screen saver runs, or no longer
    // does; while one runs, the keys that switch to another program are
    // held back (switching_keys.h).
    std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam, void* pvParam,
                                       std::uint32_t winIni) override;
    HWND FindWindowA(const char* className, const char* windowName) override;
    HWND FindRunningSaver(const char* caption) override;
    std::int32_t GetWindowRect(HWND window, RECT& rect) override;
    std::int32_t GetClientRect(HWND window, RECT& rect) override;
    HWND SetParent(HWND child, HWND newParent) override;
    std::int32_t IsWindow(HWND window) override;

private:
    SwitchingKeysBlock switchingKeys_;
};

}  // namespace tarv::win32
