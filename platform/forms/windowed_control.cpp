#include "platform/forms/windowed_control.h"

#include "platform/forms/form.h"
#include "platform/forms/own_windows.h"
#include "platform/forms/pixels.h"

#include <QWidget>

namespace tarv::forms {

WindowedControl::WindowedControl(Form& form, TwipsRect place, int tabIndex)
    : form_(form), place_(place), tabIndex_(tabIndex) {
    form_.addControl(this);
}

WindowedControl::~WindowedControl() {
    if (handle_) unregisterOwnWindow(handle_);
    form_.removeControl(this);
}

void WindowedControl::attach(QWidget* widget) {
    widget_ = widget;
    widget_->setParent(form_.widget());
    applyGeometry();
    widget_->show();
}

void WindowedControl::Move(double left, double top, double width, double height) {
    place_ = {left, top, width, height};
    applyGeometry();
    placeChanged();
}

void WindowedControl::applyGeometry() {
    if (widget_) widget_->setGeometry(toPixels(place_, Screen.TwipsPerPixelX(), Screen.TwipsPerPixelY()));
}

bool WindowedControl::Enabled() const { return widget_->isEnabled(); }
void WindowedControl::setEnabled(bool enabled) { widget_->setEnabled(enabled); }
bool WindowedControl::Visible() const { return !widget_->isHidden(); }
void WindowedControl::setVisible(bool visible) { widget_->setVisible(visible); }
void WindowedControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
bool WindowedControl::hasFocus() const { return widget_->window()->focusWidget() == widget_; }
HWND WindowedControl::hWnd() {
    if (!handle_) {
        handle_ = static_cast<HWND>(widget_->winId());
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
