#include "platform/forms/shape.h"

#include "platform/forms/back_end.h"

namespace tarv::forms {

Shape::Shape(Form& form, TwipsRect place) : WindowlessControl(form, place) {}

void Shape::setFillStyle(FillStyle style) { fillStyle_ = style, invalidate(); }
void Shape::setFillColor(OleColor colour) { fillColor_ = colour, invalidate(); }
void Shape::setBorderColor(OleColor colour) { borderColor_ = colour, invalidate(); }
void Shape::setBorderWidth(int pixels) { borderWidth_ = pixels, invalidate(); }

void Shape::paint(Canvas& canvas) const {
    const PixelRect r = BackEndAccess::pixelRect(*this);
    if (fillStyle_ == FillStyle::Solid) canvas.fillRect(r, fillColor_);
    for (int i = 0; i < borderWidth_ && 2 * i < r.width && 2 * i < r.height; ++i) {
        const PixelRect ring{r.x + i, r.y + i, r.width - 2 * i, r.height - 2 * i};
        canvas.fillRect({ring.x, ring.y, ring.width, 1}, borderColor_);
        canvas.fillRect({ring.x, ring.bottom() - 1, ring.width, 1}, borderColor_);
        canvas.fillRect({ring.x, ring.y, 1, ring.height}, borderColor_);
        canvas.fillRect({ring.right() - 1, ring.y, 1, ring.height}, borderColor_);
    }
}

}  // namespace tarv::forms
