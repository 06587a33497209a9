#include "platform/forms/windowed_control.h"

#include "platform/forms/back_end.h"
#include "platform/forms/form.h"
#include "platform/forms/own_windows.h"
#include "platform/forms/pixels.h"

namespace tarv::forms {

WindowedControl::WindowedControl(Form& form, TwipsRect place, int tabIndex)
    : form_(form), place_(place), tabIndex_(tabIndex) {
    form_.addControl(this);
}

WindowedControl::~WindowedControl() {
    if (handle_) unregisterOwnWindow(handle_);
    form_.removeControl(this);
}

NativeControl* BackEndAccess::native(const WindowedControl& control) { return control.native_; }
Form& BackEndAccess::form(const WindowedControl& control) { return control.form_; }

void WindowedControl::attach(NativeControl* native) {
    native_ = native;
    applyGeometry();
    native_->setVisible(true);
}

void WindowedControl::Move(double left, double top, double width, double height) {
    place_ = {left, top, width, height};
    applyGeometry();
    placeChanged();
}

void WindowedControl::applyGeometry() {
    if (native_) native_->setGeometry(toPixels(place_, Screen.TwipsPerPixelX(), Screen.TwipsPerPixelY()));
}

bool WindowedControl::Enabled() const { return native_->enabled(); }
void WindowedControl::setEnabled(bool enabled) { native_->setEnabled(enabled); }
bool WindowedControl::Visible() const { return native_->visible(); }
void WindowedControl::setVisible(bool visible) { native_->setVisible(visible); }
void WindowedControl::SetFocus() { native_->focus(); }
bool WindowedControl::hasFocus() const { return native_->hasFocus(); }
HWND WindowedControl::hWnd() {
    if (!handle_) {
        handle_ = native_->handle();
        registerOwnWindow(handle_, this);
    }
    return handle_;
}

void WindowedControl::setStyle(std::int32_t style) {
    style_ = style;
    styleChanged();
}

std::int32_t WindowedControl::handleMessage(std::uint32_t, std::int32_t, std::int32_t) { return 0; }

}  // namespace tarv::forms
