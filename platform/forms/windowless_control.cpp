#include "platform/forms/windowless_control.h"

#include "platform/forms/back_end.h"
#include "platform/forms/form.h"
#include "platform/forms/pixels.h"

namespace tarv::forms {

WindowlessControl::WindowlessControl(Form& form, TwipsRect place) : form_(form), place_(place) {
    form_.addControl(this);
}

WindowlessControl::~WindowlessControl() { form_.removeControl(this); }

void WindowlessControl::Move(double left, double top) { moveTo({left, top, place_.width, place_.height}); }
void WindowlessControl::Move(double left, double top, double width, double height) {
    moveTo({left, top, width, height});
}

void WindowlessControl::moveTo(TwipsRect place) {
    if (place.left == place_.left && place.top == place_.top && place.width == place_.width &&
        place.height == place_.height)
        return;
    // Only the old and the new rectangle need repainting.
    invalidate();
    place_ = place;
    invalidate();
}

void WindowlessControl::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    invalidate();
}

PixelRect BackEndAccess::pixelRect(const WindowlessControl& control) {
    return toPixels(control.place_, control.tppX(), control.tppY());
}

void WindowlessControl::invalidate() const {
    const PixelRect r = BackEndAccess::pixelRect(*this);
    form_.invalidatePixels(r.x, r.y, r.width, r.height);
}

double WindowlessControl::tppX() const { return Screen.TwipsPerPixelX(); }
double WindowlessControl::tppY() const { return Screen.TwipsPerPixelY(); }

}  // namespace tarv::forms
