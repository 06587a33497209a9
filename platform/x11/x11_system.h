// The system services on an X11 desktop.
#pragma once

#include "platform/forms/own_window_calls.h"
#include "platform/forms/qt/window_hooks.h"
#include "platform/forms/window_system_port.h"
#include "platform/random/uniform_random.h"
#include "platform/runtime_services.h"
#include "platform/x11/long_pass_watch.h"
#include "platform/x11/screen_lock.h"

namespace tarv::x11 {

// The platform's calls, the runtime's services and the forms runtime's
// port, all three on one X connection and one screen lock.
class X11System final : public forms::OwnWindowCalls,
                        public RuntimeServices,
                        public forms::WindowSystemPort,
                        public forms::QtWindowHooks {
public:
    // Needs the QApplication to exist.
    X11System();
    ~X11System() override;

    // The saver's window, which holds the keyboard and the pointer while
    // the saver announces itself as running (see screen_lock.h).
    void setLockedWindow(LockedWindow window) { lock_.setWindow(std::move(window)); }

    std::int32_t ShowCursor(bool show) override;
    std::int32_t SystemParametersInfoA(std::uint32_t action, std::uint32_t uiParam, void* pvParam,
                                       std::uint32_t winIni) override;
    HWND FindWindowA(const char* className, const char* windowName) override;
    std::int32_t GetWindowRect(HWND window, RECT& rect) override;
    void SetTransientFor(HWND window, HWND owner) override;
    HWND FindRunningSaver(const char* caption) override;
    std::int32_t GetClientRect(HWND window, RECT& rect) override;
    HWND SetParent(HWND child, HWND newParent) override;
    std::int32_t IsWindow(HWND window) override;

    void Beep() override;
    std::int32_t MsgBox(const std::string& prompt, std::int32_t buttons, const std::string& title) override;
    double ScreenWidth() override;
    double ScreenHeight() override;
    double TwipsPerPixelX() override;
    double TwipsPerPixelY() override;
    double SecondsSinceMidnight() override;
    float Rnd() override { return random_.next(); }
    void Flush() override;
    void End() override;
    std::optional<FrameExtents> RequestFrameExtents(HWND window) override;
    std::optional<FrameExtents> ReportedFrameExtents(HWND window) override;
    bool FramesWindowsItself() override { return lock_.running(); }
    void PrepareTopLevel(HWND window, const TopLevelHints& hints) override;
    void KeepAbove(HWND window) override;
    void ModalShown(HWND dialog) override;
    void ModalClosed(HWND dialog) override;
    std::unique_ptr<forms::ControlSurface> makeControlSurface(QWidget& window) override;
    void controlLookChanged(QWidget& control) override;
    void lastFormUnloaded() override;

private:
    std::int32_t cursorCount_ = 0;
    bool cursorHidden_ = false;
    bool saverRunning_ = false;
    ScreenLock lock_;
    // After the program was deaf to the display for a while, the lock
    // looks again rather than wait for events it may have missed.
    LongPassWatch longPasses_;
    UniformRandom random_;
};

}  // namespace tarv::x11
