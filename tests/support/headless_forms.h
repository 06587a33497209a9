// Forms without any toolkit, for the tests of the runtime's own logic in
// every build (Linux and, under Wine, Windows): a back end that keeps what
// it is asked in memory and shows nothing, and a system of fixed screen
// and frames. Posted tasks and timers run only when a test says so.
#pragma once

#include "platform/forms/back_end.h"
#include "platform/forms/own_window_calls.h"
#include "platform/forms/window_system_port.h"
#include "platform/runtime_services.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace tarv::test {

// What the headless back end keeps of a windowed control's window.
struct HeadlessControl {
    virtual ~HeadlessControl() = default;
    forms::PixelRect place;
    bool enabled = true;
    bool visible = false;
    bool takesFocus = true;
};

class HeadlessBackEnd final : public forms::FormsBackEnd {
public:
    std::unique_ptr<forms::NativeForm> makeForm(forms::Form& form) override;
    std::unique_ptr<forms::NativeTextBox> makeTextBox(forms::TextBox& box) override;
    std::unique_ptr<forms::NativeButton> makeButton(forms::CommandButton& button, std::function<void()> clicked) override;
    std::unique_ptr<forms::NativePictureBox> makePictureBox(forms::PictureBox& box) override;
    std::unique_ptr<forms::NativeTimer> makeTimer(std::function<void()> tick) override;
    // Every name is a picture of `picturePixels`, except "missing".
    forms::PixelBuffer loadPicture(const char* name) override;
    std::uint32_t systemColour(int index) override { return 0x010101u * static_cast<std::uint32_t>(index); }
    forms::PixelRect screenRect() override { return {0, 0, 800, 600}; }

    forms::PixelBuffer picturePixels{2, 2, 0xFF123456u};
    // Tasks the forms posted, oldest first; runPosted() runs them as the
    // event loop would, one at a time.
    std::deque<std::function<void()>> posted;
    void runPosted();
    // The timers and their intervals while they run.
    std::map<const void*, int> runningTimers;
    std::vector<std::function<void()>*> timerTicks;
};

// The runtime's services of the runtime's tests: a screen of 15 twips to
// the pixel, of the size a system gives, and nothing else that does
// anything.
class QuietServices : public RuntimeServices {
public:
    void Beep() override {}
    std::int32_t MsgBox(const std::string&, std::int32_t, const std::string&) override { return 1; }
    double ScreenWidth() override { return screenPixels().width * 15.0; }
    double ScreenHeight() override { return screenPixels().height * 15.0; }
    double TwipsPerPixelX() override { return 15; }
    double TwipsPerPixelY() override { return 15; }
    double SecondsSinceMidnight() override { return 0; }
    float Rnd() override { return 0.5f; }
    void Flush() override {}
    void End() override {}

protected:
    virtual forms::PixelRect screenPixels() = 0;
};

// The platform's calls, the runtime's services and the port: 800 × 600
// pixels at 15 twips each, a frame of the test's choice.
class HeadlessSystem final : public forms::OwnWindowCalls, public QuietServices, public forms::WindowSystemPort {
public:
    std::int32_t ShowCursor(bool) override { return 0; }
    std::int32_t SystemParametersInfoA(std::uint32_t, std::uint32_t, void*, std::uint32_t) override { return 0; }
    HWND FindWindowA(const char*, const char*) override { return 0; }
    HWND FindRunningSaver(const char*) override { return 0; }
    std::int32_t GetWindowRect(HWND, RECT&) override { return 0; }
    std::int32_t GetClientRect(HWND, RECT&) override { return 0; }
    HWND SetParent(HWND, HWND) override { return 0; }
    std::int32_t IsWindow(HWND) override { return 0; }

    // The frame asked before mapping; the frame reported once shown (the
    // same unless a test sets it apart, as a late window manager does).
    FrameExtents frame{};
    std::optional<FrameExtents> reportedFrame;
    std::optional<FrameExtents> RequestFrameExtents(HWND) override { return frame; }
    std::optional<FrameExtents> ReportedFrameExtents(HWND) override { return reportedFrame ? reportedFrame : frame; }
    void PrepareTopLevel(HWND, const TopLevelHints&) override {}
    void KeepAbove(HWND) override {}
    void SetTransientFor(HWND, HWND) override {}
    void ModalShown(HWND) override {}
    void ModalClosed(HWND) override {}
    // How often the last loaded form was unloaded.
    int lastFormsUnloaded = 0;
    void lastFormUnloaded() override { ++lastFormsUnloaded; }

protected:
    forms::PixelRect screenPixels() override { return {0, 0, 800, 600}; }
};

// What the headless back end keeps of a form's window.
struct HeadlessWindow {
    forms::PixelRect client;
    bool shown = false;
    std::vector<forms::WindowedControl*> tabOrder;
    forms::WindowedControl* focused = nullptr;
};
const HeadlessWindow& windowOf(const forms::Form& form);
// A control's native window as the headless back end keeps it.
HeadlessControl& nativeOf(const forms::WindowedControl& control);
// A text box's mask character, 0 for none.
char32_t maskOf(const forms::TextBox& box);

// Installs the headless back end and system for each test.
class HeadlessFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    HeadlessBackEnd backEnd;
    HeadlessSystem system;
};

}  // namespace tarv::test
