#include "platform/forms/windowed_control.h"

#include "platform/forms/form.h"
#include "platform/forms/internals.h"
#include "platform/forms/own_windows.h"
#include "platform/forms/pixels.h"

#include <QWidget>

namespace tarv::forms {

struct WindowedControl::Native {
    QWidget* widget = nullptr;  // owned by the form's window
};

WindowedControl::WindowedControl(Form& form, TwipsRect place, int tabIndex)
    : form_(form), place_(place), tabIndex_(tabIndex), native_(std::make_unique<Native>()) {
    form_.addControl(this);
}

WindowedControl::~WindowedControl() {
    if (handle_) unregisterOwnWindow(handle_);
    form_.removeControl(this);
}

QWidget* Internals::widget(const WindowedControl& control) { return control.native_->widget; }

void Internals::attach(WindowedControl& control, QWidget* widget) {
    control.native_->widget = widget;
    widget->setParent(Internals::widget(control.form_));
    control.applyGeometry();
    widget->show();
}

void WindowedControl::Move(double left, double top, double width, double height) {
    place_ = {left, top, width, height};
    applyGeometry();
    placeChanged();
}

void WindowedControl::applyGeometry() {
    if (native_->widget)
        native_->widget->setGeometry(toPixels(place_, Screen.TwipsPerPixelX(), Screen.TwipsPerPixelY()));
}

bool WindowedControl::Enabled() const { return native_->widget->isEnabled(); }
void WindowedControl::setEnabled(bool enabled) { native_->widget->setEnabled(enabled); }
bool WindowedControl::Visible() const { return !native_->widget->isHidden(); }
void WindowedControl::setVisible(bool visible) { native_->widget->setVisible(visible); }
void WindowedControl::SetFocus() { native_->widget->setFocus(Qt::OtherFocusReason); }
bool WindowedControl::hasFocus() const { return native_->widget->window()->focusWidget() == native_->widget; }
HWND WindowedControl::hWnd() {
    if (!handle_) {
        handle_ = static_cast<HWND>(native_->widget->winId());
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
