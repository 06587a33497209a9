#include "platform/forms/image.h"

#include "platform/forms/internals.h"

#include <QPainter>
#include <QPixmap>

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
    if (const QPixmap* pixmap = Internals::pixmap(picture_))
        canvas.painter.drawPixmap(Internals::pixelRect(*this).topLeft(), *pixmap);
}

const Picture* Image::plainPicture() const {
    const QPixmap* pixmap = Internals::pixmap(picture_);
    return pixmap && !pixmap->hasAlphaChannel() ? &picture_ : nullptr;
}

}  // namespace tarv::forms
