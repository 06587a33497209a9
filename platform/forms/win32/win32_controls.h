// Windowed controls in the Win32 back end: what every kind shares, and how
// the form and the message loop reach them (internal to the back end).
#pragma once

#include "platform/forms/win32/win32_form.h"
#include "platform/forms/windowed_control.h"

namespace tarv::forms::win32 {

inline Win32Form& formOf(const WindowedControl& control) {
    return static_cast<Win32Form&>(BackEndAccess::native(BackEndAccess::form(control)));
}

// A control whose window (the handle forms see) is a child of its form's.
template <typename Interface>
class Win32Control : public Interface {
public:
    explicit Win32Control(Win32Form& form) : form_(form) {}

    void setGeometry(const PixelRect& place) override {
        MoveWindow(window_, place.x, place.y, place.width, place.height, TRUE);
    }
    bool enabled() const override { return IsWindowEnabled(window_) != FALSE; }
    void setEnabled(bool enabled) override { EnableWindow(window_, enabled ? TRUE : FALSE); }
    // Shown unless hidden itself, whether or not its form shows.
    bool visible() const override { return (GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE) != 0; }
    void setVisible(bool visible) override { ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE); }
    void focus() override { form_.focusControl(window_); }
    bool hasFocus() const override {
        const ::HWND focused = form_.focusedControl();
        return focused && (focused == window_ || IsChild(window_, focused));
    }
    bool canTakeFocus() const override { return takesFocus_ && enabled(); }
    void setTakesFocus(bool takes) override {
        takesFocus_ = takes;
        const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
        SetWindowLongPtrW(window_, GWL_STYLE, takes ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
    tarv::HWND handle() override { return fromNative(window_); }

protected:
    Win32Form& form_;
    ::HWND window_ = nullptr;
    bool takesFocus_ = true;
};

std::unique_ptr<NativeTextBox> makeWin32TextBox(TextBox& box);
std::unique_ptr<NativeButton> makeWin32Button(CommandButton& button, std::function<void()> clicked);
std::unique_ptr<NativePictureBox> makeWin32PictureBox(PictureBox& box);

// A BUTTON of ours was clicked (BN_CLICKED at its form).
void pressButton(::HWND button);
// Presses the form's enabled, shown button whose access key ("&" before
// it in the caption) this is, at once; false when none has it.
bool pressAccessKey(const Win32Form& form, wchar_t key);

// A key that a control leaves alone goes on to its form's handler, as it
// would have in a form without the control.
void passKeyToForm(const Win32Form& form, UINT message, WPARAM wParam, LPARAM lParam);
// A click or move over a control that takes none reaches the form, in the
// form's coordinates.
void passMouseToForm(const Win32Form& form, ::HWND control, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tarv::forms::win32
