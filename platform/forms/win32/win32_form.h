// A form's top-level window in the Win32 back end (internal to it).
#pragma once

#include "platform/forms/win32/win32_window.h"

#include <deque>
#include <vector>

namespace tarv::forms::win32 {

class Win32Form final : public NativeForm, public Window {
public:
    explicit Win32Form(Form& form);
    ~Win32Form() override;

    Form& form() const { return form_; }
    // The form of one of the back end's windows (the form's own or a
    // control's in it), or null.
    static Win32Form* containing(::HWND window);
    // The shown form that came last, or null.
    static Win32Form* lastShown();

    // Tab order, focus and access keys (message_loop.cpp).
    const std::vector<WindowedControl*>& tabOrder() const { return tabOrder_; }
    // The control window that has the focus in this form, or would have it
    // when the form is next activated.
    ::HWND focusedControl() const;
    void focusControl(::HWND control);

    void setFrameStyle(BorderStyle border, bool minButton, bool maxButton) override;
    void setTitle(const std::string& title) override;
    void setIcon(const Picture& icon) override;
    void setClientGeometry(const PixelRect& client, bool fixedSize) override;
    tarv::HWND handle() override { return fromNative(hwnd_); }
    tarv::HWND existingHandle() const override { return fromNative(hwnd_); }
    void repaint(const PixelRect& pixels) override;
    void repaintAll() override;
    void controlRemoved(const WindowlessControl&) override {}
    void prepareFirstShow(bool) override {}
    void setModal() override { modal_ = true; }
    void show() override;
    void raiseAndActivate() override;
    void raise() override;
    void hide() override;
    void runModalLoop() override;
    void endModalLoop() override;
    void post(std::function<void()> task) override;
    void setTabOrder(const std::vector<WindowedControl*>& order, WindowedControl* first) override;

protected:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void paint();
    void mouseDown(std::int16_t button, LPARAM lParam);
    void mouseMove(WPARAM wParam, LPARAM lParam);
    void keyDown(WPARAM key);
    void enableBlockedForms();

    Form& form_;
    DWORD style_ = 0;
    DWORD exStyle_ = 0;
    HICON icon_ = nullptr;
    // The outer size the form was last given.
    POINT placedSize_{0, 0};
    bool modal_ = false;
    bool modalLoopDone_ = true;
    // The other forms this modal form keeps from input while it shows.
    std::vector<::HWND> blocked_;
    std::vector<WindowedControl*> tabOrder_;
    ::HWND lastFocus_ = nullptr;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace tarv::forms::win32
