// The form tests' desktop on Windows (under Wine, on a private Xvfb): real
// window messages posted to the forms' real windows, and the system's own
// input (SendInput) to the window in front where the keyboard focus or
// the modifiers held matter. The pointer moves only when a test moves it.
#pragma once

#include "tests/support/desktop.h"

namespace tarv::test {

class Win32Desktop final : public Desktop {
public:
    Win32Desktop();
    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;
    void pressKey(const forms::Form& form, const Keystroke& key) override;
    void pressKey(forms::TextBox& box, const Keystroke& key) override;
    void pressKeyWhereTheFocusIs(const Keystroke& key) override;
    void click(const forms::Form& form, int x, int y) override;
    void moveMouse(const forms::Form& form, int x, int y) override;
    void clickCloseBox(forms::Form& form) override;
    void copyToClipboard(const std::string& text) override;
    void exposePartOf(const forms::Form& form) override;
    void repaintNow(const forms::WindowedControl& control) override;
    void whenTheLoopTurns(std::function<void()> task) override;
    void letPendingEventsRun() override;
    void dropPendingTasks() override;

private:
    // The hook that keeps the system's own pointer moves from the forms.
    void* moveFilter_;
};

}  // namespace tarv::test
