#include "platform/forms/image.h"

#include "platform/forms/back_end.h"

namespace tarv::forms {

Image::Image(Form& form, TwipsRect place) : WindowlessControl(form, place) {}

void Image::setPicture(const Picture& picture) {
    if (picture == picture_) return;
    picture_ = picture;
    invalidate();
    if (!picture_.isNull())
        Move(Left(), Top(), picture_.widthPixels() * tppX(), picture_.heightPixels() * tppY());
}

void Image::paint(Canvas& canvas) const {
    if (picture_.isNull()) return;
    const PixelRect r = BackEndAccess::pixelRect(*this);
    canvas.drawPicture(r.x, r.y, picture_);
}

const Picture* Image::plainPicture() const {
    const PixelBuffer* pixels = BackEndAccess::pixels(picture_);
    return pixels && !pixels->hasAlpha ? &picture_ : nullptr;
}

}  // namespace tarv::forms
