// The platform's calls and the runtime's services on Windows: the calls
// forms make are the system's own, except those on the program's own
// windows and device contexts, which the forms runtime answers.
#pragma once

#include "platform/forms/own_window_calls.h"
#include "platform/win32/saver_lock.h"
#include "platform/win32/win32_services.h"

namespace tarv::win32 {

class Win32System final : public forms::OwnWindowCalls, public Win32Services {
public:
    Win32System();

    // The saver's window, which its lock keeps on top and in front
    // (saver_lock.h) while the saver announces itself as running.
    void setSaverWindow(HWND window) { lock_.setWindow(window); }
    // Whether the lock holds the input now: false before the saver
    // announces itself, and when the system refused the lock its hooks.
    bool saverLockHeld() const { return lock_.active(); }

    std::int32_t ShowCursor(bool show) override;
    // Action 97 tells the system that a screen saver runs, or no longer
    // does; while one runs, the saver's lock holds the input.
    std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam, void* pvParam,
                                       std::uint32_t winIni) override;
    HWND FindWindowA(const char* className, const char* windowName) override;
    HWND FindRunningSaver(const char* caption) override;
    std::int32_t GetWindowRect(HWND window, RECT& rect) override;
    std::int32_t GetClientRect(HWND window, RECT& rect) override;
    HWND SetParent(HWND child, HWND newParent) override;
    std::int32_t IsWindow(HWND window) override;

private:
    SaverLock lock_;
};

}  // namespace tarv::win32
