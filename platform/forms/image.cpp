#include "platform/forms/image.h"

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

void Image::paint(QPainter& painter) const {
    if (const QPixmap* pixmap = picture_.pixmap()) painter.drawPixmap(pixelRect().topLeft(), *pixmap);
}

}  // namespace tarv::forms

namespace tarv::forms {

const QPixmap* Image::plainPicture() const {
    const QPixmap* pixmap = picture_.pixmap();
    return pixmap && !pixmap->hasAlphaChannel() ? pixmap : nullptr;
}

}  // namespace tarv::forms
